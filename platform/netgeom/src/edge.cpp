// CEdge: connection to the end nodes, sub-nodes, splitting and the edge record.
#include <algorithm>
#include <cmath>

#include "netgeom/edge.h"
#include "netgeom/edgeorder.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

IMPLEMENT_SERIAL(CEdge, CObject, 1)

CEdge::CEdge() : m_lID(lIDedge++) {}

CEdge::CEdge(CSNode* node1, CSNode* node2) : m_lID(lIDedge++) { Connect(node1, node2); }

CEdge::~CEdge() {
  Disconnect();
  DeleteSubNodes();
}

namespace {

// Steps InsertByIdentifier takes from the end of a list before it gives up.
constexpr int kMaxInsertSteps = 64;

// Enters edge into list behind the last edge of no larger identifier, searched from the end (a
// loading model mostly meets the edges at a node in the order they were made). When that lies
// further back than kMaxInsertSteps (a damaged file may list thousands of edges at a node in
// falling order), the edge is appended and false returned: the caller has the keeper set the
// list right at the end of the load.
bool InsertByIdentifier(CObList& list, CEdge* edge) {
  POSITION pos = list.GetTailPosition();
  int steps = 0;
  while (pos && static_cast<CEdge*>(list.GetAt(pos))->GetID() > edge->GetID()) {
    if (++steps > kMaxInsertSteps) {
      list.AddTail(edge);
      return false;
    }
    list.GetPrev(pos);
  }
  if (pos)
    list.InsertAfter(pos, edge);
  else
    list.AddHead(edge);
  return true;
}

}  // namespace

void CEdge::Connect(CSNode* a, CSNode* b, bool byIdentifier) {
  if (m_pNode1 || m_pNode2) return;
  // A node this edge holds cannot become one of its ends (the edge would delete its own end).
  if ((a && a->GetHolder() == this) || (b && b->GetHolder() == this)) return;
  m_pNode1 = a;
  m_pNode2 = b;
  // An unconnected edge is in no edge list yet: enter it without searching for it.
  for (CSNode* end : {a, b == a ? nullptr : b}) {
    if (!end) continue;
    if (!byIdentifier)
      end->m_edges.AddTail(this);
    else if (!InsertByIdentifier(end->m_edges, this))
      CEdgeOrderKeeper::Active()->Mark(end);
  }
  const double length = GetLength();
  if (length > 0.0) {
    a->SetSNodSpace(length, false);
    b->SetSNodSpace(length, false);
  }
}

void CEdge::Disconnect() {
  if (m_pNode1) m_pNode1->RemoveEdge(this);
  if (m_pNode2 && m_pNode2 != m_pNode1) m_pNode2->RemoveEdge(this);
  m_pNode1 = m_pNode2 = nullptr;
}

void CEdge::ForgetNode(const CSNode* node) {
  if (m_pNode1 == node) m_pNode1 = nullptr;
  if (m_pNode2 == node) m_pNode2 = nullptr;
}

void CEdge::ForgetSubNode(const CSNode* node) {
  for (POSITION pos = m_subNodes.Find(const_cast<CSNode*>(node)); pos; pos = m_subNodes.Find(const_cast<CSNode*>(node)))
    m_subNodes.RemoveAt(pos);
}

namespace {

// True when a graph that may not list sub-nodes (any graph but a mesh element) lists node.
bool IsCornerOfAGraph(const CSNode* node) {
  const CObList* owners = node->GetGraphList();
  if (!owners) return false;
  for (POSITION pos = owners->GetHeadPosition(); pos;) {
    const auto* graph = static_cast<const CGraph*>(owners->GetNext(pos));
    if (graph && !graph->MayListSubNodes()) return true;
  }
  return false;
}

}  // namespace

void CEdge::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (UINT)m_lID << (UINT)m_dwFlag;
    ar.WriteObject(m_pNode1);
    ar.WriteObject(m_pNode2);
    ar << (UINT)m_subNodes.GetCount();
    for (POSITION pos = m_subNodes.GetHeadPosition(); pos;) ar.WriteObject(m_subNodes.GetNext(pos));
    return;
  }
  // Loading into a live edge starts from an inert one.
  Reset();
  UINT id = 0, flag = 0;
  ar >> id >> flag;
  CSNode* a = nullptr;
  CSNode* b = nullptr;
  bool aNew = false, bNew = false;
  try {
    a = static_cast<CSNode*>(ar.ReadObject(RUNTIME_CLASS(CSNode)));
    aNew = ar.IsLastObjectNew();
    b = static_cast<CSNode*>(ar.ReadObject(RUNTIME_CLASS(CSNode)));
    bNew = ar.IsLastObjectNew();
    if (!a || !b)
      AfxThrowArchiveRefusal(CArchiveException::badIndex, "an edge without its end nodes", ar.m_strFileName);
    // An end node held by something other than an edge (an axis point, the shear-centre node)
    // lies in no section and goes with its holder.
    auto heldElsewhere = [](const CSNode* n) { return n->IsHeld() && !n->GetHolder()->IsKindOf(RUNTIME_CLASS(CEdge)); };
    if ((!aNew && heldElsewhere(a)) || (!bNew && heldElsewhere(b)))
      AfxThrowArchiveRefusal(CArchiveException::badIndex,
                             "an edge that ends at " + (heldElsewhere(a) ? a : b)->RecordText() +
                                 ", which an axis or another object holds",
                             ar.m_strFileName);
    UINT count = 0;
    ar >> count;
    ar.CheckCount(count, 2);
    for (UINT i = 0; i < count; ++i) {
      // The edge will hold its sub-nodes: a node that another object holds already (the
      // sub-node of another edge, a point of an axis) or an end of this edge cannot be one. A
      // node that graphs merely list (a mesh node stored before the edge) can.
      // Nor can a corner of a graph other than a mesh element: the node list of a section, and
      // so the ends of its edges (the graph record lists them before any later edge), would
      // keep a node that the edge frees whenever it divides anew.
      auto* sub = static_cast<CSNode*>(ar.ReadObject(RUNTIME_CLASS(CSNode)));
      if (!sub) AfxThrowArchiveRefusal(CArchiveException::badIndex, "an edge with an empty sub-node", ar.m_strFileName);
      if (!sub->IsModelCoordinate()) {
        const CString why = "an edge with the sub-node " + sub->RecordText() + ", " + sub->CoordinateFault();
        if (ar.IsLastObjectNew()) delete sub;  // nothing else holds it yet
        AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
      }
      if (!ar.IsLastObjectNew() &&
          (sub == a || sub == b || (sub->IsHeld() && sub->GetHolder() != this) || IsCornerOfAGraph(sub)))
        AfxThrowArchiveRefusal(CArchiveException::badIndex,
                               "an edge with the sub-node " + sub->RecordText() +
                                   ", which is an end of the edge or a node of another object",
                               ar.m_strFileName);
      AddSubNode(sub);
    }
  } catch (...) {
    // End nodes that this record created belong to nobody yet: they go with the record.
    if (aNew) delete a;
    if (bNew && b != a) delete b;
    throw;
  }
  m_lID = id;
  m_dwFlag = flag;
  // A load that keeps the edge order enters the edge by its identifier (netgeom/edgeorder.h).
  Connect(a, b, CEdgeOrderKeeper::Active() != nullptr);
}

CSNode* CEdge::GetNode(const CSNode* node) const {
  if (!node) return nullptr;
  if (node == m_pNode1) return m_pNode2;
  if (node == m_pNode2) return m_pNode1;
  return nullptr;
}

CSNode* CEdge::GetCommonNode(const CEdge* other) const {
  if (!other) return nullptr;
  if (m_pNode1 && other->HasNode(m_pNode1)) return m_pNode1;
  if (m_pNode2 && other->HasNode(m_pNode2)) return m_pNode2;
  return nullptr;
}

CEdge* CEdge::GetComEdge(const CSNode* a, const CSNode* b) {
  if (!a || !b || a == b) return nullptr;
  // The first joining edge in a's list is wanted. When b has the shorter list, b's list is
  // searched first: no joining edge there means none at all, exactly one is the answer; only
  // with two or more (a doubled edge) does a's order decide.
  if (b->GetEdgeCount() < a->GetEdgeCount()) {
    CEdge* found = nullptr;
    int count = 0;
    const CObList* shorter = b->GetEdgeList();
    for (POSITION pos = shorter->GetHeadPosition(); pos && count < 2;) {
      auto* edge = static_cast<CEdge*>(shorter->GetNext(pos));
      if (edge->HasNode(a)) {
        found = edge;
        ++count;
      }
    }
    if (count < 2) return found;
  }
  const CObList* edges = a->GetEdgeList();
  for (POSITION pos = edges->GetHeadPosition(); pos;) {
    auto* edge = static_cast<CEdge*>(edges->GetNext(pos));
    if (edge->HasNode(b)) return edge;
  }
  return nullptr;
}

bool CEdge::SetDirNode(const CSNode* node) {
  if (!node) return false;
  if (node == m_pNode1) return true;
  if (node != m_pNode2) return false;
  SwapNodes();
  return true;
}

void CEdge::SwapNodes() {
  std::swap(m_pNode1, m_pNode2);
  CObList reversed;
  while (!m_subNodes.IsEmpty()) reversed.AddHead(m_subNodes.RemoveHead());
  m_subNodes.AddTail(&reversed);
}

void CEdge::SetCellEdge(bool bCellEdge) {
  if (bCellEdge)
    m_dwFlag |= flagCellEdge;
  else
    m_dwFlag &= ~(DWORD)flagCellEdge;
}

double CEdge::GetLength() const {
  if (!m_pNode1 || !m_pNode2) return 0.0;
  return m_pNode1->Distance(m_pNode2);
}

void CEdge::DirVect2D(double& dx, double& dy, double length) const {
  dx = dy = 0.0;
  if (!m_pNode1 || !m_pNode2) return;
  const double ux = m_pNode2->x - m_pNode1->x, uy = m_pNode2->y - m_pNode1->y;
  const double l = std::hypot(ux, uy);
  if (l <= 0.0) return;
  dx = ux * length / l;
  dy = uy * length / l;
}

bool CEdge::AddSubNode(CSNode* node) {
  if (!node || HasNode(node)) return false;
  if (node->GetHolder() == this) return true;
  if (CEdge* other = node->GetSubNodeOf()) other->ForgetSubNode(node);
  node->SetHolder(this);
  m_subNodes.AddTail(node);
  return true;
}

void CEdge::DeleteSubNodes() {
  while (!m_subNodes.IsEmpty()) {
    auto* sub = static_cast<CSNode*>(m_subNodes.RemoveHead());
    sub->SetHolder(nullptr);
    delete sub;
  }
}

CSNode* CEdge::NewSubNode(double x, double y, double z, CGraph* owner, DWORD flag) {
  return new CSNode(x, y, z, owner, flag);
}

CObList* CEdge::SubDivideSeg(int nParts, bool bRenew) {
  nParts = std::clamp(nParts, 1, kMaxParts);
  if (!bRenew && GetSubNodeCount() == nParts - 1) return &m_subNodes;
  DeleteSubNodes();
  if (!m_pNode1 || !m_pNode2) return &m_subNodes;
  // Sub-node i at the fraction i/n of the way from node 1 to node 2.
  const double a[3] = {m_pNode1->x, m_pNode1->y, m_pNode1->z};
  const double b[3] = {m_pNode2->x, m_pNode2->y, m_pNode2->z};
  for (int i = 1; i < nParts; ++i) {
    double p[3];
    PartPoint(a, b, i, nParts, p);
    AddSubNode(NewSubNode(p[0], p[1], p[2], nullptr, 0));
  }
  return &m_subNodes;
}

int CEdge::GetSubDivideParts() const {
  if (!m_pNode1 || !m_pNode2) return 1;
  // Spacing: the smaller set spacing of the two ends; parts = ceil(length / spacing).
  const double s1 = m_pNode1->GetSNodSpace(), s2 = m_pNode2->GetSNodSpace();
  double space = 0.0;
  if (s1 > 0.0 && s2 > 0.0)
    space = std::min(s1, s2);
  else
    space = std::max(s1, s2);
  if (!(space > 0.0)) return 1;
  const double ratio = GetLength() / space;
  // A length that is not a number (a node off the number line) gives one part, never an
  // integer conversion of it.
  if (std::isnan(ratio)) return 1;
  return ratio >= kMaxParts ? kMaxParts : std::max(1, (int)std::ceil(ratio));
}

CObList* CEdge::SubDivide() {
  if (!m_pNode1 || !m_pNode2) return &m_subNodes;
  return SubDivideSeg(GetSubDivideParts(), true);
}

CEdge* CEdge::NewEdge(CSNode* a, CSNode* b) {
  CObject* object = GetRuntimeClass()->CreateObject();
  CEdge* edge = nullptr;
  if (object && object->IsKindOf(RUNTIME_CLASS(CEdge))) {
    edge = static_cast<CEdge*>(object);
  } else {
    delete object;
    edge = new CEdge;
  }
  edge->Connect(a, b);
  return edge;
}

CEdge* CEdge::Copy(CSNode* a, CSNode* b) {
  if (!a || !b || a == b) return nullptr;
  return new CEdge(a, b);
}

void CEdge::SetNewNode(CSNode* newNode, CSNode* oldNode) {
  if (!newNode || !oldNode || newNode == oldNode || !HasNode(oldNode)) return;
  if (newNode->GetHolder() == this) return;
  oldNode->RemoveEdge(this);
  if (m_pNode1 == oldNode) m_pNode1 = newNode;
  if (m_pNode2 == oldNode) m_pNode2 = newNode;
  newNode->AddEdge(this);
}

void CEdge::Reset() {
  Disconnect();
  DeleteSubNodes();
}

bool CEdge::Split(CSNode* node, CEdge*& first, CEdge*& second, CObList* keep) {
  if (!node || !m_pNode1 || !m_pNode2 || HasNode(node)) return false;
  if (node->GetHolder() == this) {
    ForgetSubNode(node);
    node->SetHolder(nullptr);
  }
  CSNode* start = m_pNode1;
  CSNode* end = m_pNode2;
  first = NewEdge(start, node);
  second = NewEdge(node, end);
  if (keep) {
    if (!keep->Find(this)) keep->AddTail(this);
    Reset();
  } else {
    delete this;  // nothing of this edge is touched after this line
  }
  return true;
}

bool CEdge::Split(CObList*& nodes, int n) {
  if (!nodes) nodes = new CObList;
  if (n <= 1 || n > kMaxParts || !m_pNode1 || !m_pNode2) return false;
  CSNode* start = m_pNode1;
  CSNode* end = m_pNode2;
  CSNode* previous = start;
  // New node i at the fraction i/n of the way from the start node; the parts join them in order.
  for (int i = 1; i < n; ++i) {
    const double t = (double)i / n;
    CSNode* node = NewSubNode(start->x + t * (end->x - start->x), start->y + t * (end->y - start->y),
                              start->z + t * (end->z - start->z), nullptr, 0);
    nodes->AddHead(node);
    NewEdge(previous, node);
    previous = node;
  }
  NewEdge(previous, end);
  delete this;  // nothing of this edge is touched after this line
  return true;
}

bool CEdge::Split(CSNode* node) {
  CEdge* first = nullptr;
  CEdge* second = nullptr;
  return Split(node, first, second, nullptr);
}

void CEdge::DrawDFX(CString strLayer, CFile* file) const {
  if (!file || !m_pNode1 || !m_pNode2) return;
  CString text;
  text.Format("0\r\nLINE\r\n8\r\n%s\r\n10\r\n%lf\r\n20\r\n%lf\r\n30\r\n%lf\r\n11\r\n%lf\r\n21\r\n%lf\r\n31\r\n%lf\r\n",
              strLayer.GetString(), m_pNode1->x, m_pNode1->y, m_pNode1->z, m_pNode2->x, m_pNode2->y, m_pNode2->z);
  file->Write(text.GetString(), (UINT)text.GetLength());
}
