// What the thin-walled drawing tools share.
#include "views/tools/thtool.h"

#include "views/tools/toolhost.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthsect.h"
#include "views/tools/thdialogs.h"

// Ends the shape without committing: the pending undo step is dropped before the tool's state is
// reset.
void CThTool::Cancel() {
  DropUndo();
  Restart();
}

// Unlike Cancel, this keeps the pending step by committing it before the restart.
void CThTool::Forget() {
  // The step is in the history already: it stays.
  if (m_undo) m_undo->Commit();
  m_undo.reset();
  Restart();
}

// Must run before the model changes. A step already pending is kept, so the clicks of one shape
// share the step taken at its first point.
void CThTool::TakeUndo() {
  if (HasPendingUndo()) return;
  m_undo.emplace(m_view.GetDocument());
}

// Commit comes before reset, because destroying an uncommitted scope drops its step. With nothing
// pending this does nothing.
void CThTool::CommitUndo() {
  if (m_undo) m_undo->Commit();
  m_undo.reset();
}

void CThTool::DropUndo() { m_undo.reset(); }

void CThTool::LogStatus(int status, const char* newText, const char* existingText, const char* onEdgeText) {
  switch (status) {
    case kPickNew:
      IToolHost::WriteToLog(newText);
      break;
    case kPickExisting:
      IToolHost::WriteToLog(existingText);
      break;
    case kPickOnEdge:
      IToolHost::WriteToLog(onEdgeText);
      break;
    default:
      IToolHost::WriteToLog("ERROR\r\n");
      break;
  }
}

// The undo step is taken before the pick, since the pick itself may add a node or split a segment.
// On false the slot is null and the step is gone, so the next click is a first click again.
bool CThTool::TakeFirstNode(CSNode*& slot, double y, double z) {
  TakeUndo();
  const double point[2] = {y, z};
  int status = 0;
  slot = m_view.PickOrCreateNode(point, &status);
  // A missing node counts as kPickNone whatever status the pick left, so it takes the failure path
  // below.
  if (!slot) status = kPickNone;
  LogStatus(status, "First node is new\r\n", "First node is selected node\r\n",
            "First node is inserted on selected edge\r\n");
  if (status == kPickNew || status == kPickExisting || status == kPickOnEdge) return true;
  slot = nullptr;
  DropUndo();
  return false;
}

// Gives -1 when the nodes are already joined, since that segment will be reused and needs no test.
// Otherwise it returns the crossing code of a temporary edge: callers refuse on 1, and 2 means the
// side lies along existing segments.
int CThTool::ProbeSide(CSNode* a, CSNode* b) const {
  if (CEdge::GetComEdge(a, b)) return -1;
  CEdge probe(a, b);
  return m_view.SegmentCrossing(&probe);
}

void CThTool::MakeSide(int i, CSNode* a, CSNode* b) {
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, m_pts.nodes[0]->GetGraph());
  if (!sect) return;
  // Must be read before ConnectNodes, after which the nodes are joined in either case. A reused
  // segment leaves its slot null, so FinishShape does not fit it.
  const bool existed = CEdge::GetComEdge(a, b) != nullptr;
  CEdge* side = sect->ConnectNodes(a, b, ActiveMaterial(), ActiveWidth());
  m_pts.edges[i] = existed ? nullptr : side;
}

void CThTool::SecondPoint(double y, double z) {
  CSNode** p = m_pts.nodes;
  const double point[2] = {y, z};
  int status = 0;
  p[1] = m_view.PickOrCreateNode(point, &status);
  if (!p[1]) {
    IToolHost::WriteToLog("Second node can not be last node\r\n");
    return;
  }
  // The crossing test comes before the side is made, so a refusal changes nothing.
  if (ProbeSide(p[0], p[1]) == 1) {
    IToolHost::WriteToLog("New edge can not intersect \r\n");
    m_view.TakeBackNode(p[1]);
    // The slot must be null again, or PointsPlaced would count the refused point and the next
    // click would be taken as the third.
    p[1] = nullptr;
    return;
  }
  MakeSide(0, p[0], p[1]);
  LogStatus(status, "Second node is new\r\n", "Second node is selected node\r\n",
            "Second node is inserted on selected edge\r\n");
}

void CThTool::LogMissingPoint(const char* ordinal, int status) {
  CString line = ordinal;
  line += status == kPickToolNode ? " point can not be selected node\r\n"
                                  : " point can not be inserted on selected edge\r\n";
  IToolHost::WriteToLog(line);
}

// Commits first, so dropping the undo scope later can't lose the finished shape. The sides to fit
// are gathered while the edge slots are still filled; FixEdges gets them after the slots are
// cleared.
void CThTool::FinishShape(const char* message, UINT nTool) {
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  CommitUndo();
  IToolHost::WriteToLog(message);
  m_view.EndTool(nTool);
  // The sides made that lie along existing segments are fitted into the model.
  CObList fit;
  for (CEdge* side : m_pts.edges)
    if (side && m_view.SegmentCrossing(side) == 2) fit.AddTail(side);
  doc->RemoveSelected(nullptr, nullptr);
  m_view.GetInterfHandler()->RemoveSelected(nullptr);
  // Empty slots bring PointsPlaced back to 0, so the next click starts a new shape.
  for (int i = 0; i < 4; ++i) {
    if (m_pts.nodes[i]) m_pts.nodes[i]->SetType(CSNode::typeFree);
    m_pts.nodes[i] = nullptr;
    m_pts.edges[i] = nullptr;
  }
  comp->FixEdges(&fit);
  doc->SetModifiedFlag(TRUE);
  m_view.Host().RebuildObjectTree();
}

// Counts filled slots from the front and stops at the first gap: with nodes 0 and 2 set but 1 null
// the result is 1.
int CThTool::PointsPlaced() const {
  int n = 0;
  while (n < 4 && m_pts.nodes[n]) ++n;
  return n;
}

// Run at the start of a click and after a point is taken back: with no first point left, the
// pending step has nothing to cover and is dropped.
int CThTool::SyncPoints() {
  const int n = PointsPlaced();
  if (n == 0) DropUndo();
  return n;
}

// Null when the host does not implement the dialogs; callers treat that like a cancelled dialog.
IThToolDialogs* CThTool::Dialogs() const { return dynamic_cast<IThToolDialogs*>(&m_view.Host()); }

bool CThTool::UndoLastPoint() {
  if (!m_pts.nodes[0]) return false;
  m_view.UndoToolPoint();
  SyncPoints();
  return true;
}

// A node keeps the section's y in its x and z in its y. With no point placed, the outputs are left
// untouched.
bool CThTool::FirstPointCoord(double& y, double& z) const {
  for (const CSNode* n : m_pts.nodes)
    if (n) {
      y = n->x;
      z = n->y;
      return true;
    }
  return false;
}

// Slot k is the last corner and joins both its predecessor and node 0: k = 2 makes sides 1 and 2
// of a triangle, k = 3 makes sides 2 and 3 of a quadrilateral. The earlier slots must be filled.
void CThTool::ClosingPoint(int k, const char* ordinal, double y, double z, const char* message, UINT nTool) {
  CTarvelDoc* doc = m_view.GetDocument();
  CSNode** p = m_pts.nodes;
  // This comes before the pick, so a refused closing click also resets the results and marks the
  // document modified.
  m_view.GetComp()->ResetParam();
  doc->SetModifiedFlag(TRUE);
  const double point[2] = {y, z};
  int status = 0;
  p[k] = m_view.PickOrCreateNode(point, &status);
  if (!p[k]) {
    LogMissingPoint(ordinal, status);
    return;
  }
  // Both closing sides are tested before either is made, so a refusal changes nothing.
  if (ProbeSide(p[k - 1], p[k]) == 1 || ProbeSide(p[k], p[0]) == 1) {
    IToolHost::WriteToLog("New edges can not intersect\r\n");
    m_view.TakeBackNode(p[k]);
    p[k] = nullptr;
    return;
  }
  MakeSide(k - 1, p[k - 1], p[k]);
  MakeSide(k, p[k], p[0]);
  FinishShape(message, nTool);
}
