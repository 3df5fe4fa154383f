// The thin-walled new-node tool.
#include "views/tools/thnewnode.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "views/tools/toolhost.h"

CThNewNodeTool::CThNewNodeTool(IThToolHost& view) : CThTool(kToolNewNode, view) {}

bool CThNewNodeTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  if (!doc || !comp) return false;
  // Every click takes its own step.
  TakeUndo();
  const double point[2] = {y, z};
  int status = 0;
  CSNode* node = m_view.PickOrCreateNode(point, &status);
  if (node && status == kPickOnEdge) {
    CommitUndo();
    comp->ResetParam();
    doc->SetModifiedFlag(TRUE);
    IToolHost::WriteToLog("Node is inserted on selected edge\r\n");
    m_view.EndTool(kToolNewNode);
    node->SetType(CSNode::typeFree);
  } else {
    IToolHost::WriteToLog("Node must be inserted on edge\r\n");
    m_view.TakeBackNode(node);
    // Nothing was inserted: the step goes again, the tool stays.
    DropUndo();
  }
  return true;
}
