// The appendix picture of a calculated result view (drawn off-screen, outside the window's
// context) carries the legend's value labels beside the colour bar, written with the picture's
// own character lists: against the same picture drawn without a font (no device context, so no
// lists) the labels are the only difference, right of the bar, from its bottom end to its top.
#include <memory>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "shell/ids.h"
#include "shell/resultscene.h"
#include "shell/reswidget.h"
#include "viewprint/ogldib.h"
#include "viewprint/recorddc.h"

namespace shelltest {
namespace {

class ResultPictureLabelsTest : public AppTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResultPictureLabelsTest, LegendLabelsStandBesideTheBarInTheOffscreenPicture) {
  if (!COGLDIB::IsOpenGLAvailable()) GTEST_SKIP() << "no off-screen OpenGL on this machine";
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path(GetParam())});
  ASSERT_TRUE(Start({QString::fromStdString(Path(GetParam()))}));
  Frames().at(0)->resize(640, 480);
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames().at(0)->GetDocument()->m_nCalcState, 1);
  Trigger(ID_VIEW_RESULT);
  auto* view = dynamic_cast<CResWidget*>(Frames().at(0)->GetActiveView());
  ASSERT_NE(view, nullptr);
  Pump();
  ASSERT_FALSE(view->ResLogic()->m_bPerspective);
  ASSERT_FALSE(view->ResLogic()->StressLegend().empty());

  // The picture at the window's size, so that the legend keeps its pixels.
  const CSize size = view->GetClientSize();
  CRecordingDC dc(1000, 1000, 10.0);
  CFont font;
  font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
  dc.SelectObject(&font);
  std::unique_ptr<COGLDIB> labelled(view->MakeOGLDIB(size, &dc));
  std::unique_ptr<COGLDIB> bare(view->MakeOGLDIB(size, nullptr));
  ASSERT_TRUE(labelled && bare);
  ASSERT_TRUE(labelled->HasOpenGL());
  const CTvlImage& a = labelled->Image();
  const CTvlImage& b = bare->Image();
  ASSERT_EQ(a.width, (int)size.cx);
  ASSERT_EQ(a.height, (int)size.cy);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);

  const int barRight = kLegendLeft + kLegendWidth;
  const int barTop = kLegendMargin, barBottom = a.height - kLegendMargin;
  int beside = 0, left = 0, nearBottom = 0, nearTop = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (size_t)y * a.width + x;
      if (a.pixels[i] == b.pixels[i]) continue;
      if (x < barRight) {
        ++left;
        continue;
      }
      if (x >= barRight + 120) continue;
      ++beside;
      // The lowest label (-M) stands on the bar's bottom end, the highest (M) near its top.
      nearBottom += y > barBottom - 25 && y < barBottom + 10;
      nearTop += y > barTop - 10 && y < barTop + 30;
    }
  EXPECT_GT(beside, 100) << "the value labels";
  EXPECT_GT(nearBottom, 10);
  EXPECT_GT(nearTop, 10);
  EXPECT_EQ(left, 0) << "the bar itself is the same in both pictures";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultPictureLabelsTest, ::testing::Values("rect.tvm", "channel.tvt"));

}  // namespace
}  // namespace shelltest
