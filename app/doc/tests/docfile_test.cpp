// The document file: golden bytes of the document's own fields, store/load/store round trips,
// every truncation and a table of damaged files, and opening and saving through files with
// their failures.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "doc/mtvldoc.h"
#include "doc_support.h"

namespace doctest {
namespace {

using DocFileTest = DocTest;

std::vector<BYTE> Le32(unsigned v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }
std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts) {
  std::vector<BYTE> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::vector<BYTE> CompoundBytes(CTarvelDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    (*doc.m_ppSectComp)->Serialize(ar);
    ar.Close();
  }
  return file.GetData();
}

TEST_F(DocFileTest, GoldenBytesOfTheDocumentsOwnFields) {
  struct Case {
    const char* name;
    std::string comment;  // empty: none
    bool submit;
    std::vector<BYTE> commentField;  // expected flag and string
  };
  std::string long300(300, 'x');
  long300[0] = '\xA7';
  const Case cases[] = {
      {"no comment", "", true, Le32(0)},
      {"short comment with section sign",
       "Web \xA7"
       "1",
       false, Cat({Le32(1), {6, 'W', 'e', 'b', ' ', 0xA7, '1'}})},
      {"300 characters", long300, true,
       Cat({Le32(1), {0xFF, 0x2C, 0x01}, std::vector<BYTE>(long300.begin(), long300.end())})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CThTvlDoc doc;
    if (!c.comment.empty()) doc.m_pComment = new CString(c.comment);
    doc.m_bSubmitComment = c.submit;
    std::vector<BYTE> expected =
        Cat({Le32(0), {1, 1, 0, 0}, CompoundBytes(doc), c.commentField, Le32(c.submit ? 1 : 0), Le32(0)});
    EXPECT_EQ(Store(doc), expected);
  }
}

TEST_F(DocFileTest, StoreLoadStoreKeepsEverything) {
  CThTvlDoc doc;
  AddIPE(doc);
  doc.m_pComment = new CString(
      "Web \xA7"
      "1\r\nsecond line");
  doc.m_bSubmitComment = false;
  // Two nodes of the model in the shared-node list.
  CGraph* sect = static_cast<CGraph*>(doc.GetCrSectComp()->CObList::GetHead());
  CSNode* n0 = sect->GetNodeAt(0);
  CSNode* n2 = sect->GetNodeAt(2);
  EXPECT_EQ(doc.AddNode(n0, nullptr), 0);
  EXPECT_EQ(doc.AddNode(n2, nullptr), 1);
  doc.GetCrSectComp()->SetForce(0, 1234.5);
  std::vector<BYTE> first = Store(doc);

  CThTvlDoc loaded;
  Load(loaded, first);
  loaded.SetModifiedFlag(FALSE);  // as the framework does after opening
  // Materials replaced, not added to.
  CObList* mats = loaded.GetCrSectComp()->GetMaterialList();
  ASSERT_EQ(mats->GetCount(), 2);
  EXPECT_EQ(static_cast<CMaterial*>(mats->GetHead())->GetName(), "Default");
  EXPECT_EQ(static_cast<CMaterial*>(mats->GetTail())->GetName(), "VOID");
  EXPECT_EQ(loaded.GetCrSectComp()->GetBaseMat(), mats->GetHead());
  ASSERT_NE(loaded.m_pComment, nullptr);
  EXPECT_EQ(*loaded.m_pComment,
            "Web \xA7"
            "1\r\nsecond line");
  EXPECT_FALSE(loaded.m_bSubmitComment);
  EXPECT_EQ(loaded.m_nCalcState, 0);
  EXPECT_EQ(loaded.GetCrSectComp()->GetForce(0), 1234.5);
  EXPECT_EQ(Segments(loaded), Segments(doc));
  // The shared nodes are the loaded model's nodes, in order.
  ASSERT_EQ(loaded.m_pNodes->GetCount(), 2);
  CGraph* lsect = static_cast<CGraph*>(loaded.GetCrSectComp()->CObList::GetHead());
  EXPECT_EQ(loaded.m_pNodes->GetAt(0), lsect->GetNodeAt(0));
  EXPECT_EQ(loaded.m_pNodes->GetAt(1), lsect->GetNodeAt(2));
  EXPECT_EQ(loaded.m_pNodes->GetAt(0)->GetID(), n0->GetID());
  EXPECT_EQ(Store(loaded), first);
}

TEST_F(DocFileTest, SubmitFieldAndFormatVersionOnLoading) {
  CThTvlDoc doc;
  std::vector<BYTE> bytes = Store(doc);
  const size_t submitAt = bytes.size() - 8;
  struct Case {
    unsigned submit;
    bool expected;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{0xFFFFFFFFu, false}}) {
    std::vector<BYTE> b = bytes;
    std::vector<BYTE> v = Le32(c.submit);
    std::copy(v.begin(), v.end(), b.begin() + (long)submitAt);
    CThTvlDoc loaded;
    Load(loaded, b);
    EXPECT_EQ(loaded.m_bSubmitComment, c.expected) << c.submit;
  }
  // An unknown format version has no class-version bytes: the compound follows at once.
  std::vector<BYTE> v7 = Cat({Le32(7), std::vector<BYTE>(bytes.begin() + 8, bytes.end())});
  CThTvlDoc loaded;
  CSNode::m_cVer = 9;
  Load(loaded, v7);
  EXPECT_EQ(CSNode::m_cVer, 9);
  EXPECT_EQ(loaded.GetCrSectComp()->GetMaterialList()->GetCount(), 2);
}

TEST_F(DocFileTest, EveryTruncationIsAnArchiveError) {
  CThTvlDoc doc;
  AddIPE(doc);
  doc.m_pComment = new CString("note");
  CGraph* sect = static_cast<CGraph*>(doc.GetCrSectComp()->CObList::GetHead());
  doc.AddNode(sect->GetNodeAt(1), nullptr);
  const std::vector<BYTE> bytes = Store(doc);
  for (size_t n = 0; n < bytes.size(); ++n) {
    CThTvlDoc loaded;
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)n);
    EXPECT_THROW(Load(loaded, cut), CArchiveException) << "length " << n;
    // The document stays destructible and publishes nothing of its own afterwards.
  }
  CThTvlDoc whole;
  EXPECT_NO_THROW(Load(whole, bytes));
}

TEST_F(DocFileTest, DamagedFilesAreRefused) {
  CThTvlDoc doc;
  AddIPE(doc);
  CGraph* sect = static_cast<CGraph*>(doc.GetCrSectComp()->CObList::GetHead());
  doc.AddNode(sect->GetNodeAt(0), nullptr);
  const std::vector<BYTE> good = Store(doc);
  const size_t tail = good.size();
  auto replaceName = [](std::vector<BYTE> b, const std::string& from, const std::string& to) {
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    if (it != b.end()) std::copy(to.begin(), to.end(), it);
    return b;
  };
  auto withTail = [&](std::vector<BYTE> suffix) {
    // The good file up to the comment flag, then the given fields.
    std::vector<BYTE> b(good.begin(), good.begin() + (long)(tail - 4 - 4 - 2 - 4));
    b.insert(b.end(), suffix.begin(), suffix.end());
    return b;
  };
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {"unknown section class", replaceName(good, "CTvlThSect", "CTvlXxSect")},
      {"unknown segment class", replaceName(good, "CThWSeg", "CThWSex")},
      {"comment flag without comment", withTail(Le32(1))},
      {"comment longer than the file", withTail(Cat({Le32(1), {0xFF, 0xFF, 0xFF}, Le32(0x7FFFFFFF)}))},
      {"node count beyond the file", withTail(Cat({Le32(0), Le32(1), Le32(0x7FFFFFFF)}))},
      {"negative node count", withTail(Cat({Le32(0), Le32(1), Le32(0xFFFFFFFF)}))},
      {"shared node that no section holds", withTail(Cat({Le32(0),
                                                          Le32(1),
                                                          Le32(1),
                                                          {0xFF, 0xFF, 1, 0, 6, 0, 'C', 'S', 'N', 'o', 'd', 'e'},
                                                          std::vector<BYTE>(28, 0)}))},
      {"shared node reference out of range", withTail(Cat({Le32(0), Le32(1), Le32(1), {0xF0, 0x7F}}))},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.bytes, good);
    CThTvlDoc loaded;
    EXPECT_THROW(Load(loaded, c.bytes), CArchiveException);
    // Through the framework: one box saying the file is damaged, nothing opened.
    std::string path = Path("damaged.tvt");
    WriteFile(path, c.bytes);
    ui.boxes.clear();
    auto opened = std::make_unique<CThTvlDoc>();
    EXPECT_FALSE(opened->OnOpenDocument(path.c_str()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("is damaged and cannot be opened"), std::string::npos) << ui.boxes[0].text;
    EXPECT_TRUE(opened->GetPathName().IsEmpty());
  }
  // The good bytes themselves open.
  CThTvlDoc loaded;
  EXPECT_NO_THROW(Load(loaded, good));
}

TEST_F(DocFileTest, SaveAndOpenThroughFiles) {
  std::string path = Path("beam.tvt");
  {
    CThTvlDoc doc;
    AddIPE(doc);
    doc.m_pComment = new CString("c");
    doc.SetModifiedFlag(TRUE);
    doc.m_nCalcState = 1;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nCalcState, 1);  // saving keeps the state
    EXPECT_EQ(doc.GetTitle(), "beam.tvt");
    EXPECT_EQ(ReadFile(path), Store(doc));
  }
  EXPECT_TRUE(ui.boxes.empty());
  CThTvlDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
  EXPECT_EQ(opened.GetPathName(), path.c_str());
  EXPECT_EQ(opened.GetTitle(), "beam.tvt");
  EXPECT_FALSE(opened.IsModified());
  EXPECT_EQ(opened.m_nCalcState, 0);
  EXPECT_EQ(Segments(opened), 5);
  ASSERT_NE(opened.m_pComment, nullptr);
  // Save of a document never saved asks for the file; the kind's extension is added.
  CThTvlDoc fresh;
  AddIPE(fresh);
  fresh.SetTitle("Thin1");
  fresh.SetModifiedFlag(TRUE);
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    EXPECT_EQ(d.defaultExtension, "tvt");
    EXPECT_EQ(d.fileName, "Thin1");
    d.path = Path("named").c_str();
    return IDOK;
  });
  fresh.OnFileSave();
  EXPECT_FALSE(fresh.IsModified());
  EXPECT_EQ(fresh.GetPathName(), Path("named.tvt").c_str());
  EXPECT_EQ(ReadFile(Path("named.tvt")), Store(fresh));
  // Opening a file that does not exist says so.
  CThTvlDoc missing;
  EXPECT_FALSE(missing.OnOpenDocument(Path("nothing.tvt").c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("cannot be opened"), std::string::npos);
}

// A compound whose storing fails half-way.
class CFailingThin : public CTvlThinWalled {
 public:
  using CTvlThinWalled::Serialize;
  void Serialize(CArchive& ar, int& stressKind) override {
    if (ar.IsStoring()) {
      ar << (int)42;
      AfxThrowArchiveException(CArchiveException::genericException);
    }
    CTvlThinWalled::Serialize(ar, stressKind);
  }
};

TEST_F(DocFileTest, FailedSaveReportsAndKeepsTheOriginal) {
  std::string path = Path("keep.tvt");
  CThTvlDoc doc;
  AddIPE(doc);
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::vector<BYTE> original = ReadFile(path);
  // Saving again over it keeps the file's permissions.
  doc.SetModifiedFlag(TRUE);
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // The compound fails while it is stored.
  CFailingThin* failing = new CFailingThin;
  CSectComp* mine = *doc.m_ppSectComp;
  *doc.m_ppSectComp = failing;
  doc.SetModifiedFlag(TRUE);
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(ReadFile(path), original);
  // No temporary file is left beside it.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp)) (void)e, ++files;
  EXPECT_EQ(files, 1);
  *doc.m_ppSectComp = mine;
  delete failing;

  // A folder that does not exist.
  ui.boxes.clear();
  EXPECT_FALSE(doc.OnSaveDocument(Path("no/such/folder/x.tvt").c_str()));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DocFileTest, TheFileCarriesTheStressKindOfTheResultViews) {
  // A new document names its compound's default: "Tau due to V_z" thin-walled, "Tau_r due to
  // M_x" massive.
  CThTvlDoc thin;
  EXPECT_EQ(thin.GetStressKind(), 5);
  CMTvlDoc massive;
  ASSERT_TRUE(massive.OnNewDocument());
  EXPECT_EQ(massive.GetStressKind(), 9);
  // The kind the result views gave the document is what its file stores, and what the opened
  // document names; storing that one again gives the same bytes. Files of one model differ in
  // the word of the kind only.
  CThTvlDoc doc;
  AddIPE(doc);
  std::vector<std::vector<BYTE>> files;
  for (int kind : {0, 5, 8, 11}) {
    SCOPED_TRACE(kind);
    doc.SetStressKind(kind);
    files.push_back(Store(doc));
    CThTvlDoc opened;
    Load(opened, files.back());
    EXPECT_EQ(opened.GetStressKind(), kind);
    EXPECT_EQ(Store(opened), files.back());
  }
  ASSERT_EQ(files[0].size(), files[1].size());
  std::vector<size_t> differ;
  for (size_t i = 0; i < files[0].size(); ++i)
    if (files[0][i] != files[1][i]) differ.push_back(i);
  ASSERT_EQ(differ.size(), 1u);
  EXPECT_EQ(files[0][differ[0]], 0);
  EXPECT_EQ(files[1][differ[0]], 5);
}

}  // namespace
}  // namespace doctest
