// The unstructured mesh generator on one massive section (tvlgenmesh.h).
#include "tvlgenmesh.h"

#include <cfloat>
#include <cstring>
#include <algorithm>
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

// Asks for the memory an element's construction reads first at a corner (the node, then its
// owner and edge lists) ahead of time: over a large mesh these reads miss the cache, and asked
// for early they overlap with the work on the elements before.
void FetchNode(const CSNode* node) {
  const char* p = reinterpret_cast<const char*>(node);
  for (size_t offset = 0; offset < sizeof(CSNode); offset += 64) __builtin_prefetch(p + offset);
}

void FetchNodeLists(const CSNode* node) {
  if (const CObList* owners = node->GetGraphList()) __builtin_prefetch(owners->GetHeadPosition());
  __builtin_prefetch(node->GetEdgeList()->GetHeadPosition());
}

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
      m_nNextSegment(src.m_nNextSegment),
      m_bQuiet(src.m_bQuiet) {}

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
  m_bQuiet = src.m_bQuiet;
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
  m_bQuiet = quiet;
  return CEasyMesh::Mesh(points, cellCount, quiet, false, true);
}

CElement* CTvlGenMesh::NewElem(CSNode* a, CSNode* b, CSNode* c) {
  auto* e = new CTVLElement(a, b, c, nullptr, nullptr, nullptr);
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
  const char* fault = nullptr;
  // The corners of an element two ahead are fetched, then their lists one ahead.
  auto fetch = [&](int e, void (*what)(const CSNode*)) {
    if (e >= GetElementCount()) return;
    const MGElement& el = GetElement(e);
    if (el.bRemoved || el.bOutside) return;
    for (int k = 0; k < 3; ++k) {
      const int i = el.nNode[k];
      if (i >= 0 && i < nodeCount && table[(size_t)i]) what(table[(size_t)i]);
    }
  };
  for (int e = 0; e < GetElementCount() && !fault; ++e) {
    fetch(e + 2, FetchNode);
    fetch(e + 1, FetchNodeLists);
    const MGElement& el = GetElement(e);
    if (el.bRemoved || el.bOutside) continue;
    CSNode* corner[3];
    for (int k = 0; k < 3 && !fault; ++k) {
      const int i = el.nNode[k];
      if (i < 0 || i >= nodeCount) fault = "Mesh-generator indexed an element out of bound";
      else if (!(corner[k] = table[(size_t)i])) fault = "Mesh-generator indexed a NULL-node";
    }
    if (!fault) m_pOrganizer->AddElement(NewElem(corner[0], corner[1], corner[2]));
  }
  if (!fault) return true;
  Notify(fault);
  // Nodes made here that no element took are deleted; model nodes and sub-nodes stay.
  for (CSNode* node : made)
    if (node->GetGraphCount() == 0 && !node->IsHeld() && node->GetFlag() != CSNode::typeMeshKeep) delete node;
  return false;
}

void CTvlGenMesh::Notify(LPCSTR pszText) {
  tvlmass::NoteMeshAlert(pszText);
  tvlmass::ShowAlert(pszText);
}

bool CTvlGenMesh::AlertYN(LPCSTR pszText) {
  if (!pszText) pszText = "";
  if (std::strcmp(pszText, kTrigenDenseBoundaryQuestion) == 0) return true;
  return tvlmass::AskYesNo(TvlFormat("%s", pszText));
}

void CTvlGenMesh::Alert(LPCSTR pszText) {
  if (!pszText) pszText = "";
  if (std::strcmp(pszText, kTrigenDenseBoundaryQuestion) == 0) return;
  Notify(pszText);
}

void CTvlGenMesh::DebugAlert(double dValue, LPCSTR pszText, int) {
  Notify(TvlFormat("%s %e", pszText ? pszText : "", dValue));
}
