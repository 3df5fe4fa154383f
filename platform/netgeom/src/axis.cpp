// CAxis: three owned nodes (origin, direction point, normal point).
#include <cmath>
#include <numbers>

#include "netgeom/axis.h"
#include "netgeom/snode.h"

// Ties three nodes to one axis, which holds them exclusively and deletes them. A node enters
// through Adopt, which makes the axis its holder, and leaves through ForgetNode or by deletion in
// the destructor or a load. Any of the three pointers may be null, so the geometry methods test
// them first. Angles use x and y only.
IMPLEMENT_SERIAL(CAxis, CObject, 1)

CAxis::CAxis() = default;

CAxis::CAxis(CSNode* origin, CSNode* direction, CSNode* normal) {
  m_pOrigin = Adopt(origin);
  m_pDirection = Adopt(direction);
  m_pNormal = Adopt(normal);
}

CAxis::~CAxis() {
  CSNode* nodes[3] = {m_pOrigin, m_pDirection, m_pNormal};
  // Cleared before the deletes, so that no member points at a node that is being destroyed.
  m_pOrigin = m_pDirection = m_pNormal = nullptr;
  for (CSNode* node : nodes) {
    if (!node) continue;
    node->SetHolder(nullptr);
    delete node;
  }
}

CSNode* CAxis::Adopt(CSNode* node) {
  if (node) node->SetHolder(this);
  return node;
}

// Only clears the pointer; the node's holder is left as it is.
void CAxis::ForgetNode(const CSNode* node) {
  if (m_pOrigin == node) m_pOrigin = nullptr;
  if (m_pDirection == node) m_pDirection = nullptr;
  if (m_pNormal == node) m_pNormal = nullptr;
}

void CAxis::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pOrigin);
    ar.WriteObject(m_pDirection);
    ar.WriteObject(m_pNormal);
    return;
  }
  // The axis owns its nodes: each must be a new object of the archive and present.
  CSNode** slots[3] = {&m_pOrigin, &m_pDirection, &m_pNormal};
  for (CSNode** slot : slots) {
    auto* node = static_cast<CSNode*>(ar.ReadOwnedObject(RUNTIME_CLASS(CSNode)));
    // A throw here leaves the slots already read with their new nodes and the later ones with
    // their old nodes.
    if (!node) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    if (CSNode* old = *slot) {
      *slot = nullptr;
      old->SetHolder(nullptr);
      delete old;
    }
    *slot = Adopt(node);
  }
}

void CAxis::Translate(double dx, double dy, double dz) {
  for (CSNode* node : {m_pOrigin, m_pDirection, m_pNormal})
    if (node) node->Translate(dx, dy, dz);
}

double CAxis::GetAngle() const {
  if (!m_pOrigin || !m_pDirection) return 0.0;
  return std::atan2(m_pDirection->y - m_pOrigin->y, m_pDirection->x - m_pOrigin->x);
}

double CAxis::GetAngle(const CSNode* from, const CSNode* centre, const CSNode* to) {
  if (!from || !centre || !to) return 0.0;
  const double ax = from->x - centre->x, ay = from->y - centre->y;
  const double bx = to->x - centre->x, by = to->y - centre->y;
  if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0.0;
  // atan2(cross, dot) gives the signed angle from a to b in (-pi, pi].
  double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  // A cross product of negative zero with a negative dot product gives -pi, which becomes pi.
  if (angle <= -std::numbers::pi) angle += 2.0 * std::numbers::pi;
  return angle;
}

CAxis* CAxis::Copy() const {
  auto copyOf = [](const CSNode* node) -> CSNode* {
    if (!node) return nullptr;
    auto* copy = new CSNode(node->x, node->y, node->z, nullptr, node->GetFlag());
    // The constructor advanced the counter, say from 12 to 13; this puts it back to 12.
    --CSNode::lIDnode;  // the copy carries the source's identifier
    copy->SetID(node->GetID());
    return copy;
  };
  auto* axis = new CAxis(copyOf(m_pOrigin), copyOf(m_pDirection), copyOf(m_pNormal));
  return axis;
}
