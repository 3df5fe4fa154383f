// The thin-walled calculation (thinwall/calc/calculate.h).
#include "thinwall/calc/calculate.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>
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

bool BuildMaterialTable(CObList& materials, std::vector<double>& table, std::vector<CMaterial*>& rows) {
  // Solver numbers 1, 2, 3 ... of the materials in use; where the base bit sits.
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
      if (IsVoid(m))
        voidRow = (int)rows.size() - 1;
      else if (base)
        baseInUse = true;
    } else if (base) {
      baseNotInUse = true;
    }
  }
  if (rows.empty()) return false;
  // One row per material: E, G (0: E / (2 (1 + nu))), nu, density, six zeros.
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
  // "VOID": a small share of the smallest non-zero G of the others.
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
  // Base material: the first real material in use ("VOID" is never base material).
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
    reassign = AfxAskYesNo(text);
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
  int32_t subID = comp.m_nNodes;                       // sub-nodes continue above the nodes
  auto addFront = [&](const CSNode* n, int32_t id) {
    frontIDs.push_back(id);
    frontX.push_back(n->x);
    frontY.push_back(n->y);
  };
  // One walk over nodes, segments and their sub-edges.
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
        if (r >= 0 && (end == seg->GetNode1() || end == seg->GetNode2())) return copies.CopyID(r, end->FindEdge(seg));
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
  // Points: the front ones in order, then the copies, the first made last.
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
  // Cells: the element rows of each cell's segments in walking order.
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
          ids.push_back((int32_t) static_cast<CThWSeg*>(w->GetSubEdges()->GetNext(ep))->GetID());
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
  // The output arrays, zero-filled at their full sizes.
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
                  model.result.data(), model.omega.data(), model.stresses.data(), model.logPath.data(), &model.logLen,
                  &model.status);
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

PreparedResults PrepareResults(CTvlThinWalled& comp, const double* r) {
  PreparedResults prepared;
  // The shear-centre node gets the identifier -11; the node counter is put back afterwards,
  // also when an allocation fails.
  const ULONG remembered = CSNode::lIDnode;
  struct CounterGuard {
    ULONG value;
    ~CounterGuard() { CSNode::lIDnode = value; }
  } guard{remembered};
  CSNode::lIDnode = (ULONG)-11;
  prepared.shearNode.reset(new CSNode(r[TVL_RES_SHEAR_Y_REF], r[TVL_RES_SHEAR_Z_REF], 0.0));
  CSNode::lIDnode = remembered;
  // Principal axes: half the larger extent long, turned by beta, moved to the centroid; the
  // origin has the identifier -10.
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double L = 0.5 * std::max(maxY - minY, maxZ - minZ);
  const double beta = r[TVL_RES_BETA];
  std::unique_ptr<CSNode> origin(new CSNode(0.0, 0.0, 0.0));
  std::unique_ptr<CSNode> direction(new CSNode(L * std::cos(beta), L * std::sin(beta), 0.0));
  std::unique_ptr<CSNode> normal(new CSNode(0.0, 0.0, 1.0));
  origin->SetID((ULONG)-10);
  prepared.axis.reset(new CAxis(origin.get(), direction.get(), normal.get()));
  origin.release();
  direction.release();
  normal.release();
  prepared.axis->Translate(r[TVL_RES_COG_Y], r[TVL_RES_COG_Z], 0.0);
  return prepared;
}

void CommitResults(CTvlThinWalled& comp, const double* r, PreparedResults& prepared) noexcept {
  // Result fields.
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
  // A shear coefficient below 1: both take the larger, both shear stiffnesses the smaller.
  if (comp.m_dKappaY < 1.0 || comp.m_dKappaZ < 1.0) {
    const double kappa = std::max(comp.m_dKappaY, comp.m_dKappaZ);
    const double gas = std::min(comp.m_dGAsy, comp.m_dGAsz);
    comp.m_dKappaY = comp.m_dKappaZ = kappa;
    comp.m_dGAsy = comp.m_dGAsz = gas;
  }
  // The new shear-centre node and principal axis replace the old ones.
  comp.SetShearNode(prepared.shearNode.release());
  comp.SetAxis(prepared.axis.release());
}

void StoreResults(CTvlThinWalled& comp, const double* r) {
  PreparedResults prepared = PrepareResults(comp, r);
  CommitResults(comp, r, prepared);
}

// ---- the reason of a refusal ----

CString ReadSolverLogReason(const char* path, const char* heading) {
  CString reason;
  if (!path || !heading) return reason;
  std::ifstream in(path, std::ios::binary);
  if (!in) return reason;
  // A refused or failed call writes a short log; longer files are read at their end only,
  // where the error block stands.
  constexpr std::streamoff kMaxRead = 1 << 20;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return reason;
  const std::streamoff from = size > kMaxRead ? size - kMaxRead : 0;
  in.seekg(from);
  std::string text((size_t)(size - from), '\0');
  in.read(text.data(), (std::streamsize)text.size());
  text.resize((size_t)in.gcount());
  // The reason is the record after the last heading line.
  const size_t at = text.rfind(heading);
  if (at == std::string::npos) return reason;
  size_t line = text.find('\n', at);
  if (line == std::string::npos) return reason;
  ++line;
  size_t end = text.find_first_of("\r\n", line);
  if (end == std::string::npos) end = text.size();
  size_t first = text.find_first_not_of(' ', line);
  if (first == std::string::npos || first >= end) return reason;
  while (end > first && text[end - 1] == ' ') --end;
  reason = CString(text.substr(first, end - first).c_str());
  return reason;
}

namespace {

// A private temporary file name (created empty) under $TMPDIR or /tmp; empty when none can be
// made. The caller deletes the file.
std::string MakeTemporaryLog() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  // The solver takes log paths of up to 4096 characters.
  if (folder.size() > 3000) folder = "/tmp";
  std::string name = folder + "/tarvel_thin_log_XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return {};
  ::close(fd);
  return std::string(buffer.data());
}

}  // namespace

CString SolverRefusalReason(SolverModel& model, const CString& logPath) {
  // The log the call wrote, when it wrote one.
  if (!logPath.IsEmpty()) {
    CString reason = ReadSolverLogReason(logPath.GetString(), kSolverInputErrorHeading);
    if (!reason.IsEmpty()) return reason;
  }
  // Else the same call once more, with a private log: a refused call is cheap and leaves every
  // argument as it was.
  const std::string temporary = MakeTemporaryLog();
  if (temporary.empty()) return CString();
  struct Remove {
    const std::string& path;
    ~Remove() { std::remove(path.c_str()); }
  } removeAfterwards{temporary};
  std::vector<int32_t> path;
  for (unsigned char c : temporary) path.push_back((int32_t)(signed char)c);
  int32_t length = (int32_t)path.size();
  int32_t status = 0;
  THINWALL_TARVEL(model.lineEnds.data(), model.pointIDs.data(), model.lineMat.data(), model.cellStart.data(),
                  model.cellLines.data(), model.y.data(), model.z.data(), model.materials.data(),
                  model.thickness.data(), &model.nl, &model.np, &model.nmat, &model.nc, &model.nCellElems,
                  model.result.data(), model.omega.data(), model.stresses.data(), path.data(), &length, &status);
  if (status != TVL_THIN_BAD_INPUT) return CString();
  return ReadSolverLogReason(temporary.c_str(), kSolverInputErrorHeading);
}

// ---- the calculation ----

namespace {

// What a calculation may change before it fails, kept so that a failure puts it back: the
// materials' solver numbers and flags, the segments' and elements' stress-point counts, the
// elements' unit-stress blocks, and the compound's results, guard and stress extremes.
class CalcSnapshot {
 public:
  // May throw (allocation); changes nothing.
  void Take(CTvlThinWalled& comp) {
    for (POSITION pos = comp.m_Materials.GetHeadPosition(); pos;)
      if (CMaterial* m = DYNAMIC_DOWNCAST(CMaterial, comp.m_Materials.GetNext(pos)))
        m_materials.push_back({m, m->GetID(), m->GetFlag()});
    for (POSITION pos = comp.GetHeadPosition(); pos;) {
      CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetNext(pos));
      if (!s) continue;
      s->ForEachSegment([&](CThWSeg* seg) {
        m_stressPoints.push_back({seg, seg->GetNStressP()});
        if (!seg->GetSubEdges()) return;
        for (POSITION ep = seg->GetSubEdges()->GetHeadPosition(); ep;) {
          CThWSeg* e = static_cast<CThWSeg*>(seg->GetSubEdges()->GetNext(ep));
          m_stressPoints.push_back({e, e->GetNStressP()});
          Element element{e, e->GetStressBlock() != nullptr, {}};
          if (element.hadBlock) e->GetStresses(element.block.data());
          m_elements.push_back(element);
        }
      });
    }
    const double* fields[] = {&comp.m_dAngle,     &comp.m_dEA,         &comp.m_dEIy,    &comp.m_dEIz,    &comp.m_dEIyG,
                              &comp.m_dEIzG,      &comp.m_dEIyzG,      &comp.m_dGAsy,   &comp.m_dGAsz,   &comp.m_dGIt,
                              &comp.m_dGA,        &comp.m_dKappaY,     &comp.m_dKappaZ, &comp.m_dWeight, &comp.m_dMass,
                              &comp.m_dWarpStiff, &comp.m_dPolarStiff, &comp.m_dArea};
    for (const double* f : fields) m_fields.push_back(*f);
    std::copy_n(comp.m_dMaxStress, kStressKinds, m_max);
    std::copy_n(comp.m_dMinStress, kStressKinds, m_min);
    m_bParamReset = comp.m_bParamReset;
  }

  // Puts everything back. The shear-centre node and the axis were never replaced (that is the
  // last, non-failing step of a calculation).
  void Restore(CTvlThinWalled& comp) noexcept {
    for (const Material& m : m_materials) {
      m.material->SetID(m.id);
      m.material->SetFlag(m.flag);
    }
    for (const auto& [seg, n] : m_stressPoints) seg->SetStressP(n, 0);
    double* fields[] = {&comp.m_dAngle,     &comp.m_dEA,         &comp.m_dEIy,    &comp.m_dEIz,    &comp.m_dEIyG,
                        &comp.m_dEIzG,      &comp.m_dEIyzG,      &comp.m_dGAsy,   &comp.m_dGAsz,   &comp.m_dGIt,
                        &comp.m_dGA,        &comp.m_dKappaY,     &comp.m_dKappaZ, &comp.m_dWeight, &comp.m_dMass,
                        &comp.m_dWarpStiff, &comp.m_dPolarStiff, &comp.m_dArea};
    for (size_t i = 0; i < m_fields.size(); ++i) *fields[i] = m_fields[i];
    std::copy_n(m_max, kStressKinds, comp.m_dMaxStress);
    std::copy_n(m_min, kStressKinds, comp.m_dMinStress);
    comp.m_bParamReset = m_bParamReset;
    // Elements: a block stored by this call goes; an earlier block comes back with its stresses
    // along the element. When those cannot be rebuilt, the results count as reset.
    bool rebuilt = true;
    for (const Element& e : m_elements) {
      if (!e.hadBlock) {
        e.element->ClearStresses();
        continue;
      }
      try {
        e.element->SetStresses(e.block.data());
        e.element->PostCalc();
      } catch (...) {
        rebuilt = false;
      }
    }
    if (!rebuilt) {
      for (const Element& e : m_elements) e.element->ClearStresses();
      comp.m_bParamReset = true;
    }
  }

 private:
  struct Material {
    CMaterial* material;
    int id;
    DWORD flag;
  };
  struct Element {
    CThWSeg* element;
    bool hadBlock;
    std::array<double, TVL_STRESS_PER_LINE> block;
  };
  std::vector<Material> m_materials;
  std::vector<std::pair<CThWSeg*, int>> m_stressPoints;
  std::vector<Element> m_elements;
  std::vector<double> m_fields;
  double m_max[kStressKinds] = {};
  double m_min[kStressKinds] = {};
  bool m_bParamReset = true;
};

bool CalculateSteps(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors, const CalcSteps& steps) {
  // Void walls pending: the driver has asked the user about them.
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
  // Materials: solver numbers, the material table and the base material.
  SolverModel model;
  std::vector<CMaterial*> rows;
  std::vector<double> table;
  if (!BuildMaterialTable(comp.m_Materials, table, rows)) {
    Add(errors, "\tCalculation error - No material of the cross section is in use \r\n");
    return false;
  }
  // Points (with the copies of linked nodes), elements and cells.
  CString why;
  if (!BuildSolverModel(comp, BuildLinkedCopyTable(*S), rows, model, why)) {
    Add(errors, "\tCalculation error - " + why + " \r\n");
    comp.CalcArea();
    return false;
  }
  model.materials = table;
  model.nmat = (int32_t)rows.size();
  // The log path and the one timed solver call.
  SetLogPath(model);
  const CString logPath = model.logLen > 0 ? CTvlThinWalled::m_strLogFile : CString();
  const double seconds = RunSolver(model);
  // The solver's failures.
  switch (model.status) {
    case TVL_THIN_OK:
      break;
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
    case TVL_THIN_BAD_INPUT: {
      // The solver's reason reaches the user, not only its log.
      const CString reason = SolverRefusalReason(model, logPath);
      CString line;
      if (reason.IsEmpty())
        line.Format("--- Error: the solver refused the cross section (status %d) \r\n", (int)model.status);
      else
        line.Format("--- Error: the solver refused the cross section: %s \r\n", reason.GetString());
      Add(errors, line);
      comp.CalcArea();
      return false;
    }
    default: {
      const CString reason =
          logPath.IsEmpty() ? CString() : ReadSolverLogReason(logPath.GetString(), kSolverRunErrorHeading);
      CString line;
      if (reason.IsEmpty())
        line.Format("--- Error: the solver could not complete the calculation (status %d) \r\n", (int)model.status);
      else
        line.Format("--- Error: the solver could not complete the calculation: %s \r\n", reason.GetString());
      Add(errors, line);
      comp.CalcArea();
      return false;
    }
  }
  // A result that is not a number (a model beyond the solution's digits) is no result.
  auto allFinite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
  };
  if (!allFinite(model.result) || !allFinite(model.omega) || !allFinite(model.stresses)) {
    Add(errors, "--- Error: the calculation gave results that are not numbers \r\n");
    Add(messages, "--- Error: the calculation gave results that are not numbers \r\n\r\n");
    comp.CalcArea();
    return false;
  }
  // Stresses beyond any material's strength by many orders: forces or dimensions out of range.
  if (const double bound = StressBound(model.stresses.data(), (size_t)model.nl, 8, comp.m_dForces);
      !(bound <= kLargestStress)) {
    Add(errors, CString(StressRangeError(bound).c_str()));
    comp.CalcArea();
    return false;
  }
  // The new shear-centre node and axis are made before anything of the model changes.
  PreparedResults prepared = PrepareResults(comp, model.result.data());
  // Stress points from the first segment's spacing.
  if (CThWSeg* first = DYNAMIC_DOWNCAST(CThWSeg, comp.GetEdge(0))) {
    const double spacing = first->GetLength() / std::max(2, first->GetNStressP() - 1);
    if (spacing > 0.0) {
      for (POSITION pos = comp.GetHeadPosition(); pos;)
        if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, comp.CObList::GetNext(pos))) s->SetStressP(spacing);
    }
  }
  // Unit stresses of every element, with the warping ordinate in the last column.
  double block[TVL_STRESS_PER_LINE];
  for (int k = 0; k < model.nl; ++k) {
    ElementBlock(model, k, block);
    if (steps.storeBlock) steps.storeBlock(model.elements[(size_t)k], block);
  }
  // Stress extremes, the stresses along the segments, and the time line as the last message.
  if (steps.finish) steps.finish();
  CString line;
  line.Format("--- Used time %3.8f seconds \r\n", seconds);
  Add(messages, line);
  comp.CalcArea();
  // Results, shear centre and principal axes; from here on nothing fails.
  CommitResults(comp, model.result.data(), prepared);
  comp.m_bParamReset = false;
  return true;
}

// Appends an error line without letting a failure to append escape.
void AddQuietly(CStringArray* lines, const char* what) noexcept {
  try {
    CString line;
    line.Format("\tCalculation error - %s \r\n", what);
    Add(lines, line);
  } catch (...) {
  }
}

}  // namespace

bool Calculate(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors, const CalcSteps& steps) {
  CalcSnapshot snapshot;
  try {
    snapshot.Take(comp);
  } catch (...) {
    AddQuietly(errors, "Not enough memory");
    return false;
  }
  // Every exception met on the way ends as a failed calculation that changed nothing.
  char what[256] = "Unexpected failure";
  try {
    return CalculateSteps(comp, messages, errors, steps);
  } catch (const std::bad_alloc&) {
    std::snprintf(what, sizeof what, "%s", "Not enough memory");
  } catch (const std::exception& e) {
    std::snprintf(what, sizeof what, "Unexpected failure (%s)", e.what());
  } catch (...) {
  }
  snapshot.Restore(comp);
  AddQuietly(errors, what);
  return false;
}

}  // namespace tvlthin
