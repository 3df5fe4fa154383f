// The thin-walled pre-calculation (thinwall/calc/precalc.h).
#include "thinwall/calc/precalc.h"

#include <cmath>
#include <vector>

#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace tvlthin {

namespace {

std::vector<CObject*> Items(const CObList& list) {
  std::vector<CObject*> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

std::vector<CSNode*> NodesOf(const CGraph& graph) {
  std::vector<CSNode*> nodes;
  for (POSITION pos = graph.GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(graph.CObList::GetNext(pos)));
  return nodes;
}

void Add(CStringArray* lines, const CString& text) {
  if (lines) lines->Add(text);
}

// Most elements (sub-edges) of one model: far more than the solver takes, few enough that
// dividing never allocates without bound.
constexpr int kMaxElements = 100000;
// Factor on the node spacing: one plus ten units of the last place of a double.
constexpr double kSpacingAllowance = 1.0000000000000022;

bool IsVoidWall(const CThWSeg* seg) { return !seg->GetMaterial() || seg->GetMaterial()->GetName() == "VOID"; }

// The segments whose node 1 is node, in the order of node's edge list.
template <class F>
void ForSegmentsStartingAt(CSNode* node, F&& f) {
  for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;) {
    CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, node->GetEdgeList()->GetNext(pos));
    if (seg && seg->GetNode1() == node) f(seg);
  }
}

// One fault kind of the model checks: how many segments and the first of them.
struct Fault {
  int count = 0;
  CString first;
  void Note(const CThWSeg* seg) {
    if (count++ == 0) first = seg->GetName();
  }
};

// The checks that keep models the solver cannot take away from it. Appends one error line per
// fault kind; true when the model passes.
bool CheckSolverModel(CTvlThSect& section, int nEdges, CStringArray* errors) {
  if (nEdges == 0) {
    Add(errors, "\tPrecalc error - Cross section has no segments \r\n");
    return false;
  }
  Fault noMaterial, zeroLength, badThickness, badCoordinate, farCoordinate, badMaterial;
  int nonVoid = 0;
  for (CSNode* node : NodesOf(section)) {
    ForSegmentsStartingAt(node, [&](CThWSeg* seg) {
      const CSNode* a = seg->GetNode1();
      const CSNode* b = seg->GetNode2();
      if (!std::isfinite(a->x) || !std::isfinite(a->y) || !std::isfinite(a->z) || !std::isfinite(b->x) ||
          !std::isfinite(b->y) || !std::isfinite(b->z))
        badCoordinate.Note(seg);
      else if (!a->IsModelCoordinate() || !b->IsModelCoordinate())
        farCoordinate.Note(seg);  // the solution would lose its digits there
      else if (!(seg->GetLength() > 0.0))
        zeroLength.Note(seg);
      if (!std::isfinite(seg->GetHeight()) || !(seg->GetHeight() > 0.0)) badThickness.Note(seg);
      const CMaterial* m = seg->GetMaterial();
      if (!m) {
        noMaterial.Note(seg);
        return;
      }
      const bool isVoid = m->GetName() == "VOID";
      if (!isVoid) ++nonVoid;
      // E and density finite and not negative (E positive for a real material), G effective
      // and positive (the "VOID" shear modulus is derived from the others).
      const double E = m->GetModOfElast(), G = m->GetEffModOfShear(), rho = m->GetRho();
      const bool ok = std::isfinite(E) && std::isfinite(rho) && rho >= 0.0 &&
                      (isVoid ? E >= 0.0 : (E > 0.0 && std::isfinite(G) && G > 0.0));
      if (!ok) badMaterial.Note(seg);
    });
  }
  bool ok = true;
  auto report = [&](const Fault& f, const char* what) {
    if (f.count == 0) return;
    CString line;
    line.Format("\tPrecalc error - Segment '%s' %s (%d segments) \r\n", f.first.GetString(), what, f.count);
    Add(errors, line);
    ok = false;
  };
  report(noMaterial, "has no material");
  report(zeroLength, "has zero length");
  report(badThickness, "has no positive thickness");
  report(badCoordinate, "has a coordinate that is not a number");
  report(farCoordinate, "has a coordinate beyond 1e9 mm");
  report(badMaterial, "has a material with invalid values");
  if (ok && nonVoid == 0) {
    Add(errors, "\tPrecalc error - Every segment has the material VOID \r\n");
    ok = false;
  }
  return ok;
}

// The spacing of every node of the section: the length of its shortest segment, made larger by
// ten units of the last place so that segments of equal length, whose computed lengths differ
// in the last digits, are not divided.
void SetNodeSpacing(CTvlThSect& section) {
  section.Update(true, false);
  for (CSNode* node : NodesOf(section)) node->SetSNodSpace(node->GetSNodSpace() * kSpacingAllowance, true);
}

// Places the sub-nodes of every segment through the edge base (parts by the node spacing of
// its two ends) and builds its elements from them. False, with every sub-node and element taken
// away again, when the model would need more than kMaxElements elements.
bool DivideSegments(CTvlThSect& section, CStringArray* errors) {
  SetNodeSpacing(section);
  long long elements = 0;
  bool tooMany = false;
  section.ForEachSegment([&](CThWSeg* seg) {
    if (tooMany) return;
    // The old elements go before the sub-nodes they end at.
    seg->DeleteSubEdges();
    const double length = seg->GetLength();
    if (std::isfinite(length) && length > 0.0)
      seg->CEdge::SubDivide();
    else
      seg->DeleteSubNodes();
    seg->SubDivide();
    elements += seg->GetSubEdgeCount();
    tooMany = elements > kMaxElements;
  });
  if (!tooMany) return true;
  section.ForEachSegment([](CThWSeg* seg) {
    seg->DeleteSubEdges();
    seg->DeleteSubNodes();
  });
  CString line;
  line.Format("\tPrecalc error - Cross section needs more than %d elements \r\n", kMaxElements);
  Add(errors, line);
  return false;
}

}  // namespace

void SetEdgePosDefCells(CObList* cells) {
  if (!cells || cells->IsEmpty()) return;
  // Segments that a later cell also holds are shared.
  std::vector<CObList*> list;
  for (CObject* c : Items(*cells)) list.push_back(static_cast<CObList*>(c));
  CObList shared;
  for (size_t i = 0; i < list.size(); ++i)
    for (CObject* seg : Items(*list[i]))
      for (size_t j = i + 1; j < list.size(); ++j)
        if (list[j]->Find(seg)) {
          if (!shared.Find(seg)) shared.AddTail(seg);
          break;
        }
  // Each cell in walking order, from the node where its last segment meets its first.
  for (CObList* cell : list) {
    if (cell->IsEmpty()) continue;
    CEdge* first = static_cast<CEdge*>(cell->GetHead());
    CEdge* last = static_cast<CEdge*>(cell->GetTail());
    CSNode* current = first->HasNode(last->GetNode1()) ? last->GetNode1() : last->GetNode2();
    for (CObject* item : Items(*cell)) {
      CEdge* seg = static_cast<CEdge*>(item);
      if (!shared.Find(seg)) seg->SetDirNode(current);
      CSNode* next = seg->GetNode(current);
      if (!next) break;  // not a chain: the rest stays as it is
      current = next;
    }
  }
}

void RemoveVoidsFromCells(CObList& cells, CObList& voids) {
  POSITION pos = cells.GetHeadPosition();
  while (pos) {
    POSITION posA = pos;
    CObList* A = static_cast<CObList*>(cells.GetNext(pos));  // pos: the cell that followed A
    // The first void wall of A in walking order.
    std::vector<CObject*> walls = Items(*A);
    size_t ie = walls.size();
    for (size_t i = 0; i < walls.size(); ++i) {
      CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, walls[i]);
      if (seg && IsVoidWall(seg)) {
        ie = i;
        break;
      }
    }
    if (ie == walls.size()) continue;
    CObject* e = walls[ie];
    // The wall is a void edge (once).
    if (!voids.Find(e)) voids.AddTail(e);
    // The first later cell that holds the wall.
    CObList* B = nullptr;
    for (POSITION pb = pos; pb;) {
      CObList* cand = static_cast<CObList*>(cells.GetNext(pb));
      if (cand->Find(e)) {
        B = cand;
        break;
      }
    }
    // B takes the boundary of the merged cell: before e the walls that followed e in A,
    // then those that preceded it; e leaves B; walls now twice in B are inner walls and go.
    if (B) {
      POSITION at = B->Find(e);
      for (size_t i = ie + 1; i < walls.size(); ++i) B->InsertBefore(at, walls[i]);
      for (size_t i = 0; i < ie; ++i) B->InsertBefore(at, walls[i]);
      B->RemoveAt(at);
      std::vector<CObject*> merged = Items(*B);
      B->RemoveAll();
      for (CObject* w : merged) {
        int n = 0;
        for (CObject* o : merged) n += (o == w);
        if (n < 2) B->AddTail(w);
      }
    }
    // A goes.
    cells.RemoveAt(posA);
    delete A;
  }
}

bool PreCalculate(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors) {
  // Default orientation of every segment.
  comp.SetEdgePosDef();
  // Counts, cells and void edges of an earlier run are cleared.
  comp.m_bPreCalcOK = true;
  comp.m_nNodes = comp.m_nEdges = comp.m_nSubNodes = comp.m_nElems = 0;
  comp.m_nCells = comp.m_nCellEdges = comp.m_nCellElems = 0;
  comp.m_VoidEdges.RemoveAll();
  comp.DeleteCells();
  // Empty sections go.
  for (CObject* item : Items(comp)) {
    CGraph* graph = DYNAMIC_DOWNCAST(CGraph, item);
    if (!graph || !graph->IsEmpty()) continue;
    if (POSITION at = comp.CObList::Find(item)) comp.CObList::RemoveAt(at);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, item)) s->SetCrossSection(nullptr);
    delete graph;
    Add(messages, "\tWarning - Empty section is deleted \r\n");
  }
  // Exactly one section.
  if (comp.GetCount() > 1) {
    comp.m_bPreCalcOK = false;
    Add(errors, "\tPrecalc error - Cross section can not be several sections \r\n");
  } else if (comp.GetCount() == 0) {
    comp.m_bPreCalcOK = false;
    Add(errors, "\tPrecalc error - Cross section is empty \r\n");
  }
  CTvlThSect* S = comp.m_bPreCalcOK ? DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetHead()) : nullptr;
  if (comp.m_bPreCalcOK && !S) {
    comp.m_bPreCalcOK = false;
    Add(errors, "\tPrecalc error - Cross section is not thin-walled \r\n");
  }
  // A refused model ends here.
  if (!comp.m_bPreCalcOK) {
    Add(messages, "\tPrecalc returned with error\r\n");
    return false;
  }
  // Cells: found, oriented, void walls taken out.
  S->ResetCellEdge();
  comp.m_pCells = S->Find2DCells(true);
  SetEdgePosDefCells(comp.m_pCells);
  if (comp.m_pCells) RemoveVoidsFromCells(*comp.m_pCells, comp.m_VoidEdges);
  // Void walls: the driver deals with them first.
  if (!comp.m_VoidEdges.IsEmpty()) return true;
  // Elements: sub-nodes placed by the node spacing, sub-edges between them.
  if (!DivideSegments(*S, errors)) {
    comp.m_bPreCalcOK = false;
    Add(messages, "\tPrecalc returned with error\r\n");
    return false;
  }
  Add(messages, "--- Cross section information \r\n");
  // Nodes numbered in list order; segments counted at their node 1.
  for (CSNode* node : NodesOf(*S)) {
    node->SetID((ULONG)++comp.m_nNodes);
    ForSegmentsStartingAt(node, [&](CThWSeg* seg) {
      ++comp.m_nEdges;
      comp.m_nSubNodes += seg->GetSubNodeCount();
      comp.m_nElems += seg->GetSubEdgeCount();
    });
  }
  // A linked node gives one point per segment.
  if (NODELIST* linked = CGraph::m_pNodeList) {
    for (int i = 0; i < linked->GetCount(); ++i) {
      CSNode* node = linked->GetAt(i);
      if (node && node->GetEdgeCount() >= 1 && node->IsInGraph(S)) comp.m_nNodes += node->GetEdgeCount() - 1;
    }
  }
  // Cells and the segments and elements around them.
  if (comp.m_pCells) {
    for (CObject* c : Items(*comp.m_pCells)) {
      ++comp.m_nCells;
      for (CObject* w : Items(*static_cast<CObList*>(c))) {
        ++comp.m_nCellEdges;
        if (CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, w)) comp.m_nCellElems += seg->GetSubEdgeCount();
      }
    }
  }
  // Connectivity: points - segments + cells = 1.
  if (comp.m_nNodes - comp.m_nEdges + comp.m_nCells != 1) {
    comp.m_bPreCalcOK = false;
    Add(errors, "Precalc error - Cross section must be fully connected\r\n");
    Add(errors, "              - (too many unconnected nodes)\r\n");
  }
  // The information lines (the first and third end without a line break).
  CString line;
  line.Format("\tNumber of nodes \t \t %d ", comp.m_nNodes);
  Add(messages, line);
  line.Format("\tNumber of edges \t \t %d \r\n", comp.m_nEdges);
  Add(messages, line);
  line.Format("\tNumber of cells \t \t %d ", comp.m_nCells);
  Add(messages, line);
  line.Format("\tNumber of edges in cells \t %d \r\n", comp.m_nCellEdges);
  Add(messages, line);
  // Models the solver cannot take stop here.
  if (comp.m_bPreCalcOK && !CheckSolverModel(*S, comp.m_nEdges, errors)) {
    comp.m_bPreCalcOK = false;
    Add(messages, "\tPrecalc returned with error\r\n");
  }
  return comp.m_bPreCalcOK;
}

}  // namespace tvlthin
