// The massive fillet: the chain of arc nodes replaces the corner of an area's outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "appshell/dlgfillet.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/mmodelview.h"
#include "views/tools/fillet.h"

namespace {
void DeleteChain(CObList* pNodes) {
  if (!pNodes) return;
  while (!pNodes->IsEmpty()) delete static_cast<CSNode*>(pNodes->RemoveHead());
  delete pNodes;
}
double Dist(const CSNode* a, const CSNode* b) { return std::hypot(a->x - b->x, a->y - b->y); }
// An end node of the chain whose chord is more than ten times as long as the straight remainder
// to its far end is dropped (a sliver edge meshes badly).
constexpr double kRemainderFactor = 10.0;
void DropShortRemainders(std::vector<CSNode*>& chain, const CSNode* from, const CSNode* to) {
  if (chain.size() >= 2 && Dist(chain[0], chain[1]) > kRemainderFactor * Dist(from, chain[0])) {
    delete chain.front();
    chain.erase(chain.begin());
  }
  const size_t n = chain.size();
  if (n >= 2 && Dist(chain[n - 1], chain[n - 2]) > kRemainderFactor * Dist(to, chain[n - 1])) {
    delete chain.back();
    chain.pop_back();
  }
}
// Orientation of c against the line a -> b: +1, -1 or 0 (on it).
int Side(const CSNode* a, const CSNode* b, const CSNode* c) {
  const double d = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
  const double scale = 1e-12 * (std::fabs(b->x - a->x) + std::fabs(b->y - a->y)) *
                       (std::fabs(c->x - a->x) + std::fabs(c->y - a->y) + 1.0);
  return d > scale ? 1 : d < -scale ? -1 : 0;
}
bool Between(const CSNode* a, const CSNode* b, const CSNode* c) {
  return std::min(a->x, b->x) <= c->x && c->x <= std::max(a->x, b->x) && std::min(a->y, b->y) <= c->y &&
         c->y <= std::max(a->y, b->y);
}
// True when the segments a-b and c-d meet anywhere but at a node they share.
bool Meets(const CSNode* a, const CSNode* b, const CSNode* c, const CSNode* d) {
  if (a == c || a == d || b == c || b == d) {
    // A shared node: only a collinear overlap counts.
    const CSNode* o = (a == c || a == d) ? a : b;
    const CSNode* p = o == a ? b : a;
    const CSNode* q = (c == o) ? d : c;
    return Side(o, p, q) == 0 && (q->x - o->x) * (p->x - o->x) + (q->y - o->y) * (p->y - o->y) > 0;
  }
  const int s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  return (s1 == 0 && Between(a, b, c)) || (s2 == 0 && Between(a, b, d)) || (s3 == 0 && Between(c, d, a)) ||
         (s4 == 0 && Between(c, d, b));
}
// True when a straight edge of the chain crosses or touches an edge of any area (inner sections
// included); the skipped edges are the ones the chain replaces.
bool ChainCrosses(CTvlMassive* comp, const std::vector<CSNode*>& chain, const CEdge* skip1, const CEdge* skip2) {
  CObList all;
  comp->CollectSections(all);
  bool crosses = false;
  for (POSITION pos = all.GetHeadPosition(); pos && !crosses;) {
    static_cast<CSection*>(all.GetNext(pos))->ForEachEdge([&](CEdge* g) {
      if (crosses || g == skip1 || g == skip2 || !g->GetNode1() || !g->GetNode2()) return;
      for (size_t i = 0; i + 1 < chain.size() && !crosses; ++i)
        crosses = Meets(chain[i], chain[i + 1], g->GetNode1(), g->GetNode2());
    });
  }
  return crosses;
}
CSNode* NextOnOutline(CSection* sect, CSNode* n) {
  POSITION pos = sect->Find(n);
  if (!pos) return nullptr;
  sect->GetNext(pos);
  return static_cast<CSNode*>(pos ? sect->GetAt(pos) : sect->GetHead());
}
// Puts the chain into the area's outline between from and to: into the node list before `at`
// (the corner that goes, or the later of the two nodes) in the direction the list runs, and the
// edges from -> chain -> to.
void PutChain(CSection* sect, CSNode* from, CSNode* to, const std::vector<CSNode*>& chain, CSNode* at, bool forward) {
  std::vector<CSNode*> order(chain);
  if (!forward) order.assign(chain.rbegin(), chain.rend());
  for (CSNode* n : order) {
    sect->NewNode(n);
    sect->RemoveTail();
    sect->InsertBefore(sect->Find(at), n);
  }
  CSNode* prev = from;
  for (CSNode* n : chain) {
    sect->ConnectNodes(prev, n);
    prev = n;
  }
  sect->ConnectNodes(prev, to);
}
}  // namespace

int CMModelView::FilletKind() const { return APSDlgFillet::kKindAreas; }

bool CMModelView::InsertFillet(CEdge* e1, CEdge* e2, CObList* pNodes, CSNode* pCorner, bool bGraded) {
  (void)bGraded;
  CTvlMassive* comp = GetMassive();
  CTvlMSect* sect = pCorner ? DYNAMIC_DOWNCAST(CTvlMSect, pCorner->GetGraph()) : nullptr;
  if (!comp || !m_pDoc || !pNodes || pNodes->GetCount() < 2 || !sect || pCorner->GetGraphCount() != 1 || !e1 || !e2 ||
      !e1->HasNode(pCorner) || !e2->HasNode(pCorner)) {
    DeleteChain(pNodes);
    return false;
  }
  std::vector<CSNode*> chain;
  for (POSITION pos = pNodes->GetHeadPosition(); pos;) chain.push_back(static_cast<CSNode*>(pNodes->GetNext(pos)));
  delete pNodes;
  CSNode* far1 = e1->GetNode(pCorner);
  CSNode* far2 = e2->GetNode(pCorner);
  // The arc is tested before anything changes, against the model without the two edges.
  if (ChainCrosses(comp, chain, e1, e2)) {
    for (CSNode* n : chain) delete n;
    AfxMessageBox("Intersection\r\n", MB_OK);
    return false;
  }
  DropShortRemainders(chain, far1, far2);
  BeforeCopy();  // the mesh (and its results) no longer fits the outline
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  delete e1;
  delete e2;
  PutChain(sect, far1, far2, chain, pCorner, NextOnOutline(sect, pCorner) == far2);
  sect->DeleteNode(pCorner);
  ResetTmpNodes();
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  return true;
}

bool CMModelView::InsertEdgeChain(CObList* pNodes, CSNode* pFrom, CSNode* pTo) {
  CTvlMassive* comp = GetMassive();
  CEdge* edge = pFrom && pTo ? CGraph::GetComEdge(pFrom, pTo) : nullptr;
  CTvlMSect* sect = pFrom ? DYNAMIC_DOWNCAST(CTvlMSect, pFrom->GetGraph()) : nullptr;
  if (!comp || !m_pDoc || !pNodes || pNodes->IsEmpty() || !sect || !edge || !sect->HasNode(pTo)) {
    DeleteChain(pNodes);
    return false;
  }
  std::vector<CSNode*> chain;
  for (POSITION pos = pNodes->GetHeadPosition(); pos;) chain.push_back(static_cast<CSNode*>(pNodes->GetNext(pos)));
  delete pNodes;
  std::vector<CSNode*> whole;
  whole.push_back(pFrom);
  whole.insert(whole.end(), chain.begin(), chain.end());
  whole.push_back(pTo);
  if (ChainCrosses(comp, whole, edge, nullptr)) {
    for (CSNode* n : chain) delete n;
    return false;
  }
  DropShortRemainders(chain, pFrom, pTo);
  BeforeCopy();
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  // The edge goes: the running fillet tool picks it no more.
  if (auto* fillet = dynamic_cast<CFilletTool*>(ActiveTool())) fillet->DropEdge(edge);
  delete edge;
  const bool forward = NextOnOutline(sect, pFrom) == pTo;
  PutChain(sect, pFrom, pTo, chain, forward ? pTo : pFrom, forward);
  ResetTmpNodes();
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  return true;
}
