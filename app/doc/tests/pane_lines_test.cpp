// The lines the manager window shows belong to the model as it stands: none before a
// calculation, the 25 and 12 lines after it and after opening a file saved with its results,
// none again once the model changes.
#include "doc_support.h"

namespace doctest {
namespace {

using PaneLinesTest = DocTest;

TEST_F(PaneLinesTest, LinesOnlyWhileTheyBelongToTheModel) {
  const std::string path = Path("ipe.tvt");
  {
    CThTvlDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddIPE(doc);
    doc.SetModifiedFlag(TRUE);
    CStringArray params, stiffnesses;
    doc.GetPaneLines(params, stiffnesses);
    EXPECT_EQ(params.GetSize(), 0);  // not calculated
    EXPECT_EQ(stiffnesses.GetSize(), 0);
    doc.UpdateStatics(true);
    doc.OnCalculate();
    ASSERT_EQ(doc.m_nCalcState, 1);
    doc.GetPaneLines(params, stiffnesses);
    EXPECT_EQ(params.GetSize(), 25);
    EXPECT_EQ(stiffnesses.GetSize(), 12);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  // Opened again: the stored results are the model's (the state starts at 0).
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(doc.m_nCalcState, 0);
  CStringArray params, stiffnesses;
  doc.GetPaneLines(params, stiffnesses);
  ASSERT_EQ(params.GetSize(), 25);
  EXPECT_EQ(params[0].Left(11), "2.7724e+003");  // 2 b t + (h - t) s of the centre lines
  // A change of the model takes them off the window that shows it, and not off another's.
  host.manager.shown = nullptr;
  host.manager.params.clear();
  host.manager.stiffnesses.clear();
  doc.SetModifiedFlag(TRUE);
  EXPECT_TRUE(host.manager.params.empty());
  host.manager.shown = *doc.m_ppSectComp;
  doc.SetModifiedFlag(TRUE);
  ASSERT_EQ(host.manager.params.size(), 1u);
  EXPECT_TRUE(host.manager.params[0].empty());
  ASSERT_EQ(host.manager.stiffnesses.size(), 1u);
  EXPECT_TRUE(host.manager.stiffnesses[0].empty());
  doc.GetPaneLines(params, stiffnesses);
  EXPECT_EQ(params.GetSize(), 0);
}

}  // namespace
}  // namespace doctest
