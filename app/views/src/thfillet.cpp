// The thin-walled fillet: the chain of arc nodes becomes segments that replace the corner.
#include "views/thmodelview.h"

#include <cmath>
#include <memory>
#include <vector>

#include "crossing.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"

namespace {
void DeleteChain(CObList* pNodes) {
  if (!pNodes) return;
  while (!pNodes->IsEmpty()) delete static_cast<CSNode*>(pNodes->RemoveHead());
  delete pNodes;
}
bool SamePlace(const CSNode* a, const CSNode* b, double scale) {
  return std::hypot(a->x - b->x, a->y - b->y) <= 1e-9 * scale;
}
}  // namespace

bool CThModelView::InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) {
  CCrSectComp* comp = GetComp();
  auto* e1 = DYNAMIC_DOWNCAST(CThWSeg, pEdge1);
  auto* e2 = DYNAMIC_DOWNCAST(CThWSeg, pEdge2);
  if (!comp || !m_pDoc || !pNodes || pNodes->GetCount() < 2 || !pCorner || !e1 || !e2 || !e1->HasNode(pCorner) ||
      !e2->HasNode(pCorner)) {
    DeleteChain(pNodes);
    return false;
  }
  std::vector<CSNode*> chain;
  for (POSITION pos = pNodes->GetHeadPosition(); pos;) chain.push_back(static_cast<CSNode*>(pNodes->GetNext(pos)));
  delete pNodes;
  std::unique_ptr<CObList, void (*)(CObList*)> owned(new CObList, DeleteChain);
  for (CSNode* n : chain) owned->AddTail(n);
  const size_t n = chain.size();
  // Thickness of segment i (1 .. n - 1, from the first tangent point): graded from the first
  // edge's towards the second's, t1 - i (t1 - t2) / n, or the active width.
  const double t1 = e1->GetHeight(), t2 = e2->GetHeight();
  auto thickness = [&](size_t i) { return bGraded ? t1 - (double)i * (t1 - t2) / (double)n : ActiveWidth(); };
  CSNode* p = e1->GetNode(pCorner);
  CSNode* q = e2->GetNode(pCorner);
  const double scale = 1.0 + e1->GetLength() + e2->GetLength();
  // A tangent point at the far end of its edge is that end itself.
  CSNode* first = SamePlace(chain.front(), p, scale) ? p : nullptr;
  CSNode* last = SamePlace(chain.back(), q, scale) ? q : nullptr;

  // The chain is tested before anything changes: against the model without the two edges,
  // whose corner pieces go and whose other pieces only meet the chain at its ends.
  std::vector<int> results(n - 1, 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    CSNode* a = i == 0 && first ? first : chain[i];
    CSNode* b = i + 2 == n && last ? last : chain[i + 1];
    CEdge probe(a, b);
    int r = TvlSegmentCrossing(comp, &probe, e1, e2);
    if (r == 2 && !TvlOverlapFitsByEnds(comp, &probe)) r = 1;
    results[i] = r;
    if (r == 1) {
      AfxMessageBox("Intersection\r\n", MB_OK);
      return false;
    }
  }

  // The two edges lose their results and take part in the cell search.
  e1->DeleteSubEdges();
  e2->DeleteSubEdges();
  e1->SetCellEdge(true);
  e2->SetCellEdge(true);
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  // The tangent nodes: inserted on the two edges (or their far ends).
  auto tangent = [&](CSNode* at, CThWSeg* edge, CSNode* end) -> CSNode* {
    if (end) {
      end->SetType(CSNode::typeExisting);
      return end;
    }
    CSection* owner = DYNAMIC_DOWNCAST(CSection, edge->GetNode1()->GetGraph());
    CSNode* node = new CSNode(at->x, at->y, 0.0);
    edge->Split(node);
    if (owner) owner->NewNode(node);
    node->SetType(CSNode::typeOnEdge);
    return node;
  };
  CSNode* tangent1 = tangent(chain.front(), e1, first);
  CSNode* tangent2 = tangent(chain.back(), e2, last);
  owned->RemoveHead();
  owned->RemoveTail();
  delete chain.front();
  delete chain.back();
  chain.front() = tangent1;
  chain.back() = tangent2;
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, tangent1->GetGraph());
  if (!sect) sect = DYNAMIC_DOWNCAST(CTvlThSect, pCorner->GetGraph());
  if (!sect) return false;  // not reached: the edges belong to a section
  // The chain's middle nodes now belong to the model.
  while (!owned->IsEmpty()) owned->RemoveHead();
  CMaterial* material = ActiveMaterial();
  CObList fit;
  for (size_t i = 0; i + 1 < n; ++i) {
    CEdge* seg = sect->ConnectNodes(chain[i], chain[i + 1], material, thickness(i + 1));
    if (seg && results[i] == 2) fit.AddTail(seg);
  }
  tangent1->SetType(CSNode::typeFree);
  tangent2->SetType(CSNode::typeFree);
  // The corner goes with the two pieces between it and the tangent nodes.
  pCorner->SetType(CSNode::typeFree);
  if (CTvlThSect* owner = DYNAMIC_DOWNCAST(CTvlThSect, pCorner->GetGraph()))
    owner->DeleteNode(pCorner);
  else
    delete pCorner;
  ResetTmpNodes();
  comp->FixEdges(&fit);
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  return true;
}
