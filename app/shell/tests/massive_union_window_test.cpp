// Union and fillet of massive areas in the shown main window, drawn with the rectangle tool:
// two areas picked with the "Sections" filter and Ctrl-clicks are joined by the toolbar's
// Union and calculate to the joined area; a corner is rounded with Ctrl+F, two edge clicks and
// the fillet dialog. (Overlapping areas cannot be drawn: the tools refuse crossing edges.)
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <array>
#include <cmath>

#include "app_fixture.h"
#include "appshell/dlgfillet.h"
#include "doc/commands.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "profilelib/crsectcomp.h"
#include "shell/filletdialog.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "ui_driver.h"
#include "views/mmodelview.h"

namespace shelltest {
namespace {

class MassiveUnionWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  // A new massive document whose areas are drawn with the rectangle tool, each by two corner
  // clicks on the grid.
  bool NewMassive(std::initializer_list<std::array<double, 4>> rects) {
    view = NewDocumentView(DocTypeChoice::Massive);
    if (!view) return false;
    ShowModelWindow(view, 150, 40, 200);
    for (const auto& r : rects) {
      Trigger(ID_TOOL_RECTANGLE);
      ClickAt(r[0], r[1]);
      ClickAt(r[2], r[3]);
    }
    EXPECT_EQ(Comp()->GetCount(), (int)rects.size());
    // The drawing is not what the tests are about: no undo steps of it are looked at.
    Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
    return true;
  }
  CCrSectComp* Comp() const { return Frames()[0]->GetDocument()->GetCrSectComp(); }
  void ClickAt(double y, double z, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(view, Qt::LeftButton, mods, ScreenPoint(view, y, z));
    Pump();
  }
};

TEST_F(MassiveUnionWindowTest, TwoAreasPickedWithCtrlAreJoinedByUnionAndCalculate) {
  // The second area drawn against the first one's right edge, from a click on that edge.
  if (!NewMassive({{0, 0, 100, 50}, {100, 10, 160, 40}})) GTEST_SKIP() << "no OpenGL window on this display";
  QComboBox* filter = Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0);
  ChooseInCombo(filter, 2);
  ASSERT_EQ(filter->currentText(), "Sections");
  QAction* unite = Frame()->FindAction(ID_UNION);
  ASSERT_NE(unite, nullptr);
  EXPECT_EQ(unite->shortcut(), QKeySequence("Ctrl+U"));
  ClickAt(20, 25);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(unite->isEnabled());  // one area picked
  ClickAt(130, 25, Qt::ControlModifier);
  const CObList* picked = view->ViewLogic().GetInterfHandler()->GetSelList(kSelSections);
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(picked->GetCount(), 2);
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(unite->isEnabled());
  Trigger(ID_UNION);
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_TRUE(Frames()[0]->GetDocument()->IsModified());
  const double area = 100.0 * 50.0 + 60.0 * 30.0;
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), area, 1e-9 * area);
  // Undo brings the two areas back.
  Trigger(ID_EDIT_UNDO_SEL);
  EXPECT_EQ(Comp()->GetCount(), 2);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(MassiveUnionWindowTest, AreasApartAreRefusedWithAMessage) {
  if (!NewMassive({{0, 0, 100, 50}, {200, 0, 300, 50}})) GTEST_SKIP() << "no OpenGL window on this display";
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);
  ClickAt(50, 25);
  ClickAt(250, 25, Qt::ControlModifier);
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(Frame()->FindAction(ID_UNION)->isEnabled());
  const size_t steps = Frames()[0]->GetDocument()->GetUndoCount();
  Trigger(ID_UNION);
  EXPECT_TRUE(ui.Said("The selected sections do not overlap or touch"));
  EXPECT_EQ(Comp()->GetCount(), 2);
  EXPECT_FALSE(Frames()[0]->GetDocument()->IsModified());
  EXPECT_EQ(Frames()[0]->GetDocument()->GetUndoCount(), steps);
}

TEST_F(MassiveUnionWindowTest, ACornerIsRoundedWithCtrlFTwoEdgeClicksAndTheFilletDialog) {
  if (!NewMassive({{0, 0, 100, 50}})) GTEST_SKIP() << "no OpenGL window on this display";
  PressOrTrigger(view, Qt::Key_F, Qt::ControlModifier, ID_TOOL_FILLET);
  ASSERT_TRUE(view->ViewLogic().IsToolRunning(kToolFillet));
  ClickAt(70, 0);
  bool seen = false;
  int kind = 0;
  PollFor([] { return static_cast<QWidget*>(qobject_cast<CFilletDialog*>(QApplication::activeModalWidget())); },
          [&](QWidget* w) {
            seen = true;
            kind = (int)w->findChildren<QRadioButton*>().size();
            for (auto [field, text] : {std::pair{"EditRadius", "20"}, {"EditEdges", "4"}}) {
              auto* edit = w->findChild<QLineEdit*>(field);
              if (!edit)
                if (auto* spin = w->findChild<QSpinBox*>(field)) edit = spin->findChild<QLineEdit*>();
              ASSERT_NE(edit, nullptr) << field;
              edit->selectAll();
              QTest::keyClick(edit, Qt::Key_Delete);
              QTest::keyClicks(edit, text);
            }
            QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
          });
  ClickAt(0, 30);
  ASSERT_TRUE(seen);
  EXPECT_EQ(kind, (int)APSDlgFillet::OptionTexts(APSDlgFillet::kKindAreas).size());  // the areas' options
  EXPECT_FALSE(view->ViewLogic().IsToolRunning(kToolFillet));
  ASSERT_EQ(Comp()->GetCount(), 1);
  auto* area = static_cast<CTvlMSect*>(Comp()->GetHead());
  // The corner square loses r^2 and keeps the fan of four triangles about (20, 20).
  const double expected = 100.0 * 50.0 - 400.0 + 2.0 * 400.0 * std::sin(3.141592653589793 / 8);
  EXPECT_NEAR(std::fabs(area->GetOutlineArea()), expected, 1e-9);
  EXPECT_EQ(area->GetNodeCount(), 8);
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), expected, 1e-9 * expected);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
