// Meshing of a massive compound: the model checks, the boundary node spacing, the meshes of
// the sections (structured where the outline allows it, else the general mesher) and the
// automatic sizing that meshes again with a finer division while the mesh is too coarse.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "../mesh/tvlgenmesh.h"
#include "calc_model.h"
#include "calc_support.h"
#include "elastlib/material.h"
#include "femcells/quadmesher.h"
#include "massive/calc/meshsize.h"
#include "massive/calc/prompt.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive/tvlqmesher.h"
#include "mesh_alerts.h"
#include "netgeom/netgeom.h"
#include "profilelib/infocontainer.h"
#include "tarvel/massive_solver.h"
#include "trigen/easymesh.h"

namespace {

using tvlmass::Add;
using tvlmass::AllSections;
using tvlmass::Milliseconds;
using tvlmass::TopSections;

// The top-level sections reachable from the head section through shared nodes.
int ConnectedCount(const CTvlMassive& comp) {
  const std::vector<CTvlMSect*> top = TopSections(comp);
  if (top.empty()) return 0;
  std::unordered_set<const CTvlMSect*> inModel(top.begin(), top.end()), reached{top.front()};
  std::vector<const CTvlMSect*> todo{top.front()};
  while (!todo.empty()) {
    const CTvlMSect* s = todo.back();
    todo.pop_back();
    for (POSITION at = s->GetHeadPosition(); at;) {
      const auto* node = static_cast<const CSNode*>(s->CObList::GetNext(at));
      const CObList* owners = node ? node->GetGraphList() : nullptr;
      if (!owners) continue;
      for (POSITION pos = owners->GetHeadPosition(); pos;) {
        auto* other = DYNAMIC_DOWNCAST(CTvlMSect, owners->GetNext(pos));
        if (other && inModel.count(other) && reached.insert(other).second) todo.push_back(other);
      }
    }
  }
  return (int)reached.size();
}

// The three identifier counters and the edge-division count, put back on every exit.
class CountersGuard {
 public:
  explicit CountersGuard(CTvlMassive& comp)
      : m_comp(comp),
        m_graph(CGraph::lIDGraph),
        m_node(CSNode::lIDnode),
        m_edge(CEdge::lIDedge),
        m_edgeDiv(comp.m_nEdgeDivisions) {}
  ~CountersGuard() {
    if (m_counters) {
      CGraph::lIDGraph = m_graph;
      CSNode::lIDnode = m_node;
      CEdge::lIDedge = m_edge;
    }
    m_comp.m_nEdgeDivisions = m_edgeDiv;
  }
  // The spacing failure runs before anything is created: the counters stay as they are.
  void LeaveCounters() { m_counters = false; }
  CountersGuard(const CountersGuard&) = delete;
  CountersGuard& operator=(const CountersGuard&) = delete;

 private:
  CTvlMassive& m_comp;
  ULONG m_graph, m_node, m_edge;
  int m_edgeDiv;
  bool m_counters = true;
};

// The busy flag, raised for the guard's life and lowered on every exit.
class BusyGuard {
 public:
  explicit BusyGuard(CCrSectComp& comp) : m_comp(comp) { comp.SetBusy(true); }
  ~BusyGuard() { m_comp.SetBusy(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  CCrSectComp& m_comp;
};

// The work of the outermost level: the mesher's work storage, released once on every exit,
// and the copy links of all sections, released after meshing.
class OuterLevel {
 public:
  OuterLevel(CTvlMassive& comp, bool outer) : m_comp(comp), m_outer(outer) {
    if (!outer) return;
    CTvlGenMesh::m_pSepNodeList = CGraph::m_pNodeList;
    CQuadMesher::m_pSepNodeList = CGraph::m_pNodeList;
    CEasyMesh::AllocStatics();
  }
  ~OuterLevel() {
    if (!m_outer) return;
    CEasyMesh::DeAllocStatics();
    for (CTvlMSect* s : AllSections(m_comp)) s->ReleaseCopyNodes(true);
  }
  OuterLevel(const OuterLevel&) = delete;
  OuterLevel& operator=(const OuterLevel&) = delete;

 private:
  CTvlMassive& m_comp;
  bool m_outer;
};

// Share of the node limit that a coarser mesh asked for by the user aims at: the estimate may lie
// below the real count, and the limit holds the meshers in any case.
constexpr double kCoarserShare = 0.8;

// What divides the edges, for a refusal text: with automatic mesh size " (n edge divisions)"
// (the divisions of the longest edge; nothing while the count is still to be computed);
// without it, the rule that divides them.
CString DivisionsText(const CTvlMassive& comp, double division) {
  if (!comp.m_bAutoMeshSize)
    return " (without automatic mesh size, each edge divided at the length of the shortest edge at its ends)";
  if (!(division >= 1.0)) division = comp.m_nEdgeDivisions;
  return division >= 1.0 ? TvlFormat(" (%d edge divisions)", (int)std::min(division, 2147483647.0)) : CString();
}

// What makes the mesh smaller, for a refusal text.
CString AdviceText(const CTvlMassive& comp) {
  return comp.m_bAutoMeshSize
             ? "Use fewer edge divisions (Mesh control) or a larger node limit (Advanced Options)\r\n"
             : "Use automatic mesh size (Mesh control), fewer outline points or longer short edges, or a larger node "
               "limit (Advanced Options)\r\n";
}

// What the mesh of the estimate would pass, as the end of a sentence that begins "The mesh would
// have about N corner nodes": the node limit, or the bound of one calculation that its equation
// system or its memory would pass (each estimated low); empty when it passes none.
CString PassedText(const tvlmass::MeshSizeEstimate& estimate, const tvlmass::SolveSizeEstimate& size, int limit) {
  if (estimate.corners > limit) return TvlFormat("more than the node limit of %d", limit);
  constexpr double kMB = 1048576.0;
  switch (tvlmass::PassedBound(size)) {
    case tvlmass::SolveBound::kStore:
      return TvlFormat(
          "whose equation system would take at least %.0f MB, more than one calculation may take (%.0f MB)",
          8.0 * size.store / kMB, 8.0 * TVL_MASS_SKYLINE_ENTRIES / kMB);
    case tvlmass::SolveBound::kWork:
      return TvlFormat(
          "whose factorisation would take at least %.0f x 1e9 operations, more than one calculation may take (%.0f x "
          "1e9)",
          size.work / 1e9, TVL_MASS_FACTOR_WORK / 1e9);
    case tvlmass::SolveBound::kMemory:
      return TvlFormat(
          "whose calculation would take at least %.1f GB of memory, more than one calculation may take "
          "(%.1f GB)",
          size.bytes / 1e9, tvlmass::kCalculationMemory / 1e9);
    case tvlmass::SolveBound::kFits:
      break;
  }
  return CString();
}

// The meshed area and the larger side of the box around the model, for the solve-size estimate.
struct ModelShape {
  double area = 0.0;
  double extent = 0.0;
};
ModelShape ShapeOf(CTvlMassive& comp) {
  const double factor = comp.m_nSymmetry == 2 ? 2.0 : comp.m_nSymmetry == 4 ? 4.0 : 1.0;
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  return {comp.CalcArea() / factor, std::max(maxY - minY, maxZ - minZ)};
}

// The corner nodes that a mesh like the estimate's may have: the node limit, and the largest
// count whose calculation fits its bounds.
double CornersAllowed(const tvlmass::MeshSizeEstimate& estimate, const ModelShape& shape, int limit) {
  return std::min((double)limit, tvlmass::CornersThatFit(estimate, shape.area, shape.extent));
}

// Whether the next finer mesh of automatic sizing, about 1.5 x 1.5 times the corners and nodes
// of the mesh made, stays within the node limit and its calculation within the bounds of one.
bool FinerMeshFits(CTvlMassive& comp, double corners) {
  tvlmass::MeshSizeEstimate finer;
  finer.corners = 2.25 * corners;
  finer.nodes = 2.25 * comp.m_nNodes;
  const ModelShape shape = ShapeOf(comp);
  return finer.corners <= CEasyMesh::NodeLimit() && tvlmass::PassedBound(tvlmass::EstimateSolveSize(
                                                        finer, shape.area, shape.extent)) == tvlmass::SolveBound::kFits;
}

// The size of the mesh and of its calculation follow from the node spacing before any node is
// placed: a mesh beyond the node limit, or whose equation system or memory would pass the bounds
// of one calculation, asks at once whether to calculate with a coarser mesh (with warnings
// suppressed, and where no one can answer, it is refused at once with its cause). With Yes and
// automatic mesh size, the spacing is made coarser until the estimate fits all of them; division
// is then the divisions of the longest edge that the coarser spacing gives. Without automatic
// mesh size the meshers stop at budget, the corner nodes that fit (the node limit when only the
// limit was passed).
bool HoldToNodeLimit(CTvlMassive& comp, const tvlmass::MeshSpacing& spacing, double& division, double& budget,
                     CStringArray* pMessages, CStringArray* pErrors) {
  const int limit = CEasyMesh::NodeLimit();
  budget = limit;
  tvlmass::MeshSizeEstimate estimate = tvlmass::EstimateMeshSize(comp);
  const ModelShape shape = ShapeOf(comp);
  CString passed = PassedText(estimate, tvlmass::EstimateSolveSize(estimate, shape.area, shape.extent), limit);
  if (passed.IsEmpty()) return true;
  const double asked = estimate.corners;
  const CString cause = estimate.corners > limit ? CString() : passed;
  if (!tvlmass::GoOnAtNodeLimit(limit, CSectMeshArea::m_bNotifyWarning, asked, cause)) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors, TvlFormat("The mesh would have about %.0f corner nodes", asked) + DivisionsText(comp, division) +
                     ", " + passed + ": the calculation was stopped\r\n");
    Add(pErrors, AdviceText(comp));
    return false;
  }
  // A Stop that arrived while the question was open ends the meshing without a line.
  if (comp.m_bStopCalc) return false;
  if (!comp.m_bAutoMeshSize) {
    // The spacing is the model's own: the meshers stop at the node limit, or short of it at what
    // one calculation fits, for which the outlines must leave room.
    const double fit = tvlmass::CornersThatFit(estimate, shape.area, shape.extent);
    if (fit >= limit) return true;
    budget = std::floor(kCoarserShare * fit);
    if (estimate.boundary < budget) return true;
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors, TvlFormat("The outlines of the model have %.0f points, more than a mesh whose calculation fits may "
                           "have (about %.0f corner nodes)\r\n",
                           estimate.boundary, budget));
    Add(pErrors, AdviceText(comp));
    return false;
  }
  double space = spacing.space;
  const bool forCalculation = tvlmass::CornersThatFit(estimate, shape.area, shape.extent) < limit;
  // Each round aims at the share of what the last estimate allows: the share of boundary points
  // grows as the mesh gets coarser, and with it the nodes per corner.
  bool coarsened = false;
  for (int round = 0; round < 4 && !passed.IsEmpty(); ++round) {
    coarsened =
        tvlmass::CoarsenToCorners(comp, kCoarserShare * CornersAllowed(estimate, shape, limit), space, estimate);
    if (!coarsened) break;
    passed = PassedText(estimate, tvlmass::EstimateSolveSize(estimate, shape.area, shape.extent), limit);
  }
  if (!coarsened || !passed.IsEmpty()) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors,
        TvlFormat("Even the coarsest mesh of the model would have about %.0f corner nodes, ", estimate.corners) +
            (passed.IsEmpty() ? TvlFormat("more than the node limit of %d", limit) : passed) +
            TvlFormat(" (its outlines have %.0f points)\r\n", estimate.boundary));
    return false;
  }
  division = spacing.longest / space;
  Add(pMessages, (!forCalculation ? TvlFormat("The mesh is made coarser to stay within the node limit of %d", limit)
                                  : CString("The mesh is made coarser so that its calculation fits")) +
                     TvlFormat(": about %.0f corner nodes (%d edge divisions) instead of about %.0f\r\n",
                               estimate.corners, (int)division, asked));
  return true;
}

// Points of the section's own outline once its edges are subdivided: its nodes, and the
// sub-nodes of the edge from each to the next. The node list is walked once (an indexed
// lookup walks it from its head every time).
double OutlinePoints(const CTvlMSect& s) {
  double points = 0.0;
  POSITION pos = s.GetHeadPosition();
  const auto* first = pos ? static_cast<const CSNode*>(s.CObList::GetNext(pos)) : nullptr;
  for (const CSNode* node = first; node && s.GetCount() >= 2;) {
    const CSNode* next = pos ? static_cast<const CSNode*>(s.CObList::GetNext(pos)) : first;
    if (const CEdge* e = CGraph::GetComEdge(node, next)) points += e->GetSubNodeCount() + 1.0;
    if (next == first) break;
    node = next;
  }
  return points;
}

// The corners of a mesh of T triangles on the section, counted from above: a triangulation
// with B boundary points and h holes has (T + B + 2 - 2h) / 2 corners (B counts the outline
// and the outlines of the inner sections).
double CornersAtMost(const CTvlMSect& s, double triangles) {
  double boundary = OutlinePoints(s);
  if (CObList* inner = s.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) boundary += OutlinePoints(*sub);
  return 0.5 * (triangles + boundary + 2.0);
}

// The distinct corner nodes of the elements of all sections.
double CornerCount(const CTvlMassive& comp) {
  std::unordered_set<const CSNode*> corners;
  for (const CTvlMSect* s : AllSections(comp))
    if (const CObList* org = s->GetMeshOrg())
      for (POSITION pos = org->GetHeadPosition(); pos;)
        if (auto* e = DYNAMIC_DOWNCAST(CElement, org->GetNext(pos)))
          for (int i = 0; i < e->GetCornerCount(); ++i) corners.insert(e->GetNodeAt(i));
  return (double)corners.size();
}

// The note of automatic sizing ended short of the minimum of elements: by the node limit, or by
// the bounds of one calculation.
CString ShortOfMinimumText(const CTvlMassive& comp) {
  const bool byLimit = 2.25 * CornerCount(comp) > CEasyMesh::NodeLimit();
  return TvlFormat("The mesh keeps %d elements, fewer than the minimum of %d: a finer one would pass ", comp.m_nElems,
                   CTvlMassive::m_nMinElems) +
         (byLimit ? TvlFormat("the node limit of %d", CEasyMesh::NodeLimit())
                  : CString("the bounds of one calculation")) +
         "\r\n";
}

// A corner count as the meshers take it: at least 0, at most the largest int.
int CornersWithin(double corners) {
  if (!(corners > 0.0)) return 0;
  return corners >= 2147483647.0 ? 2147483647 : (int)corners;
}

// The mesh counts: distinct mesh nodes and elements of all sections.
void CountMesh(CTvlMassive& comp) {
  CInfoContainer info(3);
  comp.DM_GetInfo(info);
  comp.m_nElems = (int)info.m_Info[1];
  comp.m_nNodes = (int)info.m_Info[0];
}

}  // namespace

bool CTvlMassive::PreCalc(CStringArray* pMessages, CStringArray* pErrors, int depth) {
  OuterLevel outer(*this, depth == 0);
  if (depth == 0) {
    tvlmass::ResetNodeLimit();
    if (IsEmpty()) {
      Add(pMessages, "Unable to generate mesh\r\n");
      Add(pErrors, "The model is empty\r\n");
      return false;
    }
    if (ConnectedCount(*this) != (int)GetCount()) {
      Add(pMessages, "Unable to generate mesh\r\n");
      Add(pErrors, "The model is not fully connected\r\n");
      Add(pErrors, "Please make sure all top-level sections are interconnected\r\n");
      return false;
    }
    // What could not be drawn is not calculated: a crossing outline "succeeds" with no area.
    if (const tvlmass::OutlineFault fault = tvlmass::CheckModel(*this)) {
      Add(pMessages, "Unable to generate mesh\r\n");
      Add(pErrors, TvlFormat("The model cannot be calculated: %s\r\n", fault.why.GetString()));
      return false;
    }
    if (!(CalcArea() > 0.0)) {
      Add(pMessages, "Unable to generate mesh\r\n");
      Add(pErrors, "The model cannot be calculated: its area is not positive\r\n");
      return false;
    }
  }
  if (depth > tvlmass::kMaxMeshDepth) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors, "Tarvel could not generate a reasonable mesh for this geometry (code 1)\r\n");
    return false;
  }
  CountersGuard counters(*this);
  const double start = Milliseconds();
  StopCalc(false);
  BusyGuard busy(*this);
  // The meshes of an earlier run go first: their nodes lie on the sub-nodes renewed below.
  DeleteMesh();
  m_nElems = m_nNodes = 0;
  const std::vector<CTvlMSect*> sections = AllSections(*this);
  const tvlmass::MeshSpacing spacing = tvlmass::SetMeshSpacing(*this);
  if (!spacing.ok) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors, "An error occurred while spacing nodes\r\n");
    if (!(spacing.shortest / spacing.longest > tvlmass::kSmallEdgeNote))
      Add(pErrors, "The model contains an unresonably small edge (code 2)\r\n");
    counters.LeaveCounters();
    return false;
  }
  double division = spacing.division, budget = CEasyMesh::NodeLimit();
  if (!HoldToNodeLimit(*this, spacing, division, budget, pMessages, pErrors)) return false;
  for (CTvlMSect* s : sections) s->SubDivide();
  tvlmass::StartNodeBudget(budget);

  // The sections one by one; a stop between sections ends the walk without a failure.
  bool failed = false;
  for (CTvlMSect* s : TopSections(*this)) {
    if (m_bStopCalc) break;
    tvlmass::ClearMeshAlerts();
    CObject* r = s->Discretize();
    if (!r) continue;
    failed = true;
    if (m_bStopCalc) {
      // Stopped by the user: no line.
    } else if (tvlmass::NodeLimitRefused()) {
      Add(pMessages, "Unable to generate mesh");
      Add(pErrors, TvlFormat("The mesh reached the node limit of %d nodes", CEasyMesh::NodeLimit()) +
                       DivisionsText(*this, division) + ": the calculation was stopped\r\n");
      Add(pErrors, AdviceText(*this));
    } else {
      Add(pMessages, "Unable to generate mesh");
      const CTvlMSect* bad = DYNAMIC_DOWNCAST(CTvlMSect, r);
      Add(pErrors, "Could not generate mesh for section: " + (bad ? bad->GetName() : CString()) + "\r\n");
      // What the mesh generator said about it.
      const CStringArray& alerts = tvlmass::LastMeshAlerts();
      for (int i = 0; i < alerts.GetSize(); ++i) Add(pErrors, "\t" + alerts[i] + "\r\n");
    }
    break;
  }
  if (failed) {
    // No partial mesh stays behind as if it were valid.
    DeleteMesh();
    m_nElems = m_nNodes = 0;
    return false;
  }
  CountMesh(*this);
  // The meshers are held by the node limit; a mesh past it is never handed on.
  const double corners = CornerCount(*this);
  if (corners > CEasyMesh::NodeLimit()) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors, TvlFormat("The mesh has %.0f corner nodes, more than the node limit of %d\r\n", corners,
                           CEasyMesh::NodeLimit()));
    DeleteMesh();
    m_nElems = m_nNodes = 0;
    return false;
  }

  // Automatic sizing: the whole model again with a finer division while it is too coarse (and
  // while the finer mesh, about 1.5 x 1.5 times as many nodes, stays within the node limit and its
  // calculation within the bounds of one).
  const bool finerFits = FinerMeshFits(*this, corners);
  if (!m_bStopCalc && m_nElems < m_nMinElems && m_bAutoMeshSize && finerFits) {
    m_nEdgeDivisions = tvlmass::NextEdgeDivision(division);
    if (!PreCalc(nullptr, pErrors, depth + 1)) {
      DeleteMesh();
      m_nElems = m_nNodes = 0;
      return false;
    }
  }
  CalcArea();
  // Only the node limit and the bounds of one calculation end the refinement short of the minimum.
  if (depth == 0 && !m_bStopCalc && m_nElems < m_nMinElems && m_bAutoMeshSize)
    Add(pMessages, ShortOfMinimumText(*this));
  if (depth == 0)
    Add(pMessages, TvlFormat("Used time generating mesh: %.3f  seconds\r\n", (Milliseconds() - start) * 0.001));
  return true;
}

CObject* CTvlMSect::Discretize() {
  DeleteMesh(true);
  CMaterial* material = GetMaterial();
  if (!material) return nullptr;
  // A hole that lies in another section is that section's inner cell, not a mesh of its own.
  if (IsVoid() && GetOuterSect() && GetInnerCount() == 0) return nullptr;
  if (CSectMeshArea::m_bStop) return this;
  const CString name = material->GetName();
  const double budget = tvlmass::NodeBudget();
  if (GetNodeCount() == 4 && GetInnerCount() == 0) {
    auto* org = new CTvlMeshOrg;
    CTvlQMesher quad(this, org, name);
    quad.SetNodeLimit(CornersWithin(budget));
    if (quad.Mesh(CElement::m_iStaticKind, 1, 1, std::numbers::pi / 6.0)) {
      SetMeshOrg(org);
      tvlmass::UseNodeBudget(CornersAtMost(*this, (double)org->GetCount()));
      return CSectArea::Discretize();
    }
    delete org;
  }
  // The general mesher meshes within what is left of the node limit.
  if (budget < OutlinePoints(*this) + m_nExtraPoints) {
    tvlmass::NoteMeshAlert(
        TvlFormat("The sections meshed before this one leave too few of the node limit of %d for its outline",
                  CEasyMesh::NodeLimit()));
    return this;
  }
  // The inner sections are holes in this mesh.
  auto* cells = new CObList;
  const int k = FindIntCells(cells);
  if (k == 0) {
    delete cells;
    cells = nullptr;
  }
  const int points = k + (int)std::min(OutlinePoints(*this), 2147483647.0 - k);
  auto* org = new CTvlMeshOrg;
  SetMeshOrg(org);
  bool meshed = false;
  {
    CTvlGenMesh generator(this, org, name);
    generator.SetRunNodeLimit(CornersWithin(budget));
    // The generator's own note on the node limit is not given: the limit is a question here.
    meshed = generator.Mesh(cells, points + m_nExtraPoints, k, true);
    if (meshed && generator.HitNodeLimit() &&
        !tvlmass::GoOnAtNodeLimit(CEasyMesh::NodeLimit(), CSectMeshArea::m_bNotifyWarning))
      meshed = false;
    // A Stop that arrived while the question was open ends this section's meshing.
    if (CSectMeshArea::m_bStop) meshed = false;
  }
  if (!meshed || org->IsEmpty()) {
    DeleteMesh(true);
    return this;
  }
  tvlmass::UseNodeBudget(CornersAtMost(*this, (double)org->GetCount()));
  // Refinement points and graph nodes are registered anew with their owners.
  if (CObList* refine = GetRefineList()) {
    for (POSITION pos = refine->GetHeadPosition(); pos;) {
      CObject* ob = refine->GetNext(pos);
      if (auto* node = DYNAMIC_DOWNCAST(CSNode, ob)) {
        if (node->RemoveGraph(this)) node->AddGraph(this);
      } else if (auto* graph = DYNAMIC_DOWNCAST(CGraph, ob)) {
        for (POSITION at = graph->GetHeadPosition(); at;)
          if (auto* n = static_cast<CSNode*>(graph->CObList::GetNext(at)); n && n->RemoveGraph(graph))
            n->AddGraph(graph);
      }
    }
  }
  // The inner sections of other materials get meshes of their own.
  if (CObList* inner = GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos)))
        if (CObject* r = sub->Discretize()) return r;
  return CSectArea::Discretize();
}
