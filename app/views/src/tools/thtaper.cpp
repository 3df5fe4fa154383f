// The thin-walled taper tool.
#include "views/tools/thtaper.h"

#include <cmath>

#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/tools/thdialogs.h"
#include "views/tools/toolhost.h"

CThTaperTool::CThTaperTool(IThToolHost& view) : CThTool(kToolTaper, view) {}

void CThTaperTool::Start() {
  Restart();
  IToolHost::WriteToLog("Please select first node\r\n ");
}

// The first node stays chosen, so after a refusal the next click is again taken as a second node.
void CThTaperTool::DropSecond(CSNode* second) {
  m_view.GetInterfHandler()->RemoveSelected(second);
  m_step = Step::SecondNode;
  m_view.Host().Invalidate(false);
}

// Works on existing nodes only: two clicks choose the ends of a wall segment, then the dialog
// gives the two widths and the number of pieces. A click that hits no node just repaints and keeps
// the step.
bool CThTaperTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  CTvlSelection* sel = m_view.GetInterfHandler();
  if (!doc || !comp || !sel) return false;
  // The first node may have gone from the selection (the manager window chose others).
  if (m_pFirst && !sel->IsSelected(m_pFirst)) Restart();
  CSNode* node = m_view.PickNode(y, z);
  if (!node) {
    m_view.Host().Invalidate(true);
    return true;
  }
  // Clicking the first node again clears the selection and starts over from it, so first and
  // second are different nodes below.
  if (!m_pFirst || node == m_pFirst) {
    // The first node (again).
    sel->RemoveSelected(nullptr);
    sel->AddSelect(node, kSelNodes);
    m_pFirst = node;
    m_step = Step::SecondNode;
    IToolHost::WriteToLog("Please select second node\r\n ");
    m_view.Host().Invalidate(false);
    return true;
  }
  sel->AddSelect(node, kSelNodes);
  CSNode* first = m_pFirst;
  CSNode* second = node;
  CEdge* seg = CEdge::GetComEdge(first, second);
  // The cast gives null both when no segment joins the nodes and when the segment is not a
  // CThWSeg, so both cases end in the same refusal.
  CThWSeg* wall = DYNAMIC_DOWNCAST(CThWSeg, seg);
  if (!wall) {
    IToolHost::WriteToLog("Nodes are not connected\r\n");
    DropSecond(second);
    return true;
  }
  // The dialog shows the widths in the display length unit.
  const int system = iStandard == 1 ? 1 : 0;
  const int unit = iConv[system][0][kConvUnit];
  const double factor = MetricToX(system, 3, unit);
  CTaperChoice choice;
  // Both ends start at the segment's present width, so an unchanged dialog describes a constant
  // width.
  choice.dWidth1 = choice.dWidth2 = wall->GetHeight() * factor;
  choice.nPieces = 10;
  choice.strUnit1 = choice.strUnit2 = UnitString(system, 3, unit);
  IThToolDialogs* dialogs = Dialogs();
  if (!dialogs || !dialogs->RunTaperDialog(choice)) {
    DropSecond(second);
    return true;
  }
  // The same factor turns the typed widths back into model units: with a factor of 0.1 a width of
  // 8 is shown as 0.8, and 0.8 / 0.1 is 8 again.
  const double t1 = choice.dWidth1 / factor, t2 = choice.dWidth2 / factor;
  if (!std::isfinite(t1) || !std::isfinite(t2) || !(t1 > 0.0) || !(t2 > 0.0)) {
    DropSecond(second);
    return true;
  }
  m_view.Host().InvalidateList();
  {
    // The scope opens before the segment is touched and is committed only after a real change;
    // leaving the block without Commit keeps no step.
    CUndoScope undo(doc);
    bool changed = false;
    // One piece can't vary in width, so it takes the mean: 6 and 10 give 8.
    if (choice.nPieces == 1) {
      wall->SetHeight((t1 + t2) * 0.5);
      changed = true;
    } else if (CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, second->GetGraph())) {
      // No pieces at all change nothing: no undo step, the document as it was.
      changed = sect->Taper(seg, first, t1, t2, choice.nPieces);
    }
    if (changed) {
      undo.Commit();
      doc->SetModifiedFlag(TRUE);
      // No result of the segment before the taper survives it.
      comp->ResetParam();
    }
  }
  // The selections go before the tool restarts, so neither list still holds the two chosen nodes.
  doc->RemoveSelected(nullptr, nullptr);
  sel->RemoveSelected(nullptr);
  Restart();
  m_view.EndTool(kToolTaper);
  m_view.ResetTmpNodes();
  m_view.ResetEditState();
  m_view.Host().RebuildObjectTree();
  m_view.Host().Invalidate(false);
  return true;
}

// True means the node under the cursor changed, also from a node to none; moving about over the
// same node gives false.
bool CThTaperTool::Hover(double y, double z) {
  CSNode* node = m_view.PickNode(y, z);
  if (node == m_pHover) return false;
  m_pHover = node;
  return true;
}

CToolBand CThTaperTool::Band() const {
  CToolBand band;
  if (m_pHover) band.hovered.push_back({CBandVertex::kModel, m_pHover->x, m_pHover->y});
  return band;
}
