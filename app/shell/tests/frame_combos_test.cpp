// The combo buttons driven through the shown main window: the active material reaches the
// segments drawn next, the selection filter decides what a click selects, the stress combo
// sets the compound's active component and follows the focused view's kind, the grid combo
// sets the spacing and the view's snap, and the units dialog relabels the length combos.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "dialogs/qt/units_wnd.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "mfc/format.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/frame_combos.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/reswidget.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "ui_driver.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

class FrameComboTest : public AppTest {
 protected:
};

QString F(double v) { return QString::fromStdString(TvlFormatStd("%f", v)); }

TEST_F(FrameComboTest, ChosenMaterialGoesToTheSegmentsDrawnNext) {
  ASSERT_TRUE(Start());
  ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  CChildFrame* frame = Frames().at(0);
  auto* view = dynamic_cast<CThModelWidget*>(frame->GetActiveView());
  if (!view || !QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no OpenGL view can be shown here";
  view->setFocus();
  Pump();
  QComboBox* combo = Frame()->Combos(ID_BUTTON_MATERIAL).at(0);
  CObList* materials = frame->GetDocument()->GetMaterialList();
  ASSERT_GE(materials->GetCount(), 2);
  ASSERT_EQ(combo->count(), materials->GetCount());
  auto* second = static_cast<CMaterial*>(materials->GetAt(materials->FindIndex(1)));
  ASSERT_NE(frame->m_pActiveMaterial, second);

  ChooseInCombo(combo, 1);
  EXPECT_EQ(combo->currentText(), FromCp1252(second->GetName()));
  EXPECT_EQ(frame->m_pActiveMaterial, second);

  // Two segments drawn with the polyline tool by clicks on the view.
  Trigger(ID_TOOL_POLYLINE);
  ClickModel(view, 0, 0);
  ClickModel(view, 40, 0);
  ClickModel(view, 40, 30);
  Trigger(ID_TOOL_POLYLINE);
  CTvlThinWalled* comp = dynamic_cast<CThTvlDoc*>(frame->GetDocument())->GetThinWalled();
  ASSERT_EQ(comp->GetCount(), 1);
  int segments = 0;
  comp->GetHead()->ForEachEdge([&](CEdge* e) {
    ++segments;
    auto* seg = dynamic_cast<CThWSeg*>(e);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->GetMaterial(), second);
  });
  EXPECT_EQ(segments, 2);
  // The focus back on the view keeps the combo on the chosen material.
  view->setFocus();
  Pump();
  EXPECT_EQ(combo->currentText(), FromCp1252(second->GetName()));
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FrameComboTest, SectionsFilterSelectsTheWholeSectionForCopyAndPaste) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CChildFrame* frame = Frames().at(0);
  auto* view = dynamic_cast<CThModelWidget*>(frame->GetActiveView());
  if (!view || !QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no OpenGL view can be shown here";
  view->setFocus();
  Pump();
  QComboBox* filter = Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0);
  ASSERT_EQ(filter->count(), 4);
  ChooseInCombo(filter, 2);
  EXPECT_EQ(filter->currentText(), "Sections");
  EXPECT_EQ(CTarvelView::SelectFilter(), 1u);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_EDIT_COPY_SEL)->isEnabled());

  // A click on the web (the centre line runs along z' at y' = 0) selects the section.
  ClickModel(view, 0.0, 20.0);
  Frame()->UpdateCommandUI();
  QAction* copy = Frame()->FindAction(ID_EDIT_COPY_SEL);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_TRUE(Frame()->FindAction(ID_EDIT_CUT_SEL)->isEnabled());
  copy->trigger();
  Pump();
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_EDIT_PASTE_SEL)->isEnabled());

  // "Nodes" picks no section: the same click leaves Copy disabled.
  ChooseInCombo(filter, 0);
  EXPECT_EQ(CTarvelView::SelectFilter(), 2u);
  ClickModel(view, 150.0, 150.0);  // empty space clears the selection
  ClickModel(view, 0.0, 20.0);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_EDIT_COPY_SEL)->isEnabled());
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

// The smallest y' of a section's nodes.
double MinY(CSection* sect) {
  double m = 1e300;
  for (POSITION pos = sect->GetHeadPosition(); pos;)
    m = std::min(m, static_cast<CSNode*>(sect->CObList::GetNext(pos))->x);
  return m;
}

TEST_F(FrameComboTest, AWholeSectionIsCopiedPastedMovedAndDeletedWithTheMouseAndKeys) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CChildFrame* frame = Frames().at(0);
  auto* view = dynamic_cast<CThModelWidget*>(frame->GetActiveView());
  if (!view || !QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no OpenGL view can be shown here";
  CTvlThinWalled* comp = dynamic_cast<CThTvlDoc*>(frame->GetDocument())->GetThinWalled();
  ASSERT_EQ(comp->GetCount(), 1);
  const double left = MinY(comp->GetHead());
  // Room beside the section: three steps out. Clicks in an edit mode snap to the 10 mm grid.
  for (int i = 0; i < 3; ++i) Trigger(ID_VIEW_ZOOM_OUT);
  Pump();
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"

  // Copy with its base point, paste 150 mm to the right.
  ClickModel(view, 0.0, 20.0);
  Trigger(ID_EDIT_COPY_SEL);
  ClickModel(view, 0.0, 0.0);
  Trigger(ID_EDIT_PASTE_SEL);
  ClickModel(view, 150.0, 0.0);
  ASSERT_EQ(comp->GetCount(), 2);
  CSection* pasted = comp->GetTail();
  EXPECT_DOUBLE_EQ(MinY(pasted), left + 150.0);
  EXPECT_DOUBLE_EQ(MinY(comp->GetHead()), left);

  // Move the copy by another 100 mm: select it, Move, base point, target.
  ClickModel(view, 150.0, 20.0);
  Trigger(ID_EDIT_MOVE_SEL);
  ClickModel(view, 150.0, 0.0);
  ClickModel(view, 250.0, 0.0);
  ASSERT_EQ(comp->GetCount(), 2);
  EXPECT_DOUBLE_EQ(MinY(comp->GetTail()), left + 250.0);

  // Select it again and press Delete over the view; Undo brings it back.
  ClickModel(view, 250.0, 20.0);
  QTest::keyClick(view, Qt::Key_Delete);
  Pump();
  ASSERT_EQ(comp->GetCount(), 1);
  EXPECT_DOUBLE_EQ(MinY(comp->GetHead()), left);
  Trigger(ID_EDIT_UNDO_SEL);
  Pump();
  comp = dynamic_cast<CThTvlDoc*>(frame->GetDocument())->GetThinWalled();
  EXPECT_EQ(comp->GetCount(), 2);
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FrameComboTest, AClickInsideAMassiveAreaSelectsItAndDeleteRemovesIt) {
  MakeFixtures({Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
  CChildFrame* frame = Frames().at(0);
  auto* view = dynamic_cast<CMModelWidget*>(frame->GetActiveView());
  if (!view || !QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no OpenGL view can be shown here";
  CCrSectComp* comp = frame->GetDocument()->GetCrSectComp();
  const INT_PTR areas = comp->GetCount();
  ASSERT_GE(areas, 1);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_EDIT_DELETE_SEL)->isEnabled());
  // The middle of the web lies inside the area, far from every edge of it.
  ClickModel(view, 0.0, 0.0);
  CObList* picked = view->Logic().GetInterfHandler()->GetSelList(kSelSections);
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(picked->GetCount(), 1);
  CObject* area = picked->GetHead();
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_EDIT_DELETE_SEL)->isEnabled());
  QTest::keyClick(view, Qt::Key_Delete);
  Pump();
  comp = frame->GetDocument()->GetCrSectComp();
  EXPECT_EQ(comp->GetCount(), areas - 1);
  EXPECT_EQ(comp->Find(area), nullptr);
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

// The selection filter, active material and active width shape what a modelling view makes:
// the result view greys them, the modelling view enables them again.
TEST_F(FrameComboTest, ModellingCombosAreGreyedInTheResultView) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  auto enabled = [this] {
    std::vector<bool> states;
    for (UINT id : {ID_COMBO_SELECT_FILTER, ID_BUTTON_MATERIAL, ID_BUTTON_WIDTH})
      for (QComboBox* combo : Frame()->Combos(id)) states.push_back(combo->isEnabled());
    return states;
  };
  ASSERT_EQ(enabled().size(), 3u);
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
  Trigger(ID_VIEW_RESULT);
  Frame()->UpdateCommandUI();
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
  Trigger(ID_VIEW_MODEL);
  Frame()->UpdateCommandUI();
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
}

TEST_F(FrameComboTest, FilterEntriesOfTheFilterWords) {
  const std::pair<UINT, int> cases[] = {{2, 0}, {4, 1}, {1, 2}, {7, 3}, {0, 3}, {6, 3}};
  for (auto [filter, entry] : cases) EXPECT_EQ(SelectFilterEntry(filter), entry) << filter;
  for (int index = 0; index < 4; ++index) {
    CTarvelView::OnSelectFilter(index);
    EXPECT_EQ(SelectFilterEntry(CTarvelView::SelectFilter()), index);
  }
  CTarvelView::OnSelectFilter(3);
}

TEST_F(FrameComboTest, StressComboSetsTheComponentAndFollowsTheFocusedKind) {
  MakeFixtures({Path("ipe.tvt"), Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt")), QString::fromStdString(Path("ipe.tvm"))}));
  ASSERT_EQ(Frames().size(), 2u);
  CChildFrame* thin = Frames()[0];
  CChildFrame* massive = Frames()[1];
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  auto focus = [&](CChildFrame* f) {
    Frame()->MdiArea()->setActiveSubWindow(f);
    f->GetActiveView()->Widget()->setFocus();
    Pump();
  };
  focus(massive);
  ASSERT_EQ(stress->count(), 15);
  CTarvelDoc* massDoc = massive->GetDocument();
  // A modelling view shows no stresses: the combo is disabled there, and the keys reach
  // nothing.
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(stress->isEnabled());
  const int before = massDoc->GetStressKind();
  ChooseInCombo(stress, 4);
  EXPECT_EQ(massDoc->GetStressKind(), before);
  // The result view takes the component.
  focus(massive);
  Trigger(ID_VIEW_RESULT);
  focus(massive);
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(stress->isEnabled());
  ChooseInCombo(stress, 4);
  EXPECT_EQ(stress->currentText(), "Tau_xz due to V_y");
  auto* massResults = dynamic_cast<CResWidget*>(massive->GetActiveView());
  ASSERT_NE(massResults, nullptr);
  EXPECT_EQ(massResults->ShownStressKind(), 4);
  EXPECT_EQ(massDoc->GetStressKind(), 4);  // what the document's file stores

  focus(thin);
  EXPECT_EQ(stress->count(), 12);
  EXPECT_EQ(stress->currentIndex(), thin->GetDocument()->GetStressKind());
  focus(massive);
  EXPECT_EQ(stress->count(), 15);
  EXPECT_EQ(stress->currentIndex(), 4);
}

TEST_F(FrameComboTest, GridComboSetsTheSpacingAndTheViewsSnap) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  QComboBox* grid = Frame()->Combos(ID_COMBO_GRID).at(0);
  CFrameSettings& s = Frame()->m_settings;
  ASSERT_GE(grid->count(), 2);
  ChooseInCombo(grid, 1);
  EXPECT_DOUBLE_EQ(s.m_dGridSpacing, s.m_dGridSpacings[1]);
  COGL2DView* view = Frames().at(0)->GetActiveView()->View2D();
  if (view) {
    EXPECT_DOUBLE_EQ(view->GridSpacing(), s.m_dGridSpacings[1]);
  }
  // A typed spacing is added and becomes the current one; a bad one is refused.
  const int before = grid->count();
  grid->setFocus();
  grid->lineEdit()->selectAll();
  QTest::keyClicks(grid->lineEdit(), "2.5");
  QTest::keyClick(grid->lineEdit(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(s.m_dGridSpacing, 2.5);
  if (view) {
    EXPECT_DOUBLE_EQ(view->GridSpacing(), 2.5);
  }
  EXPECT_EQ(grid->count(), before + 1);
  EXPECT_EQ(grid->currentText(), F(2.5));
  grid->lineEdit()->selectAll();
  QTest::keyClicks(grid->lineEdit(), "-1");
  QTest::keyClick(grid->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(ui.Said("You must enter a positive number"));
  EXPECT_DOUBLE_EQ(s.m_dGridSpacing, 2.5);
  EXPECT_EQ(grid->currentText(), F(2.5));
}

// Switches the unit system in the shown units dialog and closes it with OK or Cancel.
ShownWatch AnswerUnitsDialog(int system, bool ok) {
  return WhenShown([system, ok](QWidget* w) {
    auto* dialog = qobject_cast<CPPSettingsWnd*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    ClickBox(dialog->SystemRadio(system));
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
  });
}

TEST_F(FrameComboTest, UnitsDialogRelabelsTheLengthCombosAndWidthsAreTypedInTheNewUnit) {
  ASSERT_TRUE(Start());
  CFrameSettings& s = Frame()->m_settings;
  QComboBox* width = Frame()->Combos(ID_BUTTON_WIDTH).at(0);
  QComboBox* grid = Frame()->Combos(ID_COMBO_GRID).at(0);
  ASSERT_GE(grid->count(), 2);
  ChooseInCombo(grid, 1);
  const int gridSelected = grid->currentIndex();
  const double activeWidth = s.m_dActiveWidth;
  const QStringList widthBefore = [&] {
    QStringList l;
    for (int i = 0; i < width->count(); ++i) l << width->itemText(i);
    return l;
  }();
  ASSERT_EQ(iStandard, 0);

  // Cancel changes nothing.
  ShownWatch cancel = AnswerUnitsDialog(1, false);
  Trigger(ID_UNITS_FORMATS);
  EXPECT_EQ(iStandard, 0);
  EXPECT_EQ(width->itemText(0), widthBefore.value(0));

  int unitsSignals = 0;
  QObject::connect(Frame(), &CMainFrame::unitsChanged, [&] { ++unitsSignals; });
  ShownWatch ok = AnswerUnitsDialog(1, true);
  Trigger(ID_UNITS_FORMATS);
  ASSERT_EQ(iStandard, 1);
  EXPECT_EQ(unitsSignals, 1);
  EXPECT_EQ(CurrentLengthUnitLabel(), "in");
  // Every entry shows its millimetres in inches (25.4 mm each); the selections stay.
  for (int i = 0; i < grid->count(); ++i) EXPECT_EQ(grid->itemText(i), F(s.m_dGridSpacings[i] / 25.4)) << i;
  EXPECT_EQ(grid->currentIndex(), gridSelected);
  EXPECT_EQ(grid->currentText(), F(s.m_dGridSpacings[gridSelected] / 25.4));
  ASSERT_EQ(width->count(), widthBefore.size());
  for (int i = 0; i < width->count(); ++i) EXPECT_EQ(width->itemText(i), F(s.m_dWidths[i] / 25.4)) << i;
  EXPECT_EQ(width->currentText(), F(activeWidth / 25.4));
  EXPECT_DOUBLE_EQ(s.m_dActiveWidth, activeWidth);  // the stored widths stay in mm

  // A width typed now is read in inches.
  width->setFocus();
  width->lineEdit()->selectAll();
  QTest::keyClicks(width->lineEdit(), "0.5");
  QTest::keyClick(width->lineEdit(), Qt::Key_Return);
  EXPECT_NEAR(s.m_dActiveWidth, 12.7, 1e-9);
  EXPECT_EQ(width->currentText(), F(0.5));
}

}  // namespace
}  // namespace shelltest
