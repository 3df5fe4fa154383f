// The log-file settings, symmetry, comment and image-resolution dialogs.
#include <gtest/gtest.h>

#include "dialogs/logfile.h"
#include "dialogs/small.h"

namespace {

// The start of the path, an ellipsis and as many whole trailing folders as fit make up the
// caption. "\Engineer\Quorvel\Ext\Log" has 25 characters and stays whole; with
// "\StructuralEngineer" in front the tail would have 35, so that folder is dropped.
TEST(Logfile, DefaultFolderCaption) {
  struct {
    const char* folder;
    const char* caption;
  } rows[] = {
      {"C:\\Documents and Settings\\Engineer\\Quorvel\\Ext\\Log", "C:\\...\\Engineer\\Quorvel\\Ext\\Log"},
      {"C:\\Documents and Settings\\StructuralEngineer\\Quorvel\\Ext\\Log", "C:\\...\\Quorvel\\Ext\\Log"},
      {"C:\\Quorvel\\Ext\\Log", "C:\\...Quorvel\\Ext\\Log"},
      // One folder name longer than 30 characters: the last 20 characters.
      {"C:\\AVeryLongFolderNameWithoutAnySeparator", "...eWithoutAnySeparator"},
      {"/home/structuralengineer/Quorvel/Ext/Log", "/.../Quorvel/Ext/Log"},
      {"", "..."},
  };
  for (auto r : rows) EXPECT_EQ(CDLGLogfile::ShortenFolder(r.folder), CString(r.caption)) << r.folder;
}

// The dialog gets pointers to these members, so the object must outlive it and stay where it is.
struct LogSettings {
  LONG produce = 0;
  CString dir = "/opt/tarvel/Ext/Log", massive = "m.txt", thin = "t.txt", ext = ".log";
  // Both modes start away from 0, so the zeros expected after Reset and OK can only come from the
  // dialog.
  int dirMode = 2, nameMode = 1;
  CDLGLogfile Dialog() { return CDLGLogfile(&produce, &dir, &massive, &thin, &ext, &dirMode, &nameMode); }
};

TEST(Logfile, EnablingRulesResetAndOk) {
  LogSettings s;
  CDLGLogfile dlg = s.Dialog();
  EXPECT_FALSE(dlg.m_bProduce);
  // Each flag starts as the opposite of the expected result, so a call that leaves it unwritten
  // fails the test.
  bool browse = false, names = true, ext = false;
  ASSERT_TRUE(dlg.BrowseEnabled(browse));
  EXPECT_TRUE(browse);
  ASSERT_TRUE(dlg.NameFieldsEnabled(names, ext));
  EXPECT_FALSE(names);
  EXPECT_TRUE(ext);
  dlg.m_nDirMode = 1;  // "Model file location"
  ASSERT_TRUE(dlg.BrowseEnabled(browse));
  EXPECT_FALSE(browse);
  // A mode outside the known ones returns false and leaves the output alone; the preset true would
  // reveal a write.
  dlg.m_nDirMode = 7;
  browse = true;
  EXPECT_FALSE(dlg.BrowseEnabled(browse));
  EXPECT_TRUE(browse);
  // Reset, then Cancel: nothing changed.
  dlg.m_strDefaultDir = "/home/u/.Quorvel/Ext/Log";
  // Reset takes the folder from m_strDefaultDir, which therefore has to be set first.
  dlg.OnReset();
  EXPECT_EQ(dlg.m_strDir, "/home/u/.Quorvel/Ext/Log");
  EXPECT_EQ(dlg.m_strMassiveName, "Massive_log.txt");
  EXPECT_EQ(dlg.m_strThinName, "ThinWalled_log.txt");
  EXPECT_EQ(dlg.m_strExtension, ".txt");
  EXPECT_TRUE(dlg.m_bProduce);
  ASSERT_TRUE(dlg.NameFieldsEnabled(names, ext));
  EXPECT_TRUE(names);
  EXPECT_FALSE(ext);
  EXPECT_EQ(s.massive, "m.txt");
  EXPECT_EQ(s.dirMode, 2);
  // A name of 51 characters keeps the dialog open and writes nothing; 50 are accepted.
  dlg.m_strThinName = CString(std::string(51, 'a').c_str());
  CString error;
  // The length check comes before the first write: produce is still 0 although m_bProduce is
  // already true.
  EXPECT_FALSE(dlg.OnOK(&error));
  EXPECT_EQ(error, "Enter no more than 50 characters.");
  EXPECT_EQ(s.produce, 0);
  EXPECT_EQ(s.thin, "t.txt");
  dlg.m_strThinName = CString(std::string(50, 'a').c_str());
  EXPECT_TRUE(dlg.OnOK(&error));
  EXPECT_EQ(s.produce, 1);
  EXPECT_EQ(s.dir, "/home/u/.Quorvel/Ext/Log");
  EXPECT_EQ(s.massive, "Massive_log.txt");
  EXPECT_EQ(s.thin.GetLength(), 50);
  EXPECT_EQ(s.ext, ".txt");
  EXPECT_EQ(s.dirMode, 0);
  EXPECT_EQ(s.nameMode, 0);
}

TEST(Symmetry, CodesAndChoices) {
  struct {
    int code, choice;
  } rows[] = {{1, 0}, {2, 1}, {4, 2}, {0, -1}};
  // Code 0 matches no radio button and gives -1, the value for no choice.
  for (auto r : rows) EXPECT_EQ(CDlgSymm::ChoiceFromCode(r.code), r.choice) << r.code;
  // The second argument is the current code, picked here to differ from the result so that merely
  // returning it would fail.
  EXPECT_EQ(CDlgSymm::CodeFromChoice(0, 4), 1);
  EXPECT_EQ(CDlgSymm::CodeFromChoice(1, 1), 2);
  EXPECT_EQ(CDlgSymm::CodeFromChoice(2, 1), 4);
  // Left without a choice: the current code stays (also the unusual 0).
  EXPECT_EQ(CDlgSymm::CodeFromChoice(-1, 2), 2);
  EXPECT_EQ(CDlgSymm::CodeFromChoice(CDlgSymm::ChoiceFromCode(0), 0), 0);
}

TEST(Comment, TrailingBlanksGoLineBreaksStay) {
  // Only the end is cut: the CR LF between the two lines survives, while the spaces, CR LF and tab
  // after "two" go.
  EXPECT_EQ(CDlgComment::Trimmed("Line one\r\nLine two  \r\n\t "), "Line one\r\nLine two");
  EXPECT_EQ(CDlgComment::Trimmed("   "), "");
  EXPECT_EQ(CDlgComment::Trimmed("  lead"), "  lead");
}

TEST(Resolution, SnapAndHints) {
  struct {
    int position, percentage;
  } rows[] = {{30, 30}, {34, 30}, {35, 40}, {50, 50}, {66, 70}, {95, 100}, {100, 100}, {0, 30}, {250, 100}};
  // Positions round to the nearest ten with halves going up (34 gives 30, 35 gives 40), held
  // within 30 to 100, so 0 gives 30 and 250 gives 100.
  for (auto r : rows) EXPECT_EQ(CDlgResolution::Snap(r.position), r.percentage) << r.position;
  CDlgResolution dlg;
  EXPECT_EQ(dlg.m_nPercentage, 50);
  EXPECT_EQ(dlg.m_strHint, "50%\r\nMedium-grade images on high resolution printers");
  // Releasing the slider updates percentage and hint together.
  dlg.OnReleasedCaptureSlider(100);
  EXPECT_EQ(dlg.m_nPercentage, 100);
  EXPECT_EQ(dlg.m_strHint, "100%\r\nHigh-grade images on low resolution printers");
  EXPECT_EQ(CDlgResolution::Hint(40), "40%\r\nLow-grade images on high resolution printers");
  EXPECT_EQ(CDlgResolution::Hint(60), "60%\r\nMedium-grade images on high resolution printers");
  EXPECT_EQ(CDlgResolution::Hint(70),
            "70%\r\nHigh-grade images on high resolution printers.\r\nMedium-grade images on low resolution printers");
  EXPECT_EQ(CDlgResolution::Hint(80).Left(3), "80%");
}

}  // namespace
