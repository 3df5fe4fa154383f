// The thin-walled rectangle tool.
#include "views/tools/threctangle.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthsect.h"
#include "views/tools/toolhost.h"

CThRectangleTool::CThRectangleTool(IThToolHost& view) : CThTool(kToolRectangle, view) {}

bool CThRectangleTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  // The first corner may have been taken back under the tool (Backspace, another edit).
  if (m_step == Step::OppositeCorner && !m_pts.nodes[0]) {
    DropUndo();
    m_step = Step::FirstCorner;
  }
  if (m_step == Step::FirstCorner)
    FirstCorner(y, z);
  else
    OppositeCorner(y, z);
  return true;
}

void CThRectangleTool::FirstCorner(double y, double z) {
  // This one step covers the whole rectangle.
  if (TakeFirstNode(m_pts.nodes[0], y, z)) m_step = Step::OppositeCorner;
}

void CThRectangleTool::OppositeCorner(double cy, double cz) {
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  CSNode** c = m_pts.nodes;
  comp->ResetParam();
  doc->SetModifiedFlag(TRUE);
  const std::array<CToolPoint, 4> at = RectangleCorners({c[0]->x, c[0]->y}, {cy, cz});
  int status[4] = {(int)c[0]->GetType(), 0, 0, 0};
  // Each pick excludes the corners placed before it: a corner within the aperture of an
  // earlier one comes back empty.
  for (int i = 1; i < 4; ++i) {
    const double point[2] = {at[i].y, at[i].z};
    c[i] = m_view.PickOrCreateNode(point, &status[i]);
  }
  auto takeBackCorners = [&]() {
    for (int i = 1; i < 4; ++i) {
      m_view.TakeBackNode(c[i]);
      c[i] = nullptr;
    }
  };
  if (!c[1] || !c[2] || !c[3]) {
    IToolHost::WriteToLog("Rectangle must have an area\r\n");
    takeBackCorners();
    m_view.Host().Invalidate(false);
    return;
  }
  // A new corner falls into line with its neighbours that are not new (the first corner's
  // status is its type word: 1 when it is new).
  std::array<CToolPoint, 4> corners;
  std::array<bool, 4> isNew;
  for (int i = 0; i < 4; ++i) {
    corners[i] = {c[i]->x, c[i]->y};
    isNew[i] = status[i] == kPickNew;
  }
  AlignRectangleCorners(corners, isNew);
  for (int i = 0; i < 4; ++i)
    if (isNew[i]) {
      c[i]->x = corners[i].y;
      c[i]->y = corners[i].z;
      c[i]->z = 0.0;
    }
  // The sides are tested before anything joins, so a refused rectangle changes nothing but
  // its corners 2 to 4; a side that reuses an existing segment is not tested.
  int result[4] = {0, 0, 0, 0};
  bool refused = false;
  for (int i = 0; i < 4; ++i) {
    CSNode* a = c[i];
    CSNode* b = c[(i + 1) % 4];
    if (CEdge::GetComEdge(a, b)) continue;
    CEdge probe(a, b);
    result[i] = m_view.SegmentCrossing(&probe);
    if (result[i] == 1) refused = true;
  }
  if (refused) {
    IToolHost::WriteToLog("New edges can not intersect\r\n");
    takeBackCorners();
    m_view.Host().Invalidate(false);
    return;
  }
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, c[0]->GetGraph());
  CObList fit;
  for (int i = 0; i < 4 && sect; ++i) {
    const bool existed = CEdge::GetComEdge(c[i], c[(i + 1) % 4]) != nullptr;
    CEdge* side = sect->ConnectNodes(c[i], c[(i + 1) % 4], ActiveMaterial(), ActiveWidth());
    if (!existed && result[i] == 2 && side) fit.AddTail(side);
  }
  // The shape is made: its undo step stays.
  CommitUndo();
  IToolHost::WriteToLog("New rectangle\r\n");
  m_step = Step::FirstCorner;
  m_view.EndTool(kToolRectangle);
  doc->RemoveSelected(nullptr, nullptr);
  m_view.GetInterfHandler()->RemoveSelected(nullptr);
  comp->FixEdges(&fit);
  for (int i = 0; i < 4; ++i) {
    if (c[i]) c[i]->SetType(CSNode::typeFree);
    c[i] = nullptr;
    m_pts.edges[i] = nullptr;
  }
  m_view.Host().Invalidate(false);
}

bool CThRectangleTool::Backspace() {
  if (!m_pts.nodes[0]) return false;
  m_view.UndoToolPoint();
  if (!m_pts.nodes[0]) {
    // Back before the first corner: the model is as it was, the step goes.
    DropUndo();
    m_step = Step::FirstCorner;
  }
  return true;
}

CToolBand CThRectangleTool::Band() const {
  CToolBand band;
  const CSNode* first = m_pts.nodes[0];
  if (!first) return band;
  // The closed outline (x1, y1) -> (x1, cy) -> (cx, cy) -> (cx, y1) -> (x1, y1), and the two
  // implied corners as markers.
  const double x1 = first->x, y1 = first->y;
  band.strips.push_back({{CBandVertex::kModel, x1, y1},
                         {CBandVertex::kModelYCursorZ, x1, 0.0},
                         {CBandVertex::kCursor, 0.0, 0.0},
                         {CBandVertex::kCursorYModelZ, 0.0, y1},
                         {CBandVertex::kModel, x1, y1}});
  band.markers.push_back({CBandVertex::kCursorYModelZ, 0.0, y1});
  band.markers.push_back({CBandVertex::kModelYCursorZ, x1, 0.0});
  return band;
}

bool CThRectangleTool::LastCoord(double& y, double& z) const {
  // The first of the tool points that exists (the first corner while the tool waits).
  return FirstPointCoord(y, z);
}
