// The thin-walled quadrilateral tool.
#include "views/tools/thquad.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "views/tools/toolhost.h"

CThQuadTool::CThQuadTool(IThToolHost& view) : CThTool(kToolQuad, view) {}

// The count of placed points chooses the step, so a refused click, which leaves its slot null, is
// simply repeated at the same step. A point taken back between clicks moves the tool back in the
// same way.
bool CThQuadTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  switch (SyncPoints()) {
    case 0:
      // This one step covers the whole quadrilateral.
      TakeFirstNode(m_pts.nodes[0], y, z);
      break;
    case 1:
      SecondPoint(y, z);
      break;
    case 2:
      ThirdPoint(y, z);
      break;
    default:
      FourthPoint(y, z);
      break;
  }
  m_view.Host().Invalidate(false);
  return true;
}

void CThQuadTool::ThirdPoint(double y, double z) {
  CSNode** p = m_pts.nodes;
  const double point[2] = {y, z};
  int status = 0;
  p[2] = m_view.PickOrCreateNode(point, &status);
  if (!p[2]) {
    LogMissingPoint("Third", status);
    return;
  }
  // Only 1 refuses the side. A side along an existing segment gives 2 and is made here, then
  // fitted in FinishShape.
  if (ProbeSide(p[1], p[2]) == 1) {
    IToolHost::WriteToLog("New edge can not intersect \r\n");
    m_view.TakeBackNode(p[2]);
    p[2] = nullptr;
    return;
  }
  // Side i starts at node i, so nodes 1 and 2 make side 1.
  MakeSide(1, p[1], p[2]);
  LogStatus(status, "Third node is new\r\n", "Third node is selected node\r\n",
            "Third node is inserted on selected edge\r\n");
}

// Slot 3 closes the shape with side 2 (nodes 2 to 3) and side 3 (nodes 3 to 0).
void CThQuadTool::FourthPoint(double y, double z) { ClosingPoint(3, "Fourth", y, z, "New quad\r\n", kToolQuad); }

// Sides already made are part of the model, so the band shows just the open ones: with three
// points placed it runs from node 0 to the cursor and on to node 2.
CToolBand CThQuadTool::Band() const {
  CToolBand band;
  const CSNode* const* p = m_pts.nodes;
  const CBandVertex cursor{CBandVertex::kCursor, 0.0, 0.0};
  auto at = [](const CSNode* n) { return CBandVertex{CBandVertex::kModel, n->x, n->y}; };
  if (!p[0]) return band;
  if (!p[1])
    band.strips.push_back({at(p[0]), cursor});
  else if (!p[2])
    band.strips.push_back({at(p[0]), cursor, at(p[1]), cursor});
  else
    band.strips.push_back({at(p[0]), cursor, at(p[2]), cursor});
  return band;
}
