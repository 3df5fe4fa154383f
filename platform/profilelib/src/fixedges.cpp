// CCrSectComp::FixEdges: new edges compared with the section edges they meet, what the
// comparisons merged away deleted, and line sections joined at shared places
// (profilelib/crsectcomp.h).
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

namespace {

// Every section of the compound and, for areas, their inner sections (depth first), appended
// to out.
void CollectModelSections(const CCrSectComp& comp, std::vector<CSection*>& out) {
  std::vector<CSection*> stack;
  for (POSITION pos = comp.GetHeadPosition(); pos;) stack.push_back(comp.GetNext(pos));
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    CSection* s = stack.back();
    stack.pop_back();
    out.push_back(s);
    if (const CSectArea* area = DYNAMIC_DOWNCAST(CSectArea, s))
      if (const CObList* inner = area->GetInnerSects()) {
        std::vector<CSection*> subs;
        for (POSITION pos = inner->GetHeadPosition(); pos;)
          if (auto* sub = DYNAMIC_DOWNCAST(CSection, inner->GetNext(pos))) subs.push_back(sub);
        stack.insert(stack.end(), subs.rbegin(), subs.rend());
      }
  }
}

// True when some section lists both ends of edge (the edge is a section edge, not the side of
// a mesh element).
bool IsSectionEdge(const CEdge* edge) {
  const CSNode* a = edge->GetNode1();
  const CSNode* b = edge->GetNode2();
  if (!a || !b || !a->GetGraphList()) return false;
  for (POSITION pos = a->GetGraphList()->GetHeadPosition(); pos;) {
    const CObject* owner = a->GetGraphList()->GetNext(pos);
    if (owner->IsKindOf(RUNTIME_CLASS(CSection)) && b->IsInGraph(static_cast<const CGraph*>(owner))) return true;
  }
  return false;
}

// The graphs FixEdges watches (nothing is touched in one that has gone), and their live nodes
// and the edges that hang at them. An edge is used only while it is found here (pointers are
// compared before anything is read through them).
class CEdgeSurvey {
 public:
  void Watch(CGraph* g) {
    if (m_isWatched.insert(g).second) m_watched.emplace_back(g, g->Watch());
  }
  // Takes the live nodes and edges anew.
  void Survey() {
    m_liveNodes.clear();
    m_liveEdges.clear();
    std::unordered_set<CSNode*> seen;
    for (auto& [g, life] : m_watched) {
      if (life.expired()) continue;
      for (POSITION pos = g->GetHeadPosition(); pos;) {
        auto* n = static_cast<CSNode*>(g->CObList::GetNext(pos));
        if (!n || !seen.insert(n).second) continue;
        m_liveNodes.push_back(n);
        for (int i = 0; i < n->GetEdgeCount(); ++i) m_liveEdges.insert(n->GetEdge(i));
      }
    }
  }
  const std::vector<CSNode*>& LiveNodes() const { return m_liveNodes; }
  bool IsLive(CEdge* e) const { return m_liveEdges.count(e) != 0; }

 private:
  std::vector<std::pair<CGraph*, std::weak_ptr<int>>> m_watched;
  std::unordered_set<CGraph*> m_isWatched;
  std::vector<CSNode*> m_liveNodes;
  std::unordered_set<CEdge*> m_liveEdges;
};

// The new edges of the list, each once.
std::vector<CEdge*> DistinctEdges(CObList* pEdges) {
  std::vector<CEdge*> fresh;
  for (POSITION pos = pEdges->GetHeadPosition(); pos;) {
    CEdge* e = DYNAMIC_DOWNCAST(CEdge, pEdges->GetNext(pos));
    if (e && std::find(fresh.begin(), fresh.end(), e) == fresh.end()) fresh.push_back(e);
  }
  return fresh;
}

// Watches the sections of the compound and those that hold the ends of the new edges (a new
// area may not be in the compound yet).
void WatchSections(const CCrSectComp& comp, const std::vector<CEdge*>& fresh, CEdgeSurvey& survey) {
  std::vector<CSection*> model;
  CollectModelSections(comp, model);
  for (CSection* s : model) survey.Watch(s);
  for (CEdge* e : fresh)
    for (CSNode* n : {e->GetNode1(), e->GetNode2()})
      if (n && n->GetGraphList())
        for (POSITION pos = n->GetGraphList()->GetHeadPosition(); pos;)
          if (auto* s = DYNAMIC_DOWNCAST(CSection, n->GetGraphList()->GetNext(pos))) survey.Watch(s);
}

// The section edges not yet compared that meet edge a (at one of its ends or at a node on the
// same place), gathered in one pass over the live nodes.
std::vector<CEdge*> MeetingEdges(CEdge* a, const CEdgeSurvey& survey, const std::unordered_set<CEdge*>& compared) {
  CSNode* ends[2] = {a->GetNode1(), a->GetNode2()};
  std::vector<CEdge*> meeting;
  for (CSNode* n : survey.LiveNodes()) {
    bool meets = false;
    for (CSNode* end : ends) meets = meets || n == end || n->Compare(end, CGraph::kOverlapFactor);
    if (!meets) continue;
    for (int i = 0; i < n->GetEdgeCount(); ++i) {
      CEdge* cand = n->GetEdge(i);
      if (cand != a && !compared.count(cand) && IsSectionEdge(cand) &&
          std::find(meeting.begin(), meeting.end(), cand) == meeting.end())
        meeting.push_back(cand);
    }
  }
  return meeting;
}

// Each new edge is compared (CompareEdges) with every section edge that meets it: the compound
// kind decides what coincides and joins, and collects the nodes merged away and the edges reset
// (double or closed). A comparison that changes the model lists what it merged or reset, so the
// survey is taken again only after the lists grew.
void CompareWithMeetingEdges(CCrSectComp& comp, const std::vector<CEdge*>& fresh, CEdgeSurvey& survey,
                             CObList& goneNodes, CObList& goneEdges) {
  bool stale = true;
  for (CEdge* a : fresh) {
    std::unordered_set<CEdge*> compared;
    bool again = true;
    while (again) {
      again = false;
      if (stale) survey.Survey();
      stale = false;
      if (!survey.IsLive(a) || !a->GetNode1() || !a->GetNode2()) break;
      for (CEdge* b : MeetingEdges(a, survey, compared)) {
        compared.insert(b);
        const INT_PTR before = goneNodes.GetCount() + goneEdges.GetCount();
        comp.CompareEdges(a, b, &goneNodes, &goneEdges);
        if (goneNodes.GetCount() + goneEdges.GetCount() != before) {
          // The model changed: the rest of the gathered edges may be gone; gather again.
          stale = again = true;
          break;
        }
      }
    }
  }
}

// What the comparisons collected goes, each object once, unless something still holds it: an
// edge still at a node of the model, a node still listed by a graph, held, or with edges.
void DeleteCollected(CEdgeSurvey& survey, CObList& goneNodes, CObList& goneEdges) {
  survey.Survey();
  std::unordered_set<CObject*> done;
  for (POSITION pos = goneEdges.GetHeadPosition(); pos;) {
    CObject* ob = goneEdges.GetNext(pos);
    if (!ob || !done.insert(ob).second || survey.IsLive(static_cast<CEdge*>(ob))) continue;
    auto* e = static_cast<CEdge*>(ob);
    if (e->GetNode1() || e->GetNode2()) continue;  // not reset: its nodes still hold it
    delete e;
  }
  for (POSITION pos = goneNodes.GetHeadPosition(); pos;) {
    CObject* ob = goneNodes.GetNext(pos);
    if (!ob || !done.insert(ob).second) continue;
    auto* n = static_cast<CSNode*>(ob);
    if (n->GetGraphCount() == 0 && !n->IsHeld() && n->GetEdgeCount() == 0) delete n;
  }
}

// Line sections join into one: each end node of a new edge that lies on the place of a node of
// another line section is replaced by that node, and the two sections merge. Areas keep their
// own outlines and share nodes instead (through CompareEdges).
void JoinLineSections(CCrSectComp& comp, const std::vector<CEdge*>& fresh, CEdgeSurvey& survey) {
  std::vector<CSNode*> ends;
  survey.Survey();
  for (CEdge* e : fresh) {
    if (!survey.IsLive(e)) continue;
    for (CSNode* n : {e->GetNode1(), e->GetNode2()})
      if (n && std::find(ends.begin(), ends.end(), n) == ends.end()) ends.push_back(n);
  }
  for (size_t i = 0; i < ends.size(); ++i) {
    CSNode* node = ends[i];
    CSection* pHome = DYNAMIC_DOWNCAST(CSection, node->GetGraph());
    if (!pHome || pHome->IsKindOf(RUNTIME_CLASS(CSectArea))) continue;
    CSNode* other = nullptr;
    CSection* pOther = nullptr;
    for (POSITION pos = comp.GetHeadPosition(); pos && !other;) {
      CSection* pSect = comp.CCrSectComp::GetNext(pos);
      if (pSect->IsKindOf(RUNTIME_CLASS(CSectArea))) continue;
      for (POSITION np = pSect->GetHeadPosition(); np;) {
        CSNode* cand = static_cast<CSNode*>(pSect->CObList::GetNext(np));
        if (cand != node && cand->Compare(node, CGraph::kOverlapFactor)) {
          other = cand;
          pOther = pSect;
          break;
        }
      }
    }
    if (!other) continue;
    // Sections merge into the one of the node that stays.
    if (pHome != pOther) {
      std::vector<CSNode*> moved;
      for (POSITION np = pHome->GetHeadPosition(); np;)
        moved.push_back(static_cast<CSNode*>(pHome->CObList::GetNext(np)));
      for (CSNode* m : moved) {
        pHome->CGraph::RemoveNode(m);  // the plain move, whatever the node type
        pOther->NewNode(m);
      }
      comp.Remove(pHome);
      delete pHome;
    }
    pOther->ReplaceNode(node, other, true);
    // node is gone; a later entry equal to it cannot exist (the ends are distinct).
  }
}

}  // namespace

void CCrSectComp::FixEdges(CObList* pEdges) {
  if (!pEdges || pEdges->IsEmpty()) return;
  const std::vector<CEdge*> fresh = DistinctEdges(pEdges);
  CEdgeSurvey survey;
  WatchSections(*this, fresh, survey);
  CObList goneNodes, goneEdges;
  CompareWithMeetingEdges(*this, fresh, survey, goneNodes, goneEdges);
  DeleteCollected(survey, goneNodes, goneEdges);
  JoinLineSections(*this, fresh, survey);
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->RemoveDoubleEdges();
}
