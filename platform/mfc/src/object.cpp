// Run-time classes: the registry of class names and the CObject basics.
#include <cstring>
#include <map>
#include <string>

#include "mfc/archive.h"
#include "mfc/object.h"

namespace {

// The registry: class name (or alias) -> class. Filled at library load by AFX_CLASSINIT.
std::map<std::string, CRuntimeClass*>& Registry() {
  // Built on first use, so a class registering from a static initializer finds the map ready
  // whatever the initialization order. It is complete before that registrar's constructor ends, so
  // it also outlives the registrar's unregistering destructor.
  static std::map<std::string, CRuntimeClass*> registry;
  return registry;
}

}  // namespace

// The null base pointer ends every walk up the base classes.
CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), NOT_SERIAL_SCHEMA, nullptr, nullptr};
static AFX_CLASSINIT tvl_classinit_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->GetSchemaNumber() != NOT_SERIAL_SCHEMA; }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // A null base matches every class, so IsKindOf(nullptr) is TRUE as well.
  if (!pBaseClass) return TRUE;
  // The walk starts at this class itself, so a class counts as derived from itself.
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  // find, unlike operator[], adds no empty entry for an unknown name.
  auto it = Registry().find(lpszClassName);
  return it == Registry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

void CRuntimeClass::RegisterAlias(LPCSTR lpszAlias, CRuntimeClass* pClass) {
  // An alias equal to a registered name takes over that entry.
  if (lpszAlias && pClass) Registry()[lpszAlias] = pClass;
}

void CRuntimeClass::Register(CRuntimeClass* pClass) { Registry()[pClass->m_lpszClassName] = pClass; }

void CRuntimeClass::Unregister(CRuntimeClass* pClass) {
  // Drops the class and every alias that names it.
  auto& reg = Registry();
  // Entries are matched by class pointer, so a name since taken over by another class stays. erase
  // returns the next iterator because the erased one is no longer valid.
  for (auto it = reg.begin(); it != reg.end();) it = it->second == pClass ? reg.erase(it) : std::next(it);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { CRuntimeClass::Register(pNewClass); }

AFX_CLASSINIT::~AFX_CLASSINIT() { CRuntimeClass::Unregister(m_pClass); }
