// Reads arbitrary bytes as an archive: objects (materials, linked nodes, owning holders with
// owned lists), strings, counts and number arrays, one operation byte at a time. Loading must
// end in an archive exception or succeed; leaks and double deletes show under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <elastlib/material.h>
#include <mfc/mfc.h>

// A node with a link to another node. The link is owned only when it was loaded as a new
// object; a back-reference belongs to whoever loaded it first.
class CFuzzNode : public CObject {
  DECLARE_SERIAL(CFuzzNode)
 public:
  ~CFuzzNode() override {
    if (m_bOwnsLink) delete m_pLink;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) return;
    CString name;
    ar >> m_nValue >> name;
    m_pLink = static_cast<CFuzzNode*>(ar.ReadObject(RUNTIME_CLASS(CFuzzNode)));
    m_bOwnsLink = ar.IsLastObjectNew();
  }
  int m_nValue = 0;
  CFuzzNode* m_pLink = nullptr;
  bool m_bOwnsLink = false;
};

// Owns a list of nodes and a child holder; accepts other stored schemas.
class CFuzzHolder : public CObject {
  DECLARE_SERIAL(CFuzzHolder)
 public:
  ~CFuzzHolder() override {
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) delete m_nodes.GetNext(pos);
    delete m_pChild;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) return;
    UINT schema = ar.GetObjectSchema();
    m_nodes.SerializeOwned(ar, RUNTIME_CLASS(CFuzzNode));
    if (schema >= 2) {
      CDWordArray extra;
      extra.Serialize(ar);
    }
    m_pChild = static_cast<CFuzzHolder*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFuzzHolder)));
  }
  CObList m_nodes;
  CFuzzHolder* m_pChild = nullptr;
};

IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)
IMPLEMENT_SERIAL(CFuzzHolder, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

void Load(CArchive& ar, std::vector<CObject*>& owned) {
  for (;;) {
    BYTE op;
    ar >> op;
    switch (op % 8) {
      case 0: {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CMaterial));
        if (ar.IsLastObjectNew()) owned.push_back(p);
        break;
      }
      case 1: {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
        if (ar.IsLastObjectNew()) owned.push_back(p);
        break;
      }
      case 2: {
        CObject* p = ar.ReadOwnedObject(RUNTIME_CLASS(CFuzzHolder));
        if (p) owned.push_back(p);
        break;
      }
      case 3: {
        CString s;
        ar >> s;
        break;
      }
      case 4: {
        DWORD_PTR n = ar.ReadCount(8);
        for (DWORD_PTR i = 0; i < n; ++i) {
          double d;
          ar >> d;
        }
        break;
      }
      case 5: {
        CStringArray strings;
        strings.Serialize(ar);
        break;
      }
      case 6: {
        CWordArray words;
        words.Serialize(ar);
        break;
      }
      default:
        ar.ReadClass(RUNTIME_CLASS(CObject));
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, (UINT)size);
  std::vector<CObject*> owned;
  {
    CArchive ar(&file, CArchive::load);
    try {
      Load(ar, owned);
    } catch (CArchiveException&) {
    }
  }
  for (CObject* p : owned) delete p;
  return 0;
}
