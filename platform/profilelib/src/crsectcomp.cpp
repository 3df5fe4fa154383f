// CCrSectComp: lifecycle, storage, copying and the walks over the sections
// (profilelib/crsectcomp.h). The parameter table is in crsectparams.cpp, the drawing slots in
// gl/crsectcomp_gl.cpp.
#include "profilelib/crsectcomp.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"

IMPLEMENT_DYNAMIC(CCrSectComp, CSectComp)

namespace {

// Smallest stored size of an object reference (the tag word).
constexpr UINT kMinReferenceBytes = 2;

void ClearStressExtremes(double* pMax, double* pMin) {
  for (int i = 0; i < kStressKinds; ++i) pMax[i] = pMin[i] = 0.0;
}

// The compound and results stamps: every one taken is new for the process (only their
// equality is ever asked, so no test needs them reset).
unsigned long NewStamp() {
  static unsigned long last = 0;
  return ++last;
}

}  // namespace

CCrSectComp::CCrSectComp() : m_nCompoundStamp(NewStamp()), m_nResultsStamp(NewStamp()) {
  for (int i = 0; i < 8; ++i) m_dForces[i] = m_dDefaultForces[i];
  ClearStressExtremes(m_dMaxStress, m_dMinStress);
}

CCrSectComp::~CCrSectComp() {
  DeleteSections();
  delete m_pShearNode;
  delete m_pAxis;
  m_Materials.RemoveAll();
}

void CCrSectComp::DeleteSections() {
  // Each section is taken out of the list before it goes, so that a section destructor that
  // asks its compound to Remove it finds nothing to do.
  while (!IsEmpty()) delete static_cast<CSection*>(CObList::RemoveHead());
}

// ---- storage ----

void CCrSectComp::Serialize(CArchive& ar, int& stressKind) {
  if (ar.IsStoring()) {
    CSectComp::Serialize(ar, stressKind);
    // Materials, forces, scale, area, results, extremes, meshing options, shear centre, axis.
    ar.WriteCount(m_Materials.GetCount());
    for (POSITION pos = m_Materials.GetHeadPosition(); pos;) ar << m_Materials.GetNext(pos);
    for (double f : m_dForces) ar << f;
    ar << m_dStressScale;
    ar << m_dArea;
    const double* results[] = {&m_dAngle, &m_dEA,  &m_dEIy, &m_dEIz,    &m_dEIyG,   &m_dEIzG,   &m_dEIyzG, &m_dGAsy,
                               &m_dGAsz,  &m_dGIt, &m_dGA,  &m_dKappaY, &m_dKappaZ, &m_dWeight, &m_dMass};
    for (const double* p : results) ar << *p;
    for (double v : m_dMaxStress) ar << v;
    for (double v : m_dMinStress) ar << v;
    ar << (int)m_nEdgeDivisions;
    ar << (int)(m_bAutoMeshSize ? 1 : 0);
    ar << static_cast<const CObject*>(m_pShearNode);
    ar << static_cast<const CObject*>(m_pAxis);
    return;
  }

  // Loading: every object is checked for its class; the shear-centre node and the axis become
  // this compound's own and must be new objects (a back-reference there would bind an object
  // that something else owns).
  CSectComp::Serialize(ar, stressKind);
  DWORD_PTR nMaterials = ar.ReadCount(kMinReferenceBytes);
  for (DWORD_PTR i = 0; i < nMaterials; ++i) {
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CMaterial));
    if (pOb && !m_Materials.Find(pOb)) m_Materials.AddTail(pOb);
  }
  // Section forces that are not numbers would make every stress of the next calculation one.
  for (double& f : m_dForces) {
    ar >> f;
    if (!std::isfinite(f)) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  }
  ar >> m_dStressScale;
  ar >> m_dArea;
  double* results[] = {&m_dAngle, &m_dEA,  &m_dEIy, &m_dEIz,    &m_dEIyG,   &m_dEIzG,   &m_dEIyzG, &m_dGAsy,
                       &m_dGAsz,  &m_dGIt, &m_dGA,  &m_dKappaY, &m_dKappaZ, &m_dWeight, &m_dMass};
  for (double* p : results) ar >> *p;
  for (double& v : m_dMaxStress) ar >> v;
  for (double& v : m_dMinStress) ar >> v;
  int nEdgeDivisions = 0, nAuto = 0;
  ar >> nEdgeDivisions >> nAuto;
  // A count beyond any edge's division would ask the mesher for more nodes than it may make.
  if (nEdgeDivisions > kMaxEdgeDivisions || nEdgeDivisions < -kMaxEdgeDivisions)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  m_nEdgeDivisions = nEdgeDivisions;
  m_bAutoMeshSize = nAuto != 0;
  SetShearNode(static_cast<CSNode*>(ar.ReadOwnedObject(RUNTIME_CLASS(CSNode))));
  SetAxis(static_cast<CAxis*>(ar.ReadOwnedObject(RUNTIME_CLASS(CAxis))));
}

// ---- copying ----

void CCrSectComp::Copy(CSectComp*& dst, bool bKeepIDs) {
  CCrSectComp* pDst = DYNAMIC_DOWNCAST(CCrSectComp, dst);
  if (!pDst || pDst == this) return;
  pDst->DeleteSections();
  // Sections: copies whose nodes shared by several sections stay shared (the copy links of
  // the nodes are released only when every section is copied).
  std::vector<CSection*> sources;
  for (POSITION pos = GetHeadPosition(); pos;) sources.push_back(CCrSectComp::GetNext(pos));
  std::unordered_map<CSNode*, CSNode*> firstCopy;  // source node -> its copy in the copy
  for (CSection* pSrc : sources) {
    CGraph* pCopy = pSrc->Copy(bKeepIDs);
    CSection* pSect = DYNAMIC_DOWNCAST(CSection, pCopy);
    if (!pSect) {
      delete pCopy;
      continue;
    }
    pDst->CObList::AddTail(static_cast<CObject*>(pSect));
    // Each section copies its nodes on its own; a node that an earlier section copied already
    // (a node shared by several sections) is replaced by that copy, in place.
    POSITION ps = pSrc->GetHeadPosition(), pc = pSect->GetHeadPosition();
    while (ps && pc) {
      CSNode* source = static_cast<CSNode*>(pSrc->CObList::GetNext(ps));
      POSITION here = pc;
      CSNode* copy = static_cast<CSNode*>(pSect->CObList::GetNext(pc));
      auto it = firstCopy.find(source);
      if (it == firstCopy.end()) {
        firstCopy[source] = copy;
        continue;
      }
      CSNode* keep = it->second;
      if (keep == copy || pSect->HasNode(keep)) continue;
      pSect->SetAt(here, keep);
      keep->AddGraph(pSect);
      copy->RemoveGraph(pSect);
      std::vector<CEdge*> edges;
      for (int i = 0; i < copy->GetEdgeCount(); ++i) edges.push_back(copy->GetEdge(i));
      for (CEdge* e : edges) e->CEdge::SetNewNode(keep, copy);  // the plain move of the end
      if (copy->GetEdgeCount() == 0 && copy->GetGraphCount() == 0 && !copy->IsHeld()) delete copy;
    }
  }
  for (CSection* pSrc : sources) pSrc->ReleaseCopyNodes(false);
  pDst->m_Materials.RemoveAll();
  pDst->m_Materials.AddTail(&m_Materials);
  pDst->m_strName = m_strName;
  std::copy(std::begin(m_dForces), std::end(m_dForces), pDst->m_dForces);
  pDst->m_dStressScale = m_dStressScale;
  std::copy(std::begin(m_dMaxStress), std::end(m_dMaxStress), pDst->m_dMaxStress);
  std::copy(std::begin(m_dMinStress), std::end(m_dMinStress), pDst->m_dMinStress);
  pDst->m_dArea = m_dArea;
  pDst->m_dAngle = m_dAngle;
  pDst->m_dEA = m_dEA;
  pDst->m_dEIy = m_dEIy;
  pDst->m_dEIz = m_dEIz;
  pDst->m_dEIyG = m_dEIyG;
  pDst->m_dEIzG = m_dEIzG;
  pDst->m_dEIyzG = m_dEIyzG;
  pDst->m_dGAsy = m_dGAsy;
  pDst->m_dGAsz = m_dGAsz;
  pDst->m_dGIt = m_dGIt;
  pDst->m_dGA = m_dGA;
  pDst->m_dKappaY = m_dKappaY;
  pDst->m_dKappaZ = m_dKappaZ;
  pDst->m_dWeight = m_dWeight;
  pDst->m_dMass = m_dMass;
  pDst->m_nEdgeDivisions = m_nEdgeDivisions;
  pDst->m_bAutoMeshSize = m_bAutoMeshSize;
  CSNode* pShear = nullptr;
  if (m_pShearNode) {
    pShear = new CSNode(m_pShearNode->x, m_pShearNode->y, m_pShearNode->z, nullptr, m_pShearNode->GetFlag());
    pShear->SetID(m_pShearNode->GetID());
  }
  pDst->SetShearNode(pShear);
  pDst->SetAxis(m_pAxis ? m_pAxis->Copy() : nullptr);
}

// ---- walks ----

CEdge* CCrSectComp::GetEdge(int n) {
  if (n < 0) return nullptr;
  int i = 0;
  CEdge* found = nullptr;
  for (POSITION pos = GetHeadPosition(); pos && !found;) {
    CSection* pSect = CCrSectComp::GetNext(pos);
    pSect->ForEachEdge([&](CEdge* e) {
      if (!found && i++ == n) found = e;
    });
  }
  return found;
}

ULONG CCrSectComp::GetMaxID(int kind) {
  // Only the sections, their nodes and their graph edges count: the shear-centre node (-11)
  // and the axis origin (-10) would otherwise set the node counter beyond every real node.
  ULONG maxID = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* pSect = CCrSectComp::GetNext(pos);
    if (kind == kMaxIDSections) {
      maxID = std::max(maxID, pSect->GetID());
    } else if (kind == kMaxIDNodes) {
      for (POSITION np = pSect->GetHeadPosition(); np;)
        maxID = std::max(maxID, static_cast<CSNode*>(pSect->CObList::GetNext(np))->GetID());
    } else if (kind == kMaxIDEdges) {
      pSect->ForEachEdge([&](CEdge* e) { maxID = std::max(maxID, e->GetID()); });
    }
  }
  return maxID;
}

void CCrSectComp::Fix() {
  std::vector<CSection*> sections;
  for (POSITION pos = GetHeadPosition(); pos;) sections.push_back(CCrSectComp::GetNext(pos));
  // Each section replaces itself by its connected parts, appended to this compound.
  for (CSection* pSect : sections) pSect->Fix(this);
}

void CCrSectComp::ResetParam() {
  m_dArea = 0.0;
  m_dAngle = m_dEA = m_dEIy = m_dEIz = m_dEIyG = m_dEIzG = m_dEIyzG = 0.0;
  m_dGAsy = m_dGAsz = m_dGIt = m_dGA = m_dKappaY = m_dKappaZ = m_dWeight = m_dMass = 0.0;
  ClearStressExtremes(m_dMaxStress, m_dMinStress);
  m_dStressScale = 1.0;
  m_nResultsStamp = NewStamp();
  SetShearNode(nullptr);
  SetAxis(nullptr);
}

void CCrSectComp::RemoveNode(CSNode* pNode) {
  if (!pNode) return;
  if (CSection* pSect = DYNAMIC_DOWNCAST(CSection, pNode->GetGraph())) pSect->RemoveNode(pNode);
}

CObject* CCrSectComp::GetObjectFromString(CString s) {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (CObject* pOb = CCrSectComp::GetNext(pos)->GetObjectFromString(s)) return pOb;
  return nullptr;
}

void CCrSectComp::Update(bool bFirst, bool bSecond) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->Update(bFirst, bSecond);
}

void CCrSectComp::Translate(double dx, double dy, double dz, bool bFlag) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->Translate(dx, dy, dz, bFlag);
  if (m_pShearNode) m_pShearNode->Translate(dx, dy, dz);
  if (m_pAxis) m_pAxis->Translate(dx, dy, dz);
}

void CCrSectComp::Rotate(double angle, int axis, CSNode* pCentre) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->Rotate(angle, axis, pCentre);
}

void CCrSectComp::Remove(CSection* pSection) {
  if (!pSection) return;
  if (POSITION pos = Find(pSection)) RemoveAt(pos);
}

int CCrSectComp::Intersection(CEdge* pEdge, bool bFlag, CObList* pList) {
  int result = 0;
  if (!pEdge) return 0;
  // A split may merge one section into another and delete it (a thin-walled segment joins
  // the section of the node it is split at): the sections are walked from a snapshot, and
  // one that is gone is left out.
  std::vector<std::pair<CSection*, std::weak_ptr<int>>> sections;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* pSect = CCrSectComp::GetNext(pos);
    sections.emplace_back(pSect, pSect->Watch());
  }
  for (auto& [pSect, life] : sections)
    if (!life.expired()) result = std::max(result, pSect->Intersection2D(pEdge, bFlag, pList));
  return result;
}

CObject* CCrSectComp::GetObject(ULONG id) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* pSect = CCrSectComp::GetNext(pos);
    if (pSect->GetID() == id) return pSect;
    for (POSITION np = pSect->GetHeadPosition(); np;) {
      CSNode* node = static_cast<CSNode*>(pSect->CObList::GetNext(np));
      if (node->GetID() == id) return node;
    }
    CEdge* found = nullptr;
    pSect->ForEachEdge([&](CEdge* e) {
      if (!found && e->GetID() == id) found = e;
    });
    if (found) return found;
  }
  return nullptr;
}

void CCrSectComp::DrawDXF(CFile* pFile) {
  if (!pFile) return;
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->DrawDXF(pFile);
}

bool CCrSectComp::GetMaxMinCoord(double& maxY, double& maxZ, double& minY, double& minZ) {
  bool any = false;
  maxY = maxZ = minY = minZ = 0.0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* pSect = CCrSectComp::GetNext(pos);
    double ax, ay, ix, iy;
    if (!pSect->GetMaxMin(ax, ay, ix, iy)) continue;
    if (!any) {
      maxY = ax;
      maxZ = ay;
      minY = ix;
      minZ = iy;
      any = true;
    } else {
      maxY = std::max(maxY, ax);
      maxZ = std::max(maxZ, ay);
      minY = std::min(minY, ix);
      minZ = std::min(minZ, iy);
    }
  }
  return any;
}

bool CCrSectComp::PreCalc(CStringArray* /*pMessages*/, CStringArray* pErrors, int /*depth*/) {
  if (pErrors) pErrors->Add("\tCalculation not available for this compound\r\n");
  return false;
}

bool CCrSectComp::Calculate(CStringArray* /*pMessages*/, CStringArray* pErrors) {
  if (pErrors) pErrors->Add("\tCalculation not available for this compound\r\n");
  return false;
}

double CCrSectComp::CalcArea() {
  double area = 0.0;
  for (POSITION pos = GetHeadPosition(); pos;) area += CCrSectComp::GetNext(pos)->SumArea();
  m_dArea = area;
  return m_dArea;
}

CSection* CCrSectComp::GetNext(POSITION& pos) const { return static_cast<CSection*>(CObList::GetNext(pos)); }
CSection* CCrSectComp::GetPrev(POSITION& pos) const { return static_cast<CSection*>(CObList::GetPrev(pos)); }
CSection* CCrSectComp::GetAt(POSITION pos) const { return static_cast<CSection*>(CObList::GetAt(pos)); }
CSection* CCrSectComp::GetTail() const { return IsEmpty() ? nullptr : static_cast<CSection*>(CObList::GetTail()); }
CSection* CCrSectComp::GetHead() const { return IsEmpty() ? nullptr : static_cast<CSection*>(CObList::GetHead()); }
POSITION CCrSectComp::AddTail(CSection* pSection) {
  if (!pSection) return nullptr;
  if (POSITION pos = Find(pSection)) return pos;
  return CObList::AddTail(static_cast<CObject*>(pSection));
}

void CCrSectComp::GetModelInfo(int out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = 0;
}

bool CCrSectComp::GetMaxMinStress(int kind, double& dMax, double& dMin) {
  if (m_bBusy || !IsStressKind(kind)) return false;
  dMax = m_dMaxStress[kind];
  dMin = m_dMinStress[kind];
  return true;
}

void CCrSectComp::AddMaterial(CMaterial* pMaterial) {
  if (pMaterial && !m_Materials.Find(pMaterial)) m_Materials.AddTail(pMaterial);
}

void CCrSectComp::ReplaceMaterial(CMaterial* pOld, CMaterial* pNew) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->ReplaceMaterial(pOld, pNew);
}

CMaterial* CCrSectComp::GetBaseMat() {
  for (POSITION pos = m_Materials.GetHeadPosition(); pos;) {
    CMaterial* pMat = static_cast<CMaterial*>(m_Materials.GetNext(pos));
    if (pMat->IsFlagBit(kBaseMaterialFlag)) return pMat;
  }
  return nullptr;
}

double CCrSectComp::GetForce(int i) { return (i >= 0 && i < 8) ? m_dForces[i] : 0.0; }

void CCrSectComp::SetForce(int i, double value) {
  if (i >= 0 && i < 8) m_dForces[i] = value;
}

double CCrSectComp::GetCoord(int i) {
  if (!m_pAxis || !m_pAxis->GetOrigin() || i < 0 || i > 2) return 0.0;
  const CSNode* o = m_pAxis->GetOrigin();
  return i == 0 ? o->x : (i == 1 ? o->y : o->z);
}

int CCrSectComp::CompareEdges(CEdge* a, CEdge* b, CObList* /*pNodes*/, CObList* /*pEdges*/) {
  if (!a || !b || !a->GetNode1() || !a->GetNode2() || !b->GetNode1() || !b->GetNode2()) return 2;
  int common = 0;
  if (b->HasNode(a->GetNode1())) ++common;
  if (b->HasNode(a->GetNode2())) ++common;
  return common;
}

void CCrSectComp::SetShearNode(CSNode* pNode) {
  if (pNode == m_pShearNode) return;
  if (m_pShearNode) m_pShearNode->SetHolder(nullptr);
  delete m_pShearNode;
  m_pShearNode = pNode;
  // The compound holds the node: graphs and lists that meet it never delete it.
  if (m_pShearNode) m_pShearNode->SetHolder(this);
}

void CCrSectComp::SetAxis(CAxis* pAxis) {
  if (pAxis == m_pAxis) return;
  delete m_pAxis;
  m_pAxis = pAxis;
}

double CCrSectComp::GetBaseE() {
  CMaterial* pBase = GetBaseMat();
  return pBase ? pBase->GetModOfElast() : 0.0;
}

double CCrSectComp::GetBaseG() {
  // A stored G of 0 means the shear modulus of an isotropic material: E / (2 (1 + nu)).
  CMaterial* pBase = GetBaseMat();
  return pBase ? pBase->GetEffModOfShear() : 0.0;
}
