// What the thin-walled drawing tools share.
#include "views/tools/thtool.h"

#include "views/thmodelview.h"

void CThTool::Cancel() {
  DropUndo();
  Restart();
}

void CThTool::Forget() {
  // The step is in the history already: it stays.
  if (m_undo) m_undo->Commit();
  m_undo.reset();
  Restart();
}

void CThTool::TakeUndo() {
  if (HasPendingUndo()) return;
  m_undo.emplace(m_view.GetDocument());
}

void CThTool::CommitUndo() {
  if (m_undo) m_undo->Commit();
  m_undo.reset();
}

void CThTool::DropUndo() { m_undo.reset(); }

void CThTool::LogStatus(int status, const char* newText, const char* existingText, const char* onEdgeText) {
  switch (status) {
    case kPickNew: CTarvelView::WriteToLog(newText); break;
    case kPickExisting: CTarvelView::WriteToLog(existingText); break;
    case kPickOnEdge: CTarvelView::WriteToLog(onEdgeText); break;
    default: CTarvelView::WriteToLog("ERROR\r\n"); break;
  }
}

bool CThTool::TakeFirstNode(CSNode*& slot, double y, double z) {
  TakeUndo();
  const double point[2] = {y, z};
  int status = 0;
  slot = m_view.PickOrCreateNode(point, &status);
  if (!slot) status = kPickNone;
  LogStatus(status, "First node is new\r\n", "First node is selected node\r\n",
            "First node is inserted on selected edge\r\n");
  if (status == kPickNew || status == kPickExisting || status == kPickOnEdge) return true;
  slot = nullptr;
  DropUndo();
  return false;
}
