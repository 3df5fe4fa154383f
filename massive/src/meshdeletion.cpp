// CTvlMeshOrg::DeleteAtOnce (massive/tvlelement.h): the elements and the places of their nodes,
// the nodes in address order, the edges at the corners, then the deletion, each a step of its
// own of CMeshDeletion.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "massive/tvlelement.h"
#include "netgeom/netgeom.h"
#include "netgeom/nodeset.h"
#include "netgeom/nodesort.h"

namespace {

// One place of a node in an element's node list.
struct Occurrence {
  CSNode* node;
  const CTVLElement* element;
  std::uint32_t index;  // the element's place in the organizer's list
  std::uint32_t place;  // 0-2 the corners, 3-5 the middle nodes of sides 1-2, 2-3, 3-1
};

// The places of one node.
struct NodeGroup {
  CSNode* node;
  bool mid;   // a middle node (else a corner)
  bool goes;  // deleted: a corner without other owners and holder, or the middle node of a
              // side that goes
};

// An entry of a list that the deletion takes out.
struct ListEntry {
  CObList* list;
  POSITION pos;
};

// One deletion of every element of an organizer: the checks of steps 1-3 change nothing but
// the walk mark of the sides that go, which Refuse takes off again.
class CMeshDeletion {
 public:
  explicit CMeshDeletion(CTvlMeshOrg& org) : m_org(org) {}

  bool Run() {
    const std::size_t n = (std::size_t)m_org.GetCount();
    if (n == 0 || n >= UINT32_MAX / 8) return false;
    if (!CollectPlaces(n) || !GroupNodes() || !CheckCornerEdges()) return Refuse();
    Delete();
    return true;
  }

 private:
  // 1. The elements and the places of their nodes, sorted by node address.
  bool CollectPlaces(std::size_t n) {
    m_elems.reserve(n);
    m_places.reserve(6 * n);
    m_corners.reserve(3 * n);
    CPointerSet<CTVLElement> listed;
    listed.Reserve(n);
    for (POSITION pos = m_org.GetHeadPosition(); pos;) {
      CObject* object = m_org.GetNext(pos);
      if (!object || object->GetRuntimeClass() != RUNTIME_CLASS(CTVLElement)) return false;
      auto* e = static_cast<CTVLElement*>(object);
      if (e->GetNodeCount() != 6 || !listed.Insert(e)) return false;
      CSNode* node[6];
      int i = 0;
      for (POSITION np = e->GetHeadPosition(); np;) node[i++] = static_cast<CSNode*>(e->CObList::GetNext(np));
      for (int a = 0; a < 6; ++a) {
        if (!node[a]) return false;
        for (int b = 0; b < a; ++b)
          if (node[a] == node[b]) return false;
      }
      const auto index = (std::uint32_t)m_elems.size();
      for (int a = 0; a < 6; ++a) m_places.push_back({node[a], e, index, (std::uint32_t)a});
      m_corners.insert(m_corners.end(), node, node + 3);
      m_elems.push_back(e);
    }
    std::vector<Occurrence> scratch;
    SortByNodeAddress(m_places, scratch);
    return true;
  }

  // 2. Node by node in address order: the owner lists in step with the elements, the sides.
  // The sides that go get the walk mark.
  bool GroupNodes() {
    m_ownerDrops.reserve(m_places.size());
    for (std::size_t first = 0; first < m_places.size();) {
      std::size_t last = first + 1;
      while (last < m_places.size() && m_places[last].node == m_places[first].node) ++last;
      if (!GroupNode(first, last)) return false;
      first = last;
    }
    return true;
  }

  // The places [first, last) of one node.
  bool GroupNode(std::size_t first, std::size_t last) {
    const std::size_t count = last - first;
    NodeGroup g{m_places[first].node, m_places[first].place >= 3, false};
    CSNode* node = g.node;
    for (std::size_t k = first; k < last; ++k)
      if ((m_places[k].place >= 3) != g.mid) return false;
    // Each element that lists the node takes its first entry in the owner list (as its
    // deletion's RemoveGraph does); every element must find one. The other entries stay.
    CObList* owners = node->GetGraphList();
    if (!owners) return false;
    m_matched.assign(count, nullptr);
    int others = 0;
    for (POSITION pos = owners->GetHeadPosition(); pos;) {
      const POSITION at = pos;
      const CObject* owner = owners->GetNext(pos);
      std::size_t k = 0;
      while (k < count && (m_places[first + k].element != owner || m_matched[k])) ++k;
      if (k == count)
        ++others;
      else
        m_matched[k] = at;
    }
    if (std::find(m_matched.begin(), m_matched.end(), nullptr) != m_matched.end()) return false;
    if (g.mid) {
      // The one sub-node of the edge between the corners of its side, without edges of its
      // own; the side goes with the last element that lists the node when no other graph
      // lists it.
      CEdge* h = node->GetSubNodeOf();
      if (!h || h->GetRuntimeClass() != RUNTIME_CLASS(CEdge) || h->GetSubNodeCount() != 1 ||
          h->GetSubNodeList()->GetHead() != node || node->GetEdgeCount() != 0 || (h->GetFlag() & CEdge::flagWalkMark))
        return false;
      for (std::size_t k = first; k < last; ++k) {
        const std::size_t side = m_places[k].place - 3;
        const CSNode* a = m_corners[3 * m_places[k].index + side];
        const CSNode* b = m_corners[3 * m_places[k].index + (side + 1) % 3];
        if (!((h->GetNode1() == a && h->GetNode2() == b) || (h->GetNode1() == b && h->GetNode2() == a))) return false;
      }
      g.goes = others == 0;
      if (g.goes) {
        h->SetFlag(h->GetFlag() | CEdge::flagWalkMark);
        m_sides.push_back(h);
      }
    } else {
      g.goes = others == 0 && !node->IsHeld();
    }
    if (!g.goes)
      for (POSITION at : m_matched) m_ownerDrops.push_back({owners, at});
    m_groups.push_back(g);
    return true;
  }

  // 3. The edges at the corners: each has the corner as an end and no two lead to the same
  // node (so the edge between the corners of a side is the only one, the one its element
  // finds); every side that goes is listed at both its ends (each end lists it once at most:
  // twice would lead to the same node twice), and a corner that goes has no other edges. An
  // edge with the mark that is no side of these (a flag word read from a file) refuses.
  bool CheckCornerEdges() {
    CPointerSet<CEdge> marked;
    marked.Reserve(m_sides.size());
    for (CEdge* h : m_sides) marked.Insert(h);
    m_edgeDrops.reserve(2 * m_sides.size());
    std::vector<const CSNode*> ends;
    std::size_t listedSides = 0;
    // The edges of a corner some corners ahead are asked for early: they lie anywhere.
    constexpr std::size_t kAhead = 4;
    for (std::size_t gi = 0; gi < m_groups.size(); ++gi) {
      const NodeGroup& g = m_groups[gi];
      if (gi + kAhead < m_groups.size() && !m_groups[gi + kAhead].mid) {
        const CObList* list = m_groups[gi + kAhead].node->GetEdgeList();
        for (POSITION pos = list->GetHeadPosition(); pos;) __builtin_prefetch(list->GetNext(pos));
      }
      if (g.mid) continue;
      CObList* edges = g.node->GetEdgeList();
      ends.clear();
      for (POSITION pos = edges->GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const auto* e = static_cast<const CEdge*>(edges->GetNext(pos));
        if (!e) return false;
        const CSNode* other;
        if (e->GetNode1() == g.node)
          other = e->GetNode2();
        else if (e->GetNode2() == g.node)
          other = e->GetNode1();
        else
          return false;
        if (std::find(ends.begin(), ends.end(), other) != ends.end()) return false;
        ends.push_back(other);
        if (e->GetFlag() & CEdge::flagWalkMark) {
          if (!marked.Contains(e)) return false;
          ++listedSides;
          if (!g.goes) m_edgeDrops.push_back({edges, at});
        } else if (g.goes) {
          return false;
        }
      }
    }
    return listedSides == 2 * m_sides.size();
  }

  // 4. The deletion. The nodes that stay lose the entries of the elements and of the sides
  // that go; the nodes that go lose all theirs, so that their deletion reads nothing else.
  void Delete() {
    for (const ListEntry& d : m_ownerDrops) d.list->RemoveAt(d.pos);
    for (const ListEntry& d : m_edgeDrops) d.list->RemoveAt(d.pos);
    for (const NodeGroup& g : m_groups) {
      if (!g.goes) continue;
      g.node->RemoveGraphList();
      if (!g.mid) g.node->GetEdgeList()->RemoveAll();
    }
    // The sides with their middle nodes, the corners, the elements.
    for (CEdge* h : m_sides) {
      h->ForgetEnds();
      delete h;
    }
    for (const NodeGroup& g : m_groups)
      if (g.goes && !g.mid) delete g.node;
    for (CTVLElement* e : m_elems) {
      e->RemoveAll();
      delete e;
    }
    m_org.RemoveAll();
  }

  // Takes the walk mark off the sides marked so far; false.
  bool Refuse() {
    for (CEdge* h : m_sides) h->SetFlag(h->GetFlag() & ~(DWORD)CEdge::flagWalkMark);
    return false;
  }

  CTvlMeshOrg& m_org;
  std::vector<CTVLElement*> m_elems;
  std::vector<Occurrence> m_places;
  std::vector<CSNode*> m_corners;  // three per element
  std::vector<NodeGroup> m_groups;
  std::vector<CEdge*> m_sides;          // the side edges that go, in the order of their middle nodes
  std::vector<ListEntry> m_ownerDrops;  // the elements' entries in the owner lists of nodes that stay
  std::vector<ListEntry> m_edgeDrops;   // the sides' entries in the edge lists of corners that stay
  std::vector<POSITION> m_matched;      // the entries of one node's places
};

}  // namespace

bool CTvlMeshOrg::DeleteAtOnce() { return CMeshDeletion(*this).Run(); }
