// CSNode: coordinates, identifier, flag word, edge list, owner list, holder and copy link.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <functional>

#include "netgeom/axis.h"
#include "netgeom/edge.h"
#include "netgeom/edgeorder.h"
#include "netgeom/graph.h"
#include "netgeom/nodelist.h"
#include "netgeom/snode.h"

IMPLEMENT_SERIAL(CSNode, CObject, 1)

CSNode::CSNode() : m_lID(lIDnode++) {}

CSNode::CSNode(double px, double py, double pz, CGraph* owner, DWORD flag)
    : x(px), y(py), z(pz), m_lID(lIDnode++), m_dwFlag(flag) {
  if (owner) AddGraph(owner);
}

CSNode::~CSNode() {
  // 1. Leave the holder first, so that no cascade below deletes this node a second time.
  if (m_pHolder) {
    if (CEdge* edge = GetSubNodeOf())
      edge->ForgetSubNode(this);
    else if (m_pHolder->IsKindOf(RUNTIME_CLASS(CAxis)))
      static_cast<CAxis*>(m_pHolder)->ForgetNode(this);
    m_pHolder = nullptr;
  }
  // 2. The edges at this node die with it; each forgets this end before it is deleted and
  //    leaves its other end's list itself.
  while (!m_edges.IsEmpty()) {
    CEdge* edge = static_cast<CEdge*>(m_edges.RemoveHead());
    edge->ForgetNode(this);
    delete edge;
  }
  // 3. Leave every owner's node list.
  if (m_pGraphs) {
    while (!m_pGraphs->IsEmpty()) {
      CGraph* graph = static_cast<CGraph*>(m_pGraphs->RemoveHead());
      if (!graph) continue;
      for (POSITION pos = graph->Find(this); pos; pos = graph->Find(this)) graph->RemoveAt(pos);
    }
    m_pGraphs = nullptr;
  }
  // 4. Leave the published linked-node list, a running load's edge-order notes and both copy
  //    links.
  if (CGraph::m_pNodeList) CGraph::m_pNodeList->RemoveNode(this);
  CEdgeOrderKeeper::NodeDestroyed(this);
  if (m_pCopy) {
    m_pCopy->m_pCopyOf = nullptr;
    m_pCopy = nullptr;
  }
  if (m_pCopyOf) {
    m_pCopyOf->m_pCopy = nullptr;
    m_pCopyOf = nullptr;
  }
}

void CSNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << x << y << z << (UINT)m_lID << (UINT)m_dwFlag;
  } else {
    UINT id = 0, flag = 0;
    ar >> x >> y >> z >> id >> flag;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
      m_lID = id;
      AfxThrowArchiveRefusal(CArchiveException::badIndex, RecordText() + " with " + CoordinateFault(),
                             ar.m_strFileName);
    }
    m_lID = id;
    m_dwFlag = flag;
  }
}

CString CSNode::RecordText() const {
  CString text;
  text.Format("the node %lu at (%.17g, %.17g, %.17g)", (unsigned long)m_lID, x, y, z);
  return text;
}

CString CSNode::CoordinateFault() const {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return "a coordinate that is not a finite number";
  if (!IsModelCoordinate()) {
    CString text;
    text.Format("a coordinate beyond %.0f mm", kLargestCoordinate);
    return text;
  }
  return CString();
}

bool CSNode::IsModelCoordinate(double px, double py, double pz) {
  auto ok = [](double v) { return std::isfinite(v) && std::fabs(v) <= kLargestCoordinate; };
  return ok(px) && ok(py) && ok(pz);
}

void CSNode::Rotate(double angle, int axis, const CSNode* centre) {
  const double cx = centre ? centre->x : 0.0, cy = centre ? centre->y : 0.0, cz = centre ? centre->z : 0.0;
  const double c = std::cos(angle), s = std::sin(angle);
  // Coordinates relative to the centre, turned in the plane normal to the axis.
  double u = x - cx, v = y - cy, w = z - cz;
  if (axis == 1) {  // about x: (y, z) turn
    const double nv = c * v - s * w, nw = s * v + c * w;
    v = nv;
    w = nw;
  } else if (axis == 2) {  // about y: (z, x) turn
    const double nw = c * w - s * u, nu = s * w + c * u;
    w = nw;
    u = nu;
  } else {  // about z: (x, y) turn
    const double nu = c * u - s * v, nv = s * u + c * v;
    u = nu;
    v = nv;
  }
  x = cx + u;
  y = cy + v;
  z = cz + w;
}

double CSNode::Distance(const CSNode* other) const {
  if (!other) return 0.0;
  const double a[3] = {x, y, z}, b[3] = {other->x, other->y, other->z};
  return Distance(a, b);
}

double CSNode::Distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double CSNode::Distance2D(const CSNode* other) const {
  if (!other) return 0.0;
  return std::hypot(x - other->x, y - other->y);
}

bool CSNode::Compare(const CSNode* other, double factor) const {
  if (!other) return false;
  auto same = [factor](double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= factor * DBL_EPSILON * scale;
  };
  return same(x, other->x) && same(y, other->y) && same(z, other->z);
}

void CSNode::SetSNodSpace(double space, bool force) {
  if (force) {
    m_dSpace = space > 0.0 ? space : 0.0;
  } else if (space > 0.0 && (m_dSpace <= 0.0 || space < m_dSpace)) {
    m_dSpace = space;
  }
}

CEdge* CSNode::GetEdge(int index) const {
  if (index < 0 || index >= m_edges.GetCount()) return nullptr;
  return static_cast<CEdge*>(m_edges.GetAt(m_edges.FindIndex(index)));
}

int CSNode::FindEdge(const CEdge* edge) const {
  int i = 0;
  for (POSITION pos = m_edges.GetHeadPosition(); pos; ++i)
    if (m_edges.GetNext(pos) == edge) return i;
  return -1;
}

void CSNode::AddEdge(CEdge* edge) {
  if (edge && !m_edges.Find(edge)) m_edges.AddTail(edge);
}

bool CSNode::RemoveEdge(CEdge* edge) {
  POSITION pos = m_edges.Find(edge);
  if (!pos) return false;
  m_edges.RemoveAt(pos);
  return true;
}

namespace {

// True when order holds the entries of list, each as often as the list does, and nothing else.
bool IsPermutationOf(const CObList& list, std::vector<CObject*> order) {
  if ((INT_PTR)order.size() != list.GetCount()) return false;
  std::vector<CObject*> entries;
  entries.reserve(order.size());
  for (POSITION pos = list.GetHeadPosition(); pos;) entries.push_back(list.GetNext(pos));
  std::sort(entries.begin(), entries.end(), std::less<CObject*>());
  std::sort(order.begin(), order.end(), std::less<CObject*>());
  return entries == order;
}

// Overwrites the entries of list in place with order (same length).
void Overwrite(CObList& list, const std::vector<CObject*>& order) {
  size_t i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos)) list.SetAt(pos, order[i++]);
}

}  // namespace

bool CSNode::ReorderEdges(const std::vector<CEdge*>& order) {
  const std::vector<CObject*> obs(order.begin(), order.end());
  if (!IsPermutationOf(m_edges, obs)) return false;
  Overwrite(m_edges, obs);
  return true;
}

bool CSNode::ReorderGraphs(const std::vector<CGraph*>& order) {
  const std::vector<CObject*> obs(order.begin(), order.end());
  if (!m_pGraphs) return order.empty();
  if (!IsPermutationOf(*m_pGraphs, obs)) return false;
  Overwrite(*m_pGraphs, obs);
  return true;
}

// The owner list's storage is empty as long as the list has not been made (m_pGraphs null),
// so the lookups read the storage alone.
CGraph* CSNode::GetGraph() const {
  if (m_graphs.IsEmpty()) return nullptr;
  return static_cast<CGraph*>(m_graphs.GetHead());
}

int CSNode::GetGraphCount() const { return (int)m_graphs.GetCount(); }

bool CSNode::IsInGraph(const CGraph* graph) const {
  return graph && m_graphs.Find(const_cast<CGraph*>(graph)) != nullptr;
}

void CSNode::AddGraph(CGraph* graph) {
  if (!graph) return;
  if (!m_pGraphs) m_pGraphs = &m_graphs;
  if (!m_pGraphs->Find(graph)) m_pGraphs->AddTail(graph);
}

bool CSNode::RemoveGraph(CGraph* graph) {
  POSITION pos = m_graphs.Find(graph);
  if (!pos) return false;
  m_graphs.RemoveAt(pos);
  return true;
}

void CSNode::RemoveGraphList() {
  if (m_pGraphs) m_pGraphs->RemoveAll();
}

CEdge* CSNode::GetSubNodeOf() const {
  return m_pHolder && m_pHolder->IsKindOf(RUNTIME_CLASS(CEdge)) ? static_cast<CEdge*>(m_pHolder) : nullptr;
}

void CSNode::SetCopyNode(CSNode* copy) {
  if (copy == m_pCopy) return;
  if (m_pCopy) m_pCopy->m_pCopyOf = nullptr;
  m_pCopy = nullptr;
  if (copy) {
    if (copy->m_pCopyOf) copy->m_pCopyOf->m_pCopy = nullptr;
    copy->m_pCopyOf = this;
    m_pCopy = copy;
  }
}

CSNode* CSNode::Copy() {
  if (!m_pCopy) SetCopyNode(new CSNode(x, y, z, nullptr, m_dwFlag));
  return m_pCopy;
}

void CSNode::RemoveCopyNode(bool bDelete) {
  CSNode* copy = m_pCopy;
  SetCopyNode(nullptr);
  if (bDelete && copy && copy->GetGraphCount() == 0 && !copy->IsHeld() && copy->GetEdgeCount() == 0) delete copy;
}
