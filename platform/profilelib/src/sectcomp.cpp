// CSectComp: the list of sections with name and active stress kind (profilelib/sectcomp.h).
#include "profilelib/sectcomp.h"

#include "profilelib/section.h"

IMPLEMENT_DYNAMIC(CSectComp, CObList)

CSectComp::CSectComp() : m_strName("Compound") {}

CSectComp::~CSectComp() = default;

bool CSectComp::Contains(const CSection* pSection) const {
  return pSection && Find(const_cast<CSection*>(pSection)) != nullptr;
}
