// CElement and CTriElement (femcells/element.h).
#include "femcells/element.h"

#include <algorithm>

IMPLEMENT_SERIAL(CElement, CGraph, 1)
IMPLEMENT_SERIAL(CTriElement, CElement, 1)

// Elements have few nodes (six for the six-node triangle): their node list grows six at a time.
CElement::CElement() : CGraph(6) {
  // Elements are not sections: they leave the section identifiers to the sections.
  m_lID = 0;
  --CGraph::lIDGraph;
}

CElement::CElement(const CElement& src) : CElement() {
  m_strName = src.m_strName;
  for (POSITION pos = src.GetHeadPosition(); pos;) NewNode(static_cast<CSNode*>(src.CObList::GetNext(pos)));
  m_res = src.m_res;
}

CElement::~CElement() = default;

void CElement::Serialize(CArchive& ar) {
  CGraph::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (UINT)m_res.size();
    for (const CVector& v : m_res) {
      ar << (UINT)v.GetSize();
      for (int i = 0; i < v.GetSize(); ++i) ar << v[i];
    }
    return;
  }
  UINT n = 0;
  ar >> n;
  // At most one vector per node, each of a bounded size.
  if (n > (UINT)GetNodeCount()) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  ar.CheckCount(n, 4);
  m_res.assign(n, CVector());
  for (UINT k = 0; k < n; ++k) {
    UINT size = 0;
    ar >> size;
    if (size > kMaxResultSize) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar.CheckCount(size, 8);
    m_res[k].Allocate((int)size);
    for (UINT i = 0; i < size; ++i) ar >> m_res[k][(int)i];
  }
}

void CElement::AllocateRes(int n) { m_res.assign((size_t)std::max(n, 0), CVector()); }

CVector* CElement::GetRes(int i) { return i >= 0 && i < (int)m_res.size() ? &m_res[(size_t)i] : nullptr; }

const CVector* CElement::GetRes(int i) const { return i >= 0 && i < (int)m_res.size() ? &m_res[(size_t)i] : nullptr; }

void CElement::SetRes(int i, const double* v, int n) {
  CVector* r = GetRes(i);
  if (!r || !v || n < 0) return;
  if (r->GetSize() != n) r->Allocate(n);
  for (int k = 0; k < n; ++k) (*r)[k] = v[k];
}

void CElement::RefineUniform(int /*nLevel*/, CObList* /*list*/) {}

bool CElement::GetMaxMinStress(int /*kind*/, double& /*dMax*/, double& /*dMin*/) { return false; }

double CElement::GetStressFromIndex(int /*kind*/, int /*corner*/) const { return 0.0; }

void CElement::SetForces(double f[8]) {
  if (!f) return;
  std::copy(f, f + kElementForces, m_dForce);
}

double CElement::GetCornerArea() const {
  const int n = std::min(GetCornerCount(), GetNodeCount());
  if (n < 3) return 0.0;
  // Shoelace sum over the corners.
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const CSNode* a = GetNodeAt(i);
    const CSNode* b = GetNodeAt((i + 1) % n);
    twice += a->x * b->y - b->x * a->y;
  }
  return 0.5 * twice;
}

CTriElement::CTriElement(CSNode* c1, CSNode* c2, CSNode* c3) {
  for (CSNode* c : {c1, c2, c3})
    if (c) NewNodeWhileBuilding(c);
}
