// CTVLElement and CTvlMeshOrg (massive/tvlelement.h).
#include "massive/tvlelement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "netgeom/netgeom.h"

IMPLEMENT_SERIAL(CTVLElement, CTriElement, 1)
IMPLEMENT_SERIAL(CTvlMeshOrg, CMeshOrganizer, 1)

namespace {

const char* const kKindNames[kMassStressKinds] = {
    "Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z", "Tau_xy due to V_y", "Tau_xz due to V_y",
    "Tau_xy due to V_z", "Tau_xz due to V_z",  "Tau_xy due to M_x",  "Tau_xz due to M_x", "Tau_r due to M_x",
    "Resulting Sigma_x", "Resulting Tau_xy",   "Resulting Tau_xz",   "Resulting Tau",     "Effective stress"};

// Kinds 9-14 of one corner (unit values u) under the forces f.
inline void CombinedKinds(const double* u, const double* f, double out[6]) {
  const double s = u[0] * f[0] + u[1] * f[1] + u[2] * f[2];
  const double txy = u[3] * f[3] + u[5] * f[4] + u[7] * f[5];
  const double txz = u[4] * f[3] + u[6] * f[4] + u[8] * f[5];
  out[0] = std::sqrt(u[7] * u[7] + u[8] * u[8]) * f[5];
  out[1] = s;
  out[2] = txy;
  out[3] = txz;
  out[4] = std::sqrt(txy * txy + txz * txz);
  out[5] = CTVLElement::GetEffStress(s, txy, txz);
}

}  // namespace

CSNode* CTVLElement::SideMiddleNode(CSNode* a, CSNode* b) {
  if (!a || !b || a == b) return nullptr;
  CEdge* e = CGraph::GetComEdge(a, b);
  if (!e) e = new CEdge(a, b);
  CObList* subs = e->SubDivideSeg(2, false);
  return subs && !subs->IsEmpty() ? static_cast<CSNode*>(subs->GetHead()) : nullptr;
}

CTVLElement::CTVLElement(CSNode* c1, CSNode* c2, CSNode* c3, CSNode* m12, CSNode* m23, CSNode* m31)
    : CTriElement(c1, c2, c3) {
  if (!m12) m12 = SideMiddleNode(c1, c2);
  if (!m23) m23 = SideMiddleNode(c2, c3);
  if (!m31) m31 = SideMiddleNode(c3, c1);
  for (CSNode* m : {m12, m23, m31})
    if (m) NewNodeWhileBuilding(m);
}

CTVLElement::CTVLElement(CSNode* const corner[3], CSNode* const mid[3], CDeferredLinks& links) {
  for (int k = 0; k < 3; ++k) links.AddNode(*this, corner[k]);
  for (int k = 0; k < 3; ++k) links.AddNode(*this, mid[k]);
}

CTVLElement::~CTVLElement() {
  // A side edge whose middle node is used by no other element goes now (with its middle
  // node); a side shared with a neighbour stays for it.
  if (GetNodeCount() != 6) return;
  // The six nodes in one walk of the node list.
  CSNode* node[6];
  int i = 0;
  for (POSITION pos = GetHeadPosition(); pos;) node[i++] = static_cast<CSNode*>(CObList::GetNext(pos));
  CSNode* const* corner = node;
  CSNode* const* mid = node + 3;
  // The six nodes are alive on entry, and stay so while every side deleted here took only its
  // own middle node along (a middle node without edges of its own): then a middle node that
  // another element lists says at once that its side stays, without the side's lookup.
  bool contained = true;
  const CSNode* gone[3] = {};
  int nGone = 0;
  for (int k = 0; k < 3; ++k) {
    if (contained && std::find(gone, gone + nGone, mid[k]) == gone + nGone && mid[k]->GetGraphCount() > 1) continue;
    // Else the side is looked up first and the middle node read only when it is the side's one
    // sub-node: deleting an earlier side can take nodes of a damaged file's element along (a
    // corner too, held by an edge of a middle node that went), and only pointers that are still
    // the side's own are safe to follow. A node that went has left this element's list: its
    // corners are looked for there by address alone before they are read.
    if (!contained && (!CObList::Find(corner[k]) || !CObList::Find(corner[(k + 1) % 3]))) continue;
    CEdge* e = CGraph::GetComEdge(corner[k], corner[(k + 1) % 3]);
    if (!e || e->GetSubNodeCount() != 1 || e->GetSubNodeList()->GetHead() != mid[k]) continue;
    // A middle node that another element lists keeps its side.
    if (mid[k]->GetGraphCount() > 1) continue;
    if (mid[k]->GetEdgeCount() != 0) contained = false;
    gone[nGone++] = mid[k];
    delete e;
  }
}

void CTVLElement::Serialize(CArchive& ar) {
  CTriElement::Serialize(ar);
  if (ar.IsStoring()) return;
  // Six distinct nodes, and either no corner vectors or three of the nine unit values.
  bool ok = GetNodeCount() == 6;
  if (ok) {
    std::unordered_set<const CSNode*> seen;
    for (POSITION pos = GetHeadPosition(); pos;) ok = ok && seen.insert(static_cast<CSNode*>(GetNext(pos))).second;
  }
  if (ok && HasRes()) {
    ok = GetResCount() == 3;
    for (int i = 0; ok && i < 3; ++i) ok = GetRes(i)->GetSize() == kMassUnitStresses;
  }
  if (!ok) {
    CString why;
    why.Format(
        "the element %lu with %d nodes, a node twice or results of another size (six distinct nodes and "
        "three corner vectors of %d unit values are needed)",
        (unsigned long)GetID(), (int)GetNodeCount(), kMassUnitStresses);
    AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
  }
}

void CTVLElement::RefineUniform(int /*nLevel*/, CObList* list) {
  if (!list || GetNodeCount() != 6) return;
  CSNode* node[6];
  int i = 0;
  for (POSITION pos = GetHeadPosition(); pos;) node[i++] = static_cast<CSNode*>(CObList::GetNext(pos));
  CSNode *c1 = node[0], *c2 = node[1], *c3 = node[2], *m12 = node[3], *m23 = node[4], *m31 = node[5];
  CTVLElement* children[4] = {new CTVLElement(c1, m12, m31, nullptr, nullptr, nullptr),
                              new CTVLElement(m12, c2, m23, nullptr, nullptr, nullptr),
                              new CTVLElement(m12, m23, m31, nullptr, nullptr, nullptr),
                              new CTVLElement(m31, m23, c3, nullptr, nullptr, nullptr)};
  for (CTVLElement* child : children) {
    child->SetName(GetName());
    list->AddTail(child);
  }
}

double CTVLElement::ForceFactor(int kind) {
  const double* f = m_dForce;
  switch (kind) {
    case 0:
      return f[0];
    case 1:
      return f[1];
    case 2:
      return f[2];
    case 3:
    case 4:
      return f[3];
    case 5:
    case 6:
      return f[4];
    case 7:
    case 8:
      return f[5];
    default:
      return 1.0;
  }
}

bool CTVLElement::GetMaxMinStress(int kind, double& dMax, double& dMin) {
  if (kind < 0 || kind >= kMassStressKinds) return false;
  bool any = false;
  for (int k = 0; k < kMassUnitStresses && !any; ++k) any = m_strMaxStress[k] != 0.0 || m_strMinStress[k] != 0.0;
  if (!any) return false;
  const double factor = ForceFactor(kind);
  dMax = factor * m_strMaxStress[kind];
  dMin = factor * m_strMinStress[kind];
  if (dMin > dMax) std::swap(dMax, dMin);
  return true;
}

double CTVLElement::GetStressFromIndex(int kind, int corner) const {
  if (kind < 0 || kind >= kMassStressKinds) return 0.0;
  if (corner == -1) return ForceFactor(kind) * m_strMaxStress[kind];
  if (corner == -2) return ForceFactor(kind) * m_strMinStress[kind];
  const CVector* v = GetRes(corner);
  if (corner < 0 || corner > 2 || !v || v->GetSize() < kMassUnitStresses) return 0.0;
  const double* u = v->GetData();
  const double* f = m_dForce;
  if (kind >= 9) {
    double combined[6];
    CombinedKinds(u, f, combined);
    return combined[kind - 9];
  }
  switch (kind) {
    case 0:
      return u[0] * f[0];
    case 1:
      return u[1] * f[1];
    case 2:
      return u[2] * f[2];
    case 3:
      return u[3] * f[3];
    case 4:
      return u[4] * f[3];
    case 5:
      return u[5] * f[4];
    case 6:
      return u[6] * f[4];
    case 7:
      return u[7] * f[5];
    default:
      return u[8] * f[5];
  }
}

void CTVLElement::WidenCombinedExtremes() const {
  for (int c = 0; c < 3; ++c) {
    double combined[6] = {};  // a corner without results counts as zeros
    const CVector* v = GetRes(c);
    if (v && v->GetSize() >= kMassUnitStresses) CombinedKinds(v->GetData(), m_dForce, combined);
    for (int k = 9; k < kMassStressKinds; ++k) {
      const double value = combined[k - 9];
      m_strMaxStress[k] = std::max(m_strMaxStress[k], value);
      m_strMinStress[k] = std::min(m_strMinStress[k], value);
    }
  }
}

void CTVLElement::SetForces(double f[8]) { CElement::SetForces(f); }

void CTVLElement::SetStresses(double (*stress)[9], int& row, bool bCombine) {
  if (!stress) return;
  if (GetResCount() != 3) AllocateRes(3);
  for (int c = 0; c < 3; ++c) {
    SetRes(c, stress[row], kMassUnitStresses);
    SetMaxMinStress(stress[row]);
    ++row;
  }
  if (!bCombine) return;
  if (GetRuntimeClass() == RUNTIME_CLASS(CTVLElement)) {
    WidenCombinedExtremes();
    return;
  }
  for (int c = 0; c < 3; ++c)
    for (int k = 9; k < kMassStressKinds; ++k) {
      const double v = GetStressFromIndex(k, c);
      m_strMaxStress[k] = std::max(m_strMaxStress[k], v);
      m_strMinStress[k] = std::min(m_strMinStress[k], v);
    }
}

void CTVLElement::CalibCombStress() {
  for (int k = 9; k < kMassStressKinds; ++k) m_strMaxStress[k] = m_strMinStress[k] = GetStressFromIndex(k, 0);
}

void CTVLElement::SetMaxMinStress(const double v[9]) {
  if (!v) return;
  for (int k = 0; k < kMassUnitStresses; ++k) {
    m_strMinStress[k] = std::min(m_strMinStress[k], v[k]);
    m_strMaxStress[k] = std::max(m_strMaxStress[k], v[k]);
  }
}

double CTVLElement::GetEffStress(double s, double txy, double txz) {
  return std::sqrt(s * s + 3.0 * (txy * txy + txz * txz));
}

const char* CTVLElement::GetStressKindName(int kind) {
  return kind >= 0 && kind < kMassStressKinds ? kKindNames[kind] : "";
}

// ---- CTvlMeshOrg ----

CTvlMeshOrg::~CTvlMeshOrg() {
  // What DeleteAtOnce leaves is deleted one by one by the organizer's own destructor.
  DeleteAtOnce();
}

void CTvlMeshOrg::SetForces(double f[8], bool bCombine) {
  if (IsEmpty() || !f) return;
  static_cast<CElement*>(GetHead())->SetForces(f);
  if (!bCombine) return;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CElement* e = static_cast<const CElement*>(GetNext(pos));
    // A six-node triangle widens the extremes in one go; another element kind value by value.
    if (e->GetRuntimeClass() == RUNTIME_CLASS(CTVLElement)) {
      static_cast<const CTVLElement*>(e)->WidenCombinedExtremes();
      continue;
    }
    for (int c = 0; c < 3; ++c)
      for (int k = 9; k < kMassStressKinds; ++k) {
        const double v = e->GetStressFromIndex(k, c);
        CElement::m_strMaxStress[k] = std::max(CElement::m_strMaxStress[k], v);
        CElement::m_strMinStress[k] = std::min(CElement::m_strMinStress[k], v);
      }
  }
}

void CTvlMeshOrg::CalibCombStress() {
  if (CTVLElement* e = DYNAMIC_DOWNCAST(CTVLElement, GetHeadElement())) e->CalibCombStress();
}

void CTvlMeshOrg::SetStresses(double (*stress)[9], int& row, bool bCombine) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CObject* object = GetNext(pos);
    // Six-node triangles without the walk up the class chain.
    CTVLElement* e = object && object->GetRuntimeClass() == RUNTIME_CLASS(CTVLElement)
                         ? static_cast<CTVLElement*>(object)
                         : DYNAMIC_DOWNCAST(CTVLElement, object);
    if (e) e->SetStresses(stress, row, bCombine);
  }
}
