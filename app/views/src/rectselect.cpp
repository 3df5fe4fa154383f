// Rectangle selection and the right button's pick.
#include "views/rectselect.h"

#include <cmath>
#include <limits>
#include <set>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

namespace {

double SegmentDistance(const CSNode* a, const CSNode* b, double y, double z) {
  const double dx = b->x - a->x, dy = b->y - a->y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((y - a->x) * dx + (z - a->y) * dy) / len2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(a->x + t * dx - y, a->y + t * dy - z);
}

// The innermost area (the area itself or one of its inner sections, at any depth) that holds
// the point; null when the point lies outside.
CSectArea* InnermostArea(CSectArea* area, double y, double z) {
  if (!area || area->GetNodeCount() < 3 || !area->IsPointInside2D(y, z, true)) return nullptr;
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (CSectArea* found = InnermostArea(DYNAMIC_DOWNCAST(CSectArea, inner->GetNext(pos)), y, z)) return found;
  return area;
}

template <class F>
void ForEachNode(CSection* sect, F&& f) {
  for (POSITION np = sect->GetHeadPosition(); np;) f(static_cast<CSNode*>(sect->CObList::GetNext(np)));
}

}  // namespace

int TvlSelectInRect(CTarvelView& view, double minY, double minZ, double maxY, double maxZ, unsigned kinds,
                    bool bAdd) {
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
    if ((kinds & kSelSections) && !sect->IsEmpty()) {
      bool all = true;
      ForEachNode(sect, [&](CSNode* n) { all = all && inside(n); });
      if (all) add(sect, kSelSections);
    }
  }
  return added;
}

CObject* TvlPickAt(const CTarvelView& view, double y, double z, unsigned kinds, double tolerance, int& kind) {
  kind = 0;
  CCrSectComp* comp = view.GetComp();
  if (!comp || !(tolerance >= 0)) return nullptr;
  double best = std::numeric_limits<double>::infinity();
  CObject* found = nullptr;
  if (kinds & kSelNodes) {
    for (POSITION pos = comp->GetHeadPosition(); pos;)
      ForEachNode(comp->GetNext(pos), [&](CSNode* n) {
        const double d = std::hypot(n->x - y, n->y - z);
        if (d <= tolerance && d < best) {
          best = d;
          found = n;
        }
      });
    if (found) {
      kind = kSelNodes;
      return found;
    }
  }
  if (!(kinds & (kSelEdges | kSelSections))) return nullptr;
  CSection* edgeSect = nullptr;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* sect = comp->GetNext(pos);
    sect->ForEachEdge([&](CEdge* e) {
      if (!e->GetNode1() || !e->GetNode2()) return;
      const double d = SegmentDistance(e->GetNode1(), e->GetNode2(), y, z);
      if (d <= tolerance && d < best) {
        best = d;
        found = e;
        edgeSect = sect;
      }
    });
  }
  if (found && (kinds & kSelEdges)) {
    kind = kSelEdges;
    return found;
  }
  if (!(kinds & kSelSections)) return nullptr;
  if (edgeSect) {
    kind = kSelSections;
    return edgeSect;
  }
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    if (CSectArea* area = InnermostArea(DYNAMIC_DOWNCAST(CSectArea, comp->GetNext(pos)), y, z)) {
      kind = kSelSections;
      return area;
    }
  }
  return nullptr;
}

bool TvlRightButtonPick(CTarvelView& view, UINT nFlags, double y, double z, double tolerance) {
  CTvlSelection* sel = view.GetInterfHandler();
  if (!sel) return false;
  unsigned kinds = CTarvelView::m_uiSelectFilter;
  if (nFlags & kMkShift) {
    // The kind of what is selected already.
    if (sel->GetSelList(kSelNodes)) kinds = kSelNodes;
    else if (sel->GetSelList(kSelEdges)) kinds = kSelEdges;
    else if (sel->GetSelList(kSelSections)) kinds = kSelSections;
  }
  int kind = 0;
  CObject* ob = TvlPickAt(view, y, z, kinds, tolerance, kind);
  if (!ob) return false;
  if (!(nFlags & kMkShift)) {
    if (view.GetDocument()) view.GetDocument()->RemoveSelected(nullptr, nullptr);
    sel->RemoveSelected(nullptr);
  }
  sel->AddSelect(ob, kind);
  return true;
}
