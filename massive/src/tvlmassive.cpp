// CTvlMassive: construction, storage, copying, model clean-up, containment, stress extremes
// and the smaller overrides (massive/tvlmassive.h). Meshing, the solver run and the mesh
// operations are in calc/, the drawing slots in gl/massive_gl.cpp.
#include "massive/tvlmassive.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "elastlib/material.h"
#include "femcells/element.h"
#include "netgeom/netgeom.h"
#include "profilelib/loadsink.h"

IMPLEMENT_SERIAL(CTvlMassive, CCrSectComp, 1)

namespace {

std::vector<CTvlMSect*> TopSections(const CTvlMassive& comp) {
  std::vector<CTvlMSect*> out;
  for (POSITION pos = comp.CObList::GetHeadPosition(); pos;)
    if (auto* s = DYNAMIC_DOWNCAST(CTvlMSect, comp.CObList::GetNext(pos))) out.push_back(s);
  return out;
}

void CollectInto(CTvlMSect* s, CObList& out) {
  out.AddTail(s);
  if (CObList* inner = s->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) CollectInto(sub, out);
}

// The owner lists of a loaded model in the order the meshing gave them. The meshes are made
// section by section, each section before its inner sections, and within a mesh element by
// element in organizer order; a node on the boundary of an inner area is therefore listed
// first by the outer mesh's elements. The file holds an inner section's mesh before the
// outer one, so loading lists the inner elements first (and the report and the result
// picking, which take a node's first element, would take the other material's element).
void RestoreOwnerOrder(const CTvlMassive& comp) {
  // The key of each graph: twice its section's place in the walk for the section, one more for
  // an element of the section's mesh. Graphs of no key keep their order at the end.
  std::vector<const CTvlMSect*> sections;
  size_t elements = 0;
  CObList all;
  comp.CollectSections(all);
  int meshes = 0;
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    sections.push_back(static_cast<const CTvlMSect*>(all.GetNext(pos)));
    if (const CMeshOrganizer* org = sections.back()->GetMeshOrg()) {
      elements += (size_t)org->GetCount();
      ++meshes;
    }
  }
  if (meshes < 2) return;  // every owner list is of one mesh
  std::unordered_map<const CObject*, size_t> key;
  key.reserve(sections.size() + elements);
  for (size_t place = 0; place < sections.size(); ++place) {
    key.emplace(sections[place], 2 * place);
    if (const CMeshOrganizer* org = sections[place]->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep;) key.emplace(org->GetNext(ep), 2 * place + 1);
  }
  auto keyOf = [&](const CObject* g) {
    auto it = key.find(g);
    return it == key.end() ? SIZE_MAX : it->second;
  };
  std::vector<std::pair<size_t, CGraph*>> owners;
  std::vector<CGraph*> order;
  for (size_t place = 0; place < sections.size(); ++place) {
    const CMeshOrganizer* org = sections[place]->GetMeshOrg();
    if (!org) continue;
    for (POSITION ep = org->GetHeadPosition(); ep;) {
      const auto* e = static_cast<const CGraph*>(org->GetNext(ep));
      for (POSITION np = e->GetHeadPosition(); np;) {
        auto* n = static_cast<CSNode*>(e->CObList::GetNext(np));
        // Each node where its first owner lists it; a node whose owners are all of one mesh
        // (loaded one after the other, so the last is of the first's mesh too) stays.
        const CObList* list = n ? n->GetGraphList() : nullptr;
        if (!list || list->GetCount() < 2 || n->GetGraph() != e || keyOf(list->GetTail()) == 2 * place + 1) continue;
        owners.clear();
        for (POSITION pos = list->GetHeadPosition(); pos;) {
          auto* g = static_cast<CGraph*>(list->GetNext(pos));
          owners.emplace_back(keyOf(g), g);
        }
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (std::is_sorted(owners.begin(), owners.end(), byKey)) continue;
        std::stable_sort(owners.begin(), owners.end(), byKey);
        order.clear();
        for (const auto& [k, g] : owners) order.push_back(g);
        n->ReorderGraphs(order);
      }
    }
  }
}

// The boxes of the top-level sections in a grid of about one cell per section: the sections
// whose box holds a point, without testing every section.
class SectionBoxes {
 public:
  explicit SectionBoxes(const std::vector<CTvlMSect*>& list) {
    double ylo = HUGE_VAL, yhi = -HUGE_VAL, zlo = HUGE_VAL, zhi = -HUGE_VAL;
    for (CTvlMSect* s : list) {
      Box b;
      for (POSITION pos = s->GetHeadPosition(); pos;) {
        const auto* n = static_cast<const CSNode*>(s->CObList::GetNext(pos));
        b.ylo = std::min(b.ylo, n->x);
        b.yhi = std::max(b.yhi, n->x);
        b.zlo = std::min(b.zlo, n->y);
        b.zhi = std::max(b.zhi, n->y);
      }
      ylo = std::min(ylo, b.ylo);
      yhi = std::max(yhi, b.yhi);
      zlo = std::min(zlo, b.zlo);
      zhi = std::max(zhi, b.zhi);
      m_boxes.push_back(b);
    }
    if (list.empty() || !std::isfinite(ylo) || !std::isfinite(zlo) || !std::isfinite(yhi) || !std::isfinite(zhi))
      return;
    m_ylo = ylo;
    m_zlo = zlo;
    // A box that spans many cells makes the grid coarser, down to one cell.
    m_n = std::max<long long>(1, (long long)std::sqrt((double)list.size()));
    for (;;) {
      m_w = std::max(yhi - ylo, 1e-300) / (double)m_n;
      m_h = std::max(zhi - zlo, 1e-300) / (double)m_n;
      long long cells = 0;
      for (const Box& b : m_boxes)
        if (std::isfinite(b.ylo))
          cells += (Cell(b.yhi, m_ylo, m_w) - Cell(b.ylo, m_ylo, m_w) + 1) *
                   (Cell(b.zhi, m_zlo, m_h) - Cell(b.zlo, m_zlo, m_h) + 1);
      if (cells <= 16 * (long long)list.size() + 1024 || m_n == 1) break;
      m_n = std::max<long long>(1, m_n / 2);
    }
    m_cells.assign((size_t)(m_n * m_n), {});
    for (size_t k = 0; k < m_boxes.size(); ++k) {
      const Box& b = m_boxes[k];
      if (!std::isfinite(b.ylo)) continue;
      for (long long i = Cell(b.ylo, m_ylo, m_w); i <= Cell(b.yhi, m_ylo, m_w); ++i)
        for (long long j = Cell(b.zlo, m_zlo, m_h); j <= Cell(b.zhi, m_zlo, m_h); ++j)
          m_cells[(size_t)(j * m_n + i)].push_back(k);
    }
  }
  // The indices (ascending) of the sections whose box holds (y, z) within a small margin.
  void At(double y, double z, std::vector<size_t>& out) const {
    out.clear();
    if (m_cells.empty() || !std::isfinite(y) || !std::isfinite(z)) return;
    for (size_t k : m_cells[(size_t)(Cell(z, m_zlo, m_h) * m_n + Cell(y, m_ylo, m_w))]) {
      const Box& b = m_boxes[k];
      const double ty = 1e-9 * std::max(1.0, b.yhi - b.ylo), tz = 1e-9 * std::max(1.0, b.zhi - b.zlo);
      if (y >= b.ylo - ty && y <= b.yhi + ty && z >= b.zlo - tz && z <= b.zhi + tz) out.push_back(k);
    }
  }

 private:
  struct Box {
    double ylo = HUGE_VAL, yhi = -HUGE_VAL, zlo = HUGE_VAL, zhi = -HUGE_VAL;
  };
  long long Cell(double v, double lo, double size) const {
    const double c = std::floor((v - lo) / size);
    return c < 0 ? 0 : c >= (double)m_n ? m_n - 1 : (long long)c;
  }
  std::vector<Box> m_boxes;
  std::vector<std::vector<size_t>> m_cells;
  long long m_n = 1;
  double m_ylo = 0, m_zlo = 0, m_w = 1, m_h = 1;
};

}  // namespace

CTvlMassive::CTvlMassive() { m_strName = "Massive Cross section"; }

CTvlMassive::~CTvlMassive() { SetShearNode2(nullptr); }

void CTvlMassive::SetShearNode2(CSNode* pNode) {
  if (pNode == m_pShearNode2) return;
  if (m_pShearNode2) m_pShearNode2->SetHolder(nullptr);
  delete m_pShearNode2;
  m_pShearNode2 = pNode;
  // Held by the compound, like the shown shear-centre node: no graph or list frees it.
  if (m_pShearNode2) m_pShearNode2->SetHolder(this);
}

// ---- storage ----

void CTvlMassive::Serialize(CArchive& ar, int& stressKind) {
  if (ar.IsStoring()) {
    CCrSectComp::Serialize(ar, stressKind);
    // Renumbering: the method plus 10 (any value other than 1, 2 or 3, meaning none, as 0).
    const int method = m_nRenumbering >= 1 && m_nRenumbering <= 3 ? m_nRenumbering : 0;
    ar << (int)m_nSymmetry << (int)(method + 10) << (int)m_nShearType;
    ar.WriteObject(m_pShearNode2);
    return;
  }
  // The state of the last meshing and calculation is not stored: a loaded compound starts it
  // afresh.
  m_bStopCalc = false;
  m_bBusy = false;
  m_nElems = m_nNodes = m_nMaterials = 0;
  m_nShearType = kShearFromStressResultants;
  SetShearNode2(nullptr);
  // The order of the edges and owners at each node as the stored model had it, put back once
  // every section is read (a load that fails leaves the orders as they were read).
  CEdgeOrderKeeper edgeOrder;
  try {
    // Materials that sections bring are listed even when the load ends early.
    MaterialLoadSink sink(this);
    CCrSectComp::Serialize(ar, stressKind);
  } catch (...) {
    AdoptSections(ar, false);  // what was read stays usable
    throw;
  }
  edgeOrder.Restore();
  RestoreOwnerOrder(*this);
  AdoptSections(ar, true);
  RefuseDoubledSections(ar);
  int symmetry = 1, renumbering = 1;
  ar >> symmetry >> renumbering;
  m_nSymmetry = symmetry;
  // A method other than 1, 2 or 3 means no renumbering: it loads as 0, so that storing it
  // again (plus 10) can never fall below 10 and read back as an older file.
  auto method = [](int m) { return m >= 1 && m <= 3 ? m : 0; };
  if (renumbering < 10) {
    // An older file: the renumbering method itself, and nothing after it.
    m_nRenumbering = method(renumbering);
    return;
  }
  m_nRenumbering = method(renumbering - 10);
  int shearType = 0;
  ar >> shearType;
  m_nShearType = shearType == kShearFromWarping ? kShearFromWarping : kShearFromStressResultants;
  // The second estimate is the compound's own: a back-reference there is refused.
  SetShearNode2(static_cast<CSNode*>(ar.ReadOwnedObject(RUNTIME_CLASS(CSNode))));
}

void CTvlMassive::RefuseDoubledSections(CArchive& ar) {
  // Two top-level sections on the same nodes would count one area twice.
  std::set<std::vector<const CSNode*>> outlines;
  for (CTvlMSect* s : TopSections(*this)) {
    std::vector<const CSNode*> nodes;
    nodes.reserve((size_t)s->GetNodeCount());
    for (POSITION pos = s->GetHeadPosition(); pos;)
      nodes.push_back(static_cast<const CSNode*>(s->CObList::GetNext(pos)));
    std::sort(nodes.begin(), nodes.end());
    if (!outlines.insert(std::move(nodes)).second)
      AfxThrowArchiveRefusal(CArchiveException::badIndex, s->RecordText() + " on the nodes of another section",
                             ar.m_strFileName);
  }
}

void CTvlMassive::AdoptSections(CArchive& ar, bool bStrict) {
  bool foreign = false;
  for (POSITION pos = CObList::GetHeadPosition(); pos;) {
    CObject* ob = CObList::GetNext(pos);
    auto* s = DYNAMIC_DOWNCAST(CTvlMSect, ob);
    if (!s) {
      foreign = true;
      continue;
    }
    // The loading is over: objects kept for back-references can go now.
    if (bStrict) s->ReleaseReserved();
    CObList all;
    CollectInto(s, all);
    for (POSITION p = all.GetHeadPosition(); p;)
      if (CMaterial* m = static_cast<CTvlMSect*>(all.GetNext(p))->GetMaterial()) AddMaterial(m);
  }
  if (foreign && bStrict) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
}

void CTvlMassive::Copy(CSectComp*& dst, bool bKeepIDs) {
  if (!dst) dst = new CTvlMassive;
  CCrSectComp::Copy(dst, bKeepIDs);
  if (auto* pMass = DYNAMIC_DOWNCAST(CTvlMassive, dst); pMass && pMass != this) {
    pMass->m_nSymmetry = m_nSymmetry;
    pMass->m_nRenumbering = m_nRenumbering;
    // The second estimate is not copied; one dst had before no longer belongs to its results.
    pMass->SetShearNode2(nullptr);
  }
}

// ---- model ----

double CTvlMassive::CalcArea() {
  CCrSectComp::CalcArea();
  if (m_nSymmetry == 2)
    m_dArea *= 2.0;
  else if (m_nSymmetry == 4)
    m_dArea *= 4.0;
  return m_dArea;
}

void CTvlMassive::GetModelInfo(int out[4]) {
  out[0] = m_nNodes;
  out[1] = m_nElems;
  out[2] = m_nSymmetry;
  out[3] = m_nRenumbering;
}

void CTvlMassive::RemoveNode(CSNode* pNode) {
  if (!pNode || !pNode->GetGraphList()) return;
  std::vector<CSectArea*> owners;
  for (POSITION pos = pNode->GetGraphList()->GetHeadPosition(); pos;)
    if (auto* a = DYNAMIC_DOWNCAST(CSectArea, pNode->GetGraphList()->GetNext(pos))) owners.push_back(a);
  for (CSectArea* a : owners) {
    if (a->RemoveNode(pNode)) continue;
    // An area that cannot lose the node leaves its level and goes; the node itself stays.
    a->CGraph::RemoveNode(pNode);
    if (CSectArea* outer = a->GetOuterSect())
      outer->RemoveInnerSect(a);
    else
      Remove(a);
    delete a;
  }
}

void CTvlMassive::Fix() {
  // Areas of two nodes or fewer go, with the nodes that only they held.
  for (CTvlMSect* s : TopSections(*this)) {
    if (s->GetNodeCount() > 2) continue;
    ResetParam();
    std::vector<CSNode*> nodes;
    for (POSITION pos = s->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(s->CObList::GetNext(pos)));
    for (CSNode* n : nodes) {
      s->CGraph::RemoveNode(n);
      if (n->GetGraphCount() == 0 && !n->IsHeld()) delete n;
    }
    Remove(s);
    delete s;
  }
  for (CTvlMSect* s : TopSections(*this)) s->RemoveDoubleEdges();
  Update(false, false);
  CCrSectComp::Fix();
  for (CTvlMSect* s : TopSections(*this)) s->DeleteFreeEdges();
  // Duplicates: a section with the same nodes as one before it merges into the first of them
  // (its inner sections move over) and goes.
  {
    std::map<std::vector<const CSNode*>, CTvlMSect*> first;
    for (CTvlMSect* s : TopSections(*this)) {
      std::vector<const CSNode*> key;
      key.reserve((size_t)s->GetCount());
      for (POSITION pos = s->GetHeadPosition(); pos;)
        key.push_back(static_cast<const CSNode*>(s->CObList::GetNext(pos)));
      std::sort(key.begin(), key.end());
      auto [at, isNew] = first.emplace(std::move(key), s);
      if (isNew || s->GetNodeCount() == 0) continue;
      CTvlMSect* t = at->second;
      while (CObList* inner = s->GetInnerSects()) {
        if (inner->IsEmpty()) break;
        auto* sub = static_cast<CSectArea*>(inner->GetHead());
        s->RemoveInnerSect(sub);
        t->InsertSubSect(sub);
      }
      Remove(s);
      delete s;
    }
  }
  // Nesting: from the tail, a section whose first node lies in another section becomes an
  // inner section of the first one found (boxes first: only sections whose box holds the node
  // are tested).
  const std::vector<CTvlMSect*> list = TopSections(*this);
  const SectionBoxes boxes(list);
  std::vector<bool> top(list.size(), true);
  std::vector<size_t> hosts;
  for (size_t i = list.size(); i-- > 0;) {
    CTvlMSect* s = list[i];
    CSNode* first = s->GetNodeAt(0);
    if (!first || !top[i]) continue;
    boxes.At(first->x, first->y, hosts);
    for (size_t h : hosts) {
      CTvlMSect* host = list[h];
      if (!top[h] || host == s || host->HasNode(first) || !host->IsNodeInside2D(first, false)) continue;
      Remove(s);
      top[i] = false;
      host->InsertSubSect(s);
      break;
    }
  }
}

int CTvlMassive::CompareEdges(CEdge* a, CEdge* b, CObList* pNodes, CObList* pEdges) {
  if (!a || !b || !b->GetNode1() || !a->GetNode1()) return 2;
  constexpr double kTolerance = 10000000.0;
  // Merges q into p: every section owning q takes p instead, edges of p left without length
  // go to pEdges (reset), q goes to pNodes.
  auto merge = [&](CSNode* q, CSNode* p) {
    std::vector<CGraph*> owners;
    if (q->GetGraphList())
      for (POSITION pos = q->GetGraphList()->GetHeadPosition(); pos;)
        if (auto* g = DYNAMIC_DOWNCAST(CGraph, q->GetGraphList()->GetNext(pos))) owners.push_back(g);
    for (CGraph* g : owners) g->ReplaceNode(q, p, false);
    std::vector<CEdge*> closed;
    for (int i = 0; i < p->GetEdgeCount(); ++i)
      if (p->GetEdge(i)->GetNode1() == p->GetEdge(i)->GetNode2()) closed.push_back(p->GetEdge(i));
    for (CEdge* e : closed) {
      if (pEdges) pEdges->AddTail(e);
      e->Reset();
    }
    if (pNodes) pNodes->AddTail(q);
  };
  int common = 0;
  // First end.
  CSNode* a1 = a->GetNode1();
  if (a1 == b->GetNode1() || a1 == b->GetNode2()) {
    ++common;
  } else if (a1->Compare(b->GetNode1(), kTolerance)) {
    merge(b->GetNode1(), a1);
    ++common;
  } else if (b->GetNode2() && a1->Compare(b->GetNode2(), kTolerance)) {
    merge(b->GetNode2(), a1);
    ++common;
  }
  if (!b->GetNode1() || !a->GetNode2()) return 2;
  // Second end.
  CSNode* a2 = a->GetNode2();
  if (a2 == b->GetNode1() || a2 == b->GetNode2()) {
    ++common;
  } else if (a2->Compare(b->GetNode1(), kTolerance)) {
    merge(b->GetNode1(), a2);
    ++common;
  } else if (b->GetNode2() && a2->Compare(b->GetNode2(), kTolerance)) {
    merge(b->GetNode2(), a2);
    ++common;
  }
  if (!a->GetNode1() || !a->GetNode2() || !b->GetNode1() || !b->GetNode2()) return 2;
  if (common >= 2) {
    if (pEdges) pEdges->AddTail(b);
    b->Reset();
    return 2;
  }
  return common;
}

void CTvlMassive::ValidateSections(CObject* pObject) {
  if (!pObject) {
    for (CTvlMSect* s : TopSections(*this)) s->Validate();
    return;
  }
  auto* node = DYNAMIC_DOWNCAST(CSNode, pObject);
  if (!node || !node->GetGraphList()) return;
  for (POSITION pos = node->GetGraphList()->GetHeadPosition(); pos;)
    if (auto* a = DYNAMIC_DOWNCAST(CSectArea, node->GetGraphList()->GetNext(pos))) a->Validate();
}

CTvlMSect* CTvlMassive::IsInsideSection2D(CSNode* pNode, bool bInner) {
  for (CTvlMSect* s : TopSections(*this))
    if (auto* found = DYNAMIC_DOWNCAST(CTvlMSect, s->IsNodeInside2D(pNode, bInner))) return found;
  return nullptr;
}

void CTvlMassive::InsertInsideSects(CTvlMSect* pSect) {
  if (!pSect) return;
  auto inside = [&](CTvlMSect* s) {
    CSNode* first = s->GetNodeAt(0);
    return s != pSect && first && !pSect->HasNode(first) && pSect->IsPointInside2D(first->x, first->y, true);
  };
  if (CSectArea* outer = pSect->GetOuterSect()) {
    std::vector<CTvlMSect*> level;
    if (CObList* inner = outer->GetInnerSects())
      for (POSITION pos = inner->GetHeadPosition(); pos;)
        if (auto* s = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) level.push_back(s);
    for (CTvlMSect* s : level)
      if (inside(s)) {
        outer->RemoveInnerSect(s);
        pSect->InsertSubSect(s);
      }
    return;
  }
  for (CTvlMSect* s : TopSections(*this))
    if (inside(s)) {
      Remove(s);
      pSect->InsertSubSect(s);
    }
}

void CTvlMassive::SetShearNodeType(int type) {
  if (type == m_nShearType) return;
  // Without results (reset) there is nothing to show: a stale second estimate goes.
  if (!m_pShearNode) SetShearNode2(nullptr);
  CSNode* shown = m_pShearNode;
  CSNode* other = m_pShearNode2;
  // Exchange without freeing either node.
  m_pShearNode = other;
  m_pShearNode2 = shown;
  m_nShearType = type;
}

void CTvlMassive::StopCalc(bool bStop) {
  m_bStopCalc = bStop;
  if (CTvlMSect* head = DYNAMIC_DOWNCAST(CTvlMSect, GetHead())) head->StopCalc(bStop);
}

void CTvlMassive::CollectSections(CObList& out) const {
  for (CTvlMSect* s : TopSections(*this)) CollectInto(s, out);
}

namespace {

// The distinct nodes (node lists, and with bSubNodes the edges' sub-nodes) and the distinct
// edges of every area of the model, in walking order.
void ModelNodesAndEdges(const CTvlMassive& comp, bool bSubNodes, std::vector<CSNode*>& nodes,
                        std::vector<CEdge*>& edges) {
  std::unordered_set<const CSNode*> seenNodes;
  std::unordered_set<const CEdge*> seenEdges;
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    for (POSITION np = s->GetHeadPosition(); np;) {
      auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
      if (seenNodes.insert(n).second) nodes.push_back(n);
    }
    s->ForEachEdge([&](CEdge* e) {
      if (!seenEdges.insert(e).second) return;
      edges.push_back(e);
      if (!bSubNodes) return;
      CObList* subs = e->GetSubNodeList();
      for (POSITION sp = subs->GetHeadPosition(); sp;) {
        auto* n = static_cast<CSNode*>(subs->GetNext(sp));
        if (seenNodes.insert(n).second) nodes.push_back(n);
      }
    });
  }
}

}  // namespace

ULONG CTvlMassive::GetMaxID(int kind) {
  ULONG maxID = 0;
  CObList all;
  CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    if (kind == kMaxIDSections) {
      maxID = std::max(maxID, s->GetID());
    } else if (kind == kMaxIDNodes) {
      for (POSITION np = s->GetHeadPosition(); np;)
        maxID = std::max(maxID, static_cast<CSNode*>(s->CObList::GetNext(np))->GetID());
    } else if (kind == kMaxIDEdges) {
      s->ForEachEdge([&](CEdge* e) { maxID = std::max(maxID, e->GetID()); });
    }
  }
  return maxID;
}

CObject* CTvlMassive::GetObject(ULONG id) {
  CObList all;
  CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    if (s->GetID() == id) return s;
    for (POSITION np = s->GetHeadPosition(); np;) {
      auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
      if (n->GetID() == id) return n;
    }
    CEdge* found = nullptr;
    s->ForEachEdge([&](CEdge* e) {
      if (!found && e->GetID() == id) found = e;
    });
    if (found) return found;
  }
  return nullptr;
}

CObject* CTvlMassive::GetObjectFromString(CString s) {
  CObList all;
  CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;)
    if (CObject* ob = static_cast<CTvlMSect*>(all.GetNext(pos))->GetObjectFromString(s)) return ob;
  return nullptr;
}

void CTvlMassive::Update(bool bSpacing, bool bSubNodes) {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  ModelNodesAndEdges(*this, false, nodes, edges);
  if (bSubNodes)
    for (CEdge* e : edges) e->DeleteSubNodes();
  if (!bSpacing) return;
  for (CSNode* n : nodes) n->SetSNodSpace(0.0, true);
  for (CEdge* e : edges) {
    const double length = e->GetLength();
    e->GetNode1()->SetSNodSpace(length, false);
    e->GetNode2()->SetSNodSpace(length, false);
  }
}

void CTvlMassive::Translate(double dx, double dy, double dz, bool bSubNodes) {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  ModelNodesAndEdges(*this, bSubNodes, nodes, edges);
  for (CSNode* n : nodes) n->Translate(dx, dy, dz);
  if (m_pShearNode) m_pShearNode->Translate(dx, dy, dz);
  if (m_pShearNode2) m_pShearNode2->Translate(dx, dy, dz);
  if (m_pAxis) m_pAxis->Translate(dx, dy, dz);
}

void CTvlMassive::Rotate(double angle, int axis, CSNode* pCentre) {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  ModelNodesAndEdges(*this, true, nodes, edges);
  // The centre is read once: it may itself be a node of the model.
  const double cx = pCentre ? pCentre->x : 0.0, cy = pCentre ? pCentre->y : 0.0, cz = pCentre ? pCentre->z : 0.0;
  for (CSNode* n : nodes) {
    n->Translate(-cx, -cy, -cz);
    n->Rotate(angle, axis, nullptr);
    n->Translate(cx, cy, cz);
  }
}

void CTvlMassive::SetNodSpace(double space, bool bForce) {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  ModelNodesAndEdges(*this, false, nodes, edges);
  for (CSNode* n : nodes) n->SetSNodSpace(space, bForce);
}

void CTvlMassive::SubDivide() {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  ModelNodesAndEdges(*this, false, nodes, edges);
  for (CEdge* e : edges) e->SubDivide();
}

void CTvlMassive::DM_GetInfo(CInfoContainer& info) const {
  CNodeSet nodes;
  long elems = 0, areas = 0;
  for (CTvlMSect* s : TopSections(*this)) elems += s->CountMesh(nodes);
  CObList all;
  CollectSections(all);
  areas = (long)all.GetCount();
  const long counts[3] = {(long)nodes.Size(), elems, areas};
  for (int i = 0; i < 3 && i < info.m_Info.GetSize(); ++i) info.m_Info[i] = (LONG)counts[i];
}

void CTvlMassive::GetDist(double& longest, double& shortest) {
  longest = shortest = -1.0;
  CObList all;
  CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    s->ForEachEdge([&](CEdge* e) {
      const double l = e->GetLength();
      longest = std::max(longest, l);
      if (shortest < 0.0 || l < shortest) shortest = l;
    });
  }
}

int CTvlMassive::CountEdges() {
  std::unordered_set<const CEdge*> edges;
  CObList all;
  CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;)
    static_cast<CTvlMSect*>(all.GetNext(pos))->ForEachEdge([&](CEdge* e) { edges.insert(e); });
  return (int)edges.size();
}

int CTvlMassive::CalcNumEdgeDiv(double longest, double shortest) {
  if (longest == 0.0 && shortest == 0.0) GetDist(longest, shortest);
  const int edges = CountEdges();
  if (edges == 0 || !(shortest > 0.0)) return 0;
  const double v = std::floor(60.0 / edges + longest / shortest);
  return std::isfinite(v) && v < 2147483647.0 ? (int)v : 0;
}

// ---- stress extremes ----

void CTvlMassive::CalcMaxMinStress() {
  if (IsEmpty()) return;
  CTvlMSect* first = nullptr;
  for (CTvlMSect* s : TopSections(*this)) {
    first = s;
    break;
  }
  if (!first) return;
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  first->SetForces(unit, false);
  for (int k = 0; k < 9; ++k) first->GetMaxMinStress(k, m_dMaxStress[k], m_dMinStress[k]);
  first->SetForces(m_dForces, false);
  first->CalibCombStress();
  CTvlMSect* last = first;
  for (CTvlMSect* s : TopSections(*this)) {
    s->SetForces(m_dForces, true);
    last = s;
  }
  for (int k = 9; k < kMassStressKinds; ++k) last->GetMaxMinStress(k, m_dMaxStress[k], m_dMinStress[k]);
}

bool CTvlMassive::GetMaxMinStress(int kind, double& dMax, double& dMin) {
  if (IsEmpty() || m_bBusy || !IsStressKind(kind)) return false;
  auto* head = DYNAMIC_DOWNCAST(CTvlMSect, GetHead());
  if (!head) return false;
  head->CalibStress(m_dMaxStress, false, kMassStressKinds);
  head->CalibStress(m_dMinStress, true, kMassStressKinds);
  head->SetForces(m_dForces, false);
  return head->GetMaxMinStress(kind, dMax, dMin);
}
