// CTvlThinWalled: construction, storage, copying, the result guard and the smaller
// overrides (thinwall/tvlthinwalled.h). The drawing slots are in gl/thinwall_gl.cpp.
#include "thinwall/tvlthinwalled.h"

#include <vector>

#include "elastlib/material.h"
#include "profilelib/loadsink.h"
#include "thinwall/thwseg.h"

IMPLEMENT_SERIAL(CTvlThinWalled, CCrSectComp, VERSIONABLE_SCHEMA | 1)

CTvlThinWalled::CTvlThinWalled() { m_strName = "Thin-Walled Cross Section"; }

CTvlThinWalled::~CTvlThinWalled() {
  DeleteCells();
  m_VoidEdges.RemoveAll();
}

void CTvlThinWalled::DeleteCells() {
  if (!m_pCells) return;
  while (!m_pCells->IsEmpty()) delete m_pCells->RemoveHead();
  delete m_pCells;
  m_pCells = nullptr;
}

void CTvlThinWalled::Serialize(CArchive& ar, int& stressKind) {
  if (ar.IsStoring()) {
    CCrSectComp::Serialize(ar, stressKind);
    ar << m_dWarpStiff << m_dPolarStiff;
    return;
  }
  // Counts, cells, void edges and the guard are not stored: a loaded compound starts with
  // them as a new one does, also when it was calculated before.
  ResetTransientState();
  try {
    // Materials that segments bring are listed even when the load ends early.
    MaterialLoadSink sink(this);
    CCrSectComp::Serialize(ar, stressKind);
  } catch (...) {
    AdoptSections(ar, false);  // what was read stays usable
    throw;
  }
  AdoptSections(ar, true);
  ar >> m_dWarpStiff >> m_dPolarStiff;
}

void CTvlThinWalled::ResetTransientState() {
  DeleteCells();
  m_VoidEdges.RemoveAll();
  m_bParamReset = true;
  m_bPreCalcOK = false;
  m_nNodes = m_nEdges = m_nSubNodes = m_nElems = m_nCells = m_nCellEdges = m_nCellElems = 0;
}

void CTvlThinWalled::AdoptSections(CArchive& ar, bool bStrict) {
  // Every section is a thin-walled section of this compound; every material a segment uses
  // is listed, so that the document frees it with the others.
  bool foreign = false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* ob = CCrSectComp::GetNext(pos);
    CTvlThSect* section = DYNAMIC_DOWNCAST(CTvlThSect, ob);
    if (!section) {
      foreign = true;
      continue;
    }
    section->SetCrossSection(this);
    section->ForEachSegment([&](CThWSeg* s) {
      if (s->GetMaterial()) AddMaterial(s->GetMaterial());
    });
  }
  if (foreign && bStrict) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
}

void CTvlThinWalled::Copy(CSectComp*& dst, bool bKeepIDs) {
  if (!dst) dst = new CTvlThinWalled;
  if (CTvlThinWalled* pThin = DYNAMIC_DOWNCAST(CTvlThinWalled, dst); pThin && pThin != this) {
    // dst's sections are replaced: its cells and void edges would point at segments that go.
    pThin->DeleteCells();
    pThin->m_VoidEdges.RemoveAll();
  }
  CCrSectComp::Copy(dst, bKeepIDs);
  CCrSectComp* pDst = DYNAMIC_DOWNCAST(CCrSectComp, dst);
  if (!pDst) return;
  // The copied sections belong to dst (whatever its kind), never to this compound.
  for (POSITION pos = pDst->CObList::GetHeadPosition(); pos;) {
    CObject* ob = pDst->CObList::GetNext(pos);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, ob)) s->SetCrossSection(pDst);
  }
  if (CTvlThinWalled* pThin = DYNAMIC_DOWNCAST(CTvlThinWalled, dst)) {
    pThin->m_dWarpStiff = m_dWarpStiff;
    pThin->m_dPolarStiff = m_dPolarStiff;
  }
}

void CTvlThinWalled::FixEdges(CObList* pEdges) {
  if (!pEdges || pEdges->IsEmpty()) return;
  Update(true, false);
  CCrSectComp::FixEdges(pEdges);
  std::vector<CSection*> small;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* s = CCrSectComp::GetNext(pos);
    if (s->GetNodeCount() < 2) small.push_back(s);
  }
  for (CSection* s : small) {
    Remove(s);
    delete s;
  }
}

void CTvlThinWalled::ResetParam() {
  if (m_bParamReset) return;
  CCrSectComp::ResetParam();
  m_dWarpStiff = m_dPolarStiff = 0.0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* ob = CCrSectComp::GetNext(pos);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, ob)) s->DeleteSubEdges();
  }
  m_bParamReset = true;
}

void CTvlThinWalled::RemoveNode(CSNode* pNode) {
  if (!pNode) return;
  if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, pNode->GetGraph())) s->RemoveNode(pNode);
}

void CTvlThinWalled::GetModelInfo(int out[4]) {
  out[0] = m_nNodes;
  out[1] = m_nEdges;
  out[2] = m_nCells;
  out[3] = m_nCellEdges;
}

bool CTvlThinWalled::GetMaxMinStress(int kind, double& dMax, double& dMin) {
  if (m_bParamReset) return false;
  CalcMaxMinStresses();
  return CCrSectComp::GetMaxMinStress(kind, dMax, dMin);
}

double CTvlThinWalled::GetParam(unsigned i) {
  switch (i) {
    case 7: {  // I_omega = EI_omega / E
      const double e = GetBaseE();
      return e != 0.0 ? m_dWarpStiff / e : 0.0;
    }
    case 8: {  // I_r = GI_r / G, G effective (a stored 0 means E / (2 (1 + nu)))
      const double g = GetBaseG();
      return g != 0.0 ? m_dPolarStiff / g : 0.0;
    }
    case 31:
      return m_dWarpStiff;
    case 32:
      return m_dPolarStiff;
    default:
      // 37 and 38 are the base's section moduli themselves: a section modulus (mm^3) does not
      // depend on the section forces, so it is not scaled by M_y or M_z.
      return CCrSectComp::GetParam(i);
  }
}

void CTvlThinWalled::SetEdgePosDef() {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* ob = CCrSectComp::GetNext(pos);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, ob)) s->SetEdgePosDef();
  }
}

void CTvlThinWalled::SetStressP(double spacing) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* ob = CCrSectComp::GetNext(pos);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, ob)) s->SetStressP(spacing);
  }
}

void CTvlThinWalled::SetStressP(int n, int mode) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSection* ob = CCrSectComp::GetNext(pos);
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, ob)) s->SetStressP(n, mode);
  }
}
