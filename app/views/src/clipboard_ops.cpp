/*
 * Detaches section copies from the materials of their model and fits them to the materials of
 * another. OwnMaterials takes what MaterialsUsed finds and swaps each material the clipboard does
 * not hold for a copy; TargetMaterial later picks or adds the counterpart in the receiving
 * compound. NodeIndex finds nodes at one place through a hash grid whose cell size is fixed at
 * construction, from a magnitude that Largest can supply. The lists belong to the callers and come
 * in as arguments; the only global state touched here is the identifier counters, which DeleteList
 * can put back.
 */
#include "clipboard_ops.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "thinwall/thwseg.h"

namespace tvlviews {

CObList* EnsureList(CObList*& list) {
  if (!list) list = new CObList;
  return list;
}

void DeleteList(CObList*& list, bool keepCounters) {
  if (!list) return;
  // Read before the first delete, since the deletions may move the counters.
  const ULONG nodeId = CSNode::lIDnode, edgeId = CEdge::lIDedge, graphId = CGraph::lIDGraph;
  for (POSITION pos = list->GetHeadPosition(); pos;) delete list->GetNext(pos);
  delete list;
  // The caller's pointer is cleared through the reference, so a second call returns at once.
  list = nullptr;
  if (keepCounters) {
    CSNode::lIDnode = nodeId;
    CEdge::lIDedge = edgeId;
    CGraph::lIDGraph = graphId;
  }
}

void SetReference(CSNode*& reference, CSNode* point) {
  // Storing the same point again must not delete it.
  if (reference != point) delete reference;
  reference = point;
}

namespace {
void CollectMaterials(CSection* s, std::vector<CMaterial*>& used) {
  auto add = [&](CMaterial* m) {
    if (m && std::find(used.begin(), used.end(), m) == used.end()) used.push_back(m);
  };
  if (auto* area = DYNAMIC_DOWNCAST(CSectArea, s)) {
    add(area->GetMaterial());
    if (CObList* subs = area->GetInnerSects())
      for (POSITION pos = subs->GetHeadPosition(); pos;)
        CollectMaterials(static_cast<CSection*>(subs->GetNext(pos)), used);
  }
  // Runs for areas as well; edges that are not thin-walled segments add nothing.
  s->ForEachEdge([&](CEdge* e) {
    if (auto* seg = DYNAMIC_DOWNCAST(CThWSeg, e)) add(seg->GetMaterial());
  });
}
bool Listed(const CObList& list, const CObject* ob) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos) == ob) return true;
  return false;
}
}  // namespace

std::vector<CMaterial*> MaterialsUsed(const std::vector<CSection*>& sections) {
  std::vector<CMaterial*> used;
  for (CSection* s : sections) CollectMaterials(s, used);
  return used;
}

void OwnMaterials(const std::vector<CSection*>& sections, CObList& clipMats) {
  for (CMaterial* m : MaterialsUsed(sections)) {
    // Compared by pointer, so sections that already use the clipboard's own materials cause no
    // further copy.
    if (Listed(clipMats, m)) continue;
    CMaterial* copy = m->Copy();
    clipMats.AddTail(copy);
    // Replaced in all sections at once, so sections that shared a material share its one copy.
    for (CSection* s : sections) s->ReplaceMaterial(m, copy);
  }
}

CMaterial* TargetMaterial(CCrSectComp& target, const CMaterial& clip, bool& bAdded) {
  bAdded = false;
  CObList* mats = target.GetMaterialList();
  auto find = [&](auto&& fits) -> CMaterial* {
    for (POSITION pos = mats->GetHeadPosition(); pos;)
      if (auto* m = static_cast<CMaterial*>(mats->GetNext(pos)); m && fits(*m)) return m;
    return nullptr;
  };
  const bool hole = clip.GetName() == "VOID";
  // "VOID" matches by name alone; any other material needs equal properties too.
  if (CMaterial* m =
          find([&](const CMaterial& m) { return m.GetName() == clip.GetName() && (hole || m.SameProperties(clip)); }))
    return m;
  if (!hole)
    if (CMaterial* m = find([&](const CMaterial& m) { return m.GetName() != "VOID" && m.SameProperties(clip); }))
      return m;
  CMaterial* copy = clip.Copy();
  CString name = clip.GetName();
  // The number is always put after the original name: with "A" and "A (2)" taken, the copy becomes
  // "A (3)".
  for (int i = 2; find([&](const CMaterial& m) { return m.GetName() == name; }); ++i)
    name.Format("%s (%d)", clip.GetName().GetString(), i);
  copy->SetName(name);
  copy->RemoveFlagBit(CMaterial::kBaseMaterialBit);
  mats->AddTail(copy);
  bAdded = true;
  return copy;
}

// The lower bound of 1.0 keeps the cell size above zero when all nodes lie at or near the origin.
NodeIndex::NodeIndex(double largest)
    : m_cell(2.0 * CGraph::kOverlapFactor * DBL_EPSILON * std::max(1.0, std::fabs(largest))) {}

// floor, not a plain cast: -0.5 cells gives -1 and 0.5 gives 0, where truncation would put both in
// cell 0 and make it twice as wide.
long long NodeIndex::Cell(double v) const { return (long long)std::floor(v / m_cell); }

std::uint64_t NodeIndex::Key(long long i, long long j) const {
  // Two cells may share a key; that only adds candidates, which Find still compares one by one.
  return (std::uint64_t)i * 0x9E3779B97F4A7C15ULL ^ (std::uint64_t)j;
}

void NodeIndex::Add(CSNode* node) { m_cells[Key(Cell(node->x), Cell(node->y))].push_back(node); }

CSNode* NodeIndex::Find(const CSNode* node) const {
  const long long ci = Cell(node->x), cj = Cell(node->y);
  // Overlapping nodes can lie on either side of a cell border, so the eight neighbours are
  // searched as well.
  for (long long i = ci - 1; i <= ci + 1; ++i)
    for (long long j = cj - 1; j <= cj + 1; ++j) {
      auto it = m_cells.find(Key(i, j));
      if (it == m_cells.end()) continue;
      for (CSNode* n : it->second)
        if (n != node && n->Compare(node, CGraph::kOverlapFactor)) return n;
    }
  return nullptr;
}

double NodeIndex::Largest(const std::vector<CSection*>& sections) {
  double largest = 0.0;
  // The lambda receives itself as self so that it can descend into inner sections at any depth.
  auto walk = [&](auto&& self, const CGraph* g) -> void {
    for (POSITION pos = g->GetHeadPosition(); pos;) {
      const auto* n = static_cast<const CSNode*>(g->CObList::GetNext(pos));
      largest = std::max({largest, std::fabs(n->x), std::fabs(n->y)});
    }
    if (const auto* area = DYNAMIC_DOWNCAST(CSectArea, const_cast<CGraph*>(g)))
      if (CObList* subs = area->GetInnerSects())
        for (POSITION pos = subs->GetHeadPosition(); pos;) self(self, static_cast<const CGraph*>(subs->GetNext(pos)));
  };
  for (const CSection* s : sections) walk(walk, s);
  return largest;
}

}  // namespace tvlviews
