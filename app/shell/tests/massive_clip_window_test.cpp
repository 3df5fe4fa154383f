// Copy, paste, move and cut of a massive area through the main window: the "Sections" filter,
// clicks on the shown view and the Edit menu's actions; a second document receives a paste.
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app_fixture.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "shell/frame_combos.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/modelviews.h"
#include "ui_driver.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

class MassiveClipWindowTest : public AppTest {
 protected:
  QString Log() const { return Frame()->LogWindow()->LogText(); }
  static std::pair<double, double> RangeY(CSectArea* s) {
    double lo = 1e300, hi = -1e300;
    for (POSITION pos = s->GetHeadPosition(); pos;) {
      const CSNode* n = static_cast<const CSNode*>(s->CObList::GetNext(pos));
      lo = std::min(lo, n->x);
      hi = std::max(hi, n->x);
    }
    return {lo, hi};
  }
};

TEST_F(MassiveClipWindowTest, AnAreaIsCopiedPastedMovedAndPastedIntoANewDocument) {
  MakeFixtures({Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
  CChildFrame* frame = Frames().at(0);
  auto* view = dynamic_cast<CMModelWidget*>(frame->GetActiveView());
  if (!view || !QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no OpenGL view can be shown here";
  CTvlMassive* comp = dynamic_cast<CMTvlDoc*>(frame->GetDocument())->GetMassive();
  ASSERT_EQ(comp->GetCount(), 1);
  auto* ipe = static_cast<CTvlMSect*>(comp->GetHead());
  const auto [left, right] = RangeY(ipe);
  const double area = comp->CalcArea();
  const CString material = ipe->GetMaterial()->GetName();
  // Clicks land on whole pixels: a few tenths of a millimetre at this zoom.
  constexpr double kPixel = 2.0;
  // Room beside the section; the points are multiples of 10 mm.
  const double shift = 10.0 * std::ceil((right - left) / 10.0) + 50.0;
  for (int i = 0; i < 3; ++i) Trigger(ID_VIEW_ZOOM_OUT);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"

  // Copy with the base point at (0, 0), paste twice to the right. A click beside a node takes
  // the node's place: the base point is where the click lands.
  ClickModel(view, 0.0, 0.0);
  Trigger(ID_EDIT_COPY_SEL);
  ClickModel(view, 0.0, 0.0);
  ASSERT_NE(view->ViewLogic().GetClipReference(), nullptr);
  const double baseY = view->ViewLogic().GetClipReference()->x;
  EXPECT_NEAR(baseY, 0.0, kPixel + 10 * view->PixelSize());
  Trigger(ID_EDIT_PASTE_SEL);
  ClickModel(view, shift, 0.0);
  EXPECT_TRUE(Log().contains("Section is pasted")) << Log().toStdString();
  ASSERT_EQ(comp->GetCount(), 2);
  CTvlMSect* pasted = static_cast<CTvlMSect*>(comp->GetTail());
  EXPECT_NEAR(RangeY(pasted).first, left + shift - baseY, kPixel);
  EXPECT_EQ(pasted->GetMaterial(), ipe->GetMaterial());
  EXPECT_NEAR(comp->CalcArea(), 2 * area, 1e-9 * area);

  const double pastedAt = RangeY(pasted).first;
  // Move the copy onto the original: refused, nothing changes, no undo step.
  const size_t undo0 = frame->GetDocument()->GetUndoCount();
  ClickModel(view, shift, 0.0);
  Trigger(ID_EDIT_MOVE_SEL);
  ClickModel(view, shift, 0.0);
  ClickModel(view, 10.0, 0.0);
  EXPECT_TRUE(Log().contains("Selected elements are not moved due to intersection")) << Log().toStdString();
  EXPECT_EQ(frame->GetDocument()->GetUndoCount(), undo0);
  EXPECT_DOUBLE_EQ(RangeY(pasted).first, pastedAt);
  // Move it another shift to the right: moved, one undo step.
  ClickModel(view, shift, 0.0);
  Trigger(ID_EDIT_MOVE_SEL);
  ClickModel(view, shift, 0.0);
  ClickModel(view, 2 * shift, 0.0);
  EXPECT_TRUE(Log().contains("Selected elements are moved")) << Log().toStdString();
  EXPECT_EQ(frame->GetDocument()->GetUndoCount(), undo0 + 1);
  ASSERT_EQ(comp->GetCount(), 2);
  EXPECT_NEAR(RangeY(static_cast<CTvlMSect*>(comp->GetTail())).first, pastedAt + shift, kPixel);

  // Cut the moved copy; Undo brings it back.
  ClickModel(view, 2 * shift, 0.0);
  Trigger(ID_EDIT_CUT_SEL);
  ClickModel(view, 2 * shift, 0.0);
  Pump();
  EXPECT_EQ(comp->GetCount(), 1);
  Trigger(ID_EDIT_UNDO_SEL);
  comp = dynamic_cast<CMTvlDoc*>(frame->GetDocument())->GetMassive();
  EXPECT_EQ(comp->GetCount(), 2);
  frame->GetDocument()->SetModifiedFlag(FALSE);

  // A new massive document receives the clipboard: its own material of the same name, or
  // its active material.
  ui.docTypeAnswers = {DocTypeChoice::Massive};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  ASSERT_EQ(Frames().size(), 2u);
  CChildFrame* second = Frames().at(1);
  auto* view2 = dynamic_cast<CMModelWidget*>(second->GetActiveView());
  ASSERT_NE(view2, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view2));
  view2->setFocus();
  Pump();
  CTvlMassive* comp2 = dynamic_cast<CMTvlDoc*>(second->GetDocument())->GetMassive();
  ASSERT_EQ(comp2->GetCount(), 0);
  for (int i = 0; i < 3; ++i) Trigger(ID_VIEW_ZOOM_OUT);
  Trigger(ID_EDIT_PASTE_SEL);
  ClickModel(view2, 0.0, 0.0);
  ASSERT_EQ(comp2->GetCount(), 1);
  CMaterial* m = static_cast<CTvlMSect*>(comp2->GetHead())->GetMaterial();
  EXPECT_NE(comp2->GetMaterialList()->Find(m), nullptr);
  EXPECT_TRUE(m->GetName() == material || m == second->m_pActiveMaterial);
  EXPECT_NEAR(comp2->CalcArea(), area, 1e-9 * area);
  second->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
