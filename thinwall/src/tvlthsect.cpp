// CTvlThSect: construction, connecting, editing, splitting into connected parts, queries and
// the walks over the segments (thinwall/tvlthsect.h).
#include "thinwall/tvlthsect.h"

#include <algorithm>
#include <cfloat>
#include <unordered_set>
#include <vector>

#include "elastlib/material.h"
#include "thinwall/thwseg.h"

IMPLEMENT_SERIAL(CTvlThSect, CSection, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CSectThinWalled, CTvlThSect, VERSIONABLE_SCHEMA | 1)

namespace {

// Sections count from 4000000001; the default name carries the identifier minus 4000000000.
constexpr ULONG kSectionNameBase = 4000000000u;

std::vector<CSNode*> NodesOf(const CGraph* graph) {
  std::vector<CSNode*> nodes;
  for (POSITION pos = graph->GetHeadPosition(); pos;)
    nodes.push_back(static_cast<CSNode*>(graph->CObList::GetNext(pos)));
  return nodes;
}

}  // namespace

CString CTvlThSect::DefaultName(ULONG id) {
  CString name;
  name.Format("Section_%u", (unsigned)(ULONG)(id - kSectionNameBase));
  return name;
}

CTvlThSect::CTvlThSect() { m_strName = "NULL"; }

CTvlThSect::CTvlThSect(CCrSectComp* owner) : m_pCrossSection(owner) { m_strName = DefaultName(m_lID); }

CTvlThSect::CTvlThSect(const CTvlThSect& src, bool bKeepID)
    : CSection(src, bKeepID), m_pCrossSection(src.m_pCrossSection) {
  if (!bKeepID) m_strName = DefaultName(m_lID);
}

CTvlThSect::~CTvlThSect() {
  // Linked nodes that only this section owns are linked no more.
  if (CGraph::m_pNodeList && !CGraph::m_pNodeList->IsEmpty()) {
    std::unordered_set<const CSNode*> own;
    for (CSNode* node : NodesOf(this))
      if (node->GetGraphCount() == 1 && node->IsInGraph(this)) own.insert(node);
    CGraph::m_pNodeList->RemoveNodes(own);  // in one pass: one by one, each would move the rest
  }
  if (m_pCrossSection) m_pCrossSection->Remove(this);
}

void CTvlThSect::Serialize(CArchive& ar) {
  if (ar.IsLoading()) ar.GetObjectSchema();  // any stored schema loads the same way
  CGraph::Serialize(ar);
}

const CRuntimeClass* CTvlThSect::GetEdgeClass() const { return RUNTIME_CLASS(CThWSeg); }

CGraph* CTvlThSect::Copy(bool bKeepID) { return new CTvlThSect(*this, bKeepID); }

// ---- connecting ----

void CTvlThSect::TakeOver(CSNode* node) {
  CGraph* owner = node->GetGraph();
  if (owner == this) return;
  CTvlThSect* other = DYNAMIC_DOWNCAST(CTvlThSect, owner);
  if (!other) {
    // A node of no section (or of a graph that is no section) joins this section.
    NewNode(node);
    return;
  }
  // A node of another section brings all of that section's nodes; the emptied section goes
  // (its destructor takes it out of its compound). Each node leaves the other section only:
  // a node that a third section lists too stays in that section's owner list.
  std::vector<CSNode*> moved = NodesOf(other);
  other->RemoveAll();
  for (CSNode* m : moved) {
    m->RemoveGraph(other);
    NewNode(m);
  }
  delete other;
}

CEdge* CTvlThSect::ConnectNodes(CSNode* a, CSNode* b, CMaterial* material, double thickness) {
  if (!a || !b || a == b) return nullptr;
  TakeOver(a);
  TakeOver(b);
  if (CEdge* existing = CGraph::GetComEdge(a, b)) return existing;
  return new CThWSeg(a, b, material, thickness);
}

CEdge* CTvlThSect::ConnectNodes(CSNode* a, double x, double y, CMaterial* material, double thickness) {
  if (!a) return nullptr;
  CSNode* b = NewNode(x, y, 0.0);
  TakeOver(a);
  return new CThWSeg(a, b, material, thickness);
}

CEdge* CTvlThSect::ConnectNodes(double x1, double y1, double x2, double y2, CMaterial* material, double thickness) {
  CSNode* a = NewNode(x1, y1, 0.0);
  CSNode* b = NewNode(x2, y2, 0.0);
  return new CThWSeg(a, b, material, thickness);
}

// ---- editing ----

bool CTvlThSect::Taper(CEdge* seg, CSNode* from, double t1, double t2, unsigned n) {
  // Refusals.
  if (n < 2 || !seg || !from) return false;
  CSNode* to = seg->GetNode(from);
  if (!to || !from->GetGraphList() || !from->IsInGraph(this)) return false;
  // Material and far end noted; the segment goes.
  CThWSeg* thSeg = DYNAMIC_DOWNCAST(CThWSeg, seg);
  CMaterial* material = thSeg ? thSeg->GetMaterial() : nullptr;
  const double x0 = from->x, y0 = from->y;
  const double dx = (to->x - x0) / n, dy = (to->y - y0) / n;
  delete seg;
  // Pieces 1 .. n-1: thickness t1 - (2i - 1) step, the mean of the linear course.
  const double step = (t1 - t2) * 0.5 / n;
  CSNode* previous = from;
  for (unsigned i = 1; i < n; ++i) {
    CSNode* node = new CSNode(x0 + i * dx, y0 + i * dy, 0.0, this, 0);
    NewNode(node);
    new CThWSeg(previous, node, material, t1 - (2.0 * i - 1.0) * step);
    previous = node;
  }
  // The last piece to the far end.
  new CThWSeg(previous, to, material, t1 - (2.0 * n - 1.0) * step);
  return true;
}

void CTvlThSect::SetHeight(double t, bool all, double old) {
  // Over the edges at every node (each segment from both ends: the result is the same).
  ForEachSegment([&](CThWSeg* s) {
    if (all || s->GetHeight() == old) s->SetHeight(t);
  });
}

void CTvlThSect::SetMaterial(CMaterial* m, bool all, CMaterial* old) {
  ForEachSegment([&](CThWSeg* s) {
    if (all || s->GetMaterial() == old) s->SetMaterial(m);
  });
}

void CTvlThSect::ReplaceMaterial(CMaterial* old, CMaterial* m) {
  ForEachSegment([&](CThWSeg* s) {
    if (!old || s->GetMaterial() == old) s->SetMaterial(m);
  });
}

bool CTvlThSect::RemoveNode(CSNode* node) {
  if (!node || !HasNode(node)) return false;
  if (node->GetFlag() == CSNode::typeExisting) return true;
  if (node->GetFlag() == CSNode::typeOnEdge) {
    if (node->GetEdgeCount() != 2) return true;
    // The far ends of the first and the last segment; material and thickness of the last.
    CEdge* e1 = node->GetEdge(0);
    CEdge* e2 = node->GetEdge(1);
    CSNode* a = e1->GetNode(node);
    CSNode* b = e2->GetNode(node);
    CThWSeg* last = DYNAMIC_DOWNCAST(CThWSeg, e2);
    CMaterial* material = last ? last->GetMaterial() : nullptr;
    const double thickness = last ? last->GetHeight() : 0.0;
    // The old segments and the node go first; the join comes last because it may draw this
    // section's nodes into a's section and delete this section.
    delete e1;
    delete e2;
    CGraph::RemoveNode(node);
    CTvlThSect* joiner = DYNAMIC_DOWNCAST(CTvlThSect, a ? a->GetGraph() : nullptr);
    if (!joiner) joiner = this;
    if (a && b) joiner->ConnectNodes(a, b, material, thickness);
    return true;
  }
  CGraph::RemoveNode(node);
  return true;
}

bool CTvlThSect::DeleteNode(CSNode* node) {
  if (!node) return false;
  std::weak_ptr<int> life = Watch();
  const bool keep = node->GetFlag() == CSNode::typeExisting;
  RemoveNode(node);  // its result does not matter here
  // This section may have been merged into another by the join; it is not touched then.
  if (!life.expired() && IsEmpty()) delete this;
  // A node held by an edge, an axis or a compound is its holder's to delete: it survives.
  if (keep || node->IsHeld()) return false;
  // The node goes, whichever section listed it (its destructor takes it out of every list).
  delete node;
  return true;
}

bool CTvlThSect::Fix(CObList* list) {
  CCrSectComp* owner = m_pCrossSection;
  // The compound itself is only the owner, never a result list.
  CObList* result = (list && list == static_cast<CObList*>(owner)) ? nullptr : list;
  if (result)
    if (POSITION pos = result->Find(this)) result->RemoveAt(pos);
  // Nodes without edges go; an empty section goes.
  RmSolitaryNodes(true);
  if (IsEmpty()) {
    delete this;
    return true;
  }
  // Every node is ordinary for RemoveNode below.
  ResetNodeFlag();
  // The first part takes this section's identifier: the counter is not advanced for it.
  --CGraph::lIDGraph;
  // One new section per connected part, walked depth first with an explicit stack.
  std::vector<CTvlThSect*> parts;
  while (!IsEmpty()) {
    CTvlThSect* part = new CTvlThSect(owner);
    if (owner) owner->AddTail(part);
    parts.push_back(part);
    CSNode* first = static_cast<CSNode*>(CObList::GetHead());
    CGraph::RemoveNode(first);
    part->NewNode(first);
    std::vector<CSNode*> stack{first};
    while (!stack.empty()) {
      CSNode* node = stack.back();
      stack.pop_back();
      for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;) {
        CEdge* e = static_cast<CEdge*>(node->GetEdgeList()->GetNext(pos));
        CSNode* farEnd = e->GetNode(node);
        // Only nodes of this section move; a linked node keeps its other sections.
        if (!farEnd || !HasNode(farEnd)) continue;
        CGraph::RemoveNode(farEnd);
        part->NewNode(farEnd);
        stack.push_back(farEnd);
      }
    }
  }
  // The first part takes name and identifier.
  parts.front()->SetName(m_strName);
  parts.front()->SetID(m_lID);
  // The result list.
  if (result)
    for (CTvlThSect* part : parts) result->AddTail(static_cast<CObject*>(part));
  // This section goes.
  const bool split = parts.size() > 1;
  delete this;
  return split;
}

void CTvlThSect::ResetNodeFlag() {
  for (CSNode* node : NodesOf(this)) node->SetFlag(0);
}

// ---- queries ----

CObject* CTvlThSect::GetObjectFromString(CString s) {
  if (s == m_strName) return this;
  for (CSNode* node : NodesOf(this)) {
    CString id;
    id.Format("%u", (unsigned)node->GetID());
    if (id == s) return node;
    for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;) {
      CObject* ob = node->GetEdgeList()->GetNext(pos);
      CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, ob);
      if (seg && seg->GetName() == s) return seg;
    }
  }
  return nullptr;
}

double CTvlThSect::SumArea() {
  double area = 0.0;
  ForEachSegment([&](CThWSeg* s) {
    if (s->GetMaterial() && s->GetMaterial()->GetName() != "VOID") area += s->GetArea();
  });
  return area;
}

double CTvlThSect::GetMaxHeight() {
  if (IsEmpty()) return 0.0;
  double t = DBL_EPSILON;
  ForEachSegment([&](CThWSeg* s) { t = std::max(t, s->GetHeight()); });
  return t;
}

double CTvlThSect::GetMinHeight() {
  if (IsEmpty()) return 0.0;
  double t = DBL_MAX;
  ForEachSegment([&](CThWSeg* s) { t = std::min(t, s->GetHeight()); });
  return t;
}

CObject* CTvlThSect::Discretize() { return this; }

CObList* CTvlThSect::Find2DCells(bool bCellEdgesOnly) {
  if (CGraph::m_pNodeList) {
    CObList linked;
    CGraph::m_pNodeList->GetCommonNodes(this, linked);
    for (POSITION pos = linked.GetHeadPosition(); pos;) {
      CSNode* node = static_cast<CSNode*>(linked.GetNext(pos));
      for (POSITION ep = node->GetEdgeList()->GetHeadPosition(); ep;)
        static_cast<CEdge*>(node->GetEdgeList()->GetNext(ep))->SetCellEdge(false);
    }
  }
  return CSection::Find2DCells(bCellEdgesOnly);
}

// ---- walks ----

void CTvlThSect::SetEdgePosDef() {
  if (IsEmpty()) return;
  ForEachSegment([](CThWSeg* s) { s->SetEdgePosDef(); });
}

void CTvlThSect::DeleteSubEdges() {
  ForEachSegment([](CThWSeg* s) { s->DeleteSubEdges(); });
}

void CTvlThSect::SetStressP(double spacing) {
  ForEachSegment([&](CThWSeg* s) { s->SetStressP(spacing); });
}

void CTvlThSect::SetStressP(int n, int mode) {
  ForEachSegment([&](CThWSeg* s) { s->SetStressP(n, mode); });
}

void CTvlThSect::DM_OnElements(void (*callback)(CObject*, void*), void* data) {
  ForEachSegment([&](CThWSeg* s) { s->DM_OnElements(callback, data); });
}

void CTvlThSect::DM_OnNodes(void (*callback)(CSNode*, void*), void* data) {
  ForEachSegment([&](CThWSeg* s) { s->DM_OnNodes(callback, data); });
}

void CTvlThSect::DM_Clean() { DeleteSubEdges(); }
