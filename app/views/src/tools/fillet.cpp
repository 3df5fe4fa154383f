// The fillet tool: two edge picks.
#include "views/tools/fillet.h"

#include "netgeom/netgeom.h"
#include "views/tools/toolhost.h"

// Collects two different edges by clicks and asks the host to fillet them; the host's answer
// decides which picks are kept for another try. RoundCorner does the geometry: it has the arc's
// nodes computed and passes them to InsertFillet.
CFilletTool::CFilletTool(IToolHost& view, bool bPointerMode)
    : CViewTool(kToolFillet), m_view(view), m_bPointerMode(bPointerMode) {}

// The step is not stored but follows from the first edge, so dropping that edge also returns the
// tool to its first step.
CFilletTool::Step CFilletTool::GetStep() const { return m_pEdge1 ? Step::SecondEdge : Step::FirstEdge; }

bool CFilletTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  // Every click picks the second edge anew.
  m_pEdge2 = nullptr;
  CEdge* edge = m_view.PickEdge(y, z);
  if (!edge) return false;
  if (!m_pEdge1) {
    m_pEdge1 = edge;
    IToolHost::WriteToLog("Please select second edge\r\n ");
    return true;
  }
  // A second click on the first edge is refused, and the first pick stays.
  if (edge == m_pEdge1) return false;
  m_pEdge2 = edge;
  if (FilletEdges()) {
    m_pEdge1 = m_pEdge2 = nullptr;
    m_view.EndTool(kToolFillet);
    m_view.ResetTmpNodes();
  }
  return true;
}

bool CFilletTool::FilletEdges() {
  switch (m_view.FilletEdges(m_pEdge1, m_pEdge2)) {
    case CFilletEnd::kDone:
      return true;
    case CFilletEnd::kKeepFirst:
      m_pEdge2 = nullptr;
      break;
    case CFilletEnd::kRepick:
      m_pEdge1 = m_pEdge2 = nullptr;
      break;
    case CFilletEnd::kKeepBoth:
      break;
  }
  return false;
}

bool CFilletTool::RoundCorner(CEdge* pEdge1, CEdge* pEdge2, int nEdges, int nOption, double radius, bool bGraded) {
  SetEdges(pEdge1, pEdge2);
  CObList* chain = nullptr;
  CSNode* corner = nullptr;
  bool done = false;
  if (CGraph::PreFilletEdges(m_pEdge1, m_pEdge2, nEdges, nOption, radius, chain, corner) == 1) {
    // The chain passes to InsertFillet, which frees it on refusal too, so it is deleted here only
    // when the arc could not be computed.
    done = m_view.InsertFillet(m_pEdge1, m_pEdge2, chain, corner, bGraded);
  } else if (chain) {
    while (!chain->IsEmpty()) delete static_cast<CSNode*>(chain->RemoveHead());
    delete chain;
  }
  // The edges are forgotten whatever the outcome, since InsertFillet may have split them.
  SetEdges(nullptr, nullptr);
  return done;
}

void CFilletTool::SetEdges(CEdge* pEdge1, CEdge* pEdge2) {
  m_pEdge1 = pEdge1;
  m_pEdge2 = pEdge2;
}

void CFilletTool::DropEdge(const CEdge* pEdge) {
  if (m_pEdge1 == pEdge) m_pEdge1 = nullptr;
  if (m_pEdge2 == pEdge) m_pEdge2 = nullptr;
}

void CFilletTool::Cancel() { m_pEdge1 = m_pEdge2 = nullptr; }

CToolBand CFilletTool::Band() const {
  CToolBand band;
  const CEdge* first = m_pEdge1;
  if (first && first->GetNode1() && first->GetNode2())
    band.strips.push_back({{CBandVertex::kModel, first->GetNode1()->x, first->GetNode1()->y},
                           {CBandVertex::kModel, first->GetNode2()->x, first->GetNode2()->y}});
  return band;
}
