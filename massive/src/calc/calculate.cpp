// The solver run of a massive compound: the plain arrays of MASSIVE_TARVEL built from the
// meshed model, the shift of a symmetric model onto the solver's axes, one solver call, and
// the results handed back as parameters, shear-centre nodes, principal axis and the unit
// stresses of every element.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "calc_model.h"
#include "calc_support.h"
#include "elastlib/material.h"
#include "massive/calc/prompt.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/stresskind.h"
#include "tarvel/massive_solver.h"

namespace {

using tvlmass::Add;
using tvlmass::AllSections;
using tvlmass::Milliseconds;
using tvlmass::TopSections;

constexpr int kMaterialRow = 10;
constexpr double kGravity = 9810.0;      // mm/s^2, for the weight per length
constexpr double kVoidShareOfG = 5e-06;  // share of the smallest other G that "VOID" gets

bool IsVoid(const CMaterial* m) { return m->GetName() == "VOID"; }

// The materials that elements use: the materials of the meshed sections.
std::unordered_set<const CMaterial*> MaterialsInMesh(const CTvlMassive& comp) {
  std::unordered_set<const CMaterial*> used;
  for (const CTvlMSect* s : AllSections(comp))
    if (s->GetMaterial() && s->GetMeshOrg() && !s->GetMeshOrg()->IsEmpty()) used.insert(s->GetMaterial());
  return used;
}

// Solver numbers and the material table with the "VOID" and base-material rules. False when
// no material is in use.
bool BuildMaterials(CTvlMassive& comp, tvlmass::MassiveSolverArrays& a) {
  const std::unordered_set<const CMaterial*> inMesh = MaterialsInMesh(comp);
  std::vector<CMaterial*> rows;
  int voidRow = -1;
  int baseState = 0;  // 1 the base material is used, -1 it is used by no element, 0 none
  CObList* list = comp.GetMaterialList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* m = DYNAMIC_DOWNCAST(CMaterial, list->GetNext(pos));
    if (!m) continue;
    const bool used = inMesh.count(m) != 0;
    if (used) {
      rows.push_back(m);
      m->SetID((int)rows.size());
      if (IsVoid(m)) voidRow = (int)rows.size() - 1;
    }
    if (!IsVoid(m) && m->IsFlagBit(kBaseMaterialFlag)) baseState = used ? 1 : (baseState == 1 ? 1 : -1);
  }
  // A section whose material the compound does not list cannot be numbered.
  for (const CMaterial* m : inMesh)
    if (std::find(rows.begin(), rows.end(), m) == rows.end()) return false;
  if (rows.empty()) return false;
  comp.m_nMaterials = (int)rows.size();
  a.materials.assign(rows.size() * kMaterialRow, 0.0);
  a.nmat = (int32_t)rows.size();
  for (size_t r = 0; r < rows.size(); ++r) {
    const CMaterial* m = rows[r];
    double* row = &a.materials[r * kMaterialRow];
    row[0] = m->GetModOfElast();
    row[1] = m->GetModOfShear();
    if (row[1] == 0.0) row[1] = m->GetModOfElast() / (2.0 * (1.0 + m->GetNu()));
    row[2] = m->GetNu();
    row[3] = m->GetRho();
  }
  a.materials[kMaterialRow - 1] = kGravity;
  if (voidRow >= 0) {
    // "VOID": a small share of the smallest shear modulus of the others (of its own when alone).
    double gMin = -1.0;
    for (size_t r = 0; r < rows.size(); ++r)
      if ((int)r != voidRow && (gMin < 0.0 || a.materials[r * kMaterialRow + 1] < gMin))
        gMin = a.materials[r * kMaterialRow + 1];
    if (gMin < 0.0) gMin = a.materials[(size_t)voidRow * kMaterialRow + 1];
    a.materials[(size_t)voidRow * kMaterialRow + 1] = kVoidShareOfG * gMin;
  }
  // Base material: the first used material ("VOID" never) when none is in use.
  CMaterial* first = nullptr;
  for (CMaterial* m : rows)
    if (!IsVoid(m)) {
      first = m;
      break;
    }
  if (!first || baseState == 1) return true;
  bool reassign = true;
  if (baseState == -1)
    reassign = AfxAskYesNo(TvlFormat(
        "The current base material is not part of your model.\nDo you wish '%s' to be your new base material?",
        first->GetName().GetString()));
  if (reassign) {
    first->AddFlagBit(kBaseMaterialFlag);
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* m = DYNAMIC_DOWNCAST(CMaterial, list->GetNext(pos));
      if (m && !inMesh.count(m) && m->IsFlagBit(kBaseMaterialFlag)) m->SetFlag(m->GetFlag() & ~kBaseMaterialFlag);
    }
  }
  return true;
}

// The sections in the order of the solver arrays: each top-level section, then its inner
// sections depth-first (the order of InsertFE).
std::vector<CTvlMSect*> SolverOrder(const CTvlMassive& comp) {
  std::vector<CTvlMSect*> order;
  for (CTvlMSect* s : TopSections(comp)) {
    std::vector<CTvlMSect*> stack{s};
    while (!stack.empty()) {
      CTvlMSect* t = stack.back();
      stack.pop_back();
      order.push_back(t);
      if (CObList* inner = t->GetInnerSects()) {
        std::vector<CTvlMSect*> subs;
        for (POSITION pos = inner->GetHeadPosition(); pos;)
          if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) subs.push_back(sub);
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) stack.push_back(*it);
      }
    }
  }
  return order;
}

// In one walk over the elements of the sections in solver order: gives every mesh node a
// unique identifier 1, 2, 3 ... where it is first met, so that no two mesh nodes reach the
// solver under one identifier (the identifier counters are restored after meshing and
// refinement, so identifiers repeat); writes the element table as InsertFE does (the node
// identifiers of every element, the material number of every section's elements) and the node
// table in the order of the new identifiers (as InsertNodes writes it, the first meeting of
// each node). Returns the number of distinct mesh nodes; entries and nodes receive how many
// table places were filled (beyond the tables' room nothing is written, but counted).
int NumberAndInsert(const CTvlMassive& comp, tvlmass::MassiveSolverArrays& a, long& entries, long& nodes) {
  CNodeSet seen;
  seen.Reserve((size_t)std::max(comp.m_nNodes, 0) + 16);
  ULONG next = 1;
  entries = 0;
  nodes = 0;
  const long room = (long)a.connectivity.size(), nodeRoom = (long)a.nodeIds.size();
  for (CTvlMSect* s : SolverOrder(comp)) {
    CMeshOrganizer* org = s->GetMeshOrg();
    if (!org) continue;
    const int32_t material = s->GetMaterial() ? (int32_t)s->GetMaterial()->GetID() : 0;
    for (long i = 0, first = entries / 6; i < (long)org->GetCount(); ++i)
      if (first + i < (long)a.elemMat.size()) a.elemMat[(size_t)(first + i)] = material;
    for (POSITION pos = org->GetHeadPosition(); pos;) {
      auto* e = static_cast<CElement*>(org->GetNext(pos));
      for (POSITION np = e->GetHeadPosition(); np;) {
        auto* n = static_cast<CSNode*>(e->CObList::GetNext(np));
        if (seen.Insert(n)) {
          n->SetID(next++);
          if (nodes < nodeRoom) {
            a.nodeIds[(size_t)nodes] = (int32_t)n->GetID();
            a.y[(size_t)nodes] = n->x;
            a.z[(size_t)nodes] = n->y;
          }
          ++nodes;
        }
        if (entries < room) a.connectivity[(size_t)entries] = (int32_t)n->GetID();
        ++entries;
      }
    }
  }
  return (int)seen.Size();
}

// The solver arrays of the meshed model; false with the reason when the mesh does not give
// what the counts of the last meshing say.
bool BuildArrays(CTvlMassive& comp, tvlmass::MassiveSolverArrays& a, CString& why) {
  comp.m_nMaterials = 0;
  if (comp.m_nElems <= 0 || comp.m_nNodes <= 0 || comp.GetMaterialList()->IsEmpty()) {
    why = "the model is not meshed";
    return false;
  }
  // The counts of the mesh as it stands must be those of the meshing.
  CNodeSet nodes;
  nodes.Reserve((size_t)comp.m_nNodes + 16);
  long elems = 0;
  for (CTvlMSect* s : TopSections(comp)) elems += s->CountMesh(nodes);
  if (elems != comp.m_nElems || (int)nodes.Size() != comp.m_nNodes) {
    why = "the mesh has changed since it was generated";
    return false;
  }
  if (!BuildMaterials(comp, a)) {
    why = "no material of the model is used by the mesh";
    return false;
  }
  const int nmat = a.nmat;
  std::vector<double> materials = a.materials;
  a.Size(comp.m_nElems, comp.m_nNodes, nmat);
  a.materials = materials;
  long entries = 0, written = 0;
  if (NumberAndInsert(comp, a, entries, written) != comp.m_nNodes) {
    why = "the mesh has changed since it was generated";
    return false;
  }
  if (entries != (long)comp.m_nElems * 6) {
    why = "the element table does not match the mesh counts";
    return false;
  }
  if (written != comp.m_nNodes) {
    why = "the node table does not match the mesh counts";
    return false;
  }
  a.ncomp = comp.m_nStressComp;
  a.symmetry = comp.m_nSymmetry;
  a.renumber = comp.m_nRenumbering;
  a.SetLogPath(CCrSectComp::m_lWriteLogFile != 0, CTvlMassive::m_strLogFile);
  return a.Check(why);
}

}  // namespace

bool CTvlMassive::Calculate(CStringArray* pMessages, CStringArray* pErrors) {
  SetBusy(true);
  if (m_bStopCalc) {
    // Result drawing stays off until the next pre-calculation or calculation.
    Add(pMessages, "*** Execution cancelled by user ***\r\n");
    return true;
  }
  const double start = Milliseconds();
  auto countsLine = [&] {
    return TvlFormat("number of nodes: %d\tnumber of elements: %d\tnumber of materials: %d\r\n", m_nNodes, m_nElems,
                     m_nMaterials);
  };
  tvlmass::MassiveSolverArrays a;
  CString why;
  if (!BuildArrays(*this, a, why)) {
    if (pErrors) {
      Add(pMessages, countsLine());
      pErrors->Add("Unable to generate data\r\n");
      pErrors->Add("\t" + why + "\r\n");
    }
    SetBusy(false);
    return false;
  }
  // A symmetric model is moved onto the solver's symmetry axes.
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  if (m_nSymmetry == 2 || m_nSymmetry == 4) GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const tvlmass::SymmetryShift shift = tvlmass::ShiftForSymmetry(m_nSymmetry, minY, minZ);
  tvlmass::ApplyShift(shift, a.y, a.z);
  a.Run();
  // A result that is not a number is no result: the model is treated as the solver failing.
  auto allFinite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
  };
  const bool finite = a.error[0] != TVL_MASS_OK || (allFinite(a.result) && allFinite(a.stress));
  // Stresses beyond any material's strength by many orders are no results either: forces or
  // dimensions out of range (products of such stresses would print as infinite).
  const double bound =
      a.error[0] == TVL_MASS_OK && finite ? StressBound(a.stress.data(), (size_t)a.nel, 9, m_dForces) : 0.0;
  const bool inRange = bound <= kLargestStress;
  const bool ok = a.error[0] == TVL_MASS_OK && finite && inRange;
  if (ok) tvlmass::ShiftResultsBack(shift, a.result);
  Add(pMessages, TvlFormat("Used time Calculating:    %.3f seconds\r\n", (Milliseconds() - start) * 0.001));
  Add(pMessages, countsLine());
  if (ok) {
    SetParam(a.result.data());
    SetStresses(reinterpret_cast<double(*)[9]>(a.stress.data()));
    // SetStresses ends in CalcMaxMinStress, which has handed every section the compound's
    // forces with the combined extremes; only a model whose head is no massive section (which
    // SetStresses leaves alone) still needs that.
    if (!DYNAMIC_DOWNCAST(CTvlMSect, GetHead()))
      for (CTvlMSect* s : TopSections(*this)) s->SetForces(m_dForces, true);
    SetBusy(false);
    return true;
  }
  // The model stays; its mesh goes, so the next calculation meshes anew.
  DeleteMesh();
  m_nElems = m_nNodes = 0;
  ResetParam();
  Add(pMessages, "*** Calculation returned with error ***\r\n");
  long error[3] = {a.error[0], a.error[1], a.error[2]};
  // The symmetry code goes with its error: the solver gives no detail there.
  if (error[0] == TVL_MASS_BAD_SYMMETRY) error[1] = a.symmetry;
  if (!finite) {
    if (pErrors) pErrors->Add("The calculation gave results that are not numbers\r\n");
    SetBusy(false);
    return false;
  }
  if (!inRange) {
    if (pErrors) pErrors->Add(CString(StressRangeError(bound).c_str()));
    SetBusy(false);
    return false;
  }
  if (a.error[0] == TVL_MASS_TOO_LARGE || a.error[0] == TVL_MASS_TOO_MUCH_WORK) {
    const int divisions = !m_bAutoMeshSize        ? 0
                          : m_nEdgeDivisions >= 1 ? m_nEdgeDivisions
                                                  : std::max(1, CalcNumEdgeDiv(0.0, 0.0));
    if (pErrors)
      pErrors->Add(tvlmass::MeshTooLargeText(a.error, a.nnode, a.nel, divisions, a.renumber >= 1 && a.renumber <= 3));
    SetBusy(false);
    return false;
  }
  NotifyErrorStat(error, pErrors);
  SetBusy(false);
  return false;
}

bool CTvlMassive::GenFortranForm(double*& pMaterials, double (*&pStress)[9], long*& pConn, long*& pElemMat,
                                 long*& pNodeIDs, double (*&pCoord)[2]) {
  pMaterials = nullptr;
  pStress = nullptr;
  pConn = pElemMat = pNodeIDs = nullptr;
  pCoord = nullptr;
  tvlmass::MassiveSolverArrays a;
  CString why;
  if (!BuildArrays(*this, a, why)) return false;
  // Arrays for the caller (freed with delete[]).
  pMaterials = new double[a.materials.size()];
  std::copy(a.materials.begin(), a.materials.end(), pMaterials);
  pStress = new double[(size_t)a.nel * 3][9]();
  pConn = new long[a.connectivity.size()];
  std::copy(a.connectivity.begin(), a.connectivity.end(), pConn);
  pElemMat = new long[a.elemMat.size()];
  std::copy(a.elemMat.begin(), a.elemMat.end(), pElemMat);
  pNodeIDs = new long[a.nodeIds.size()];
  std::copy(a.nodeIds.begin(), a.nodeIds.end(), pNodeIDs);
  pCoord = new double[(size_t)a.nnode][2];
  for (int32_t i = 0; i < a.nnode; ++i) {
    pCoord[i][0] = a.y[i];
    pCoord[i][1] = a.z[i];
  }
  return true;
}

void CTvlMassive::SetParam(double result[25]) {
  // Shear-centre nodes (identifier -11): the stress-resultant estimate and the warping one;
  // the shown one by the shear type.
  const ULONG remembered = CSNode::lIDnode;
  SetShearNode(nullptr);
  SetShearNode2(nullptr);
  CSNode::lIDnode = (ULONG)-11;
  CSNode* resultant = new CSNode(result[TVL_RES_SHEAR_Y_REF], result[TVL_RES_SHEAR_Z_REF], 0.0);
  CSNode::lIDnode = (ULONG)-11;
  CSNode* warping = new CSNode(result[TVL_RES_EI_OMEGA], result[TVL_RES_GI_R], 0.0);
  if (m_nShearType == kShearFromWarping) std::swap(resultant, warping);
  SetShearNode(resultant);
  SetShearNode2(warping);
  // Principal axes: 1.2 times half the larger extent long, turned by the angle, at the centroid.
  m_dAngle = result[TVL_RES_BETA];
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double L = 0.5 * std::max(maxY - minY, maxZ - minZ);
  CSNode::lIDnode = (ULONG)-10;
  CSNode* origin = new CSNode(0.0, 0.0, 0.0);
  CSNode* direction = new CSNode(1.2 * L * std::cos(m_dAngle), 1.2 * L * std::sin(m_dAngle), 0.0);
  CSNode* normal = new CSNode(0.0, 0.0, 1.0);
  CSNode::lIDnode = remembered;
  SetAxis(nullptr);
  CAxis* axis = new CAxis(origin, direction, normal);
  axis->Translate(result[TVL_RES_COG_Y], result[TVL_RES_COG_Z], 0.0);
  SetAxis(axis);
  // The result fields.
  m_dMass = result[TVL_RES_MASS];
  m_dWeight = result[TVL_RES_WEIGHT];
  m_dEA = result[TVL_RES_EA];
  m_dEIy = result[TVL_RES_EI_Y];
  m_dEIz = result[TVL_RES_EI_Z];
  m_dGAsy = result[TVL_RES_GA_SY];
  m_dGAsz = result[TVL_RES_GA_SZ];
  m_dGIt = result[TVL_RES_GI_T];
  m_dGA = result[TVL_RES_GA];
  m_dKappaY = result[TVL_RES_KAPPA_Y];
  m_dKappaZ = result[TVL_RES_KAPPA_Z];
  m_dEIyG = result[TVL_RES_EI_YREF];
  m_dEIzG = result[TVL_RES_EI_ZREF];
  m_dEIyzG = result[TVL_RES_EI_YZREF];
}

void CTvlMassive::SetStresses(double (*stress)[9]) {
  if (IsEmpty() || !stress) return;
  auto* head = DYNAMIC_DOWNCAST(CTvlMSect, GetHead());
  if (!head) return;
  // The element statics start at the first corner's values.
  double first[kMassStressKinds] = {};
  std::copy(stress[0], stress[0] + 9, first);
  head->CalibStress(first, false, kMassStressKinds);
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  head->SetForces(unit, false);
  // The combined extremes (kinds 9-14) are gathered afresh by CalcMaxMinStress under the
  // compound's forces: the elements need not widen them under the unit forces here.
  int row = 0;
  for (CTvlMSect* s : TopSections(*this)) s->SetStresses(stress, row, false);
  CalcMaxMinStress();
}

void CTvlMassive::NotifyErrorStat(long error[3], CStringArray* pErrors) {
  if (error[0] == 0 || !pErrors) return;
  const int32_t record[3] = {(int32_t)error[0], (int32_t)error[1], (int32_t)error[2]};
  // For the symmetry error the caller puts the code it passed into the detail.
  pErrors->Add(tvlmass::SolverErrorText(record, (int)error[1]));
}
