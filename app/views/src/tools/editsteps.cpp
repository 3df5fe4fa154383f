// The move and paste tools of the modelling views.
#include "views/tools/editsteps.h"

#include "netgeom/netgeom.h"
#include "views/tools/toolhost.h"

namespace {
// A clicked point as an edit point (it takes no identifier from the model).
CSNode* EditPointAt(double y, double z) {
  auto* point = new CSNode(y, z, 0.0);
  --CSNode::lIDnode;
  return point;
}
}  // namespace

CMoveTool::CMoveTool(IToolHost& view) : CViewTool(kToolNone), m_view(view) {}

bool CMoveTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (m_step == Step::BasePoint) {
    m_view.SetEditPoint(0, EditPointAt(y, z));
    m_step = Step::TargetPoint;
    IToolHost::WriteToLog("Insert base point\r\n");
    return true;
  }
  m_view.SetEditPoint(1, EditPointAt(y, z));
  m_step = Step::BasePoint;
  m_view.MoveSelection();
  return true;
}

CPasteTool::CPasteTool(IToolHost& view) : CViewTool(kToolNone), m_view(view) {}

bool CPasteTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  m_view.SetEditPoint(0, EditPointAt(y, z));
  m_view.PasteClipboard();
  return true;
}
