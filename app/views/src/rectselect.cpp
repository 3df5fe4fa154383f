// Rectangle selection.
#include "views/rectselect.h"

#include <cmath>
#include <limits>
#include <set>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

namespace {

template <class F>
void ForEachNode(CSection* sect, F&& f) {
  // The cast is unchecked, so the section's list must hold nothing but nodes. Null entries are
  // passed on to f.
  for (POSITION np = sect->GetHeadPosition(); np;) f(static_cast<CSNode*>(sect->CObList::GetNext(np)));
}

}  // namespace

// Returns how many objects were newly selected; those already selected are not counted. Y limits
// apply to the node's x and Z limits to its y, borders included, and each minimum must not exceed
// its maximum.
int TvlSelectInRect(CTarvelView& view, double minY, double minZ, double maxY, double maxZ, unsigned kinds, bool bAdd) {
  CTvlSelection* sel = view.GetInterfHandler();
  CCrSectComp* comp = view.GetComp();
  if (!sel || !comp) return 0;
  if (!bAdd) sel->RemoveSelected(nullptr);
  auto inside = [&](const CSNode* n) { return n && n->x >= minY && n->x <= maxY && n->y >= minZ && n->y <= maxZ; };
  int added = 0;
  auto add = [&](CObject* ob, int kind) {
    if (sel->IsSelected(ob)) return;
    sel->AddSelect(ob, kind);
    ++added;
  };
  // A node or edge reached through several sections is handled once.
  std::set<const CObject*> seen;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* sect = comp->GetNext(pos);
    if (!sect) continue;
    if (kinds & kSelNodes)
      ForEachNode(sect, [&](CSNode* n) {
        if (inside(n) && seen.insert(n).second) add(n, kSelNodes);
      });
    if (kinds & kSelEdges)
      sect->ForEachEdge([&](CEdge* e) {
        if (inside(e->GetNode1()) && inside(e->GetNode2()) && seen.insert(e).second) add(e, kSelEdges);
      });
    // Without the emptiness test a section with no nodes would keep all at true and be selected by
    // any rectangle.
    if ((kinds & kSelSections) && !sect->IsEmpty()) {
      bool all = true;
      ForEachNode(sect, [&](CSNode* n) { all = all && inside(n); });
      if (all) add(sect, kSelSections);
    }
  }
  return added;
}
