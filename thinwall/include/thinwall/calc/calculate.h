#pragma once
// The thin-walled calculation: the solver arguments built from a pre-calculated compound, one
// call of THINWALL_TARVEL, and the results handed back (result fields, shear-centre node,
// principal axis, the unit-stress block of every element with column 9 replaced by the warping
// ordinate). CTvlThinWalled::Calculate forwards here; the segment-level steps (storing a block
// in an element, the post-calculation and the stress extremes) come back through CalcSteps.
//
// The base-material question is a Yes/No message box (AfxAskYesNo, mfc/ui.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mfc/mfc.h"
#include "thinwall/export.h"

class CTvlThinWalled;
class CThWSeg;
class CSNode;
class CMaterial;
class CGraph;
class CAxis;

namespace tvlthin {

// First identifier of the solver points that stand for a linked node, one per segment.
constexpr int32_t kLinkedCopyBase = 100000000;

// The linked nodes of a section that get one solver point per segment: row r of the table is
// nodes[r]; the copy of column c (the edge at position c of the node's edge list) has the
// identifier kLinkedCopyBase + r * columns + c.
struct THINWALL_API LinkedCopyTable {
  std::vector<CSNode*> nodes;
  int columns = 0;
  int Row(const CSNode* node) const;
  int32_t CopyID(int row, int column) const { return kLinkedCopyBase + row * columns + column; }
};
// The table for section (the published linked nodes that it owns and that have more than one
// edge, in the order of the published list).
THINWALL_API LinkedCopyTable BuildLinkedCopyTable(const CGraph& section);

// Solver numbers and the material table (10 doubles per material in use, G = 0 resolved, the
// "VOID" shear modulus, 9810.0 in the first row), with the base-material rule. rows receives
// the materials in use in table order. False (nothing changed) when no material is in use.
THINWALL_API bool BuildMaterialTable(CObList& materials, std::vector<double>& table, std::vector<CMaterial*>& rows);

// The twenty arguments of THINWALL_TARVEL (all 1-based where the solver reads indices).
struct THINWALL_API SolverModel {
  std::vector<int32_t> lineEnds;                             // 1: 2 per element (start, end identifiers)
  std::vector<int32_t> pointIDs;                             // 2
  std::vector<int32_t> lineMat;                              // 3
  std::vector<int32_t> cellStart;                            // 4: nc + 1
  std::vector<int32_t> cellLines;                            // 5: at least one entry
  std::vector<double> y, z;                                  // 6, 7
  std::vector<double> materials;                             // 8: 10 per material
  std::vector<double> thickness;                             // 9
  int32_t nl = 0, np = 0, nmat = 0, nc = 0, nCellElems = 0;  // 10 .. 14
  std::vector<double> result;                                // 15: 25
  std::vector<double> omega;                                 // 16: np
  std::vector<double> stresses;                              // 17: 27 per element
  std::vector<int32_t> logPath;                              // 18: at least one entry
  int32_t logLen = 0;                                        // 19
  int32_t status = 0;                                        // 20
  std::vector<CThWSeg*> elements;                            // the element (sub-edge) of each row
};

// Points, elements and cells of the compound's one section (the material numbers must be set).
// False with the reason when the model does not match its pre-calculation.
THINWALL_API bool BuildSolverModel(CTvlThinWalled& comp, const LinkedCopyTable& copies,
                                   const std::vector<CMaterial*>& rows, SolverModel& model, CString& why);
// The log path from CCrSectComp::m_lWriteLogFile and CTvlThinWalled::m_strLogFile.
THINWALL_API void SetLogPath(SolverModel& model);
// Calls the solver once; returns the elapsed seconds (monotonic clock).
THINWALL_API double RunSolver(SolverModel& model);
// The unit-stress block of element row k (0-based) with column 9 replaced by the warping
// ordinate of its start point, the mean, and that of its end point.
THINWALL_API void ElementBlock(const SolverModel& model, int k, double block[27]);
// The new shear-centre node (identifier -11) and principal axis (origin identifier -10) of a
// result record, made before anything of the compound changes.
struct THINWALL_API PreparedResults {
  std::unique_ptr<CSNode> shearNode;
  std::unique_ptr<CAxis> axis;
};
// Makes them (may throw; changes nothing but reads the model's extent).
THINWALL_API PreparedResults PrepareResults(CTvlThinWalled& comp, const double* result);
// The result record into the compound: result fields, stiffnesses, the shear-coefficient rule,
// and the prepared node and axis in place of the old ones. Does not fail.
THINWALL_API void CommitResults(CTvlThinWalled& comp, const double* result, PreparedResults& prepared) noexcept;
// PrepareResults and CommitResults in one.
THINWALL_API void StoreResults(CTvlThinWalled& comp, const double* result);

// Heading lines of the solver log's error blocks: a refused model (status 3) and a run that
// could not be completed (status 4).
inline constexpr const char* kSolverInputErrorHeading = " *** DATA INPUT ERROR ***";
inline constexpr const char* kSolverRunErrorHeading = " *** ERROR ***";
// The reason a solver log gives under the last heading line (the record after it, blanks
// trimmed); empty when the file cannot be read or holds no such block.
THINWALL_API CString ReadSolverLogReason(const char* path, const char* heading);
// The reason the solver gives for refusing model (status 3): from the log file logPath when
// the call wrote one, else by repeating the refused call once with a private temporary log
// (made under $TMPDIR, deleted afterwards). model holds the arguments of the refused call,
// which the solver left as they were. Empty when no reason can be found.
THINWALL_API CString SolverRefusalReason(SolverModel& model, const CString& logPath);

// The segment-level steps of the calculation.
struct THINWALL_API CalcSteps {
  // Hands the block (3 x 9) to an element.
  std::function<void(CThWSeg* element, const double* block)> storeBlock;
  // Stress extremes, post-calculation, extremes again (the compound's CalcMaxMinStresses and
  // PostCalc).
  std::function<void()> finish;
};

// The whole calculation. True when the solver ran and the results are stored. Every exception
// met on the way (a failed allocation, one from the question handler or from a step) ends as a
// failed calculation with an error line, and the compound, its segments and its materials are
// as they were before the call.
THINWALL_API bool Calculate(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors, const CalcSteps& steps);

}  // namespace tvlthin
