/*
 * Archive test classes that load their members in the order they stored them; a linked or child
 * object goes through the archive, which calls its Serialize in turn.
 */
#include "test_classes.h"

IMPLEMENT_SERIAL(CTestNode, CObject, 1)
IMPLEMENT_SERIAL(CTestOther, CObject, 1)
IMPLEMENT_SERIAL(CTestHolder, CObject, 1)
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 1)

void CTestNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nValue;
    ar.WriteObject(m_pLink);
  } else {
    ar >> m_nValue;
    m_pLink = static_cast<CTestNode*>(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
  }
}

void CTestOther::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_w;
  else
    ar >> m_w;
}

void CTestHolder::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nValue;
    ar.WriteObject(m_pChild);
  } else {
    ar >> m_nValue;
    m_pChild = static_cast<CTestHolder*>(ar.ReadOwnedObject(RUNTIME_CLASS(CTestHolder)));
    // By now m_pChild is set; thrown from a nested holder, this leaves the parent's m_pChild
    // unassigned.
    if (m_nValue < 0) AfxThrowArchiveException(CArchiveException::genericException);
  }
}

void CTestVersioned::Serialize(CArchive& ar) {
  // Stores no data; GetObjectSchema is called once, since it resets the number it returns.
  if (ar.IsLoading()) m_nLoadedSchema = ar.GetObjectSchema();
}
