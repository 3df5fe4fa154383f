// CSectComp: the list of sections with its name (profilelib/sectcomp.h).
#include "profilelib/sectcomp.h"

#include "profilelib/section.h"
#include "profilelib/stresskind.h"

IMPLEMENT_DYNAMIC(CSectComp, CObList)

CSectComp::CSectComp() : m_strName("Compound") {}

CSectComp::~CSectComp() = default;

void CSectComp::Serialize(CArchive& ar) {
  int stressKind = DefaultStressKind();
  Serialize(ar, stressKind);
}

void CSectComp::Serialize(CArchive& ar, int& stressKind) {
  if (ar.IsStoring()) {
    // Name, stress kind, the sections.
    ar << m_strName;
    ar << (int)stressKind;
    ar.WriteCount(GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  // The sections become this compound's own: each must be a new object of a section class (a
  // back-reference would bind a section that is listed already). Null entries are skipped.
  int nActVal = 0;
  ar >> m_strName >> nActVal;
  // A stress kind outside the fifteen of any compound (a damaged file) falls back to the first.
  stressKind = IsStressKind(nActVal) ? nActVal : 0;
  const DWORD_PTR nSections = ar.ReadCount(2);
  for (DWORD_PTR i = 0; i < nSections; ++i)
    if (CObject* pOb = ar.ReadOwnedObject(RUNTIME_CLASS(CSection))) AddTail(pOb);
}

bool CSectComp::Contains(const CSection* pSection) const {
  return pSection && Find(const_cast<CSection*>(pSection)) != nullptr;
}
