// CDeferredLinks (netgeom/deferredlinks.h).
#include "netgeom/deferredlinks.h"

#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/nodesort.h"
#include "netgeom/snode.h"

CDeferredLinks::~CDeferredLinks() { Apply(); }

void CDeferredLinks::Reserve(std::size_t owners, std::size_t edges) {
  m_owners.reserve(owners);
  m_edges.reserve(edges);
}

CSNode* CDeferredLinks::AddNode(CGraph& graph, CSNode* node) {
  if (!node) return nullptr;
  for (POSITION pos = graph.GetHeadPosition(); pos;)
    if (graph.CObList::GetNext(pos) == node) return node;
  graph.AddTail(node);
  m_owners.push_back({node, &graph, 0.0});
  return node;
}

CEdge* CDeferredLinks::NewEdge(CSNode* a, const double aXyz[3], bool deferA, CSNode* b, const double bXyz[3],
                               bool deferB) {
  // CEdge(a, b): the identifier, the ends, the edge-list entries in the order a, b, then the
  // spacing of both ends.
  auto* edge = new CEdge;
  edge->m_pNode1 = a;
  edge->m_pNode2 = b;
  const double length = CSNode::Distance(aXyz, bXyz);
  if (deferA)
    m_edges.push_back({a, edge, length});
  else
    a->m_edges.AddTail(edge);
  if (deferB)
    m_edges.push_back({b, edge, length});
  else
    b->m_edges.AddTail(edge);
  if (length > 0.0) {
    if (!deferA) a->SetSNodSpace(length, false);
    if (!deferB) b->SetSNodSpace(length, false);
  }
  return edge;
}

void CDeferredLinks::Apply() {
  // The node some entries ahead is asked for early (the nodes come in address order, but with
  // gaps that the processor's own look-ahead does not bridge).
  constexpr std::size_t kAhead = 8;
  SortByNodeAddress(m_owners, m_scratch);
  for (std::size_t i = 0; i < m_owners.size(); ++i) {
    if (i + kAhead < m_owners.size()) __builtin_prefetch(&m_owners[i + kAhead].node->m_graphs);
    CSNode* node = m_owners[i].node;
    if (!node->m_pGraphs) node->m_pGraphs = &node->m_graphs;
    node->m_pGraphs->AddTail(static_cast<CGraph*>(m_owners[i].target));
  }
  m_owners.clear();
  SortByNodeAddress(m_edges, m_scratch);
  for (std::size_t i = 0; i < m_edges.size(); ++i) {
    if (i + kAhead < m_edges.size()) __builtin_prefetch(&m_edges[i + kAhead].node->m_edges);
    const Entry& e = m_edges[i];
    e.node->m_edges.AddTail(static_cast<CEdge*>(e.target));
    if (e.length > 0.0) e.node->SetSNodSpace(e.length, false);
  }
  m_edges.clear();
  m_scratch.clear();
  m_scratch.shrink_to_fit();
}
