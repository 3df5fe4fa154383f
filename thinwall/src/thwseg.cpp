// CThWSeg: construction, accessors, topology operations and the segment record
// (thinwall/thwseg.h). The drawing slots are in gl/thinwall_gl.cpp.
#include "thinwall/thwseg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "elastlib/material.h"
#include "profilelib/loadsink.h"
#include "thinwall/tvlthsect.h"

IMPLEMENT_SERIAL(CThWSeg, CEdge, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CBeam, CThWSeg, VERSIONABLE_SCHEMA | 1)

namespace {

// Segments count from 100000001; the default name carries the identifier minus 100000000.
constexpr ULONG kEdgeNameBase = 100000000u;

CTvlThSect* SectionOf(const CSNode* node) { return node ? DYNAMIC_DOWNCAST(CTvlThSect, node->GetGraph()) : nullptr; }

}  // namespace

CString CThWSeg::DefaultName(ULONG id) {
  CString name;
  name.Format("Seg. %u", (unsigned)(ULONG)(id - kEdgeNameBase));
  return name;
}

CThWSeg::CThWSeg() = default;

CThWSeg::CThWSeg(CSNode* node1, CSNode* node2, CMaterial* material, double thickness)
    : CEdge(node1, node2), m_dHeight(thickness) {
  SetMaterial(material);
  m_strName = DefaultName(GetID());
}

CThWSeg::~CThWSeg() {
  DeleteSubEdges();
  SetMaterial(nullptr);
  FreeStressData();
  // A sub-edge destroyed by its nodes (a sub-node deleted by the base) leaves its parent's
  // list, so that the parent never holds a dangling sub-edge.
  if (m_pParentSeg && m_pParentSeg->m_pSubEdges) {
    if (POSITION pos = m_pParentSeg->m_pSubEdges->Find(this)) m_pParentSeg->m_pSubEdges->RemoveAt(pos);
  }
  delete m_pReservedObject;
}

void CThWSeg::FreeStressData() {
  delete[] m_pStressBlock;
  m_pStressBlock = nullptr;
  delete[] m_pDiagramPts;
  m_pDiagramPts = nullptr;
  m_StressMat.Free();
}

void CThWSeg::SetMaterial(CMaterial* material) {
  if (m_pMaterial) m_pMaterial->RemoveElem();
  m_pMaterial = material;
  if (m_pMaterial) m_pMaterial->AddElem();
}

// ---- the segment record ----

void CThWSeg::Serialize(CArchive& ar) {
  CEdge::Serialize(ar);
  if (ar.IsStoring()) {
    StoreOwnPart(ar);
    return;
  }
  // End nodes first met in this record (free, in no graph, with this segment as their only
  // edge) would be nobody's if the rest of the record fails: they go with the segment then.
  std::vector<CSNode*> newEnds;
  for (CSNode* end : {m_pNode1, m_pNode2})
    if (end && end->GetGraphCount() == 0 && !end->IsHeld() && end->GetEdgeCount() == 1 &&
        std::find(newEnds.begin(), newEnds.end(), end) == newEnds.end())
      newEnds.push_back(end);
  try {
    LoadOwnPart(ar);
  } catch (...) {
    Reset();
    for (CSNode* end : newEnds)
      if (end->GetEdgeCount() == 0 && end->GetGraphCount() == 0 && !end->IsHeld()) delete end;
    throw;
  }
}

void CThWSeg::StoreOwnPart(CArchive& ar) {
  ar << m_dHeight;
  ar << 0.0;                                   // reserved
  ar << static_cast<const CObject*>(nullptr);  // reserved object: always null
  ar << static_cast<const CObject*>(m_pMaterial);
  ar << m_strName;
}

void CThWSeg::LoadOwnPart(CArchive& ar) {
  ar.GetObjectSchema();  // any stored schema loads the same way
  double reserved = 0.0;
  ar >> m_dHeight >> reserved;
  if (!IsModelThickness(m_dHeight)) {
    CString why;
    why.Format("a segment of the thickness %.17g, which is not from 0 to %.0f mm", m_dHeight, kLargestThickness);
    AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
  }
  // Older files may hold an axis here. It is nobody's but this segment's: a new object is
  // kept until the segment goes (deleting it now would leave the archive a dangling entry
  // that a later reference could reach); a back-reference is not taken.
  CObject* pReserved = ar.ReadObject(RUNTIME_CLASS(CAxis));
  if (pReserved && ar.IsLastObjectNew()) {
    delete m_pReservedObject;
    m_pReservedObject = pReserved;
  }
  CMaterial* material = static_cast<CMaterial*>(ar.ReadObject(RUNTIME_CLASS(CMaterial)));
  if (material && ar.IsLastObjectNew()) MaterialLoadSink::Note(material);
  ar >> m_strName;
  SetMaterial(material);
}

// ---- sub-edges ----

CObList* CThWSeg::SubDivide() {
  CreateSubEdges();
  return nullptr;
}

void CThWSeg::DeleteSubEdges() {
  if (!m_pSubEdges) return;
  CObList* list = m_pSubEdges;
  m_pSubEdges = nullptr;
  while (!list->IsEmpty()) {
    CThWSeg* sub = static_cast<CThWSeg*>(list->RemoveHead());
    sub->m_pParentSeg = nullptr;
    delete sub;
  }
  delete list;
}

void CThWSeg::DM_Clean() { DeleteSubEdges(); }

void CThWSeg::CreateSubEdges() {
  // An empty list (old sub-edges deleted).
  DeleteSubEdges();
  m_pSubEdges = new CObList;
  if (!m_pNode1 || !m_pNode2) return;
  // The chain start - s1 - ... - sk - end over the sub-nodes in order.
  std::vector<CSNode*> chain;
  chain.push_back(m_pNode1);
  for (POSITION pos = m_subNodes.GetHeadPosition(); pos;)
    chain.push_back(static_cast<CSNode*>(m_subNodes.GetNext(pos)));
  chain.push_back(m_pNode2);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    CSNode* a = chain[i];
    CSNode* b = chain[i + 1];
    // Constructing an edge may shrink the nodes' spacing: keep it as it was.
    const double spaceA = a->GetSNodSpace(), spaceB = b->GetSNodSpace();
    CThWSeg* sub = new CThWSeg(a, b, m_pMaterial, m_dHeight);
    sub->m_nStressP = m_nStressP;
    sub->m_pParentSeg = this;
    // A sub-edge is no edge of the segment's own end nodes.
    if (a == m_pNode1 || a == m_pNode2) a->RemoveEdge(sub);
    if (b == m_pNode1 || b == m_pNode2) b->RemoveEdge(sub);
    a->SetSNodSpace(spaceA, true);
    b->SetSNodSpace(spaceB, true);
    m_pSubEdges->AddTail(sub);
  }
}

void CThWSeg::DM_OnElements(void (*callback)(CObject*, void*), void* data) {
  if (!m_pSubEdges || !callback) return;
  for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;) callback(m_pSubEdges->GetNext(pos), data);
}

void CThWSeg::DM_OnNodes(void (*callback)(CSNode*, void*), void* data) {
  if (!m_pSubEdges || m_pSubEdges->IsEmpty() || !callback) return;
  for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;)
    callback(static_cast<CThWSeg*>(m_pSubEdges->GetNext(pos))->GetNode1(), data);
  callback(static_cast<CThWSeg*>(m_pSubEdges->GetTail())->GetNode2(), data);
}

// ---- stress points ----

void CThWSeg::SetStressP(double spacing) {
  if (m_pSubEdges)
    for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;)
      static_cast<CThWSeg*>(m_pSubEdges->GetNext(pos))->SetStressP(spacing);
  if (!(spacing > 0.0)) return;
  const double n = std::floor(GetLength() / spacing + 1.0 + 0.5);
  m_nStressP = n > 3.0 ? (n < kMaxStressP ? (int)n : kMaxStressP) : 3;
}

void CThWSeg::SetStressP(int count, int mode) {
  if (m_pSubEdges)
    for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;)
      static_cast<CThWSeg*>(m_pSubEdges->GetNext(pos))->SetStressP(count, mode);
  long long n = m_nStressP;
  switch (mode) {
    case 0:
      n = count;
      break;
    case -1:
      n -= count;
      break;
    case 1:
      n += count;
      break;
    default:
      n = 5;
      break;
  }
  m_nStressP = (int)std::clamp<long long>(n, 3, kMaxStressP);
}

// ---- topology ----

void CThWSeg::SetEdgePosDef() {
  if (!m_pNode1 || !m_pNode2) return;
  if (m_pNode1->x > m_pNode2->x || (m_pNode1->x == m_pNode2->x && m_pNode1->y > m_pNode2->y))
    std::swap(m_pNode1, m_pNode2);
}

void CThWSeg::Reset() {
  DeleteSubEdges();
  FreeStressData();
  SetMaterial(nullptr);
  CEdge::Reset();
}

bool CThWSeg::Split(CSNode* node, CEdge*& first, CEdge*& second, CObList* keep) {
  if (!node || !m_pNode1 || !m_pNode2 || HasNode(node)) return false;
  // A sub-node of this segment would go with it: it becomes a free node first.
  if (node->GetHolder() == this) {
    if (POSITION pos = m_subNodes.Find(node)) m_subNodes.RemoveAt(pos);
    node->SetHolder(nullptr);
  }
  // The two names.
  const CString name1 = m_strName + "_1";
  const CString name2 = m_strName + "_2";
  CSNode* start = m_pNode1;
  CSNode* end = m_pNode2;
  // The pieces, through the start node's section when there is one.
  if (CTvlThSect* section = SectionOf(start)) {
    first = section->ConnectNodes(start, node, m_pMaterial, m_dHeight);
    second = section->ConnectNodes(node, end, m_pMaterial, m_dHeight);
  } else {
    first = new CThWSeg(start, node, m_pMaterial, m_dHeight);
    second = new CThWSeg(node, end, m_pMaterial, m_dHeight);
  }
  // Names, also on a segment the section had already.
  if (CThWSeg* s = DYNAMIC_DOWNCAST(CThWSeg, first)) s->SetName(name1);
  if (CThWSeg* s = DYNAMIC_DOWNCAST(CThWSeg, second)) s->SetName(name2);
  // Delete, or park in keep.
  if (keep) {
    if (!keep->Find(this)) keep->AddTail(this);
    Reset();
  } else {
    delete this;  // nothing of this segment is touched after this line
  }
  return true;
}

void CThWSeg::SetNewNode(CSNode* node, CSNode* other) {
  // The section of the start node, noted before anything changes.
  CTvlThSect* noted = SectionOf(m_pNode1);
  CEdge::SetNewNode(node, other);
  CTvlThSect* former = SectionOf(node);
  if (!noted || !former || noted == former) return;
  // The node's section merges into the noted one, then goes.
  std::vector<CSNode*> moved;
  for (POSITION pos = former->GetHeadPosition(); pos;)
    moved.push_back(static_cast<CSNode*>(former->CObList::GetNext(pos)));
  former->RemoveAll();
  for (CSNode* m : moved) {
    m->RemoveGraph(former);  // a third section listing the node keeps it
    noted->NewNode(m);
  }
  delete former;
}

CEdge* CThWSeg::Copy(CSNode* a, CSNode* b) {
  if (!a || !b || a == b) return nullptr;
  return new CThWSeg(a, b, m_pMaterial, m_dHeight);
}

CEdge* CThWSeg::NewEdge(CSNode* a, CSNode* b) {
  CEdge* edge = CEdge::NewEdge(a, b);
  if (CThWSeg* seg = DYNAMIC_DOWNCAST(CThWSeg, edge)) {
    seg->m_dHeight = m_dHeight;
    seg->SetMaterial(m_pMaterial);
    seg->m_nStressP = m_nStressP;
    seg->m_strName = DefaultName(seg->GetID());
  }
  return edge;
}

double CThWSeg::GetArea() { return GetLength() * m_dHeight; }
