// CTvlMSect and CSectMassive: construction, copying, storage and the hand-over of solver data
// and results (massive/tvlmsect.h). Meshing is in calc/meshing.cpp, the shape creators in
// shapes.cpp, the drawing slots in gl/massive_gl.cpp.
#include "massive/tvlmsect.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/loadsink.h"
#include "trigen/mgenerator.h"

IMPLEMENT_SERIAL(CTvlMSect, CSectMeshArea, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSectMassive, CTvlMSect, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr ULONG kSectionNumberBase = 4000000000u;

}  // namespace

CTvlMSect::CTvlMSect() = default;

CTvlMSect::CTvlMSect(CSNode* p1, CSNode* p2, CSNode* p3, CMaterial* m) {
  SetMaterial(m);
  SetNumberedName("Triangle (%u)");
  for (CSNode* p : {p1, p2, p3})
    if (p) p->SetType(0);
  ConnectNodes(p1, p2);
  ConnectNodes(p1, p3);
  ConnectNodes(p2, p3);
  Validate();
}

CTvlMSect::CTvlMSect(CSNode* p1, CSNode* p2, CSNode* p3, CSNode* p4, CMaterial* m) {
  SetMaterial(m);
  SetNumberedName("Quad (%u)");
  for (CSNode* p : {p1, p2, p3, p4})
    if (p) p->SetType(0);
  ConnectNodes(p1, p2);
  ConnectNodes(p2, p3);
  ConnectNodes(p3, p4);
  ConnectNodes(p4, p1);
  Validate();
}

CTvlMSect::CTvlMSect(CObList* pNodes, CMaterial* m) {
  SetMaterial(m);
  SetNumberedName("Polygon (%u)");
  std::vector<CSNode*> nodes;
  if (pNodes)
    for (POSITION pos = pNodes->GetHeadPosition(); pos;)
      if (auto* n = DYNAMIC_DOWNCAST(CSNode, pNodes->GetNext(pos))) nodes.push_back(n);
  for (CSNode* n : nodes) {
    n->SetType(0);
    NewNode(n);
  }
  // Every node is listed now: the outline edges are made without looking the nodes up again
  // (ConnectNodes would search the list for each, which a long outline feels).
  auto connect = [this](CSNode* a, CSNode* b) {
    if (a && b && a != b && !CEdge::GetComEdge(a, b)) CreateEdge(a, b);
  };
  for (size_t i = 0; i + 1 < nodes.size(); ++i) connect(nodes[i], nodes[i + 1]);
  if (nodes.size() >= 3) connect(nodes.back(), nodes.front());
  Validate();
}

CTvlMSect::CTvlMSect(const CTvlMSect& src, bool bKeepID) : CSectMeshArea(src, bKeepID) {
  if (!bKeepID) {
    // A copy keeps the kind of a numbered name ("Polygon (7)" of four nodes stays a polygon);
    // other names give the kind by the number of nodes.
    const CString name = src.GetName();
    const char* kind = nullptr;
    for (const char* k : {"Triangle (%u)", "Quad (%u)", "Polygon (%u)", "Circle (%u)"}) {
      const std::string prefix(k, std::strlen(k) - 3);
      if (name.str().rfind(prefix, 0) == 0) kind = k;
    }
    const int n = src.GetNodeCount();
    SetNumberedName(kind ? kind : n <= 3 ? "Triangle (%u)" : n == 4 ? "Quad (%u)" : "Polygon (%u)");
  }
  if (!src.m_pInnerSects) return;
  // Nodes that an inner section shares with src (a hole touching the outline) are the copy's
  // own nodes in the inner copies too.
  std::unordered_map<const CSNode*, CSNode*> mine;
  for (POSITION ps = src.GetHeadPosition(), pc = GetHeadPosition(); ps && pc;)
    mine[static_cast<const CSNode*>(src.CObList::GetNext(ps))] = static_cast<CSNode*>(CObList::GetNext(pc));
  for (POSITION pos = src.m_pInnerSects->GetHeadPosition(); pos;) {
    auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, src.m_pInnerSects->GetNext(pos));
    if (!sub) continue;
    auto* copy = static_cast<CTvlMSect*>(sub->Copy(bKeepID));
    std::vector<std::pair<CSNode*, CSNode*>> rejoin;
    for (POSITION ps = sub->GetHeadPosition(), pc = copy->GetHeadPosition(); ps && pc;) {
      const CSNode* s = static_cast<const CSNode*>(sub->CObList::GetNext(ps));
      CSNode* c = static_cast<CSNode*>(copy->CObList::GetNext(pc));
      auto it = mine.find(s);
      if (it != mine.end()) rejoin.emplace_back(c, it->second);
    }
    // In place, so that the inner outline keeps its order.
    for (auto& [c, keep] : rejoin) {
      if (copy->HasNode(keep)) continue;
      copy->SetAt(copy->Find(c), keep);
      keep->AddGraph(copy);
      c->RemoveGraph(copy);
      std::vector<CEdge*> edges;
      for (int i = 0; i < c->GetEdgeCount(); ++i) edges.push_back(c->GetEdge(i));
      for (CEdge* e : edges) e->CEdge::SetNewNode(keep, c);
      if (c->GetEdgeCount() == 0 && c->GetGraphCount() == 0 && !c->IsHeld()) delete c;
    }
    // A side shared with the outline is now there twice.
    if (!rejoin.empty()) copy->RemoveDoubleEdges();
    // The copy links of the inner source are not left behind for meshing to find.
    sub->ReleaseCopyNodes(false);
    InsertSubSect(copy);
  }
}

CTvlMSect::~CTvlMSect() { delete m_pReserved; }

void CTvlMSect::SetNumberedName(const char* format) {
  CString name;
  name.Format(format, (unsigned)(GetID() - kSectionNumberBase));
  SetName(name);
}

CGraph* CTvlMSect::Copy(bool bKeepID) { return new CTvlMSect(*this, bKeepID); }

CEdge* CTvlMSect::CreateEdge(CSNode* a, CSNode* b) { return new CEdge(a, b); }

void CTvlMSect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CSectMeshArea::Serialize(ar);
    ar.WriteObject(nullptr);  // the reserved reference
    return;
  }
  try {
    CSectMeshArea::Serialize(ar);
  } catch (...) {
    MaterialLoadSink::Note(m_pMaterial);
    throw;
  }
  MaterialLoadSink::Note(m_pMaterial);
  // The mesh must be the massive organizer of six-node elements.
  if (m_pMeshOrg) {
    bool ok = m_pMeshOrg->IsKindOf(RUNTIME_CLASS(CTvlMeshOrg));
    for (POSITION pos = m_pMeshOrg->GetHeadPosition(); ok && pos;)
      ok = m_pMeshOrg->GetNext(pos)->IsKindOf(RUNTIME_CLASS(CTVLElement));
    if (!ok)
      AfxThrowArchiveRefusal(CArchiveException::badClass,
                             RecordText() + " with a mesh that is not one of six-node massive elements",
                             ar.m_strFileName);
  }
  // Inner sections are massive sections too.
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      if (!m_pInnerSects->GetNext(pos)->IsKindOf(RUNTIME_CLASS(CTvlMSect)))
        AfxThrowArchiveRefusal(CArchiveException::badClass,
                               RecordText() + " with an inner section that is not a massive section", ar.m_strFileName);
  // The reserved reference: of any class. Something loaded before stays where it is; a new
  // object is dropped at once, and a later record that refers back to it (or to anything it
  // brought) is a load error, so the dropped object is never reached through the model.
  CObject* pReserved = ar.ReadObject(nullptr);
  if (pReserved && ar.IsLastObjectNew()) DiscardReserved(ar, pReserved);
}

void CTvlMSect::DiscardReserved(CArchive& ar, CObject* pReserved) {
  // An edge there holds its sub-nodes: one that the model uses (a corner, a mesh node) would
  // go with the edge. Such a file is refused; the model keeps those nodes.
  bool refused = false;
  if (auto* edge = DYNAMIC_DOWNCAST(CEdge, pReserved)) {
    CObList* subs = edge->GetSubNodeList();
    for (POSITION pos = subs->GetHeadPosition(); pos;) {
      POSITION at = pos;
      auto* sub = static_cast<CSNode*>(subs->GetNext(pos));
      if (sub->GetGraphCount() == 0 && sub->GetEdgeCount() == 0) continue;
      sub->SetHolder(nullptr);
      subs->RemoveAt(at);
      refused = true;
    }
  }
  // A plain list or array does not own what it holds: the new nodes in it, which nothing else
  // can reach, and the plain collections nested in it (the archive bounds their depth) go
  // with it.
  std::vector<CSNode*> freeNodes;
  std::vector<CObject*> nested;
  std::unordered_set<CObject*> seen{pReserved};
  std::vector<CObject*> todo{pReserved};
  auto plain = [](CObject* ob) {
    return ob->GetRuntimeClass() == RUNTIME_CLASS(CObList) || ob->GetRuntimeClass() == RUNTIME_CLASS(CObArray);
  };
  while (!todo.empty()) {
    CObject* collection = todo.back();
    todo.pop_back();
    if (!plain(collection)) continue;
    std::vector<CObject*> held;
    if (auto* list = dynamic_cast<CObList*>(collection))
      for (POSITION pos = list->GetHeadPosition(); pos;) held.push_back(list->GetNext(pos));
    else if (auto* arr = dynamic_cast<CObArray*>(collection))
      for (INT_PTR i = 0; i < arr->GetSize(); ++i) held.push_back(arr->GetAt(i));
    for (CObject* ob : held) {
      if (!ob || !seen.insert(ob).second) continue;
      if (auto* node = DYNAMIC_DOWNCAST(CSNode, ob)) {
        if (node->GetGraphCount() == 0 && node->GetEdgeCount() == 0 && !node->IsHeld()) freeNodes.push_back(node);
      } else if (plain(ob)) {
        nested.push_back(ob);
        todo.push_back(ob);
      }
    }
  }
  ar.DiscardLastObject(pReserved);
  for (CObject* ob : nested) delete ob;
  for (CSNode* node : freeNodes) delete node;
  if (refused)
    AfxThrowArchiveRefusal(CArchiveException::badIndex,
                           "an edge in the reserved reference of a section that holds a node of the model",
                           ar.m_strFileName);
}

void CTvlMSect::ReleaseReserved() {
  delete m_pReserved;
  m_pReserved = nullptr;
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, m_pInnerSects->GetNext(pos))) sub->ReleaseReserved();
}

CTvlMeshOrg* CTvlMSect::GetTvlMeshOrg() const { return DYNAMIC_DOWNCAST(CTvlMeshOrg, m_pMeshOrg); }

void CTvlMSect::SetForces(double f[8], bool bCombine) {
  if (CTvlMeshOrg* org = GetTvlMeshOrg()) org->SetForces(f, bCombine);
  if (!bCombine || !m_pInnerSects) return;
  for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
    if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, m_pInnerSects->GetNext(pos))) sub->SetForces(f, true);
}

void CTvlMSect::CalibStress(const double* values, bool bMinimum, int n) {
  if (m_pMeshOrg) CMeshOrganizer::CalibStress(values, bMinimum, n);
}

void CTvlMSect::CalibCombStress() {
  if (CTvlMeshOrg* org = GetTvlMeshOrg()) org->CalibCombStress();
}

void CTvlMSect::InsertFE(long* conn, long* elemMat, int& pos) {
  if (m_pMeshOrg) {
    const long material = m_pMaterial ? (long)m_pMaterial->GetID() : 0;
    if (elemMat)
      for (int i = 0, first = pos / 6; i < (int)m_pMeshOrg->GetCount(); ++i) elemMat[first + i] = material;
    m_pMeshOrg->InsertFE(conn, pos, -1, 0);
  }
  if (m_pInnerSects)
    for (POSITION p = m_pInnerSects->GetHeadPosition(); p;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, m_pInnerSects->GetNext(p))) sub->InsertFE(conn, elemMat, pos);
}

void CTvlMSect::SetStresses(double (*stress)[9], int& row, bool bCombine) {
  if (CTvlMeshOrg* org = GetTvlMeshOrg()) org->SetStresses(stress, row, bCombine);
  if (m_pInnerSects)
    for (POSITION p = m_pInnerSects->GetHeadPosition(); p;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, m_pInnerSects->GetNext(p))) sub->SetStresses(stress, row, bCombine);
}

void CTvlMSect::StopCalc(bool bStop) {
  CSectMeshArea::m_bStop = bStop;
  CMGenerator::Stop(bStop);
}
