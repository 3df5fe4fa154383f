// The edit tools of the modelling views.
#include "views/tools/editsteps.h"

#include "views/tools/toolhost.h"

// Turns clicks of the edit tools into calls on the tool host. Moving takes two clicks, the base
// point and then the target; pasting and placing a base point finish with the first. Each of these
// marks itself done before it calls the host. The pointer-off tool accepts no click.
CMoveTool::CMoveTool(IToolHost& view) : CViewTool(kToolNone), m_view(view) {}

bool CMoveTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (m_step == Step::BasePoint) {
    m_base = {y, z};
    m_step = Step::TargetPoint;
    IToolHost::WriteToLog("Insert base point\r\n");
    return true;
  }
  m_step = Step::BasePoint;
  m_bDone = true;
  m_view.MoveSelection(m_base, {y, z});
  return true;
}

// Succeeds only between the two clicks; otherwise y and z stay untouched.
bool CMoveTool::LastCoord(double& y, double& z) const {
  if (m_step != Step::TargetPoint) return false;
  y = m_base.y;
  z = m_base.z;
  return true;
}

CPasteTool::CPasteTool(IToolHost& view) : CViewTool(kToolNone), m_view(view) {}

bool CPasteTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  m_bDone = true;
  m_view.PasteClipboard({y, z});
  return true;
}

CBasePointTool::CBasePointTool(IToolHost& view, bool bCut) : CViewTool(kToolNone), m_view(view), m_bCut(bCut) {}

bool CBasePointTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  m_bDone = true;
  m_view.PlaceBasePoint({y, z}, m_bCut);
  return true;
}

bool CPointerOffTool::Click(double y, double z, UINT nFlags) {
  (void)y;
  (void)z;
  (void)nFlags;
  return false;
}
