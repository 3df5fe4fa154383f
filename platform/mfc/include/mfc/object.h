#pragma once
// CObject with run-time class information, dynamic creation by registered class name and
// serialization through CArchive.
#include "mfc/types.h"

class CArchive;
class CObject;

// Schema flag: a class marked versionable accepts another stored schema on loading and
// reads it with CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000u)
// Schema of a class that is not serializable.
#define NOT_SERIAL_SCHEMA (0xFFFFu)

// Run-time class record: one static instance per class, registered by name at load time.
struct MFC_API CRuntimeClass {
  LPCSTR m_lpszClassName;           // class name as stored in archives
  int m_nObjectSize;                // sizeof the class
  UINT m_wSchema;                   // schema (low 16 bits), VERSIONABLE_SCHEMA flag, 0xFFFF not serial
  CObject* (*m_pfnCreateObject)();  // null when the class cannot be created by name
  CRuntimeClass* m_pBaseClass;      // null for CObject

  // New object of this class (owned by the caller), or null when not creatable.
  CObject* CreateObject() const;
  // True when this class is pBaseClass or derives from it (a null pBaseClass matches all).
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  // Stored schema number (the low 16 bits of m_wSchema).
  WORD GetSchemaNumber() const { return (WORD)(m_wSchema & 0xFFFF); }
  // True when the class accepts another stored schema.
  bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }

  // Registered class of this name, or null.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  // New object of the registered class of this name (owned by the caller), or null.
  static CObject* CreateObject(LPCSTR lpszClassName);
  // Makes a further name (e.g. a former class name found in old files) load as pClass.
  static void RegisterAlias(LPCSTR lpszAlias, CRuntimeClass* pClass);
  // Registry maintenance: done by the IMPLEMENT_ macros at library load and unload.
  static void Register(CRuntimeClass* pClass);
  static void Unregister(CRuntimeClass* pClass);

  // Writes the class record body: schema word, name length word, name bytes.
  void Store(CArchive& ar) const;
  // Reads a class record body; returns the registered class or null when the name is not
  // registered; *pwSchemaNum receives the stored schema. Throws CArchiveException when truncated.
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class for the lifetime of the library that defines it.
struct MFC_API AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  CRuntimeClass* m_pClass;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                   \
 public:                                                              \
  static CRuntimeClass class##class_name;                             \
  static CRuntimeClass* GetThisClass() { return &class##class_name; } \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, pfnNew)                                         \
  CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name), (UINT)(wSchema), pfnNew, \
                                                 RUNTIME_CLASS(base_class_name)};                                     \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }                            \
  static AFX_CLASSINIT tvl_classinit_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, NOT_SERIAL_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, NOT_SERIAL_SCHEMA, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                            \
  CObject* class_name::CreateObject() { return new class_name; }                          \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, class_name::CreateObject) \
  /* exported with the class: the friend does not take the class's visibility */          \
  MFC_API CArchive& operator>>(CArchive& ar, class_name*& pOb) {                          \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));             \
    return ar;                                                                            \
  }

// Root of the class tree: run-time class information and serialization.
class MFC_API CObject {
 public:
  virtual ~CObject() = default;
  // The object's run-time class (overridden by the DECLARE_ macros).
  virtual CRuntimeClass* GetRuntimeClass() const;
  // Stores or loads the object's data; the base does nothing.
  virtual void Serialize(CArchive& ar);
  // Debug check of the object's state; the base does nothing.
  virtual void AssertValid() const {}
  // True when nothing holds or lists the object, so that a plain collection whose load failed
  // may delete it with itself (a node in no graph, without edges); the base says false.
  virtual bool IsStray() const { return false; }
  // True when the object's class is pClass or derives from it.
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  // True when the object's class is serializable (created by name, with a schema).
  BOOL IsSerializable() const;

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  // Objects are not copied through the base; derived classes copy their own members.
  CObject(const CObject&) {}
  CObject& operator=(const CObject&) { return *this; }
};

// Typed downcast: null when pOb is null or not of the class.
// The object expression is evaluated once (it may be GetNext(pos)).
template <class T, class From>
inline T* TvlDynamicDowncast(From* object, const CRuntimeClass* target) {
  return object != nullptr && object->IsKindOf(target) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) (::TvlDynamicDowncast<class_name>((object), RUNTIME_CLASS(class_name)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
