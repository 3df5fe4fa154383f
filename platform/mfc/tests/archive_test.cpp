// The archive's byte rules: scalars, string prefixes, class records and back-references,
// the big-index escape, and the loading checks against damaged and hostile input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_classes.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  return file.GetData();
}

// Runs read on an archive over bytes; returns the cause of the archive exception, or -1.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException& e) {
    return e.m_cause;
  }
  return -1;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Word(WORD w) { return {(BYTE)w, (BYTE)(w >> 8)}; }
Bytes Dword(DWORD d) { return {(BYTE)d, (BYTE)(d >> 8), (BYTE)(d >> 16), (BYTE)(d >> 24)}; }
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// A class record: new-class tag, schema, name length, name.
Bytes ClassRecord(const std::string& name, WORD schema = 1) {
  return Cat({Word(0xFFFF), Word(schema), Word((WORD)name.size()), Text(name)});
}

TEST(MfcArchiveScalars, LittleEndianWidths) {
  Bytes b = Store([](CArchive& ar) {
    ar << (BYTE)0xAB << (WORD)0x1234 << (int)-2 << (UINT)0x89ABCDEFu << 1.0 << 1.0f << true << (LONGLONG)-1 << 'x'
       << (short)-3;
  });
  Bytes expect = Cat({{0xAB},
                      {0x34, 0x12},
                      {0xFE, 0xFF, 0xFF, 0xFF},
                      {0xEF, 0xCD, 0xAB, 0x89},
                      {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},  // IEEE 754 1.0
                      {0, 0, 0x80, 0x3F},              // 1.0f
                      {1},
                      Bytes(8, 0xFF),
                      {'x'},
                      {0xFD, 0xFF}});
  EXPECT_EQ(b, expect);

  CMemFile file(b);
  CArchive ar(&file, CArchive::load);
  BYTE by;
  WORD w;
  int i;
  UINT u;
  double d;
  float f;
  bool t;
  LONGLONG ll;
  char c;
  short s;
  ar >> by >> w >> i >> u >> d >> f >> t >> ll >> c >> s;
  EXPECT_EQ(by, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x89ABCDEFu);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(f, 1.0f);
  EXPECT_TRUE(t);
  EXPECT_EQ(ll, -1);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(s, -3);
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST(MfcArchiveStrings, LengthPrefixes) {
  // Below 255: one byte; to 0xFFFD: 0xFF and a word; from 0xFFFE: 0xFF, 0xFFFF and a DWORD.
  struct Case {
    size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'a');
    for (size_t i = 0; i < c.length; ++i) text[i] = (char)('a' + i % 26);
    if (c.length) text[0] = (char)0xA7;  // "§" stays one byte
    Bytes b = Store([&](CArchive& ar) { ar << CString(text); });
    ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(b.begin(), b.begin() + (long)c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(std::string(b.begin() + (long)c.prefix.size(), b.end()), text);
    CMemFile file(b);
    CArchive ar(&file, CArchive::load);
    CString back;
    ar >> back;
    EXPECT_EQ(back.str(), text) << c.length;
  }
}

TEST(MfcArchiveStrings, HostileLengthsFailBeforeAllocating) {
  // A DWORD length of 4 GiB - 1 with three bytes behind it, and a word length beyond the data.
  Bytes huge = Cat({{0xFF, 0xFF, 0xFF}, Dword(0xFFFFFFFFu), Text("abc")});
  Bytes longWord = Cat({{0xFF, 0x00, 0x01}, Text("short")});
  for (const Bytes& b : {huge, longWord}) {
    EXPECT_EQ(LoadCause(b,
                        [](CArchive& ar) {
                          CString s;
                          ar >> s;
                        }),
              CArchiveException::endOfFile);
  }
}

TEST(MfcArchiveObjects, ClassRecordThenClassTagThenBackReference) {
  CTestNode a(7), b(8);
  b.m_pLink = &a;
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << (CObject*)nullptr; });
  // Index 1 the class, 2 object a, 3 object b.
  Bytes expect = Cat({ClassRecord("CTestNode"), Dword(7), Word(0),  // a: value, null link
                      Word(0x8001), Dword(8), Word(0x0002),         // b: class 1, link back to a
                      Word(0x0002),                                 // a again
                      Word(0x0000)});
  EXPECT_EQ(bytes, expect);

  int before = LiveCount::Value();
  {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CTestNode* a2 = static_cast<CTestNode*>(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
    EXPECT_EQ(ar.GetLastObjectRef(), CArchive::refNew);
    CTestNode* b2 = nullptr;
    ar >> b2;
    EXPECT_TRUE(ar.IsLastObjectNew());
    CObject* a3 = ar.ReadObject(RUNTIME_CLASS(CObject));
    EXPECT_EQ(ar.GetLastObjectRef(), CArchive::refBackReference);
    CObject* none = ar.ReadObject(RUNTIME_CLASS(CTestNode));
    EXPECT_EQ(ar.GetLastObjectRef(), CArchive::refNull);
    ASSERT_NE(a2, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(a2->m_nValue, 7);
    EXPECT_EQ(b2->m_nValue, 8);
    EXPECT_EQ(b2->m_pLink, a2);
    EXPECT_EQ(a3, a2);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(a2->IsKindOf(RUNTIME_CLASS(CTestNode)));
    delete a2;
    delete b2;
  }
  EXPECT_EQ(LiveCount::Value(), before);
}

TEST(MfcArchiveObjects, BigIndexEscape) {
  // 0x7FFE mapped objects take indices 1..0x7FFE; the class then gets 0x7FFF and the objects
  // 0x8000 and 0x8001: every later reference needs the escape 0x7FFF and a DWORD.
  const DWORD kMapped = 0x7FFE;
  std::vector<std::unique_ptr<CTestOther>> dummies;
  for (DWORD i = 0; i < kMapped; ++i) dummies.push_back(std::make_unique<CTestOther>());
  CTestNode a(1), b(2);
  Bytes bytes = Store([&](CArchive& ar) {
    for (auto& d : dummies) ar.MapObject(d.get());
    ar << &a << &b << &a << dummies.back().get();
  });
  Bytes expect = Cat({ClassRecord("CTestNode"), Dword(1), Word(0), Word(0x7FFF), Dword(0x80007FFFu), Dword(2),
                      Word(0),                      // class tag, bit 31
                      Word(0x7FFF), Dword(0x8000),  // back to a
                      Word(0x7FFE)});               // last plain index
  EXPECT_EQ(bytes, expect);

  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  for (auto& d : dummies) ar.MapObject(d.get());
  std::unique_ptr<CObject> a2(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
  std::unique_ptr<CObject> b2(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
  EXPECT_EQ(static_cast<CTestNode*>(b2.get())->m_nValue, 2);
  EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), a2.get());
  EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestOther)), dummies.back().get());
}

TEST(MfcArchiveObjects, TruncationAtEveryLengthThrowsEndOfFile) {
  CTestNode a(7), b(8);
  b.m_pLink = &a;
  CString name(std::string(300, 'n'));
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << name << 2.5; });
  const int before = LiveCount::Value();
  for (size_t len = 0; len < bytes.size(); ++len) {
    std::vector<CObject*> got;
    int cause = LoadCause(Bytes(bytes.begin(), bytes.begin() + (long)len), [&](CArchive& ar) {
      for (int i = 0; i < 2; ++i) {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CTestNode));
        if (ar.IsLastObjectNew()) got.push_back(p);
      }
      CString s;
      double d;
      ar >> s >> d;
    });
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "length " << len;
    for (CObject* p : got) delete p;
    EXPECT_EQ(LiveCount::Value(), before) << "length " << len;
  }
}

TEST(MfcArchiveObjects, DamagedReferencesAreRejected) {
  const Bytes node = Cat({ClassRecord("CTestNode"), Dword(5), Word(0)});
  const Bytes other = Cat({ClassRecord("CTestOther"), Word(9)});
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  };
  const Case cases[] = {
      {"unknown class name", Cat({ClassRecord("CNoSuchClass"), Dword(5)}), CArchiveException::badClass},
      {"name with a zero byte", Cat({ClassRecord(std::string("CTestNode\0x", 11)), Dword(5), Word(0)}),
       CArchiveException::badClass},
      {"empty class name", Cat({ClassRecord(""), Dword(5)}), CArchiveException::badClass},
      {"class not creatable", Cat({ClassRecord("CFile"), Dword(5)}), CArchiveException::badClass},
      {"class of another kind", other, CArchiveException::badClass},
      {"back-reference to another class", Cat({other, Word(0x0002)}), CArchiveException::badClass},
      {"back-reference out of range", Cat({node, Word(0x0009)}), CArchiveException::badIndex},
      {"back-reference to a class entry", Cat({node, Word(0x0001)}), CArchiveException::badIndex},
      {"class tag naming an object", Cat({node, Word(0x8002), Dword(1), Word(0)}), CArchiveException::badIndex},
      {"class tag 0", Cat({Word(0x8000), Dword(1), Word(0)}), CArchiveException::badIndex},
      {"escaped index out of range", Cat({node, Word(0x7FFF), Dword(0x40000000u)}), CArchiveException::badIndex},
      {"stored schema 2", Cat({ClassRecord("CTestNode", 2), Dword(5), Word(0)}), CArchiveException::badSchema},
      {"link of another class", Cat({ClassRecord("CTestNode"), Dword(5), ClassRecord("CTestOther"), Word(1)}),
       CArchiveException::badClass},
  };
  const int before = LiveCount::Value();
  for (const Case& c : cases) {
    std::vector<CObject*> got;
    int cause = LoadCause(c.bytes, [&](CArchive& ar) {
      // The first object is read as CObject where the case needs the second to fail.
      bool first = true;
      for (;;) {
        CObject* p = ar.ReadObject(first && c.bytes == Cat({other, Word(0x0002)}) ? RUNTIME_CLASS(CObject)
                                                                                  : RUNTIME_CLASS(CTestNode));
        first = false;
        if (ar.IsLastObjectNew()) got.push_back(p);
      }
    });
    EXPECT_EQ(cause, c.cause) << c.what;
    for (CObject* p : got) delete p;
  }
  EXPECT_EQ(LiveCount::Value(), before);
}

TEST(MfcArchiveObjects, OwnedReferencesMustBeNew) {
  // A holder whose child is a back-reference to the holder itself: loading must not bind the
  // owned pointer to an object that something else owns.
  Bytes selfOwned = Cat({ClassRecord("CTestHolder"), Dword(1), Word(0x0002)});
  const int before = LiveCount::Value();
  EXPECT_EQ(LoadCause(selfOwned, [](CArchive& ar) { delete ar.ReadOwnedObject(RUNTIME_CLASS(CTestHolder)); }),
            CArchiveException::badIndex);
  EXPECT_EQ(LiveCount::Value(), before);

  // A proper chain loads and is owned once.
  CTestHolder child;
  child.m_nValue = 2;
  CTestHolder top;
  top.m_nValue = 1;
  top.m_pChild = &child;
  Bytes chain = Store([&](CArchive& ar) { ar << &top; });
  top.m_pChild = nullptr;
  const int withLocals = LiveCount::Value();
  {
    CMemFile file(chain);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> p(ar.ReadOwnedObject(RUNTIME_CLASS(CTestHolder)));
    auto* h = static_cast<CTestHolder*>(p.get());
    ASSERT_NE(h->m_pChild, nullptr);
    EXPECT_EQ(h->m_pChild->m_nValue, 2);
  }
  EXPECT_EQ(LiveCount::Value(), withLocals);
}

TEST(MfcArchiveObjects, FailedObjectIsDeletedAndCannotBeReferred) {
  // Holder (index 2) with child (index 3) whose loading fails after its own child loaded; a
  // caller that catches and reads on finds index 3 and its child dead.
  Bytes bytes = Cat({ClassRecord("CTestHolder"), Dword((DWORD)-1), Word(0x8001), Dword(5),
                     Word(0),  // the child, value 5, no child
                     Word(0x0003)});
  const int before = LiveCount::Value();
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CTestHolder)), CArchiveException);
  EXPECT_EQ(LiveCount::Value(), before);
  try {
    ar.ReadObject(RUNTIME_CLASS(CTestHolder));
    ADD_FAILURE() << "a dead index loaded";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

TEST(MfcArchiveObjects, VersionableClassReadsItsStoredSchema) {
  std::unique_ptr<CObject> p;
  Bytes bytes = ClassRecord("CTestVersioned", 3);
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  p.reset(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
  EXPECT_EQ(static_cast<CTestVersioned*>(p.get())->m_nLoadedSchema, 3u);
  // Written, the versionable class stores its own schema 1.
  CTestVersioned v;
  EXPECT_EQ(Store([&](CArchive& out) { out << &v; }), ClassRecord("CTestVersioned", 1));
}

TEST(MfcArchiveObjects, DeepNestingStopsWithAnException) {
  // A chain of holders each owning the next, deeper than the archive accepts.
  Bytes bytes = Cat({ClassRecord("CTestHolder"), Dword(1)});
  for (int i = 0; i < CArchive::kMaxObjectDepth + 10; ++i) bytes = Cat({bytes, Word(0x8001), Dword(1)});
  bytes = Cat({bytes, Word(0)});
  const int before = LiveCount::Value();
  EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTestHolder)); }),
            CArchiveException::genericException);
  EXPECT_EQ(LiveCount::Value(), before);
}

TEST(MfcArchiveCounts, CountsAreBoundedByTheBytesLeft) {
  Bytes wordCount = Store([](CArchive& ar) { ar.WriteCount(0xFFFE); });
  Bytes dwordCount = Store([](CArchive& ar) { ar.WriteCount(0x12345); });
  EXPECT_EQ(wordCount, Word(0xFFFE));
  EXPECT_EQ(dwordCount, Cat({Word(0xFFFF), Dword(0x12345)}));
  // 0x12345 objects of at least two bytes cannot follow in no bytes.
  EXPECT_EQ(LoadCause(dwordCount, [](CArchive& ar) { ar.ReadCount(2); }), CArchiveException::endOfFile);
  EXPECT_EQ(LoadCause(Cat({wordCount, Bytes(0xFFFE, 0)}), [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(1), 0xFFFEu); }),
            -1);
  EXPECT_EQ(LoadCause(Bytes(8, 0), [](CArchive& ar) { ar.CheckCount(-1, 1); }), CArchiveException::genericException);
}

TEST(MfcArchiveModes, WrongDirectionThrows) {
  CMemFile file;
  CArchive out(&file, CArchive::store);
  EXPECT_THROW(
      {
        int i;
        out >> i;
      },
      CArchiveException);
  CMemFile in(Bytes(4, 0));
  CArchive ar(&in, CArchive::load);
  EXPECT_THROW(ar << 1, CArchiveException);
  EXPECT_TRUE(ar.IsLoading());
  EXPECT_FALSE(ar.IsStoring());
}

TEST(MfcArchiveModes, TextLineFromAStoringArchiveThrows) {
  // A storing archive with a line still in its buffer: reading a line must fail, not hand
  // back the unwritten bytes, and the bytes must still reach the file.
  CMemFile file;
  {
    CArchive out(&file, CArchive::store);
    out.WriteString("1 2 3\r\n");
    CString line;
    try {
      out.ReadString(line);
      ADD_FAILURE() << "read \"" << line.str() << "\" from a storing archive";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    out.Close();
  }
  EXPECT_EQ(file.GetData(), Text("1 2 3\r\n"));
}

}  // namespace
