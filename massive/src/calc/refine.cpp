// Operations on an existing mesh: uniform refinement before a new calculation, smoothing of
// the element stresses, splitting of the section edges and deletion of the meshes.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "calc_model.h"
#include "massive/calc/meshsize.h"
#include "massive/tvlelement.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/infocontainer.h"
#include "trigen/easymesh.h"

namespace {

using tvlmass::Add;
using tvlmass::AllSections;
using tvlmass::Milliseconds;
using tvlmass::TopSections;

// Largest identifier held by a mesh node of the model.
ULONG LargestMeshNodeID(const CTvlMassive& comp) {
  ULONG largest = 0;
  for (const CTvlMSect* s : AllSections(comp)) {
    const CMeshOrganizer* org = s->GetMeshOrg();
    if (!org) continue;
    for (POSITION pos = org->GetHeadPosition(); pos;) {
      const auto* e = static_cast<const CElement*>(org->GetNext(pos));
      for (POSITION np = e->GetHeadPosition(); np;)
        largest = std::max(largest, static_cast<const CSNode*>(e->CObList::GetNext(np))->GetID());
    }
  }
  return largest;
}

// The refined elements of a section back into a massive organizer (the base refinement
// collects them in a plain one).
void KeepTvlOrganizer(CTvlMSect* s) {
  CMeshOrganizer* org = s->GetMeshOrg();
  if (!org || org->IsKindOf(RUNTIME_CLASS(CTvlMeshOrg))) return;
  auto* tvl = new CTvlMeshOrg;
  while (!org->IsEmpty()) tvl->AddTail(org->RemoveHead());
  s->SetMeshOrg(tvl);
}

}  // namespace

bool CTvlMassive::RefineCalc(CStringArray* pMessages, CStringArray* pErrors) {
  if (IsEmpty()) {
    Add(pMessages, "Unable to generate mesh\r\n");
    Add(pErrors, "The model is empty\r\n");
    return false;
  }
  // Every node of the mesh becomes a corner of the refined one: a mesh that would pass the
  // node limit so is not refined.
  if (m_nNodes > CEasyMesh::NodeLimit()) {
    Add(pMessages, "Unable to generate mesh\r\n");
    Add(pErrors, TvlFormat("Refining would give a mesh of %d corner nodes, more than the node limit of %d\r\n",
                           m_nNodes, CEasyMesh::NodeLimit()));
    return false;
  }
  // Nor a mesh whose refined calculation would pass the bounds of one: the refined six-node mesh
  // has a corner at every node and a mid-side node on each of the four times as many elements'
  // sides (about six per element of the mesh).
  tvlmass::MeshSizeEstimate refined;
  refined.corners = m_nNodes;
  refined.nodes = m_nNodes + 6.0 * m_nElems;
  refined.elements = 4.0 * m_nElems;
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double factor = m_nSymmetry == 2 ? 2.0 : m_nSymmetry == 4 ? 4.0 : 1.0;
  const tvlmass::SolveSizeEstimate size =
      tvlmass::EstimateSolveSize(refined, CalcArea() / factor, std::max(maxY - minY, maxZ - minZ));
  if (tvlmass::PassedBound(size) != tvlmass::SolveBound::kFits) {
    Add(pMessages, "Unable to generate mesh\r\n");
    Add(pErrors, TvlFormat("Refining would give a mesh of about %.0f nodes, whose calculation would take at least "
                           "%.0f MB of equation system and %.1f GB of memory, more than one calculation may take\r\n",
                           refined.nodes, 8.0 * size.store / 1048576.0, size.bytes / 1e9));
    return false;
  }
  const ULONG graphID = CGraph::lIDGraph, nodeID = CSNode::lIDnode, edgeID = CEdge::lIDedge;
  const double start = Milliseconds();
  StopCalc(false);
  SetBusy(true);
  // New mesh nodes take identifiers above those the mesh holds.
  CSNode::lIDnode = std::max(CSNode::lIDnode, LargestMeshNodeID(*this) + 1);
  // Every section, inner sections too, so that the meshes stay matched along shared edges.
  for (CTvlMSect* s : AllSections(*this)) {
    if (m_bStopCalc) break;
    s->RefineUniform(1, 0);
    KeepTvlOrganizer(s);
  }
  CInfoContainer info(3);
  DM_GetInfo(info);
  m_nElems = (int)info.m_Info[1];
  m_nNodes = (int)info.m_Info[0];
  CalcArea();
  Add(pMessages, TvlFormat("Used time refining mesh: %.3f  seconds\r\n", (Milliseconds() - start) * 0.001));
  SetBusy(false);
  CGraph::lIDGraph = graphID;
  CSNode::lIDnode = nodeID;
  CEdge::lIDedge = edgeID;
  return true;
}

bool CTvlMassive::Smooth() {
  if (IsEmpty()) return false;
  auto* head = DYNAMIC_DOWNCAST(CTvlMSect, GetHead());
  if (!head) return false;
  // Nothing to smooth before a calculation.
  bool calculated = false;
  for (CTvlMSect* s : AllSections(*this)) {
    CMeshOrganizer* org = s->GetMeshOrg();
    auto* first = org && !org->IsEmpty() ? DYNAMIC_DOWNCAST(CTVLElement, org->GetHead()) : nullptr;
    if (first && first->GetResCount() == 3) calculated = true;
  }
  if (!calculated) return false;
  PreSmooth();
  // The element statics start at zero under unit forces.
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  head->SetForces(unit, false);
  const double zeros[kMassStressKinds] = {};
  head->CalibStress(zeros, false, kMassStressKinds);
  // Each section and inner section on its own: the stresses of two materials keep their jump.
  for (CTvlMSect* s : AllSections(*this)) s->Smooth(false);
  for (int k = 0; k < 9; ++k) head->GetMaxMinStress(k, m_dMaxStress[k], m_dMinStress[k]);
  head->CalibCombStress();
  for (CTvlMSect* s : TopSections(*this)) s->SetForces(m_dForces, true);
  for (int k = 9; k < kMassStressKinds; ++k) head->GetMaxMinStress(k, m_dMaxStress[k], m_dMinStress[k]);
  return true;
}

void CTvlMassive::PreSmooth() {
  for (CTvlMSect* s : TopSections(*this)) s->PreSmooth();
}

bool CTvlMassive::Split(double length) {
  for (CTvlMSect* s : TopSections(*this)) s->Split(length);
  return true;
}

void CTvlMassive::DeleteMesh() {
  // Inner sections too: a mesh of theirs would outlive the outer mesh it matched.
  for (CTvlMSect* s : AllSections(*this)) s->DeleteMesh(true);
}
