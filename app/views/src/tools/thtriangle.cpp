// The thin-walled triangle tool.
#include "views/tools/thtriangle.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "views/tools/toolhost.h"

CThTriangleTool::CThTriangleTool(IThToolHost& view) : CThTool(kToolTriangle, view) {}

// The step follows from the points still in place, not from a stored state, so taking a point back
// needs no extra bookkeeping here.
bool CThTriangleTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  switch (SyncPoints()) {
    case 0:
      // This one step covers the whole triangle.
      TakeFirstNode(m_pts.nodes[0], y, z);
      break;
    case 1:
      SecondPoint(y, z);
      break;
    default:
      ThirdPoint(y, z);
      break;
  }
  m_view.Host().Invalidate(false);
  return true;
}

// Slot 2 is the last corner: its click makes sides 1 and 2, commits the undo step and ends the
// tool.
void CThTriangleTool::ThirdPoint(double y, double z) {
  ClosingPoint(2, "Third", y, z, "New triangle\r\n", kToolTriangle);
}

// With two points placed the strip runs node 0, cursor, node 1, cursor, showing both sides that
// the next click would make.
CToolBand CThTriangleTool::Band() const {
  CToolBand band;
  const CSNode* const* p = m_pts.nodes;
  const CBandVertex cursor{CBandVertex::kCursor, 0.0, 0.0};
  if (p[0] && !p[1])
    band.strips.push_back({{CBandVertex::kModel, p[0]->x, p[0]->y}, cursor});
  else if (p[0] && p[1])
    band.strips.push_back(
        {{CBandVertex::kModel, p[0]->x, p[0]->y}, cursor, {CBandVertex::kModel, p[1]->x, p[1]->y}, cursor});
  return band;
}
