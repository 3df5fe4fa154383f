// The massive new-node tool.
#include "views/tools/mnewnode.h"

#include <algorithm>

#include "appshell/edgehandler.h"
#include "doc/tarveldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/editguards.h"
#include "views/selection.h"
#include "views/tools/toolhost.h"

namespace {
// Puts a new node on an existing edge with a single click. Click first rules out a spot where a
// node is picked, then needs an edge there and has the view split it. Refused clicks return true
// and leave the tool active; success ends it.
constexpr double kPickRegion = 10.0;
}  // namespace

CMNewNodeTool::CMNewNodeTool(IMToolHost& view) : CViewTool(kToolNewNode), m_view(view) {}

bool CMNewNodeTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  CTarvelDoc* doc = m_view.GetDocument();
  if (!doc || !m_view.GetMassive()) return false;
  int kind = 0;
  m_view.PickObject(y, z, kSelNodes, kPickRegion, &kind);
  if (kind == kSelNodes) {
    m_view.Refuse("The point is refused: a node is there already");
    return true;
  }
  CObject* ob = m_view.PickObject(y, z, kSelEdges, kPickRegion, &kind);
  if (kind != kSelEdges) {
    m_view.Refuse("The point is refused: it lies on no edge");
    return true;
  }
  // Opened before the split so that the undo step covers it; a refused split returns without
  // reaching Commit.
  CUndoScope undo(doc);
  CSNode* node = m_view.InsertNodeOnEdge(static_cast<CEdge*>(ob), y, z);
  if (!node) {
    m_view.Refuse("The point is refused: its edge belongs to no area");
    return true;
  }
  doc->SetModifiedFlag(TRUE);
  node->SetType(0);
  undo.Commit();
  m_view.EndTool(kToolNewNode);
  return true;
}
