// The section bases (profilelib/section.h): areas with outline, material and inner
// sections, and meshed areas.
#include "profilelib/section.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "elastlib/material.h"
#include "femcells/meshorganizer.h"
#include "netgeom/netgeom.h"

// Keeps a section area as a ring of shared nodes with a counted material, owned inner sections
// and, for meshed areas, an owned mesh. The outline is the node order alone; an edge is looked up
// from its two neighbouring nodes. RemoveNode, Split, Divide and loading end in Validate, which
// refreshes the stored signed area. The inner list and the link to the outer section must agree,
// so InsertSubSect and RemoveInnerSect change both. Dividing an area discards its mesh, while
// refinement and smoothing work on the existing one.
IMPLEMENT_DYNAMIC(CSection, CGraph)
IMPLEMENT_DYNAMIC(CSectArea, CSection)
IMPLEMENT_DYNAMIC(CSectMeshArea, CSectArea)

namespace {

// Smallest stored size of an object reference (the tag word).
constexpr UINT kMinReferenceBytes = 2;

// A copy of the ring lets callers index it with wrap-around and change the node list while they go
// through it.
std::vector<CSNode*> Nodes(const CGraph* g) {
  std::vector<CSNode*> out;
  out.reserve((size_t)g->GetNodeCount());
  for (POSITION pos = g->GetHeadPosition(); pos;) out.push_back(static_cast<CSNode*>(g->CObList::GetNext(pos)));
  return out;
}

}  // namespace

// ---- CSectArea ----

CSectArea::CSectArea(const CSectArea& src, bool bKeepID) : CSection(src, bKeepID) {
  // Goes through SetMaterial so that the material counts the copy as one more user.
  SetMaterial(src.m_pMaterial);
  m_dOutlineArea = src.m_dOutlineArea;
}

CSectArea::~CSectArea() {
  // Inner sections belong to this area; each leaves the list before it is deleted.
  if (m_pInnerSects) {
    while (!m_pInnerSects->IsEmpty()) delete static_cast<CSectArea*>(m_pInnerSects->RemoveHead());
    delete m_pInnerSects;
  }
  // Needs the node list still alive, because a refine point registered with this area is taken out
  // through RemoveNode.
  DeleteRefineList();
  SetMaterial(nullptr);
}

// The stored order is graph, material, inner count, inner sections, and reading must follow it
// exactly.
void CSectArea::Serialize(CArchive& ar) {
  CGraph::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<const CObject*>(m_pMaterial);
    ar << (UINT)GetInnerCount();
    if (m_pInnerSects)
      for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;) ar.WriteObject(m_pInnerSects->GetNext(pos));
    return;
  }
  // The material is shared (normally a back-reference); the inner sections become this
  // area's own and must be new objects.
  SetMaterial(static_cast<CMaterial*>(ar.ReadObject(RUNTIME_CLASS(CMaterial))));
  UINT n = 0;
  ar >> n;
  // Each inner section takes at least its two-byte tag, so the count is checked against that size
  // before the loop starts.
  ar.CheckCount(n, kMinReferenceBytes);
  for (UINT i = 0; i < n; ++i) {
    CObject* pOb = ar.ReadOwnedObject(RUNTIME_CLASS(CSectArea));
    // The count covers real sections only, so a null entry means a damaged file and ends the load.
    if (!pOb) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // The link to the outer section is not stored; inserting sets it again.
    InsertSubSect(static_cast<CSectArea*>(pOb));
  }
  // The outline area is not stored either and is computed from the nodes just read.
  Validate();
}

// Moves this area's use from the old material to the new one; null just releases. The early return
// leaves the count alone when nothing changes.
void CSectArea::SetMaterial(CMaterial* pMaterial) {
  if (pMaterial == m_pMaterial) return;
  if (m_pMaterial) m_pMaterial->RemoveElem();
  m_pMaterial = pMaterial;
  if (m_pMaterial) m_pMaterial->AddElem();
}

// Works down through all inner levels. With pOld null, areas that have no material receive pNew.
void CSectArea::ReplaceMaterial(CMaterial* pOld, CMaterial* pNew) {
  if (m_pMaterial == pOld) SetMaterial(pNew);
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      static_cast<CSectArea*>(m_pInnerSects->GetNext(pos))->ReplaceMaterial(pOld, pNew);
}

// Void is decided by the material's exact name; an area without material is not void.
bool CSectArea::IsVoid() const { return m_pMaterial && m_pMaterial->GetName() == "VOID"; }

void CSectArea::Validate() { m_dOutlineArea = GetOutlineArea(); }

// Shoelace sum over the ring, positive for counter-clockwise order. For (0,0), (2,0), (2,1), (0,1)
// the terms are 0, 2, 2, 0, so twice is 4 and the result 2; the reverse order gives -2. Inner
// sections are not deducted, and fewer than three nodes give 0.
double CSectArea::GetOutlineArea() const {
  const std::vector<CSNode*> n = Nodes(this);
  if (n.size() < 3) return 0.0;
  double twice = 0.0;
  for (size_t i = 0; i < n.size(); ++i) {
    const CSNode* a = n[i];
    const CSNode* b = n[(i + 1) % n.size()];
    twice += a->x * b->y - b->x * a->y;
  }
  return 0.5 * twice;
}

// Net area of material: the outline less the outlines of the direct inner sections, then what each
// of these contributes itself. A void adds nothing of its own but still passes on its inner
// sections. An outline of 100 with a void of 20 that holds a solid of 5 gives 100 - 20 + 5 = 85.
// The absolute values make the result independent of each outline's direction.
double CSectArea::SumArea() {
  double area = 0.0;
  if (!IsVoid()) {
    area = std::fabs(GetOutlineArea());
    if (m_pInnerSects)
      for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
        area -= std::fabs(static_cast<CSectArea*>(m_pInnerSects->GetNext(pos))->GetOutlineArea());
  }
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      area += static_cast<CSectArea*>(m_pInnerSects->GetNext(pos))->SumArea();
  return area;
}

// Takes ownership, since the destructor deletes what is listed. A section that still belongs to
// another area must first leave it through RemoveInnerSect, or two lists would own it. Null, this
// area itself and a section already listed are ignored.
void CSectArea::InsertSubSect(CSectArea* pSub) {
  if (!pSub || pSub == this) return;
  if (!m_pInnerSects) m_pInnerSects = new CObList;
  if (m_pInnerSects->Find(pSub)) return;
  m_pInnerSects->AddTail(pSub);
  pSub->m_pOuterSect = this;
}

// Ownership passes to the caller; the section is unlinked, not deleted.
bool CSectArea::RemoveInnerSect(CSectArea* pSub) {
  if (!m_pInnerSects || !pSub) return false;
  POSITION pos = m_pInnerSects->Find(pSub);
  if (!pos) return false;
  m_pInnerSects->RemoveAt(pos);
  pSub->m_pOuterSect = nullptr;
  return true;
}

// Takes the node out of the outline and joins its two neighbours; the node itself is not deleted.
// An outline of three nodes is left as it is, because two nodes enclose no area.
bool CSectArea::RemoveNode(CSNode* node) {
  if (!node || !HasNode(node) || GetNodeCount() <= 3) return false;
  POSITION at = Find(node);
  POSITION prevPos = at, nextPos = at;
  CObList::GetPrev(prevPos);
  CObList::GetNext(nextPos);
  // The neighbours wrap round the ring: removing A from A B C D gives D as previous and B as next.
  // They are read before the removal, which ends the validity of the position.
  CSNode* prev = static_cast<CSNode*>(prevPos ? CObList::GetAt(prevPos) : CObList::GetTail());
  CSNode* next = static_cast<CSNode*>(nextPos ? CObList::GetAt(nextPos) : CObList::GetHead());
  // The node leaves this area first, so that the search of its owners below sees only the other
  // graphs.
  CGraph::RemoveNode(node);
  // The two outline edges at the node go unless another graph holds both of their ends.
  for (CSNode* n : {prev, next}) {
    CEdge* e = CGraph::GetComEdge(node, n);
    if (!e) continue;
    bool used = false;
    if (const CObList* owners = node->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos && !used;)
        used = static_cast<const CGraph*>(owners->GetNext(pos))->HasNode(n);
    if (!used) delete e;
  }
  ConnectNodes(prev, next);
  // ConnectNodes appends neither node (both are listed): the outline order stays.
  Validate();
  return true;
}

// Even-odd test with a ray towards larger y; the arguments y and z are compared with the nodes' x
// and y. A point on the outline is settled first and returns bBoundary, since the crossing count
// is unreliable there.
bool CSectArea::IsPointInside2D(double y, double z, bool bBoundary) const {
  const std::vector<CSNode*> n = Nodes(this);
  if (n.size() < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n.size() - 1; i < n.size(); j = i++) {
    const double xi = n[i]->x, yi = n[i]->y, xj = n[j]->x, yj = n[j]->y;
    // On the segment j-i: collinear and within its box.
    const double cross = (xj - xi) * (z - yi) - (yj - yi) * (y - xi);
    // The cross product is the distance from the line times len, hence a bound that grows with the
    // length. At len 100 the bound is 1e-8, which is a distance of 1e-10.
    const double len = std::hypot(xj - xi, yj - yi);
    if (std::fabs(cross) <= 1e-12 * std::max(1.0, len * len) && y >= std::min(xi, xj) - 1e-12 &&
        y <= std::max(xi, xj) + 1e-12 && z >= std::min(yi, yj) - 1e-12 && z <= std::max(yi, yj) + 1e-12)
      return bBoundary;
    // The half-open comparison counts a corner at the ray's height for one side only and skips
    // level sides, so the divisor is not zero.
    if ((yi > z) != (yj > z) && y < (xj - xi) * (z - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Finds the deepest area that holds the node, or null when it is outside this one. The area's own
// outline nodes are accepted without the geometric test, which rounding could fail. Without bInner
// the search stops at this level.
CSectArea* CSectArea::IsNodeInside2D(const CSNode* node, bool bInner) {
  if (!node) return nullptr;
  if (!HasNode(node) && !IsPointInside2D(node->x, node->y, true)) return nullptr;
  if (bInner && m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;) {
      CSectArea* sub = static_cast<CSectArea*>(m_pInnerSects->GetNext(pos));
      if (sub->HasNode(node)) continue;  // a node of the inner outline belongs to this level
      if (CSectArea* found = sub->IsNodeInside2D(node, true)) return found;
    }
  return this;
}

// Order and starting node do not matter. Equal counts let a one-way search suffice, as long as
// each node is listed once. Two empty areas do not count as the same.
bool CSectArea::SameNodes(const CSectArea* other) const {
  if (!other || other->GetNodeCount() != GetNodeCount() || GetNodeCount() == 0) return false;
  for (POSITION pos = GetHeadPosition(); pos;)
    if (!other->HasNode(static_cast<const CSNode*>(CObList::GetNext(pos)))) return false;
  return true;
}

// Appends the outermost areas connected with this one, itself included if it has no outer section,
// and returns how many. Inner sections are not reported but serve as bridges to further areas.
int CSectArea::ConnectedGraphs(CObList* out) {
  if (!out) return 0;
  // Breadth-first over the areas that own a node of an area reached before; an inner
  // section also reaches its outer section and its own inner sections.
  std::vector<CSectArea*> queue{this};
  // An area is marked when queued, so rings of neighbours end and none is reported twice.
  std::unordered_set<CSectArea*> seen{this};
  int added = 0;
  auto visit = [&](CSectArea* a) {
    if (a && seen.insert(a).second) queue.push_back(a);
  };
  // Goes by index because visit appends to the vector, which may move its storage and invalidate
  // iterators.
  for (size_t i = 0; i < queue.size(); ++i) {
    CSectArea* a = queue[i];
    if (!a->m_pOuterSect) {
      // The cast picks the overload that adds one element; an area is a list too and could
      // otherwise be taken as a list of nodes to append.
      out->AddTail(static_cast<CObject*>(a));
      ++added;
    }
    visit(a->m_pOuterSect);
    if (a->m_pInnerSects)
      for (POSITION pos = a->m_pInnerSects->GetHeadPosition(); pos;)
        visit(static_cast<CSectArea*>(a->m_pInnerSects->GetNext(pos)));
    for (POSITION pos = a->GetHeadPosition(); pos;) {
      const CSNode* n = static_cast<const CSNode*>(a->CObList::GetNext(pos));
      if (const CObList* owners = n->GetGraphList())
        for (POSITION op = owners->GetHeadPosition(); op;) visit(DYNAMIC_DOWNCAST(CSectArea, owners->GetNext(op)));
    }
  }
  return added;
}

// Removes edges that dangle, meaning that one end has fewer than two edges within this area. Each
// pass can expose the next edge: a tail of three edges on a triangle goes in three passes, and a
// fourth finds nothing.
void CSectArea::DeleteFreeEdges() {
  bool again = true;
  while (again) {
    again = false;
    // Edges are collected first and deleted later, since deleting would change the edge lists that
    // ForEachEdge is walking.
    std::vector<CEdge*> loose;
    // The area's nodes once per pass: a lookup for each edge end, not a walk of the outline.
    std::unordered_set<const CSNode*> own;
    own.reserve((size_t)GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) own.insert(static_cast<const CSNode*>(CObList::GetNext(pos)));
    ForEachEdge([&](CEdge* e) {
      for (CSNode* end : {e->GetNode1(), e->GetNode2()}) {
        int inArea = 0;
        for (int i = 0; i < end->GetEdgeCount(); ++i) {
          CEdge* other = end->GetEdge(i);
          if (own.count(other->GetNode1()) && own.count(other->GetNode2())) ++inArea;
        }
        if (inArea < 2) {
          loose.push_back(e);
          // Leaves after the first loose end, so that an edge with two loose ends is listed, and
          // deleted, once.
          return;
        }
      }
    });
    for (CEdge* e : loose) delete e;
    again = !loose.empty();
  }
}

// Edge i joins node i to the next one, the last node to the first. Null means a bad index or two
// neighbours without an edge.
CEdge* CSectArea::GetOutlineEdge(int i) const {
  const int n = GetNodeCount();
  if (n < 2 || i < 0 || i >= n) return nullptr;
  return CGraph::GetComEdge(GetNodeAt(i), GetNodeAt((i + 1) % n));
}

// Appends one new list of outline edges for each inner section that has any, and returns their
// number. The lists become the caller's to delete; the edges in them stay shared.
int CSectArea::FindIntCells(CObList* cells) {
  if (!cells || !m_pInnerSects) return 0;
  int found = 0;
  for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;) {
    const CSectArea* sub = static_cast<const CSectArea*>(m_pInnerSects->GetNext(pos));
    auto* cell = new CObList;
    // The outline edges in order, the node list walked once.
    const std::vector<CSNode*> nodes = Nodes(sub);
    for (size_t i = 0; i < nodes.size() && nodes.size() >= 2; ++i)
      if (CEdge* e = CGraph::GetComEdge(nodes[i], nodes[(i + 1) % nodes.size()])) cell->AddTail(e);
    if (cell->IsEmpty()) {
      delete cell;
      continue;
    }
    cells->AddTail(static_cast<CObject*>(cell));  // the cell as one element, not its edges
    ++found;
  }
  return found;
}

// Divides each outline edge longer than length and threads the new nodes into the ring. The
// negated comparison also rejects NaN.
bool CSectArea::Split(double length) {
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  bool any = false;
  // Works from a copy of the ring, so that nodes inserted on the way are not taken as corners to
  // split again.
  const std::vector<CSNode*> outline = Nodes(this);
  for (size_t i = 0; i < outline.size() && outline.size() >= 2; ++i) {
    CSNode* a = outline[i];
    CSNode* b = outline[(i + 1) % outline.size()];
    CEdge* e = CGraph::GetComEdge(a, b);
    if (!e) continue;
    const double l = e->GetLength();
    if (!(l > length)) continue;
    // Rounds up so that no part need exceed length: an edge of 9 with length 2.5 gives 3.6, hence
    // 4 parts. The limit is tested while the value is still a double, because converting one too
    // large for int is undefined.
    const double parts = std::ceil(l / length);
    if (parts > CEdge::kMaxParts) continue;
    CObList* made = nullptr;
    const bool fromA = e->GetNode1() == a;
    if (!e->Split(made, (int)parts)) continue;
    any = true;
    // The new nodes come nearest to node 2 first; they enter the outline after a in order.
    std::vector<CSNode*> fresh;
    for (POSITION p = made->GetHeadPosition(); p;) fresh.push_back(static_cast<CSNode*>(made->GetNext(p)));
    delete made;
    // With a as node 1 the new nodes arrive far end first and must be turned round; with a as node
    // 2 they already run away from a.
    if (fromA) std::reverse(fresh.begin(), fresh.end());
    POSITION after = Find(a);
    for (CSNode* n : fresh) {
      after = InsertAfter(after, n);
      // Inserting changes only this list; the node must also record this area among its graphs.
      n->AddGraph(this);
    }
  }
  if (any) Validate();
  return any;
}

// The refine list holds its graphs first, m_nRefineGraphs of them, then its points. With G1 P1 and
// a count of 1, the walk stops at P1 and G2 goes before it, giving G1 G2 P1. The list owns the
// graph from here on.
void CSectArea::AddRefineGraph(CGraph* pGraph) {
  if (!pGraph) return;
  if (!m_pRefineList) m_pRefineList = new CObList;
  POSITION pos = m_pRefineList->GetHeadPosition();
  for (int i = 0; i < m_nRefineGraphs && pos; ++i) m_pRefineList->GetNext(pos);
  if (pos)
    m_pRefineList->InsertBefore(pos, pGraph);
  else
    m_pRefineList->AddTail(pGraph);
  ++m_nRefineGraphs;
}

void CSectArea::AddRefinePoint(CSNode* pPoint) {
  if (!pPoint) return;
  if (!m_pRefineList) m_pRefineList = new CObList;
  // Points go to the tail, behind the graphs, and do not change the count.
  m_pRefineList->AddTail(pPoint);
}

void CSectArea::DeleteRefineList() {
  if (!m_pRefineList) return;
  // The count alone tells how to cast an entry, so it has to match the list. The graphs are
  // deleted first and no longer exist when the points are tested.
  int graphs = m_nRefineGraphs;
  while (!m_pRefineList->IsEmpty()) {
    CObject* ob = m_pRefineList->RemoveHead();
    if (graphs-- > 0)
      delete static_cast<CGraph*>(ob);
    else {
      CSNode* n = static_cast<CSNode*>(ob);
      // A point that a graph lists (registered with this area for meshing) leaves it first.
      if (n->IsInGraph(this)) RemoveNode(n);
      // A point still used by another graph or held elsewhere outlives the list.
      if (n->GetGraphCount() == 0 && !n->IsHeld()) delete n;
    }
  }
  delete m_pRefineList;
  m_pRefineList = nullptr;
  m_nRefineGraphs = 0;
}

CObject* CSectArea::Discretize() { return nullptr; }

// ---- CSectMeshArea ----

CSectMeshArea::~CSectMeshArea() { DeleteMesh(true); }

// The mesh follows the area's own data in both directions. A null reference stands for an area
// without mesh.
void CSectMeshArea::Serialize(CArchive& ar) {
  CSectArea::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<const CObject*>(m_pMeshOrg);
    return;
  }
  SetMeshOrg(static_cast<CMeshOrganizer*>(ar.ReadOwnedObject(RUNTIME_CLASS(CMeshOrganizer))));
}

// Takes ownership and deletes the previous mesh; the early return keeps the current mesh from
// being deleted when it is set again.
void CSectMeshArea::SetMeshOrg(CMeshOrganizer* pOrg) {
  if (pOrg == m_pMeshOrg) return;
  delete m_pMeshOrg;
  m_pMeshOrg = pOrg;
}

// An organizer without elements counts as not meshed.
bool CSectMeshArea::IsMeshed() const { return m_pMeshOrg && !m_pMeshOrg->IsEmpty(); }

// With bDelete false the pointer is only dropped, and the mesh must have another owner by then.
void CSectMeshArea::DeleteMesh(bool bDelete) {
  if (bDelete) delete m_pMeshOrg;
  m_pMeshOrg = nullptr;
}

namespace {

// The elements of an area and its inner areas, their nodes gathered into a set of either kind.
template <class Set>
long CountMeshInto(const CSectMeshArea& area, Set& nodes) {
  // Elements are added up while nodes go into one set, so a node shared by areas counts once: two
  // three-node triangles with a common side give 2 elements and 4 nodes. An inner section of a
  // class without mesh is passed over with everything inside it.
  long elems = 0;
  if (const CMeshOrganizer* org = area.GetMeshOrg()) {
    elems += (long)org->GetCount();
    org->CollectNodes(nodes);
  }
  if (CObList* inner = area.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CSectMeshArea, inner->GetNext(pos))) elems += CountMeshInto(*sub, nodes);
  return elems;
}

}  // namespace

// Nodes already in the set stay, so one set can be carried through several areas.
long CSectMeshArea::CountMesh(std::unordered_set<const CSNode*>& nodes) const { return CountMeshInto(*this, nodes); }

long CSectMeshArea::CountMesh(CNodeSet& nodes) const { return CountMeshInto(*this, nodes); }

// Asks the head element only. Without a mesh it returns false and leaves dMax and dMin untouched.
bool CSectMeshArea::GetMaxMinStress(int kind, double& dMax, double& dMin) {
  CElement* first = m_pMeshOrg ? m_pMeshOrg->GetHeadElement() : nullptr;
  return first && first->GetMaxMinStress(kind, dMax, dMin);
}

// pos is shared by reference through the recursion, so each inner area goes on from where the one
// before it left off.
void CSectMeshArea::InsertNodes(long* ids, double (*coords)[2], int& pos, int nFirst, int nLast) {
  if (m_pMeshOrg) m_pMeshOrg->InsertNodes(ids, coords, pos, nFirst, nLast);
  if (m_pInnerSects)
    for (POSITION p = m_pInnerSects->GetHeadPosition(); p;)
      if (auto* sub = DYNAMIC_DOWNCAST(CSectMeshArea, m_pInnerSects->GetNext(p)))
        sub->InsertNodes(ids, coords, pos, nFirst, nLast);
}

namespace {
// Twice the signed area of the triangle a, b, (x,y), positive to the left of a-b. For a (0,0), b
// (2,0) and the point (1,1) it is 2.
double Orient(const CSNode* a, const CSNode* b, double x, double y) {
  return (b->x - a->x) * (y - a->y) - (b->y - a->y) * (x - a->x);
}

// True when the segment p-q meets the segment a-b anywhere but at a shared end node.
bool ChordMeets(const CSNode* p, const CSNode* q, const CSNode* a, const CSNode* b) {
  const bool sharedA = a == p || a == q, sharedB = b == p || b == q;
  if (sharedA && sharedB) return true;  // the chord is this edge
  const double scale = std::max({std::fabs(p->x), std::fabs(p->y), std::fabs(q->x), std::fabs(q->y), 1.0});
  // Orient multiplies two lengths, so the tolerance grows with the square of the coordinates: 1e-8
  // at a scale of 100.
  const double eps = 1e-12 * scale * scale;
  const double d1 = Orient(p, q, a->x, a->y), d2 = Orient(p, q, b->x, b->y);
  const double d3 = Orient(a, b, p->x, p->y), d4 = Orient(a, b, q->x, q->y);
  auto onSeg = [](const CSNode* s, const CSNode* t, double x, double y) {
    return std::min(s->x, t->x) <= x && x <= std::max(s->x, t->x) && std::min(s->y, t->y) <= y &&
           y <= std::max(s->y, t->y);
  };
  if (sharedA || sharedB) {
    // Only a touch along the line (overlap) or the other end on the chord counts.
    const CSNode* other = sharedA ? b : a;
    const double d = sharedA ? d2 : d1;
    return std::fabs(d) <= eps && onSeg(p, q, other->x, other->y);
  }
  // A true crossing has the ends of each segment clearly on opposite sides of the other.
  if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
    return true;
  // What remains are touches. A value near zero only puts the point on the endless line, so the
  // box test must also place it within the segment.
  if (std::fabs(d1) <= eps && onSeg(p, q, a->x, a->y)) return true;
  if (std::fabs(d2) <= eps && onSeg(p, q, b->x, b->y)) return true;
  if (std::fabs(d3) <= eps && onSeg(a, b, p->x, p->y)) return true;
  if (std::fabs(d4) <= eps && onSeg(a, b, q->x, q->y)) return true;
  return false;
}

bool ChordMeetsOutline(const CSNode* p, const CSNode* q, const std::vector<CSNode*>& ring) {
  for (size_t i = 0; i < ring.size(); ++i)
    if (ChordMeets(p, q, ring[i], ring[(i + 1) % ring.size()])) return true;
  return false;
}
}  // namespace

// Cuts the area along the straight chord n1-n2 and returns the new part, which the caller then
// owns. All checks come before the first change, so a null result leaves the area as it was. A
// path between the nodes is not accepted.
CSectMeshArea* CSectMeshArea::Divide(CSNode* n1, CObList* pPath, CSNode* n2) {
  if (pPath || !n1 || !n2 || n1 == n2) return nullptr;
  const std::vector<CSNode*> ring = Nodes(this);
  const int n = (int)ring.size();
  const auto at1 = std::find(ring.begin(), ring.end(), n1), at2 = std::find(ring.begin(), ring.end(), n2);
  if (n < 4 || at1 == ring.end() || at2 == ring.end()) return nullptr;
  const int i1 = (int)(at1 - ring.begin()), i2 = (int)(at2 - ring.begin());
  // Steps along the ring from n1 to n2. A gap of 1 or n - 1 means neighbours, whose chord is
  // already an outline edge.
  const int gap = (i2 - i1 + n) % n;
  if (gap == 1 || gap == n - 1) return nullptr;
  // The chord lies inside: its midpoint is inside and it meets no outline edge but at its ends.
  if (!IsPointInside2D((n1->x + n2->x) / 2, (n1->y + n2->y) / 2, false)) return nullptr;
  if (ChordMeetsOutline(n1, n2, ring)) return nullptr;
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      if (ChordMeetsOutline(n1, n2, Nodes(static_cast<CGraph*>(m_pInnerSects->GetNext(pos))))) return nullptr;
  // Creates the part with this area's own class; a class without dynamic creation gives null here.
  auto* part = DYNAMIC_DOWNCAST(CSectMeshArea, GetRuntimeClass()->CreateObject());
  if (!part) return nullptr;
  // The mesh fits the undivided outline only.
  DeleteMesh(true);
  part->SetMaterial(m_pMaterial);
  // The other part runs from n2 on to n1; this area keeps n1 .. n2.
  std::vector<CSNode*> other;
  // For the ring A B C D E F with n1 = B and n2 = E, gap is 3 and this collects E F A B, while B C
  // D E stays here.
  for (int k = 0, i = i2; k <= n - gap; ++k, i = (i + 1) % n) other.push_back(ring[(size_t)i]);
  // Removes only the inner nodes of that run, since both chord ends belong to both parts. The
  // graph's version is called because the area's own would join the neighbours and stop at three
  // nodes.
  for (size_t k = 1; k + 1 < other.size(); ++k) CGraph::RemoveNode(other[k]);
  // All nodes are listed before any are connected, so that connecting cannot change the outline
  // order.
  for (CSNode* node : other) part->NewNode(node);
  for (size_t k = 0; k + 1 < other.size(); ++k) part->ConnectNodes(other[k], other[k + 1]);
  CEdge* chord = ConnectNodes(n1, n2);
  (void)chord;
  part->ConnectNodes(n1, n2);
  if (m_pInnerSects) {
    // Collected first, because moving a section changes the list being walked.
    std::vector<CSectArea*> moving;
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;) {
      auto* sub = static_cast<CSectArea*>(m_pInnerSects->GetNext(pos));
      // One node decides for the whole section: the chord meets no inner outline, so each lies
      // entirely on one side.
      const CSNode* probe = sub->GetNodeCount() > 0 ? sub->GetNodeAt(0) : nullptr;
      if (probe && part->IsPointInside2D(probe->x, probe->y, false)) moving.push_back(sub);
    }
    for (CSectArea* sub : moving) {
      // Removing clears the link to the outer section, so it has to come before the insertion that
      // sets it anew.
      RemoveInnerSect(sub);
      part->InsertSubSect(sub);
    }
  }
  Validate();
  part->Validate();
  return part;
}

void CSectMeshArea::RefineUniform(int nLevel, int /*nMode*/) {
  if (!m_pMeshOrg || m_pMeshOrg->IsEmpty()) return;
  // Each element splits into the children its class makes; the children replace it.
  auto* refined = new CMeshOrganizer;
  std::vector<CElement*> old;
  for (POSITION pos = m_pMeshOrg->GetHeadPosition(); pos;)
    old.push_back(static_cast<CElement*>(m_pMeshOrg->GetNext(pos)));
  // The mid-side nodes become corners: the edges that held them are split there first, so
  // that the children find (and share) the two halves.
  for (CElement* e : old) {
    // Only six-node triangles have mid-side nodes to turn into corners.
    if (e->GetCornerCount() != 3 || e->GetNodeCount() != 6) continue;
    for (int k = 0; k < 3; ++k) {
      CSNode* a = e->GetNodeAt(k);
      CSNode* b = e->GetNodeAt((k + 1) % 3);
      // Mid-side node 3 + k belongs to the side from corner k to the next corner.
      CSNode* mid = e->GetNodeAt(3 + k);
      CEdge* edge = CGraph::GetComEdge(a, b);
      // A side is split only while it still holds exactly this node, so a side shared by two
      // elements is split once.
      if (edge && edge->GetSubNodeCount() == 1 && edge->GetSubNodeList()->GetHead() == mid) edge->Split(mid);
    }
  }
  // The children are made from their parents, so the parents are deleted only after all have been
  // refined.
  for (CElement* e : old) e->RefineUniform(nLevel, refined);
  // Emptied first, so that deleting the organizer does not come across the elements deleted here.
  m_pMeshOrg->RemoveAll();
  for (CElement* e : old) delete e;
  delete m_pMeshOrg;
  m_pMeshOrg = refined;
}

void CSectMeshArea::PreSmooth() {}

bool CSectMeshArea::Smooth(bool /*bFlag*/) {
  if (!m_pMeshOrg || m_pMeshOrg->IsEmpty()) return false;
  // The corner values of all elements of this area that meet at a node are replaced by their
  // mean (areas of other materials keep theirs: their stresses differ by the material).
  struct Sum {
    // Sums by stress component, as long as the longest result met at the node; n counts the
    // corners added.
    std::vector<double> v;
    int n = 0;
  };
  std::unordered_map<const CSNode*, Sum> sums;
  auto eachCorner = [&](auto&& f) {
    for (POSITION pos = m_pMeshOrg->GetHeadPosition(); pos;) {
      auto* e = static_cast<CElement*>(m_pMeshOrg->GetNext(pos));
      // Results beyond the corners are left alone.
      const int corners = std::min(e->GetCornerCount(), e->GetResCount());
      for (int c = 0; c < corners; ++c)
        if (CVector* r = e->GetRes(c); r && r->GetSize() > 0) f(e->GetNodeAt(c), *r);
    }
  };
  bool any = false;
  // Summing has to finish before any value is overwritten, or later means would include smoothed
  // ones. Corner values 10, 20 and 30 at one node all become 20.
  eachCorner([&](const CSNode* node, CVector& r) {
    Sum& s = sums[node];
    if (s.v.size() < (size_t)r.GetSize()) s.v.resize((size_t)r.GetSize(), 0.0);
    for (int k = 0; k < r.GetSize(); ++k) s.v[(size_t)k] += r[k];
    ++s.n;
    any = true;
  });
  if (!any) return false;
  // The smoothed values replace the corner values and extend the statics' extremes.
  eachCorner([&](const CSNode* node, CVector& r) {
    // The second pass visits the same corners as the first, so the entry exists and n is at least
    // 1.
    const Sum& s = sums[node];
    for (int k = 0; k < r.GetSize(); ++k) {
      r[k] = s.v[(size_t)k] / s.n;
      if (k < kElementStressKinds) {
        CElement::m_strMaxStress[k] = std::max(CElement::m_strMaxStress[k], r[k]);
        CElement::m_strMinStress[k] = std::min(CElement::m_strMinStress[k], r[k]);
      }
    }
  });
  return true;
}

void CSectArea::DrawDXF(CFile* file) {
  if (!file) return;
  const CString layer("0");
  // Areas share edges; the set spans the whole walk, so each edge is written once.
  std::unordered_set<const CEdge*> written;
  // A stack replaces recursion: an inner section and everything within it are written before the
  // next one in the list.
  std::vector<const CSectArea*> areas{this};
  while (!areas.empty()) {
    const CSectArea* area = areas.back();
    areas.pop_back();
    area->ForEachEdge([&](CEdge* edge) {
      if (written.insert(edge).second) edge->DrawDFX(layer, file);
    });
    if (const CObList* inner = area->GetInnerSects()) {
      // Pushed in reverse, so that they are written in their list's order.
      std::vector<const CSectArea*> sub;
      for (POSITION pos = inner->GetHeadPosition(); pos;)
        if (auto* s = dynamic_cast<const CSectArea*>(inner->GetNext(pos))) sub.push_back(s);
      areas.insert(areas.end(), sub.rbegin(), sub.rend());
    }
  }
}
