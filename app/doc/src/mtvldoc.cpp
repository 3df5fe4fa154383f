// CMTvlDoc: the massive document and its per-node groups.
#include "doc/mtvldoc.h"

#include "doc/command_ids.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"
#include "profilelib/statics.h"

IMPLEMENT_SERIAL(CMTvlDoc, CTarvelDoc, VERSIONABLE_SCHEMA | 1)

CMTvlDoc* CMTvlDoc::s_pGroupPublisher = nullptr;

CMTvlDoc::CMTvlDoc() {
  CTvlMassive* comp = new CTvlMassive;
  *m_ppSectComp = comp;
  AddDefaultMaterials(comp);
}

namespace {
void FreeGroup(CObList* group) {
  if (!group) return;
  while (!group->IsEmpty()) delete group->RemoveHead();
  delete group;
}
}  // namespace

CMTvlDoc::~CMTvlDoc() {
  if (s_pOptionsDoc == this) s_pOptionsDoc = nullptr;
  FreeNodeGroups();
}

void CMTvlDoc::FreeNodeGroups() {
  if (s_pGroupPublisher == this) {
    if (CSectMeshArea::m_pSepNodeGraphGroups == m_pNodeGroups) ProfilelibPublishNodeGroups(nullptr);
    s_pGroupPublisher = nullptr;
  }
  if (m_pNodeGroups) {
    const int n = m_pNodes->GetCount() < m_nNodeGroups ? m_pNodes->GetCount() : m_nNodeGroups;
    for (int i = 0; i < n; ++i) FreeGroup(m_pNodeGroups[i]);
    delete[] m_pNodeGroups;
    m_pNodeGroups = nullptr;
  }
  m_nNodeGroups = 0;
}

void CMTvlDoc::DeleteContents() {
  if (!m_pNodes->IsEmpty() || (*m_ppSectComp && (*m_ppSectComp)->GetCount() > 0)) FreeNodeGroups();
  CTarvelDoc::DeleteContents();
}

CSectComp* CMTvlDoc::NewSectComp() const { return new CTvlMassive; }

CTvlMassive* CMTvlDoc::GetMassive() const { return DYNAMIC_DOWNCAST(CTvlMassive, *m_ppSectComp); }

void CMTvlDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) (void)ar.GetObjectSchema();
  CTarvelDoc::Serialize(ar);
  // A stored outline that the drawing tools could not have made (crossing itself, an inner
  // section outside its area, overlapping areas) is not a document of this program.
  if (ar.IsLoading())
    if (CTvlMassive* comp = GetMassive(); comp && tvlmass::CheckModel(*comp))
      AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

BOOL CMTvlDoc::OnNewDocument() { return CTarvelDoc::OnNewDocument(); }

void CMTvlDoc::UpdateStatics(bool bActivate) {
  CTarvelDoc::UpdateStatics(bActivate);
  if (bActivate) {
    ProfilelibPublishNodeGroups(m_pNodeGroups);
    s_pGroupPublisher = this;
  } else if (s_pGroupPublisher == this) {
    // Another document's array is never taken over.
    m_pNodeGroups = CSectMeshArea::m_pSepNodeGraphGroups;
  }
}

void CMTvlDoc::ReportPreCalcError(const CStringArray& errors) {
  AfxMessageBox(PreCalcErrorText(kTextMeshFailed, errors), MB_OK);
}

CString& CMTvlDoc::GetLogFileStatic() {
  if (GetMassive()) return CTvlMassive::m_strLogFile;
  return CTarvelDoc::GetLogFileStatic();
}

bool CMTvlDoc::IsCalcStopped() {
  CTvlMassive* comp = GetMassive();
  return comp && comp->m_bStopCalc;
}

int CMTvlDoc::AddNode(CSNode* pNode, CObList* pGroup) {
  ProfilelibPublishNodeGroups(m_pNodeGroups);
  const int before = m_pNodes->GetCount();
  const int index = m_pNodes->AddNode(pNode);
  if (index < 0) return -1;
  const int count = m_pNodes->GetCount();
  if (!m_pNodeGroups) {
    // The first entry; a list that had nodes without groups gets empty entries for them.
    m_nNodeGroups = count;
    m_pNodeGroups = new CObList*[count]();
    m_pNodeGroups[index] = pGroup;
  } else if (count > before) {
    CObList** grown = new CObList*[count]();
    for (int i = 0; i < m_nNodeGroups && i < count; ++i) grown[i] = m_pNodeGroups[i];
    grown[index] = pGroup;
    delete[] m_pNodeGroups;
    m_pNodeGroups = grown;
    m_nNodeGroups = count;
  } else if (index < m_nNodeGroups) {
    if (m_pNodeGroups[index] != pGroup) FreeGroup(m_pNodeGroups[index]);
    m_pNodeGroups[index] = pGroup;
  } else {
    // A listed node beyond the array: the array grows to the list.
    CObList** grown = new CObList*[count]();
    for (int i = 0; i < m_nNodeGroups; ++i) grown[i] = m_pNodeGroups[i];
    grown[index] = pGroup;
    delete[] m_pNodeGroups;
    m_pNodeGroups = grown;
    m_nNodeGroups = count;
  }
  ProfilelibPublishNodeGroups(m_pNodeGroups);
  s_pGroupPublisher = this;
  return index;
}

void CMTvlDoc::OnUpdateSmooth(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_nCalcState == 1);
  pCmdUI->SetCheck(m_nCalcState == 2 ? 1 : 0);
}

void CMTvlDoc::OnUpdateMeshStep(CCmdUI* pCmdUI) {
  // Finer and Coarser step the automatic element size; a fixed size is the user's own.
  CCrSectComp* comp = GetCrSectComp();
  pCmdUI->Enable(comp && comp->m_bAutoMeshSize);
}

void CMTvlDoc::OnUpdateRefineCalculate(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCalcState != 0); }
