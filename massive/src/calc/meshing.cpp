// Meshing of a massive compound: the model checks, the boundary node spacing, the meshes of
// the sections (structured where the outline allows it, else the general mesher) and the
// automatic sizing that meshes again with a finer division while the mesh is too coarse.
#include <algorithm>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "../mesh/tvlgenmesh.h"
#include "calc_model.h"
#include "calc_support.h"
#include "elastlib/material.h"
#include "femcells/quadmesher.h"
#include "massive/calc/prompt.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive/tvlqmesher.h"
#include "mesh_alerts.h"
#include "netgeom/netgeom.h"
#include "profilelib/infocontainer.h"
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
    for (int i = 0; i < s->GetNodeCount(); ++i) {
      const CObList* owners = s->GetNodeAt(i)->GetGraphList();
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
    CQuadMesher::m_nMaxNodes = CEasyMesh::NodeLimit();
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

// The corners and sub-nodes that SubDivide would give the edges of the sections (each edge
// once), counted as a double so that no sum overflows.
double BoundaryNodeCount(const std::vector<CTvlMSect*>& sections) {
  std::unordered_set<const CEdge*> edges;
  std::unordered_set<const CSNode*> corners;
  double count = 0.0;
  for (CTvlMSect* s : sections)
    for (int i = 0; i < s->GetNodeCount(); ++i) {
      corners.insert(s->GetNodeAt(i));
      if (const CEdge* e = s->GetOutlineEdge(i); e && edges.insert(e).second) count += e->GetSubDivideParts() - 1;
    }
  return count + (double)corners.size();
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
  double division = 0.0;
  if (!m_bAutoMeshSize) {
    for (CTvlMSect* s : sections) s->Update(true, false);
  } else {
    double longest = -1.0, shortest = -1.0;
    GetDist(longest, shortest);
    if (!(longest > 0.0) || !(shortest / longest > tvlmass::kSmallestEdgeRatio)) {
      Add(pMessages, "Unable to generate mesh");
      Add(pErrors, "An error occurred while spacing nodes\r\n");
      if (!(shortest / longest > tvlmass::kSmallEdgeNote))
        Add(pErrors, "The model contains an unresonably small edge (code 2)\r\n");
      counters.LeaveCounters();
      return false;
    }
    double space = tvlmass::GradedSpacing(shortest, longest);
    for (CTvlMSect* s : sections) s->Update(true, true);
    int n = m_nEdgeDivisions;
    if (n < 1) n = CalcNumEdgeDiv(longest, shortest);
    division = std::max(n, 1);
    space = std::min(space, longest / division);
    for (CTvlMSect* s : sections) s->SetNodSpace(space * tvlmass::kSpacingFactor, true);
  }
  // The boundary alone must stay within the node limit: its sub-nodes are made before any
  // mesher could refuse them.
  if (BoundaryNodeCount(sections) > CEasyMesh::NodeLimit()) {
    Add(pMessages, "Unable to generate mesh");
    Add(pErrors,
        TvlFormat("The edges would be divided into more than %d nodes (the node limit)\r\n", CEasyMesh::NodeLimit()));
    return false;
  }
  for (CTvlMSect* s : sections) s->SubDivide();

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
      Add(pErrors, TvlFormat("The mesh reached the node limit of %d nodes (%d edge divisions): the calculation "
                             "was stopped\r\n",
                             CEasyMesh::NodeLimit(), (int)division > 0 ? (int)division : m_nEdgeDivisions));
      Add(pErrors, "Use fewer edge divisions (Mesh control) or a larger node limit (Advanced Options)\r\n");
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

  // Automatic sizing: the whole model again with a finer division while it is too coarse.
  if (!m_bStopCalc && m_nElems < m_nMinElems && m_bAutoMeshSize) {
    m_nEdgeDivisions = tvlmass::NextEdgeDivision(division);
    if (!PreCalc(nullptr, pErrors, depth + 1)) {
      DeleteMesh();
      m_nElems = m_nNodes = 0;
      return false;
    }
  }
  CalcArea();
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
  if (GetNodeCount() == 4 && GetInnerCount() == 0) {
    auto* org = new CTvlMeshOrg;
    CTvlQMesher quad(this, org, name);
    if (quad.Mesh(CElement::m_iStaticKind, 1, 1, std::numbers::pi / 6.0)) {
      SetMeshOrg(org);
      return CSectArea::Discretize();
    }
    delete org;
  }
  // The general mesher: the inner sections are holes in this mesh.
  auto* cells = new CObList;
  const int k = FindIntCells(cells);
  if (k == 0) {
    delete cells;
    cells = nullptr;
  }
  int points = k;
  for (int i = 0; i < GetNodeCount(); ++i)
    if (CEdge* e = GetOutlineEdge(i)) points += e->GetSubNodeCount() + 1;
  auto* org = new CTvlMeshOrg;
  SetMeshOrg(org);
  bool meshed = false;
  {
    CTvlGenMesh generator(this, org, name);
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
  // Refinement points and graph nodes are registered anew with their owners.
  if (CObList* refine = GetRefineList()) {
    for (POSITION pos = refine->GetHeadPosition(); pos;) {
      CObject* ob = refine->GetNext(pos);
      if (auto* node = DYNAMIC_DOWNCAST(CSNode, ob)) {
        if (node->RemoveGraph(this)) node->AddGraph(this);
      } else if (auto* graph = DYNAMIC_DOWNCAST(CGraph, ob)) {
        for (int i = 0; i < graph->GetNodeCount(); ++i)
          if (graph->GetNodeAt(i)->RemoveGraph(graph)) graph->GetNodeAt(i)->AddGraph(graph);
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
