#pragma once
// CThTool: what the thin-walled drawing tools share: the view whose node picking, tool points
// and log they use, and the tool's undo step, taken at its first click and kept over its later
// clicks until the shape is made (committed) or refused or cancelled (dropped).
#include <optional>

#include "views/editguards.h"
#include "views/tools/tool.h"
#include "views/tools/toolhost.h"

class CSNode;
class IThToolDialogs;

class CThTool : public CViewTool {
 public:
  CThTool(UINT nCode, IThToolHost& view) : CViewTool(nCode), m_view(view) {}
  void Cancel() override;
  void Forget() override;
  // True while the tool holds an undo step that no shape has kept yet.
  bool HasPendingUndo() const override { return m_undo && m_undo->IsOpen(); }
  // The tool's points (the view takes them back from the model when the tool is reset).
  CThToolPoints& Points() { return m_pts; }
  const CThToolPoints& Points() const { return m_pts; }

 protected:
  // Back to the first step (the view takes the points back).
  virtual void Restart() = 0;
  // The undo step before the tool's first change of the model (once per shape).
  void TakeUndo();
  void CommitUndo();
  void DropUndo();
  // Logs one of the four pick-status lines: new, selected node, inserted on an edge, "ERROR".
  static void LogStatus(int status, const char* newText, const char* existingText, const char* onEdgeText);
  // The first node of a shape: takes the tool's undo step, picks or creates the node at the
  // point into slot and logs it ("First node is ..."); a click that yields no node leaves slot
  // null, drops the step and answers false.
  bool TakeFirstNode(CSNode*& slot, double y, double z);

  // ---- the sides of the triangle and the quadrilateral (tool points and sides of the view) ----
  // How a side from a to b would meet the model: -1 a segment joins them already (it is
  // reused), else the crossing test of a new segment (0 free, 1 crossing, 2 to be fitted).
  int ProbeSide(CSNode* a, CSNode* b) const;
  // Joins a and b through the first point's section in the active width and material; the
  // view's side i is the new segment, or stays null when an existing one was reused.
  void MakeSide(int i, CSNode* a, CSNode* b);
  // The second point of the triangle and the quadrilateral, with its lines to the log.
  void SecondPoint(double y, double z);
  // The refusal of a third or fourth point that yields no node ("Third point can not be
  // selected node\r\n", ...).
  static void LogMissingPoint(const char* ordinal, int status);
  // The shape is made: its undo step stays, the message, the tool ends (remembered for
  // "Repeat"), the sides that lie on existing segments are fitted into the model, and the
  // tool points and sides are let go (their type words 0).
  void FinishShape(const char* message, UINT nTool);
  // The last point of a closed shape (tool point k): picked or made at the point, then the two
  // closing sides k-1 to k and k to the first point, both tested before either is made. A
  // refused point is taken back; a made shape is finished with message.
  void ClosingPoint(int k, const char* ordinal, double y, double z, const char* message, UINT nTool);
  // The number of tool points placed (1 .. 4 in order, 0 when none).
  int PointsPlaced() const;
  // Back to the step that fits the points placed (Backspace or a reset took some back); with
  // no point left the pending undo step goes.
  int SyncPoints();
  // The host's dialogs, null when the host has none.
  IThToolDialogs* Dialogs() const;
  // Backspace of the shape tools: the last point goes (with its sides).
  bool UndoLastPoint();
  // The first tool point that exists.
  bool FirstPointCoord(double& y, double& z) const;

  IThToolHost& m_view;
  CThToolPoints m_pts;
  std::optional<CUndoScope> m_undo;
};
