// The thin-walled triangle tool.
#include "views/tools/thtriangle.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "views/thmodelview.h"

CThTriangleTool::CThTriangleTool(CThModelView& view) : CThTool(kToolTriangle, view) {}

bool CThTriangleTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  switch (SyncPoints()) {
    case 0:
      // This one step covers the whole triangle.
      TakeFirstNode(m_view.m_pToolNodes[0], y, z);
      break;
    case 1: SecondPoint(y, z); break;
    default: ThirdPoint(y, z); break;
  }
  m_view.Host().Invalidate(false);
  return true;
}

void CThTriangleTool::ThirdPoint(double y, double z) {
  CTarvelDoc* doc = m_view.GetDocument();
  CSNode** p = m_view.m_pToolNodes;
  m_view.GetComp()->ResetParam();
  doc->SetModifiedFlag(TRUE);
  const double point[2] = {y, z};
  int status = 0;
  p[2] = m_view.PickOrCreateNode(point, &status);
  if (!p[2]) {
    LogMissingPoint("Third", status);
    return;
  }
  // Both new sides are tested before either is made, so a refusal changes nothing.
  if (ProbeSide(p[1], p[2]) == 1 || ProbeSide(p[2], p[0]) == 1) {
    CTarvelView::WriteToLog("New edges can not intersect\r\n");
    m_view.TakeBackNode(p[2]);
    p[2] = nullptr;
    doc->SetModifiedFlag(TRUE);
    return;
  }
  MakeSide(1, p[1], p[2]);
  MakeSide(2, p[2], p[0]);
  FinishShape("New triangle\r\n", kToolTriangle);
}

CToolBand CThTriangleTool::Band() const {
  CToolBand band;
  const CSNode* const* p = m_view.m_pToolNodes;
  const CBandVertex cursor{CBandVertex::kCursor, 0.0, 0.0};
  if (p[0] && !p[1]) band.strips.push_back({{CBandVertex::kModel, p[0]->x, p[0]->y}, cursor});
  else if (p[0] && p[1])
    band.strips.push_back({{CBandVertex::kModel, p[0]->x, p[0]->y}, cursor, {CBandVertex::kModel, p[1]->x, p[1]->y}, cursor});
  return band;
}
