#pragma once
// CThTool: what the thin-walled drawing tools share: the view whose node picking, tool points
// and log they use, and the tool's undo step, taken at its first click and kept over its later
// clicks until the shape is made (committed) or refused or cancelled (dropped).
#include <optional>

#include "views/editguards.h"
#include "views/tools/tool.h"

class CSNode;
class CThModelView;

class TVLVIEWS_API CThTool : public CViewTool {
 public:
  CThTool(UINT nCode, CThModelView& view) : CViewTool(nCode), m_view(view) {}
  void Cancel() override;
  void Forget() override;
  // True while the tool holds an undo step that no shape has kept yet.
  bool HasPendingUndo() const override { return m_undo && m_undo->IsOpen(); }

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

  CThModelView& m_view;
  std::optional<CUndoScope> m_undo;
};
