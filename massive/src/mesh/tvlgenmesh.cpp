// The unstructured mesh generator on one massive section (tvlgenmesh.h).
#include "tvlgenmesh.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <unordered_map>

#include "../calc/mesh_alerts.h"
#include "femcells/meshorganizer.h"
#include "massive/calc/prompt.h"
#include "massive/tvlelement.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"

NODELIST* CTvlGenMesh::m_pSepNodeList = nullptr;

namespace {

// Spacing values of the loaded points (the generator reads them only for refinement points).
constexpr double kCellSpace = 3.0;
constexpr double kGraphSpace = 2.0;
constexpr int kRefineMark = 2;

// The element sides of one Save and their middle nodes, found by the generator's node
// indices. A node that had no edge when Save began gets all its edges from the sides made
// here, so a side with such an end is one of them or new: the table answers as
// CTVLElement::SideMiddleNode would (the same edge and middle node, or a new edge and middle
// node made the same way) without walking the ends' edge lists. The edge-list entries at such
// ends wait in links (netgeom/deferredlinks.h); their lists are read by nobody until then. A
// side between two nodes that had edges before is left to SideMiddleNode itself (it reads
// only the edge lists of such nodes, which are up to date).
//
// The sides are numbered before the elements are made, in one pass over the elements: side k
// of element e (from corner k to corner k + 1) is place 3 e + k, and the places of one side
// get the same number.
class SideTable {
 public:
  // table: the mesh node of every index (null where removed); indices below loaded are loaded
  // points (the same node may stand at several of them); corners(e): the three indices of
  // element e, or null for an element that is skipped.
  template <class Corners>
  SideTable(const std::vector<CSNode*>& table, int loaded, int elementCount, Corners&& corners, CDeferredLinks& links)
      : m_table(table), m_links(links) {
    const size_t n = table.size();
    std::vector<int> key(n);  // per index: the first index of its node
    m_new.resize(n);
    m_xyz.resize(3 * n);
    std::unordered_map<const CSNode*, int> first;
    for (size_t i = 0; i < n; ++i) {
      key[i] = (int)i;
      const CSNode* node = table[i];
      if (!node) continue;
      m_new[i] = node->GetEdgeCount() == 0;
      m_xyz[3 * i] = node->x;
      m_xyz[3 * i + 1] = node->y;
      m_xyz[3 * i + 2] = node->z;
      if ((int)i < loaded) key[i] = first.emplace(node, (int)i).first->second;
    }
    // The places of the sides that the table answers, bucketed by their lower end's key.
    m_side.assign(3 * (size_t)elementCount, kNoSide);
    std::vector<int> start(n + 1, 0);
    auto answered = [&](int a, int b) {
      return a >= 0 && b >= 0 && (size_t)a < n && (size_t)b < n && table[(size_t)a] && table[(size_t)b] &&
             table[(size_t)a] != table[(size_t)b] && (m_new[(size_t)a] || m_new[(size_t)b]);
    };
    for (int e = 0; e < elementCount; ++e)
      if (const int* c = corners(e))
        for (int k = 0; k < 3; ++k)
          if (answered(c[k], c[(k + 1) % 3]))
            ++start[(size_t)std::min(key[(size_t)c[k]], key[(size_t)c[(k + 1) % 3]]) + 1];
    for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    std::vector<int> fill(start.begin(), start.end() - 1);
    struct Place {
      int other;  // the higher key of the side's two ends
      int place;  // 3 e + k
    };
    std::vector<Place> bucket((size_t)start[n]);
    for (int e = 0; e < elementCount; ++e)
      if (const int* c = corners(e))
        for (int k = 0; k < 3; ++k) {
          const int a = c[k], b = c[(k + 1) % 3];
          if (!answered(a, b)) continue;
          const int ka = key[(size_t)a], kb = key[(size_t)b];
          bucket[(size_t)fill[(size_t)std::min(ka, kb)]++] = Place{std::max(ka, kb), 3 * e + k};
        }
    // The same higher key in one bucket: the same side.
    int sides = 0;
    for (size_t low = 0; low < n; ++low) {
      const Place* p = bucket.data() + start[low];
      const int count = start[low + 1] - start[low];
      for (int i = 0; i < count; ++i) {
        int j = 0;
        while (j < i && p[j].other != p[i].other) ++j;
        m_side[(size_t)p[i].place] = j < i ? m_side[(size_t)p[j].place] : sides++;
      }
    }
    m_middle.assign((size_t)sides, nullptr);
  }

  // Asks for the memory that Middle(e, k, a, ...) reads (a valid index).
  void Prefetch(int e, int k, int a) const {
    const int side = m_side[3 * (size_t)e + (size_t)k];
    if (side != kNoSide) __builtin_prefetch(&m_middle[(size_t)side]);
    __builtin_prefetch(&m_xyz[3 * (size_t)a]);
    __builtin_prefetch(&m_new[(size_t)a]);
  }

  // The middle node of side k of element e, from index a to index b (both valid, both with a
  // node).
  CSNode* Middle(int e, int k, int a, int b) {
    const int side = m_side[3 * (size_t)e + (size_t)k];
    CSNode* na = m_table[(size_t)a];
    CSNode* nb = m_table[(size_t)b];
    if (side == kNoSide) {
      if (na == nb) return nullptr;
      // Dividing an existing side anew deletes its sub-nodes, which leave the node lists of
      // their owners: the pending owner entries are made first.
      if (CEdge* edge = CGraph::GetComEdge(na, nb); edge && edge->GetSubNodeCount() != 1) m_links.Apply();
      return CTVLElement::SideMiddleNode(na, nb);
    }
    CSNode*& middle = m_middle[(size_t)side];
    if (middle) return middle;
    // A new side: a plain edge from a to b divided in two, as SideMiddleNode makes it (new
    // CEdge(a, b), then SubDivideSeg(2, false), which gives it one sub-node half way).
    const double* pa = &m_xyz[3 * (size_t)a];
    const double* pb = &m_xyz[3 * (size_t)b];
    CEdge* edge = m_links.NewEdge(na, pa, m_new[(size_t)a], nb, pb, m_new[(size_t)b]);
    double p[3];
    CEdge::PartPoint(pa, pb, 1, 2, p);
    middle = edge->NewSubNode(p[0], p[1], p[2], nullptr, 0);
    edge->AddSubNode(middle);
    return middle;
  }

 private:
  static constexpr int kNoSide = -1;  // a side left to SideMiddleNode (or between one node)
  const std::vector<CSNode*>& m_table;
  CDeferredLinks& m_links;
  std::vector<char> m_new;        // per index: the node had no edge when Save began
  std::vector<double> m_xyz;      // per index: the node's coordinates
  std::vector<int> m_side;        // per place: its side, or kNoSide
  std::vector<CSNode*> m_middle;  // per side: its middle node once made
};

// Elements Save looks ahead.
constexpr int kAhead = 8;

std::vector<CSNode*> OutlineNodes(const CGraph& g) {
  std::vector<CSNode*> nodes;
  for (POSITION pos = g.GetHeadPosition(); pos;)
    if (auto* n = static_cast<CSNode*>(g.CObList::GetNext(pos))) nodes.push_back(n);
  return nodes;
}

}  // namespace

CTvlGenMesh::CTvlGenMesh() = default;

CTvlGenMesh::CTvlGenMesh(CSectMeshArea* section, CMeshOrganizer* organizer, CString elementName)
    : m_strElemName(elementName), m_pOrganizer(organizer), m_pSection(section) {
  ResetExtent();
  double maxX, maxY, minX, minY;
  if (section && section->GetMaxMin(maxX, maxY, minX, minY)) {
    m_dMinX = minX;
    m_dMinY = minY;
    m_dMaxX = maxX;
    m_dMaxY = maxY;
  }
}

CTvlGenMesh::CTvlGenMesh(const CTvlGenMesh& src)
    : CEasyMesh(src),
      m_strElemName(src.m_strElemName),
      m_pOrganizer(src.m_pOrganizer),
      m_pSection(src.m_pSection),
      m_outer(src.m_outer),
      m_extra(src.m_extra),
      m_fresh(src.m_fresh),
      m_nOuter(src.m_nOuter),
      m_nNextSegment(src.m_nNextSegment) {}

CTvlGenMesh& CTvlGenMesh::operator=(const CTvlGenMesh& src) {
  if (this == &src) return *this;
  CEasyMesh::operator=(src);
  m_strElemName = src.m_strElemName;
  m_pOrganizer = src.m_pOrganizer;
  m_pSection = src.m_pSection;
  m_outer = src.m_outer;
  m_extra = src.m_extra;
  m_fresh = src.m_fresh;
  m_nOuter = src.m_nOuter;
  m_nNextSegment = src.m_nNextSegment;
  return *this;
}

CTvlGenMesh::~CTvlGenMesh() {
  if (m_pCells) {
    for (POSITION pos = m_pCells->GetHeadPosition(); pos;) delete m_pCells->GetNext(pos);
    delete m_pCells;
  }
}

bool CTvlGenMesh::Mesh(CObList* cells, int points, int cellCount, bool quiet) {
  m_pCells = cells;
  return CEasyMesh::Mesh(points, cellCount, quiet, false, true);
}

CElement* CTvlGenMesh::NewElem(CSNode* a, CSNode* b, CSNode* c) {
  auto* e = new CTVLElement(a, b, c, nullptr, nullptr, nullptr);
  e->SetName(m_strElemName);
  return e;
}

CElement* CTvlGenMesh::NewElem(CSNode* const corner[3], CSNode* const mid[3], CDeferredLinks& links) {
  auto* e = new CTVLElement(corner, mid, links);
  e->SetName(m_strElemName);
  return e;
}

bool CTvlGenMesh::IsSeparate(const CSNode* node) { return m_pSepNodeList && m_pSepNodeList->Find(node) >= 0; }

void CTvlGenMesh::AppendSubNodes(std::vector<Source>& chain, CEdge* edge, const CSNode* from) const {
  if (!edge) return;
  const bool fresh = IsSeparate(edge->GetNode1()) || IsSeparate(edge->GetNode2());
  CObList* subs = edge->GetSubNodeList();
  if (edge->GetNode1() == from) {
    for (POSITION pos = subs->GetHeadPosition(); pos;)
      chain.push_back({static_cast<CSNode*>(subs->GetNext(pos)), fresh, false});
  } else {
    for (POSITION pos = subs->GetTailPosition(); pos;)
      chain.push_back({static_cast<CSNode*>(subs->GetPrev(pos)), fresh, false});
  }
}

std::vector<CTvlGenMesh::Source> CTvlGenMesh::OutlineChain() const {
  std::vector<Source> chain;
  const std::vector<CSNode*> nodes = OutlineNodes(*m_pSection);
  for (size_t i = 0; i < nodes.size(); ++i) {
    CSNode* node = nodes[i];
    CSNode* next = nodes[(i + 1) % nodes.size()];
    chain.push_back({node, false, true});
    if (next != node) AppendSubNodes(chain, CEdge::GetComEdge(node, next), node);
  }
  return chain;
}

std::vector<CTvlGenMesh::Source> CTvlGenMesh::CellChain(CObList* cell) const {
  std::vector<CEdge*> edges;
  for (POSITION pos = cell->GetHeadPosition(); pos;)
    if (CEdge* e = DYNAMIC_DOWNCAST(CEdge, cell->GetNext(pos))) edges.push_back(e);
  std::vector<Source> chain;
  if (edges.size() < 2) return chain;
  for (size_t i = 0; i < edges.size(); ++i) {
    CEdge* e = edges[i];
    const CEdge* following = edges[(i + 1) % edges.size()];
    // The edge starts at the end it does not share with the following edge.
    CSNode* start = following->HasNode(e->GetNode1()) ? e->GetNode2() : e->GetNode1();
    if (!start) continue;
    chain.push_back({start, false, true});
    AppendSubNodes(chain, e, start);
  }
  return chain;
}

int CTvlGenMesh::LoadChain(const std::vector<Source>& chain, int first, int mark, double space) {
  const int n = (int)chain.size();
  for (int k = 0; k < n; ++k) {
    const CSNode* node = chain[(size_t)k].node;
    LoadPoint(first + k, node->x, node->y, space, mark);
    if (mark == 1) WidenExtent(node->x, node->y);
  }
  for (int k = 0; k < n; ++k) LoadSegment(m_nNextSegment + k, first + k, first + (k + 1) % n, mark, 1);
  m_nNextSegment += n;
  return first + n;
}

int CTvlGenMesh::LoadOuterBoundary() {
  m_outer.clear();
  m_extra.clear();
  m_nNextSegment = 0;
  if (!m_pSection) return 0;
  m_outer = OutlineChain();
  m_nOuter = LoadChain(m_outer, 0, 1, 1.0);
  return m_nOuter;
}

void CTvlGenMesh::LoadInnerBound(int& next) {
  m_extra.clear();
  if (!m_pCells) return;
  int mark = 3;
  for (POSITION pos = m_pCells->GetHeadPosition(); pos;) {
    auto* cell = static_cast<CObList*>(m_pCells->GetNext(pos));
    std::vector<Source> chain = CellChain(cell);
    if (chain.size() < 3) continue;
    next = LoadChain(chain, next, mark++, kCellSpace);
    // The end of the chain.
    LoadSegment(m_nNextSegment, -1, -1, 0, 0);
    m_extra.insert(m_extra.end(), chain.begin(), chain.end());
  }
  for (POSITION pos = m_pCells->GetHeadPosition(); pos;) delete m_pCells->GetNext(pos);
  delete m_pCells;
  m_pCells = nullptr;
}

void CTvlGenMesh::LoadRefinementBoundary(int& next) {
  CObList* refine = m_pSection ? m_pSection->GetRefineList() : nullptr;
  if (!refine) return;
  // Refinement points: each with its own spacing and a segment to itself.
  for (POSITION pos = refine->GetHeadPosition(); pos;) {
    auto* node = DYNAMIC_DOWNCAST(CSNode, refine->GetNext(pos));
    if (!node) continue;
    LoadPoint(next, node->x, node->y, node->GetSNodSpace(), kRefineMark);
    LoadSegment(m_nNextSegment++, next, next, kRefineMark, 1);
    m_extra.push_back({node, false, true});
    ++next;
  }
  // Refinement graphs: their nodes, and a segment along every traversed edge.
  for (POSITION pos = refine->GetHeadPosition(); pos;) {
    auto* graph = DYNAMIC_DOWNCAST(CGraph, refine->GetNext(pos));
    if (!graph) continue;
    std::unordered_map<const CSNode*, int> index;
    for (CSNode* node : OutlineNodes(*graph)) {
      index[node] = next;
      LoadPoint(next++, node->x, node->y, kGraphSpace, kRefineMark);
      m_extra.push_back({node, false, true});
    }
    graph->ForEachEdge([&](CEdge* e) {
      if (!e->IsTraversed()) return;
      auto a = index.find(e->GetNode1()), b = index.find(e->GetNode2());
      if (a == index.end() || b == index.end()) return;
      LoadSegment(m_nNextSegment++, a->second, b->second, kRefineMark, 1);
    });
  }
  m_nExpectedSegments = m_nNextSegment;
}

CSNode* CTvlGenMesh::MeshNode(const Source& s, std::vector<CSNode*>& made, std::vector<CSNode*>& renewed) {
  CSNode* node = s.node;
  if (s.corner) {
    if (IsSeparate(node) && std::find(renewed.begin(), renewed.end(), node) == renewed.end()) {
      node->RemoveCopyNode(true);
      renewed.push_back(node);
    }
    const bool had = node->GetCopyNode() != nullptr;
    CSNode* copy = node->Copy();
    if (!had) made.push_back(copy);
    return copy;
  }
  if (s.fresh) {
    // One fresh node per sub-node place within this section.
    auto it = m_fresh.find(node);
    if (it != m_fresh.end()) return it->second;
    CSNode* copy = new CSNode(node->x, node->y, node->z, nullptr, 0);
    m_fresh.emplace(node, copy);
    made.push_back(copy);
    return copy;
  }
  return node;
}

bool CTvlGenMesh::Save() {
  if (CMGenerator::m_bStop) return true;
  const int nodeCount = GetNodeCount();
  std::vector<CSNode*> table((size_t)nodeCount, nullptr);
  std::vector<CSNode*> made, renewed;
  // The outer boundary and the extra points at their load indices, then the generated nodes.
  auto place = [&](int index, const Source& s) {
    if (index < 0 || index >= nodeCount || GetNode(index).bRemoved) return;
    table[(size_t)index] = MeshNode(s, made, renewed);
  };
  for (size_t i = 0; i < m_outer.size(); ++i) place((int)i, m_outer[i]);
  for (size_t i = 0; i < m_extra.size(); ++i) place(m_nOuter + (int)i, m_extra[i]);
  const int loaded = m_nOuter + (int)m_extra.size();
  for (int i = loaded; i < nodeCount; ++i) {
    if (GetNode(i).bRemoved) continue;
    auto* node = new CSNode(GetNode(i).x, GetNode(i).y, 0.0, nullptr, 0);
    table[(size_t)i] = node;
    made.push_back(node);
  }
  m_outer.clear();
  m_extra.clear();
  m_fresh.clear();
  // The owner-list entries of the elements and the edge-list entries at new nodes are made
  // node by node once all elements stand (netgeom/deferredlinks.h).
  CDeferredLinks links;
  links.Reserve(6 * (size_t)GetElementCount(), 3 * (size_t)GetElementCount());
  SideTable sides(
      table, loaded, GetElementCount(),
      [&](int e) -> const int* {
        const MGElement& el = GetElement(e);
        return el.bRemoved || el.bOutside ? nullptr : el.nNode;
      },
      links);
  const char* fault = nullptr;
  for (int e = 0; e < GetElementCount() && !fault; ++e) {
    // What the element some steps ahead reads first (its corners' table entries and
    // coordinates, its sides' middle nodes) is asked for now: these reads jump through tables
    // larger than the caches, and asked for early they overlap.
    if (e + kAhead < GetElementCount()) {
      const MGElement& ahead = GetElement(e + kAhead);
      for (int k = 0; k < 3; ++k)
        if (ahead.nNode[k] >= 0 && ahead.nNode[k] < nodeCount) {
          __builtin_prefetch(&table[(size_t)ahead.nNode[k]]);
          sides.Prefetch(e + kAhead, k, ahead.nNode[k]);
        }
    }
    const MGElement& el = GetElement(e);
    if (el.bRemoved || el.bOutside) continue;
    CSNode* corner[3];
    for (int k = 0; k < 3 && !fault; ++k) {
      const int i = el.nNode[k];
      if (i < 0 || i >= nodeCount)
        fault = "Mesh-generator indexed an element out of bound";
      else if (!(corner[k] = table[(size_t)i]))
        fault = "Mesh-generator indexed a NULL-node";
    }
    if (fault) break;
    // The middle nodes in the order the element's constructor would find them.
    CSNode* mid[3];
    for (int k = 0; k < 3; ++k) mid[k] = sides.Middle(e, k, el.nNode[k], el.nNode[(k + 1) % 3]);
    m_pOrganizer->AddElement(NewElem(corner, mid, links));
  }
  links.Apply();
  if (!fault) return true;
  Notify(fault);
  // Nodes made here that no element took are deleted; model nodes and sub-nodes stay.
  for (CSNode* node : made)
    if (node->GetGraphCount() == 0 && !node->IsHeld() && node->GetFlag() != CSNode::typeMeshKeep) delete node;
  return false;
}

void CTvlGenMesh::Notify(LPCSTR pszText) {
  tvlmass::NoteMeshAlert(pszText);
  AfxNotify(pszText, MB_ICONINFORMATION);
}

bool CTvlGenMesh::AlertYN(LPCSTR pszText) {
  if (!pszText) pszText = "";
  if (std::strcmp(pszText, kTrigenDenseBoundaryQuestion) == 0) return true;
  return AfxAskYesNo(TvlFormat("%s", pszText));
}

void CTvlGenMesh::Alert(LPCSTR pszText) {
  if (!pszText) pszText = "";
  if (std::strcmp(pszText, kTrigenDenseBoundaryQuestion) == 0) return;
  Notify(pszText);
}

void CTvlGenMesh::DebugAlert(double dValue, LPCSTR pszText, int) {
  Notify(TvlFormat("%s %e", pszText ? pszText : "", dValue));
}
