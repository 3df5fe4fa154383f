// The thin-walled calculation (thinwall/calc/calculate.h).
#include "thinwall/calc/calculate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <unordered_map>

#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "tarvel/thinwall_solver.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace tvlthin {

namespace {

CThinQuestion* g_pQuestion = nullptr;  // not owned

constexpr int kMaterialRow = 10;
// Gravity acceleration in mm/s^2 for the weight per length.
constexpr double kGravity = 9810.0;
// Share of the smallest other shear modulus that "VOID" gets.
constexpr double kVoidShareOfG = 5e-06;

void Add(CStringArray* lines, const CString& text) {
  if (lines) lines->Add(text);
}

std::vector<CSNode*> NodesOf(const CGraph& graph) {
  std::vector<CSNode*> nodes;
  for (POSITION pos = graph.GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(graph.CObList::GetNext(pos)));
  return nodes;
}

bool IsVoid(const CMaterial* m) { return m->GetName() == "VOID"; }

}  // namespace

CThinQuestion* SetQuestionHandler(CThinQuestion* handler) {
  CThinQuestion* before = g_pQuestion;
  g_pQuestion = handler;
  return before;
}

CThinQuestion* GetQuestionHandler() { return g_pQuestion; }

// ---- linked nodes ----

int LinkedCopyTable::Row(const CSNode* node) const {
  for (size_t r = 0; r < nodes.size(); ++r)
    if (nodes[r] == node) return (int)r;
  return -1;
}

LinkedCopyTable BuildLinkedCopyTable(const CGraph& section) {
  LinkedCopyTable table;
  NODELIST* linked = CGraph::m_pNodeList;
  if (!linked) return table;
  for (int i = 0; i < linked->GetCount(); ++i) {
    CSNode* node = linked->GetAt(i);
    if (!node || !node->IsInGraph(&section) || node->GetEdgeCount() <= 1) continue;
    table.nodes.push_back(node);
    table.columns = std::max(table.columns, node->GetEdgeCount());
  }
  return table;
}

// ---- materials ----

bool BuildMaterialTable(CObList& materials, std::vector<double>& table, std::vector<CMaterial*>& rows,
                        CThinQuestion* question) {
  // 1. Solver numbers 1, 2, 3 ... of the materials in use; where the base bit sits.
  rows.clear();
  bool baseInUse = false, baseNotInUse = false;
  int voidRow = -1;
  for (POSITION pos = materials.GetHeadPosition(); pos;) {
    CMaterial* m = DYNAMIC_DOWNCAST(CMaterial, materials.GetNext(pos));
    if (!m) continue;
    const bool base = m->IsFlagBit(kBaseMaterialFlag);
    if (m->GetElemCount() > 0) {
      rows.push_back(m);
      m->SetID((int)rows.size());
      if (IsVoid(m)) voidRow = (int)rows.size() - 1;
      else if (base) baseInUse = true;
    } else if (base) {
      baseNotInUse = true;
    }
  }
  if (rows.empty()) return false;
  // 2. One row per material: E, G (0: E / (2 (1 + nu))), nu, density, six zeros.
  table.assign(rows.size() * kMaterialRow, 0.0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const CMaterial* m = rows[r];
    double* row = &table[r * kMaterialRow];
    row[0] = m->GetModOfElast();
    row[1] = m->GetModOfShear();
    if (row[1] == 0.0) row[1] = m->GetModOfElast() / (2.0 * (1.0 + m->GetNu()));
    row[2] = m->GetNu();
    row[3] = m->GetRho();
  }
  // 3. "VOID": a small share of the smallest non-zero G of the others.
  if (voidRow >= 0) {
    size_t start = (voidRow == 0 && rows.size() > 1) ? 1 : 0;
    double gMin = table[start * kMaterialRow + 1];
    for (size_t r = 0; r < rows.size(); ++r) {
      const double g = table[r * kMaterialRow + 1];
      if ((int)r != voidRow && g != 0.0 && g < gMin) gMin = g;
    }
    table[(size_t)voidRow * kMaterialRow + 1] = kVoidShareOfG * gMin;
  }
  table[kMaterialRow - 1] = kGravity;
  // 4. Base material: the first real material in use ("VOID" is never base material).
  CMaterial* first = nullptr;
  for (CMaterial* m : rows)
    if (!IsVoid(m)) {
      first = m;
      break;
    }
  if (!first) return true;
  bool reassign = !baseInUse;
  if (baseNotInUse) {
    CString text;
    text.Format("The current base material is not part of your model.\nDo you wish '%s' to be your new base material?",
                first->GetName().GetString());
    reassign = question ? question->AskYesNo(text) : true;
  }
  if (reassign) {
    first->AddFlagBit(kBaseMaterialFlag);
    for (POSITION pos = materials.GetHeadPosition(); pos;) {
      CMaterial* m = DYNAMIC_DOWNCAST(CMaterial, materials.GetNext(pos));
      if (m && m->GetElemCount() == 0 && m->IsFlagBit(kBaseMaterialFlag)) m->RemoveFlagBit(kBaseMaterialFlag);
    }
  }
  return true;
}

// ---- points, elements, cells ----

bool BuildSolverModel(CTvlThinWalled& comp, const LinkedCopyTable& copies, const std::vector<CMaterial*>& rows,
                      SolverModel& model, CString& why) {
  CTvlThSect* S = comp.GetCount() == 1 ? DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetHead()) : nullptr;
  if (!S) {
    why = "the cross section must be one thin-walled section";
    return false;
  }
  model = SolverModel();
  std::vector<int32_t> frontIDs, backIDs;
  std::vector<double> frontX, frontY, backX, backY;
  std::unordered_map<const CSNode*, int32_t> pointID;  // identifier of every point but the copies
  int32_t subID = comp.m_nNodes;                        // sub-nodes continue above the nodes
  auto addFront = [&](const CSNode* n, int32_t id) {
    frontIDs.push_back(id);
    frontX.push_back(n->x);
    frontY.push_back(n->y);
  };
  // 1. One walk over nodes, segments and their sub-edges.
  for (CSNode* node : NodesOf(*S)) {
    const int row = copies.Row(node);
    if (row < 0) {
      pointID[node] = (int32_t)node->GetID();
      addFront(node, (int32_t)node->GetID());
    } else {
      // One copy per edge at the node, placed from the end of the point arrays backwards.
      for (int c = 0; c < node->GetEdgeCount(); ++c) {
        backIDs.push_back(copies.CopyID(row, c));
        backX.push_back(node->x);
        backY.push_back(node->y);
      }
    }
    for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;) {
      CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, node->GetEdgeList()->GetNext(pos));
      if (!seg || seg->GetNode1() != node) continue;
      for (POSITION sp = seg->GetSubNodeList()->GetHeadPosition(); sp;) {
        const CSNode* sub = static_cast<const CSNode*>(seg->GetSubNodeList()->GetNext(sp));
        pointID[sub] = ++subID;
        addFront(sub, subID);
      }
      // The end of a sub-edge on a linked node is the copy of this segment's column there.
      auto endID = [&](const CSNode* end) -> int32_t {
        const int r = copies.Row(end);
        if (r >= 0 && (end == seg->GetNode1() || end == seg->GetNode2()))
          return copies.CopyID(r, end->FindEdge(seg));
        auto it = pointID.find(end);
        return it != pointID.end() ? it->second : (int32_t)end->GetID();
      };
      CMaterial* m = seg->GetMaterial();
      if (!m || std::find(rows.begin(), rows.end(), m) == rows.end()) {
        why.Format("segment '%s' has a material that the cross section does not list", seg->GetName().GetString());
        return false;
      }
      if (!seg->GetSubEdges()) {
        why = "the model has changed since its pre-calculation";
        return false;
      }
      for (POSITION ep = seg->GetSubEdges()->GetHeadPosition(); ep;) {
        CThWSeg* sub = static_cast<CThWSeg*>(seg->GetSubEdges()->GetNext(ep));
        model.elements.push_back(sub);
        sub->SetID((ULONG)model.elements.size());
        model.lineEnds.push_back(endID(sub->GetNode1()));
        model.lineEnds.push_back(endID(sub->GetNode2()));
        model.lineMat.push_back((int32_t)m->GetID());
        model.thickness.push_back(seg->GetHeight());
      }
    }
  }
  // 2. Points: the front ones in order, then the copies, the first made last.
  model.pointIDs = frontIDs;
  model.y = frontX;
  model.z = frontY;
  for (size_t i = backIDs.size(); i-- > 0;) {
    model.pointIDs.push_back(backIDs[i]);
    model.y.push_back(backX[i]);
    model.z.push_back(backY[i]);
  }
  model.nl = (int32_t)model.elements.size();
  model.np = (int32_t)model.pointIDs.size();
  if (model.np != comp.m_nNodes + comp.m_nSubNodes || model.nl != comp.m_nElems) {
    why = "the model has changed since its pre-calculation";
    return false;
  }
  // 3. Cells: the element rows of each cell's segments in walking order.
  model.cellStart.clear();
  int32_t p = 1;
  if (comp.m_pCells) {
    for (POSITION cp = comp.m_pCells->GetHeadPosition(); cp;) {
      CObList* cell = static_cast<CObList*>(comp.m_pCells->GetNext(cp));
      model.cellStart.push_back(p);
      std::vector<CThWSeg*> walls;
      for (POSITION wp = cell->GetHeadPosition(); wp;)
        if (CThWSeg* w = DYNAMIC_DOWNCAST(CThWSeg, cell->GetNext(wp))) walls.push_back(w);
      for (size_t i = 0; i < walls.size(); ++i) {
        CThWSeg* w = walls[i];
        const CThWSeg* next = walls[(i + 1) % walls.size()];
        if (!w->GetSubEdges()) continue;
        std::vector<int32_t> ids;
        for (POSITION ep = w->GetSubEdges()->GetHeadPosition(); ep;)
          ids.push_back((int32_t)static_cast<CThWSeg*>(w->GetSubEdges()->GetNext(ep))->GetID());
        if (!next->HasNode(w->GetNode2())) std::reverse(ids.begin(), ids.end());
        for (int32_t id : ids) {
          model.cellLines.push_back(id);
          ++p;
        }
      }
    }
    model.cellStart.push_back(p);
    model.nc = (int32_t)model.cellStart.size() - 1;
  } else {
    model.cellStart.push_back(0);
  }
  model.nCellElems = (int32_t)model.cellLines.size();
  if (model.cellLines.empty()) model.cellLines.push_back(0);
  // 4. Outputs.
  model.result.assign(TVL_RES_COUNT, 0.0);
  model.omega.assign((size_t)model.np, 0.0);
  model.stresses.assign((size_t)model.nl * TVL_STRESS_PER_LINE, 0.0);
  return true;
}

void SetLogPath(SolverModel& model) {
  model.logPath.clear();
  const CString& name = CTvlThinWalled::m_strLogFile;
  if (CCrSectComp::m_lWriteLogFile != 0 && !name.IsEmpty()) {
    for (int i = 0; i < name.GetLength(); ++i) model.logPath.push_back((int32_t)(signed char)name[i]);
    model.logLen = name.GetLength();
  } else {
    model.logPath.push_back(0);
    model.logLen = 0;
  }
}

double RunSolver(SolverModel& model) {
  model.status = 0;
  const auto start = std::chrono::steady_clock::now();
  THINWALL_TARVEL(model.lineEnds.data(), model.pointIDs.data(), model.lineMat.data(), model.cellStart.data(),
                  model.cellLines.data(), model.y.data(), model.z.data(), model.materials.data(),
                  model.thickness.data(), &model.nl, &model.np, &model.nmat, &model.nc, &model.nCellElems,
                  model.result.data(), model.omega.data(), model.stresses.data(), model.logPath.data(),
                  &model.logLen, &model.status);
  const auto end = std::chrono::steady_clock::now();
  model.logPath.clear();
  model.logPath.shrink_to_fit();
  return std::chrono::duration<double>(end - start).count();
}

void ElementBlock(const SolverModel& model, int k, double block[27]) {
  std::copy_n(model.stresses.data() + (size_t)k * TVL_STRESS_PER_LINE, TVL_STRESS_PER_LINE, block);
  // After the call argument 1 holds 1-based point indices.
  auto omegaAt = [&](int32_t index) { return index >= 1 && index <= model.np ? model.omega[(size_t)index - 1] : 0.0; };
  const double w0 = omegaAt(model.lineEnds[2 * (size_t)k]);
  const double w2 = omegaAt(model.lineEnds[2 * (size_t)k + 1]);
  block[tvl_stress_index(TVL_THIN_WARPING, 0, 0)] = w0;
  block[tvl_stress_index(TVL_THIN_WARPING, 1, 0)] = 0.5 * (w0 + w2);
  block[tvl_stress_index(TVL_THIN_WARPING, 2, 0)] = w2;
}

void StoreResults(CTvlThinWalled& comp, const double* r) {
  // 1. Result fields.
  comp.m_dAngle = r[TVL_RES_BETA];
  comp.m_dMass = r[TVL_RES_MASS];
  comp.m_dWeight = r[TVL_RES_WEIGHT];
  comp.m_dEA = r[TVL_RES_EA];
  comp.m_dEIy = r[TVL_RES_EI_Y];
  comp.m_dEIz = r[TVL_RES_EI_Z];
  comp.m_dGAsy = r[TVL_RES_GA_SY];
  comp.m_dGAsz = r[TVL_RES_GA_SZ];
  comp.m_dGIt = r[TVL_RES_GI_T];
  comp.m_dGA = r[TVL_RES_GA];
  comp.m_dKappaY = r[TVL_RES_KAPPA_Y];
  comp.m_dKappaZ = r[TVL_RES_KAPPA_Z];
  comp.m_dEIyG = r[TVL_RES_EI_YREF];
  comp.m_dEIzG = r[TVL_RES_EI_ZREF];
  comp.m_dEIyzG = r[TVL_RES_EI_YZREF];
  comp.m_dWarpStiff = r[TVL_RES_EI_OMEGA];
  comp.m_dPolarStiff = r[TVL_RES_GI_R];
  // 2. A shear coefficient below 1: both take the larger, both shear stiffnesses the smaller.
  if (comp.m_dKappaY < 1.0 || comp.m_dKappaZ < 1.0) {
    const double kappa = std::max(comp.m_dKappaY, comp.m_dKappaZ);
    const double gas = std::min(comp.m_dGAsy, comp.m_dGAsz);
    comp.m_dKappaY = comp.m_dKappaZ = kappa;
    comp.m_dGAsy = comp.m_dGAsz = gas;
  }
  // 3. Shear-centre node, identifier -11.
  const ULONG remembered = CSNode::lIDnode;
  comp.SetShearNode(nullptr);
  CSNode::lIDnode = (ULONG)-11;
  comp.SetShearNode(new CSNode(r[TVL_RES_SHEAR_Y_REF], r[TVL_RES_SHEAR_Z_REF], 0.0));
  // 4. Principal axes: half the larger extent long, turned by beta, moved to the centroid.
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double L = 0.5 * std::max(maxY - minY, maxZ - minZ);
  const double beta = r[TVL_RES_BETA];
  CSNode* origin = new CSNode(0.0, 0.0, 0.0);
  CSNode* direction = new CSNode(L * std::cos(beta), L * std::sin(beta), 0.0);
  CSNode* normal = new CSNode(0.0, 0.0, 1.0);
  origin->SetID((ULONG)-10);
  CSNode::lIDnode = remembered;
  comp.SetAxis(nullptr);
  CAxis* axis = new CAxis(origin, direction, normal);
  axis->Translate(r[TVL_RES_COG_Y], r[TVL_RES_COG_Z], 0.0);
  comp.SetAxis(axis);
}

// ---- the calculation ----

namespace {

bool CalculateSteps(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors, const CalcSteps& steps) {
  // 1. Void walls pending: the driver has asked about them.
  if (!comp.m_VoidEdges.IsEmpty()) return false;
  if (!comp.m_bPreCalcOK) {
    Add(errors, "\tCalculation error - Cross section is not prepared for the calculation \r\n");
    return false;
  }
  CTvlThSect* S = comp.GetCount() == 1 ? DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetHead()) : nullptr;
  if (!S) {
    Add(errors, "\tCalculation error - Cross section must be one thin-walled section \r\n");
    return false;
  }
  // 2. - 4. Materials.
  SolverModel model;
  std::vector<CMaterial*> rows;
  std::vector<double> table;
  if (!BuildMaterialTable(comp.m_Materials, table, rows, GetQuestionHandler())) {
    Add(errors, "\tCalculation error - No material of the cross section is in use \r\n");
    return false;
  }
  // 5. - 7. Linked-node copies, points, elements, cells.
  CString why;
  if (!BuildSolverModel(comp, BuildLinkedCopyTable(*S), rows, model, why)) {
    Add(errors, "\tCalculation error - " + why + " \r\n");
    comp.CalcArea();
    return false;
  }
  model.materials = table;
  model.nmat = (int32_t)rows.size();
  // 8. - 9. Log path; the solver, timed.
  SetLogPath(model);
  const double seconds = RunSolver(model);
  // 10. Failures.
  switch (model.status) {
    case TVL_THIN_OK: break;
    case TVL_THIN_TORSION_FAILED:
      Add(errors, "--- Error during equation solving of St.Venant torsion \r\n");
      Add(messages, "--- Error during equation solving of St.Venant torsion \r\n\r\n");
      comp.CalcArea();
      return false;
    case TVL_THIN_SHEAR_FAILED:
      Add(errors, "-- Error during equation solving during computation of shear stress distrubution \r\n");
      Add(messages, "--- Error during equation solving during computation of shear stress distrubution \r\n\r\n");
      comp.CalcArea();
      return false;
    case TVL_THIN_LOG_FAILED:
      comp.CalcArea();
      return false;
    default: {
      CString line;
      line.Format("--- Error: the solver refused the cross section (status %d) \r\n", (int)model.status);
      Add(errors, line);
      comp.CalcArea();
      return false;
    }
  }
  // 11. Stress points from the first segment's spacing.
  if (CThWSeg* first = DYNAMIC_DOWNCAST(CThWSeg, comp.GetEdge(0))) {
    const double spacing = first->GetLength() / std::max(2, first->GetNStressP() - 1);
    if (spacing > 0.0) {
      for (POSITION pos = comp.GetHeadPosition(); pos;)
        if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetNext(pos))) s->SetStressP(spacing);
    }
  }
  // 12. Unit stresses of every element, column 9 the warping ordinate.
  double block[TVL_STRESS_PER_LINE];
  for (int k = 0; k < model.nl; ++k) {
    ElementBlock(model, k, block);
    if (steps.storeBlock) steps.storeBlock(model.elements[(size_t)k], block);
  }
  // 13. - 16. Results, shear centre, principal axes.
  StoreResults(comp, model.result.data());
  // 17. - 18.
  comp.m_bParamReset = false;
  CString line;
  line.Format("--- Used time %3.8f seconds \r\n", seconds);
  Add(messages, line);
  // 19. - 20.
  if (steps.finish) steps.finish();
  comp.CalcArea();
  return true;
}

}  // namespace

bool Calculate(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors, const CalcSteps& steps) {
  try {
    return CalculateSteps(comp, messages, errors, steps);
  } catch (const std::bad_alloc&) {
    Add(errors, "\tCalculation error - Not enough memory \r\n");
    return false;
  }
}

}  // namespace tvlthin
