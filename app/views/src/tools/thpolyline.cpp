// The thin-walled polyline tool.
#include "views/tools/thpolyline.h"

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthsect.h"
#include "views/tools/toolhost.h"

CThPolylineTool::CThPolylineTool(IThToolHost& view) : CThTool(kToolPolyline, view) {}

bool CThPolylineTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  // The polyline's last node may have been taken back under the tool (another edit's reset).
  if (m_step == Step::NextNode && !m_pts.last) {
    CommitUndo();
    m_step = Step::FirstNode;
  }
  if (m_step == Step::FirstNode)
    FirstNode(y, z);
  else
    NextNode(y, z);
  m_view.Host().Invalidate(false);
  return true;
}

void CThPolylineTool::FirstNode(double y, double z) {
  // One undo step for the whole polyline, taken before its first node enters the model; no
  // first node: nothing changed, the next click is a first click again.
  if (TakeFirstNode(m_pts.last, y, z)) m_step = Step::NextNode;
}

void CThPolylineTool::NextNode(double y, double z) {
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  CSNode*& last = m_pts.last;
  // The width is read at the start of the click, the material when the segment is made.
  const double width = ActiveWidth();
  comp->ResetParam();
  doc->SetModifiedFlag(TRUE);
  const double point[2] = {y, z};
  int status = 0;
  CSNode* node = m_view.PickOrCreateNode(point, &status);
  if (!node) {
    // Nothing to connect to: the click is refused, the polyline goes on from its last node.
    IToolHost::WriteToLog("ERROR\r\n");
    return;
  }
  if (node == last) {
    IToolHost::WriteToLog("Node can not be last node\r\n");
    return;
  }
  // The crossing test comes before anything joins, so a refused step changes nothing.
  const bool existing = CEdge::GetComEdge(last, node) != nullptr;
  int crossing = 0;
  if (!existing) {
    CEdge probe(last, node);
    crossing = m_view.SegmentCrossing(&probe);
  }
  if (crossing == 1) {
    IToolHost::WriteToLog("New edge can not intersect with other eges\r\n");
    if (status != kPickExisting) m_view.TakeBackNode(node);
    return;
  }
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, last->GetGraph());
  CEdge* seg = sect ? sect->ConnectNodes(last, node, ActiveMaterial(), width) : nullptr;
  // The polyline has a segment: its undo step stays.
  CommitUndo();
  last = node;
  node->SetType(CSNode::typeExisting);
  LogStatus(status, "Node is new\r\n", "Node is selected node\r\n", "Node is inserted on selected edge\r\n");
  if (crossing == 2 && seg) {
    doc->RemoveSelected(nullptr, nullptr);
    m_view.GetInterfHandler()->RemoveSelected(nullptr);
    CObList list;
    list.AddTail(seg);
    comp->FixEdges(&list);
  }
}

CToolBand CThPolylineTool::Band() const {
  CToolBand band;
  if (const CSNode* last = m_pts.last) {
    // The last node, and the rubber band from it to the cursor.
    band.points.push_back({CBandVertex::kModel, last->x, last->y});
    band.strips.push_back({{CBandVertex::kModel, last->x, last->y}, {CBandVertex::kCursor, 0.0, 0.0}});
  }
  return band;
}

bool CThPolylineTool::LastCoord(double& y, double& z) const {
  const CSNode* last = m_pts.last;
  if (!last) return false;
  y = last->x;
  z = last->y;
  return true;
}
