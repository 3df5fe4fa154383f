// Documents and views without a display: attaching views, updates, the default answers of
// message boxes, and opening and saving through Serialize with their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "mfc/mfc.h"

namespace {

struct RecordingUI : CUserInterface {
  std::vector<std::string> boxes;
  int MessageBox(const CString& text, UINT nType) override {
    boxes.push_back(text.str());
    return AfxDefaultMessageBoxAnswer(nType);
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

// A document of one int and one string; storing can be made to fail half-way.
class CTestDoc : public CDocument {
 public:
  int value = 0;
  CString text;
  bool failStoring = false;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << value;
      if (failStoring) AfxThrowArchiveException(CArchiveException::genericException);
      ar << text;
    } else {
      ar >> value >> text;
    }
  }
};

struct CountingView : CView {
  std::vector<LPARAM> hints;
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
};

class MfcDocumentTest : public ::testing::Test {
 protected:
  RecordingUI ui;
  std::string dir;
  void SetUp() override {
    char buf[] = "/tmp/tarvel_mfcdoc_XXXXXX";
    ASSERT_NE(mkdtemp(buf), nullptr);
    dir = buf;
    AfxSetUserInterface(&ui);
  }
  void TearDown() override {
    AfxSetUserInterface(nullptr);
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
  }
  int FilesInDir() const {
    std::string cmd = "ls -A '" + dir + "' | wc -l > '" + dir + ".count'";
    (void)std::system(cmd.c_str());
    FILE* f = fopen((dir + ".count").c_str(), "r");
    int n = -1;
    if (f) {
      if (fscanf(f, "%d", &n) != 1) n = -1;
      fclose(f);
    }
    unlink((dir + ".count").c_str());
    return n;
  }
};

TEST_F(MfcDocumentTest, DefaultAnswersOfMessageBoxes) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
  };
  // Without a user interface and without a handler of unanswered questions: the default button.
  AfxSetUserInterface(nullptr);
  const AfxUnansweredHandler before = AfxSetUnansweredHandler(nullptr);
  for (const Case& c : cases) EXPECT_EQ(AfxMessageBox("question", c.type), c.answer) << c.type;
  // With a handler: it hears the text and the style of every box, Yes/No questions and notes
  // alike, and its answer is the box's.
  static std::vector<std::pair<std::string, UINT>> heard;
  heard.clear();
  AfxSetUnansweredHandler([](const CString& text, UINT nType) -> int {
    heard.emplace_back(text.str(), nType);
    return nType == MB_OK ? IDOK : IDNO;
  });
  EXPECT_EQ(AfxMessageBox("Go on?", MB_YESNO | MB_DEFBUTTON1), IDNO);
  EXPECT_FALSE(AfxAskYesNo("Again?"));
  AfxNotify("Done.", MB_ICONWARNING);
  const std::vector<std::pair<std::string, UINT>> expected = {
      {"Go on?", MB_YESNO}, {"Again?", MB_YESNO | MB_ICONQUESTION}, {"Done.", MB_OK | MB_ICONWARNING}};
  EXPECT_EQ(heard, expected);
  // An installed user interface answers itself: the handler hears nothing.
  AfxSetUserInterface(&ui);
  EXPECT_TRUE(AfxAskYesNo("Yes by default?"));
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(ui.boxes, std::vector<std::string>{"Yes by default?"});
  AfxSetUnansweredHandler(before);
}

TEST_F(MfcDocumentTest, ViewsAreAttachedUpdatedAndDetached) {
  CTestDoc doc;
  CountingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  doc.AddView(&a);  // once only
  EXPECT_EQ(doc.GetViewCount(), 2);
  EXPECT_EQ(a.GetDocument(), &doc);
  doc.UpdateAllViews(&a, 7);
  EXPECT_TRUE(a.hints.empty());
  EXPECT_EQ(b.hints, std::vector<LPARAM>{7});
  {
    CountingView c;
    doc.AddView(&c);
    EXPECT_EQ(doc.GetViewCount(), 3);
  }
  EXPECT_EQ(doc.GetViewCount(), 2);  // a destroyed view leaves its document
  auto other = std::make_unique<CTestDoc>();
  other->AddView(&b);  // a view moves to its new document
  EXPECT_EQ(doc.GetViewCount(), 1);
  other.reset();
  EXPECT_EQ(b.GetDocument(), nullptr);  // a destroyed document leaves its views
}

TEST_F(MfcDocumentTest, SaveOpenAndTheirFailures) {
  const std::string path = dir + "/doc.bin";
  CTestDoc doc;
  doc.value = 42;
  doc.text = "\xA7 text";
  doc.SetModifiedFlag(TRUE);
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "doc.bin");
  EXPECT_EQ(doc.GetPathName(), path.c_str());
  EXPECT_EQ(FilesInDir(), 1);

  CTestDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
  EXPECT_EQ(opened.value, 42);
  EXPECT_EQ(opened.text, "\xA7 text");
  EXPECT_TRUE(ui.boxes.empty());

  // A failing save keeps the file and leaves no temporary file.
  doc.value = 43;
  doc.failStoring = true;
  doc.SetModifiedFlag(TRUE);
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("could not be saved"), std::string::npos);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(FilesInDir(), 1);
  CTestDoc check;
  ASSERT_TRUE(check.OnOpenDocument(path.c_str()));
  EXPECT_EQ(check.value, 42);

  // A truncated file is damaged; a missing one cannot be opened.
  ASSERT_EQ(::truncate(path.c_str(), 6), 0);
  ui.boxes.clear();
  CTestDoc damaged;
  EXPECT_FALSE(damaged.OnOpenDocument(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("is damaged"), std::string::npos);
  EXPECT_TRUE(damaged.GetPathName().IsEmpty());
  ui.boxes.clear();
  EXPECT_FALSE(damaged.OnOpenDocument((dir + "/missing.bin").c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("cannot be opened"), std::string::npos);
  // A folder that is not there, and a target that is a folder.
  ui.boxes.clear();
  doc.failStoring = false;
  EXPECT_FALSE(doc.OnSaveDocument((dir + "/none/doc.bin").c_str()));
  EXPECT_FALSE(doc.OnSaveDocument(dir.c_str()));
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(FilesInDir(), 1);
}

}  // namespace
