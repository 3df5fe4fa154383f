// Model-free pieces of the massive meshing and calculation (calc_support.h).
#include "calc_support.h"

#include <chrono>
#include <cmath>
#include <unordered_map>

#include "massive/tvlmassive.h"
#include "tarvel/massive_solver.h"

namespace tvlmass {

double GradedSpacing(double shortest, double longest) {
  if (!(shortest < longest) || !(shortest > 0.0)) return shortest;
  // Each step half a shortest edge longer than the last, until the steps reach the longest.
  double step = shortest, sum = shortest;
  while (sum < longest) {
    step += shortest / 2.0;
    sum += step;
  }
  return step;
}

int NextEdgeDivision(double division) {
  const double next = division * 1.5;
  if (!(next < 1e9)) return next >= 1e9 ? 1000000000 : 2;
  const int n = (int)next;
  return n <= 1 ? 2 : n;
}

CString MeshTooLargeText(const int32_t error[3], int nodes, int elements, int divisions, bool renumbered) {
  CString text = TvlFormat("The mesh is too large to calculate: %d nodes and %d elements", nodes, elements) +
                 (divisions >= 1 ? TvlFormat(" (%d edge divisions)", divisions)
                                 : CString(" (without automatic mesh size, each edge divided at the length of the "
                                           "shortest edge at its ends)"));
  if (error[0] == TVL_MASS_TOO_LARGE)
    text += TvlFormat(" need an equation system of %u MB, more than this machine allows for one calculation\r\n",
                      (unsigned)error[1]);
  else
    text += TvlFormat(" need a factorisation of %u x 1e9 operations, more than one calculation may take\r\n",
                      (unsigned)error[1]);
  if (!renumbered) text += "The nodes are not renumbered: a renumbering (Advanced Options) shortens the system\r\n";
  return text + "Use fewer edge divisions (Mesh control) or a coarser mesh\r\n";
}

CString SolverErrorText(const int32_t error[3], int symmetry) {
  const int32_t code = error[0];
  if (code == 0) return CString();
  const unsigned detail = (unsigned)error[1];
  CString text = "Massive Tarvel returned an error while solving:\r\n";
  switch (code) {
    case TVL_MASS_BAD_SYMMETRY:
      text += TvlFormat("\tIllegal symmetry-code: (%u)\r\n", (unsigned)symmetry);
      break;
    case TVL_MASS_NO_AXIAL:
      text += "\tFailed during determination of axial and bending stiffness\r\n";
      break;
    case TVL_MASS_RENUMBER:
      text += TvlFormat("\tRenumeration-code (%u) returned with error\r\n", detail);
      break;
    case TVL_MASS_PREASSEMBLY:
      text += "\tPreassembly failed\r\n";
      break;
    case TVL_MASS_STIFFNESS:
      if (detail == 2) text += "\tAttempt to divide by zero\tError occured in subroutine  EMTV4 \r\n";
      text += TvlFormat("\tError while establishing system stiffness matrix Error-code: %u\r\n", detail);
      break;
    case TVL_MASS_LOAD:
      text += TvlFormat("\tError while establishing system load matrix Error-code: %u\r\n", detail);
      break;
    case TVL_MASS_SOLUTION:
      if (detail != 0)
        text += TvlFormat("\tError in node: %u\r\n", detail);
      else
        text += " ";
      break;
    case TVL_MASS_NO_BENDING:
      text += "\tError in calculation occurred while solving shear and torsion parameters\r\n";
      break;
    case TVL_MASS_BAD_COUNT:
      text += TvlFormat("\tThe model is empty or too large for the solver (argument %u)\r\n", detail);
      break;
    case TVL_MASS_BAD_NODE:
      text += TvlFormat("\tElement %u names a node the solver was not given\r\n", detail);
      break;
    case TVL_MASS_BAD_MATERIAL:
      text += TvlFormat("\tThe material of element %u is not in the material table\r\n", detail);
      break;
    case TVL_MASS_BAD_VALUE:
      text += TvlFormat("\tA coordinate or material value is not a finite number (argument %u)\r\n", detail);
      break;
    case TVL_MASS_MATERIAL_VALUE:
      text += TvlFormat(
          "\tMaterial %u has a value no material can have "
          "(E < 0, G <= 0, Poisson's ratio outside -1 to 0.5, negative density)\r\n",
          detail);
      break;
    case TVL_MASS_MISSING_ARGUMENT:
      text += TvlFormat("\tThe solver was called without one of its arrays (argument %u)\r\n", detail);
      break;
    case TVL_MASS_NOT_FINITE:
      text += "\tThe computed values are not finite numbers: dimensions or moduli out of range\r\n";
      break;
    case TVL_MASS_TOO_LARGE:
      text +=
          TvlFormat("\tThe equation system would take %u MB, more than the solver takes on this machine\r\n", detail);
      break;
    case TVL_MASS_TOO_MUCH_WORK:
      text += TvlFormat(
          "\tFactorising the equation system would take %u x 1e9 operations, more than the solver takes\r\n", detail);
      break;
    default:
      text += " ";
      break;
  }
  text += "If the problem perists, please contact your vendor.\r\n";
  return text;
}

void MassiveSolverArrays::Size(int elements, int nodes, int nMaterials) {
  nel = elements;
  nnode = nodes;
  nmat = nMaterials;
  connectivity.assign((size_t)elements * 6, 0);
  elemMat.assign((size_t)elements, 0);
  nodeIds.assign((size_t)nodes, 0);
  y.assign((size_t)nodes, 0.0);
  z.assign((size_t)nodes, 0.0);
  materials.assign((size_t)nMaterials * 10, 0.0);
  result.assign(TVL_RES_COUNT, 0.0);
  stress.assign((size_t)elements * 27, 0.0);
}

void MassiveSolverArrays::SetLogPath(bool write, const CString& name) {
  logPath.clear();
  if (write && !name.IsEmpty()) {
    for (int i = 0; i < name.GetLength(); ++i) logPath.push_back((int32_t)(signed char)name[i]);
    logLen = name.GetLength();
  } else {
    logPath.push_back(0);
    logLen = 0;
  }
}

bool MassiveSolverArrays::Check(CString& why) const {
  if (nel < 1 || nnode < 3 || nmat < 1) {
    why = "the mesh is empty";
    return false;
  }
  if (connectivity.size() != (size_t)nel * 6 || elemMat.size() != (size_t)nel || nodeIds.size() != (size_t)nnode ||
      y.size() != (size_t)nnode || z.size() != (size_t)nnode || materials.size() != (size_t)nmat * 10 ||
      stress.size() != (size_t)nel * 27 || result.size() != TVL_RES_COUNT || logPath.empty()) {
    why = "the solver arrays do not match the mesh counts";
    return false;
  }
  // Identifier -> node index. The calculation numbers the nodes 1, 2, 3 ...: a table over the
  // identifiers' range then; a hash map for identifiers spread wider.
  int64_t lowest = nodeIds[0], highest = nodeIds[0];
  for (int32_t id : nodeIds) {
    lowest = std::min<int64_t>(lowest, id);
    highest = std::max<int64_t>(highest, id);
  }
  const bool dense = highest - lowest < 4 * (int64_t)nnode + 16;
  std::vector<int32_t> table(dense ? (size_t)(highest - lowest + 1) : 0, -1);
  std::unordered_map<int32_t, int32_t> map;
  if (!dense) map.reserve((size_t)nnode * 2);
  auto enter = [&](int32_t id, int32_t i) {
    if (!dense) return map.emplace(id, i).second;
    int32_t& slot = table[(size_t)(id - lowest)];
    if (slot >= 0) return false;
    slot = i;
    return true;
  };
  auto find = [&](int32_t id) -> int32_t {
    if (!dense) {
      auto it = map.find(id);
      return it == map.end() ? -1 : it->second;
    }
    return id < lowest || id > highest ? -1 : table[(size_t)(id - lowest)];
  };
  for (int32_t i = 0; i < nnode; ++i) {
    if (!std::isfinite(y[i]) || !std::isfinite(z[i])) {
      why = "a mesh node has a coordinate that is not a number";
      return false;
    }
    if (!enter(nodeIds[i], i)) {
      why = TvlFormat("the mesh node identifier %d is used twice", nodeIds[i]);
      return false;
    }
  }
  for (int32_t e = 0; e < nel; ++e) {
    if (elemMat[e] < 1 || elemMat[e] > nmat) {
      why = TvlFormat("element %d has no material of the model", e + 1);
      return false;
    }
    int32_t at[6];
    for (int k = 0; k < 6; ++k) {
      at[k] = find(connectivity[(size_t)e * 6 + k]);
      if (at[k] < 0) {
        why = TvlFormat("element %d names a node that is not in the mesh", e + 1);
        return false;
      }
    }
    // Corners counter-clockwise: twice the signed area positive.
    const double a2 = (y[at[1]] - y[at[0]]) * (z[at[2]] - z[at[0]]) - (y[at[2]] - y[at[0]]) * (z[at[1]] - z[at[0]]);
    if (!(a2 > 0.0)) {
      why = TvlFormat("element %d is not counter-clockwise", e + 1);
      return false;
    }
  }
  for (double v : materials)
    if (!std::isfinite(v)) {
      why = "a material has a value that is not a number";
      return false;
    }
  return true;
}

double MassiveSolverArrays::Run() {
  error[0] = error[1] = error[2] = 0;
  const auto start = std::chrono::steady_clock::now();
  MASSIVE_TARVEL(connectivity.data(), nodeIds.data(), elemMat.data(), y.data(), z.data(), materials.data(), &nel,
                 &nnode, &nmat, &ncomp, &symmetry, &renumber, result.data(), stress.data(), logPath.data(), &logLen,
                 error);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

SymmetryShift ShiftForSymmetry(int symmetry, double minY, double minZ) {
  SymmetryShift s;
  if (symmetry == 2 || symmetry == 4)
    if (!::ApproxEqual(minY, 0.0, 1000)) s.dy = minY;
  if (symmetry == 4)
    if (!::ApproxEqual(minZ, 0.0, 1000)) s.dz = minZ;
  return s;
}

void ApplyShift(const SymmetryShift& s, std::vector<double>& y, std::vector<double>& z) {
  if (s.dy != 0.0)
    for (double& v : y) v -= s.dy;
  if (s.dz != 0.0)
    for (double& v : z) v -= s.dz;
}

void ShiftResultsBack(const SymmetryShift& s, std::vector<double>& result) {
  if (result.size() < TVL_RES_COUNT) return;
  result[TVL_RES_COG_Y] += s.dy;
  result[TVL_RES_COG_Z] += s.dz;
  result[TVL_RES_SHEAR_Y_REF] += s.dy;
  result[TVL_RES_SHEAR_Z_REF] += s.dz;
  result[TVL_RES_EI_OMEGA] += s.dy;  // the second estimate's y'
  result[TVL_RES_GI_R] += s.dz;      // and z'
}

}  // namespace tvlmass
