#pragma once
// Small serializable classes for the archive tests: a node with a value and a non-owned
// link, an owning holder, a class of another kind, and a versionable class.
#include <mfc/mfc.h>

// Counts live instances so that tests see leaks and double deletes.
struct LiveCount {
  static int& Value() {
    static int n = 0;
    return n;
  }
};

class CTestNode : public CObject {
  DECLARE_SERIAL(CTestNode)
 public:
  CTestNode() { ++LiveCount::Value(); }
  explicit CTestNode(int v) : m_nValue(v) { ++LiveCount::Value(); }
  ~CTestNode() override { --LiveCount::Value(); }
  // Stored: the value (int) and the link (an object reference, not owned).
  void Serialize(CArchive& ar) override;
  int m_nValue = 0;
  CTestNode* m_pLink = nullptr;
};

class CTestOther : public CObject {
  DECLARE_SERIAL(CTestOther)
 public:
  CTestOther() { ++LiveCount::Value(); }
  ~CTestOther() override { --LiveCount::Value(); }
  void Serialize(CArchive& ar) override;
  WORD m_w = 0;
};

// Owns its child (loaded with ReadOwnedObject); a negative stored value makes loading fail
// after the child was read.
class CTestHolder : public CObject {
  DECLARE_SERIAL(CTestHolder)
 public:
  CTestHolder() { ++LiveCount::Value(); }
  ~CTestHolder() override {
    delete m_pChild;
    --LiveCount::Value();
  }
  void Serialize(CArchive& ar) override;
  int m_nValue = 0;
  CTestHolder* m_pChild = nullptr;
};

class CTestVersioned : public CObject {
  DECLARE_SERIAL(CTestVersioned)
 public:
  void Serialize(CArchive& ar) override;
  UINT m_nLoadedSchema = 0;
};
