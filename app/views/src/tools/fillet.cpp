// The fillet tool: two edge picks.
#include "views/tools/fillet.h"

#include "netgeom/netgeom.h"
#include "views/tools/toolhost.h"

CFilletTool::CFilletTool(IToolHost& view) : CViewTool(kToolFillet), m_view(view) {}

CFilletTool::Step CFilletTool::GetStep() const { return m_view.GetFilletEdge(1) ? Step::SecondEdge : Step::FirstEdge; }

bool CFilletTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  CEdge* edge = m_view.PickEdge(y, z);
  if (!edge) return false;
  CEdge* first = m_view.GetFilletEdge(1);
  if (!first) {
    m_view.SetFilletEdge(1, edge);
    m_view.SetFilletEdge(2, nullptr);
    IToolHost::WriteToLog("Please select second edge\r\n ");
    return true;
  }
  if (edge == first) {
    m_view.SetFilletEdge(2, nullptr);
    return false;
  }
  m_view.SetFilletEdge(2, edge);
  if (m_view.FilletEdges()) {
    m_view.SetFilletEdge(1, nullptr);
    m_view.SetFilletEdge(2, nullptr);
    m_view.EndTool(kToolFillet);
    m_view.ResetTmpNodes();
  }
  return true;
}

void CFilletTool::Cancel() {
  m_view.SetFilletEdge(1, nullptr);
  m_view.SetFilletEdge(2, nullptr);
}

CToolBand CFilletTool::Band() const {
  CToolBand band;
  const CEdge* first = m_view.GetFilletEdge(1);
  if (first && first->GetNode1() && first->GetNode2())
    band.strips.push_back({{CBandVertex::kModel, first->GetNode1()->x, first->GetNode1()->y},
                           {CBandVertex::kModel, first->GetNode2()->x, first->GetNode2()->y}});
  return band;
}
