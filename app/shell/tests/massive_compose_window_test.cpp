// Massive sections composed by drawing in the shown main window: areas drawn with the mouse
// against a plate (touching it, attached to an edge, inserted, around it, overlapping it) land
// in the objects tree beside it or inside it and calculate to the closed forms; a click on an
// edge makes one node there; refused clicks say why; Escape ends a tool half drawn; a plate
// composed of touching plates, an insert and a hole is joined by Union and calculates to the
// closed forms; the taper tool marks the node under the cursor.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "dialogs/qt/tooldlgs_wnd.h"
#include "doc/commands.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_window_fixture.h"
#include "shell/ids.h"
#include "shell/managerwnd.h"
#include "shell/modelviews.h"
#include "shell/toolbands.h"
#include "shell/ui_service.h"
#include "ui_driver.h"
#include "views/mmodelview.h"

namespace shelltest {
namespace {

class MassiveComposeWindowTest : public MassiveWindowTest {
 protected:
  void DrawRectangle(double y0, double z0, double y1, double z1) {
    Trigger(ID_TOOL_RECTANGLE);
    ClickAt(y0, z0);
    ClickAt(y1, z1);
  }
  // The objects tree's sections as brackets: "()()" two areas side by side, "(())" one area
  // with an inner section.
  QString Nesting() const {
    QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
    std::function<QString(const QTreeWidgetItem*)> area = [&](const QTreeWidgetItem* item) {
      QString s = "(";
      for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == "Internal sections")
          for (int k = 0; k < item->child(i)->childCount(); ++k) s += area(item->child(i)->child(k));
      return s + ")";
    };
    QString s;
    if (tree->topLevelItemCount() == 0) return s;
    const QTreeWidgetItem* sections = tree->topLevelItem(0);
    for (int i = 0; i < sections->childCount(); ++i) s += area(sections->child(i));
    return s;
  }
  double CalculatedArea() {
    Trigger(ID_CALCULATE);
    EXPECT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
    return Comp()->GetParam(0);
  }
  QString Log() const { return Frame()->LogWindow()->LogText(); }
  QString Status() const { return Frame()->statusBar()->currentMessage(); }
  // The key over the view, which must have the focus (no fall-back to the menu).
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    ActivateFrame();
    view->setFocus();
    Pump();
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, key, mods);
    Pump();
  }
  // The mouse moved over the widget with no button held, to the model point.
  static void MoveMouse(QWidget* w, double y, double z) {
    const QPointF at = ScreenPoint(static_cast<COGL2DView*>(dynamic_cast<CModelWidget*>(w)), y, z);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    Pump();
  }
  CTvlMSect* Plate() const { return static_cast<CTvlMSect*>(Comp()->GetHead()); }
};

// The plate 100 x 100 at the origin, then one shape of the table drawn with the mouse.
TEST_F(MassiveComposeWindowTest, AreasDrawnAgainstAPlateNestAsTheyLieAndCalculate) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle(0, 0, 100, 100);
  ASSERT_EQ(Nesting(), "()");
  ASSERT_NEAR(CalculatedArea(), 1e4, 1e-9 * 1e4);
  struct Case {
    const char* what;
    std::vector<std::array<double, 2>> clicks;  // a rectangle of two corners, else a triangle
    QString nesting;
    double area;          // calculated, mm2
    int plateNodes;       // nodes of the plate's outline afterwards
    const char* refusal;  // a part of the reason given, or null
  };
  const Case cases[] = {
      {"touching its right edge", {{100, 0}, {170, 100}}, "()()", 1e4 + 70 * 100, 4, nullptr},
      {"attached to its right edge", {{100, 20}, {160, 60}}, "()()", 1e4 + 60 * 40, 6, nullptr},
      {"inserted", {{30, 30}, {70, 70}}, "(())", 1e4, 4, nullptr},
      {"inserted against its lower edge", {{30, 0}, {70, 40}}, "(())", 1e4, 6, nullptr},
      {"around it", {{-20, -20}, {120, 120}}, "(())", 140 * 140, 4, nullptr},
      {"crossing it", {{50, 50}, {150, 150}}, "()", 1e4, 4, "would cross"},
      // From corner to corner through the plate, around its corner (100, 0): no edge crosses.
      {"overlapping it", {{0, 0}, {100, 100}, {150, -50}}, "()", 1e4, 4, "overlaps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t steps = Frames()[0]->GetDocument()->GetUndoCount();
    Trigger(c.clicks.size() == 2 ? ID_TOOL_RECTANGLE : ID_TOOL_TRIANGLE);
    for (const auto& p : c.clicks) ClickAt(p[0], p[1]);
    EXPECT_EQ(Nesting(), c.nesting);
    EXPECT_EQ(Plate()->GetNodeCount(), c.plateNodes);
    if (c.refusal) {
      EXPECT_TRUE(Log().contains(c.refusal)) << Log().toStdString();
      EXPECT_TRUE(Status().contains(c.refusal)) << Status().toStdString();
      Press(Qt::Key_Escape);
      // The refused shape made nothing the undo would take back.
      EXPECT_EQ(Frames()[0]->GetDocument()->GetUndoCount(), steps);
    }
    EXPECT_FALSE(view->ViewLogic().IsToolRunning(kToolRectangle));
    EXPECT_NEAR(CalculatedArea(), c.area, 1e-9 * c.area);
    if (!c.refusal) {
      Trigger(ID_EDIT_UNDO_SEL);
      ASSERT_EQ(Nesting(), "()");
      ASSERT_EQ(Plate()->GetNodeCount(), 4);
    }
  }
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A click on the middle of an edge makes one node there; Backspace takes it back with the
// point; an area drawn against the edge is joined with the plate by Union to their sum.
TEST_F(MassiveComposeWindowTest, AnEdgeClickMakesOneNodeAndUnionSumsTheAttachedArea) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle(0, 0, 100, 100);
  Trigger(ID_TOOL_POLYGON);
  ClickAt(100, 30);
  EXPECT_EQ(Plate()->GetNodeCount(), 5);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Plate()->GetNodeCount(), 4);
  ClickAt(100, 30);
  ClickAt(150, 30);
  ClickAt(150, 70);
  ClickAt(100, 70);
  ClickAt(100, 70, Qt::ControlModifier);
  ASSERT_EQ(Nesting(), "()()");
  EXPECT_EQ(Plate()->GetNodeCount(), 6);
  int atClick = 0;
  for (POSITION pos = Plate()->GetHeadPosition(); pos;) {
    auto* n = static_cast<CSNode*>(Plate()->CObList::GetNext(pos));
    if (n->x == 100 && (n->y == 30 || n->y == 70)) ++atClick;
  }
  EXPECT_EQ(atClick, 2);
  // Both areas picked with the "Sections" filter, Union from the toolbar.
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);
  ClickAt(50, 50);
  ClickAt(130, 50, Qt::ControlModifier);
  Trigger(ID_UNION);
  ASSERT_EQ(Nesting(), "()");
  EXPECT_NEAR(OutlineArea(Plate()), 1e4 + 50 * 40, 1e-9);
  EXPECT_NEAR(CalculatedArea(), 1e4 + 50 * 40, 1e-9 * 1.2e4);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A node put on the edge two touching plates share goes into both outlines: both stay whole
// and calculate to their sum.
TEST_F(MassiveComposeWindowTest, ANodeOnTheEdgeOfTwoTouchingPlatesJoinsBothOutlines) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle(0, 0, 100, 100);
  DrawRectangle(100, 0, 170, 100);
  ASSERT_EQ(Nesting(), "()()");
  Trigger(ID_TOOL_NEWNODE);
  ClickAt(100, 50);
  auto* left = static_cast<CTvlMSect*>(Comp()->GetHead());
  auto* right = static_cast<CTvlMSect*>(Comp()->GetTail());
  EXPECT_EQ(left->GetNodeCount(), 5);
  EXPECT_EQ(right->GetNodeCount(), 5);
  EXPECT_NEAR(OutlineArea(left), 1e4, 1e-9);
  EXPECT_NEAR(OutlineArea(right), 7e3, 1e-9);
  EXPECT_NEAR(CalculatedArea(), 17e3, 1e-9 * 17e3);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// Escape ends a rectangle half drawn and a paste that waits for its point.
TEST_F(MassiveComposeWindowTest, EscapeEndsARectangleHalfDrawnAndAPaste) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(0, 0);
  Press(Qt::Key_Escape);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_TOOL_RECTANGLE)->isChecked());
  EXPECT_TRUE(view->ViewLogic().IsPointerMode());
  ClickAt(100, 100);
  EXPECT_TRUE(Comp()->IsEmpty());
  EXPECT_FALSE(Frames()[0]->GetDocument()->CanUndo());

  // A polygon of five points that loses one of them, copied and pasted: the copy of four
  // nodes is a polygon too.
  Trigger(ID_TOOL_POLYGON);
  for (auto [y, z] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {50.0, 100.0}, {0.0, 100.0}}) ClickAt(y, z);
  ClickAt(0, 100, Qt::ControlModifier);
  ASSERT_EQ(Comp()->GetCount(), 1);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 0);
  ClickAt(50, 100);
  Press(Qt::Key_Delete);
  ASSERT_EQ(Plate()->GetNodeCount(), 4);
  EXPECT_TRUE(Plate()->GetName().str().starts_with("Polygon (")) << Plate()->GetName().str();
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);
  ClickAt(50, 50);
  Trigger(ID_EDIT_COPY_SEL);
  ClickAt(0, 0);  // the base point
  Trigger(ID_EDIT_PASTE_SEL);
  ASSERT_TRUE(view->ViewLogic().IsEditMode(kEditPaste));
  Press(Qt::Key_Escape);
  EXPECT_FALSE(view->ViewLogic().IsEditMode(kEditPaste));
  ClickAt(200, 0);
  EXPECT_EQ(Comp()->GetCount(), 1);
  // The clipboard stays: Paste again and a click pastes.
  Trigger(ID_EDIT_PASTE_SEL);
  ClickAt(150, 0);
  ASSERT_EQ(Nesting(), "()()");
  const CString pasted = static_cast<CTvlMSect*>(Comp()->GetTail())->GetName();
  EXPECT_TRUE(pasted.str().starts_with("Polygon (")) << pasted.str();
  EXPECT_NE(pasted, Plate()->GetName());
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// The circle's radius point on its centre asks whether to keep the centre; a radius typed for
// a radius point on the model asks whether to distort the model. The answers come from the
// message boxes.
TEST_F(MassiveComposeWindowTest, TheCircleAsksAboutARadiusPointOnTheCentreAndADistortion) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle(0, 0, 100, 100);
  Trigger(ID_TOOL_CIRCLE);
  ClickAt(150, 50);
  ui.boxAnswers = {IDOK};  // keep the centre
  ClickAt(150, 50);
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_TRUE(ui.Said("is too close to the center")) << ui.boxTexts[0];
  EXPECT_TRUE(ui.Said("( 1.500e+002,  5.000e+001 ) mm")) << ui.boxTexts[0];
  ASSERT_TRUE(view->ViewLogic().IsToolRunning(kToolCircle));
  double y = 0, z = 0;
  view->ViewLogic().GetLastCoord(y, z);
  EXPECT_EQ(y, 150.0);
  ui.boxAnswers = {IDCANCEL};  // the points go, the tool stays
  ClickAt(150, 50);
  EXPECT_EQ(ui.boxTexts.size(), 2u);
  ASSERT_TRUE(view->ViewLogic().IsToolRunning(kToolCircle));
  EXPECT_EQ(view->ViewLogic().GetActiveTool()->StepIndex(), 0);
  // The radius point on the plate's edge and a typed radius of 30: the distortion question,
  // answered Cancel, leaves the plate as it was and ends the tool.
  ClickAt(150, 50);
  bool seen = false;
  {
    auto watch = WhenShown([&](QWidget* w) {
      auto* d = qobject_cast<APSDlgCircleWnd*>(w);
      ASSERT_NE(d, nullptr);
      seen = true;
      d->SetRadius()->setChecked(true);
      d->Radius()->setFocus();
      d->Radius()->selectAll();
      QTest::keyClick(d->Radius(), Qt::Key_Delete);
      QTest::keyClicks(d->Radius(), "30");
      QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ui.boxAnswers = {IDCANCEL};
    ClickAt(100, 50);
  }
  ASSERT_TRUE(seen);
  EXPECT_TRUE(ui.Said("This action will distort the model"));
  EXPECT_FALSE(view->ViewLogic().IsToolRunning(kToolCircle));
  EXPECT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(Plate()->GetNodeCount(), 4);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// The base point clicked beside a corner takes the corner, the target point the grid's: the
// moved or pasted corner lands on the coordinates the status bar shows.
TEST_F(MassiveComposeWindowTest, MoveAndPasteLandOnTheCoordinatesTheStatusBarShows) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle(0, 0, 100, 100);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);
  struct Case {
    const char* what;
    UINT command;
    double cornerY, cornerZ;  // where the plate's first corner or its copy's lands
  };
  for (const Case& c : {Case{"paste", ID_EDIT_COPY_SEL, 150, 0}, Case{"move", ID_EDIT_MOVE_SEL, 150, 0}}) {
    SCOPED_TRACE(c.what);
    ClickAt(50, 50);
    Trigger(c.command);
    ClickAt(2, -3);  // beside the corner (0, 0), within the pick aperture
    if (c.command == ID_EDIT_COPY_SEL) Trigger(ID_EDIT_PASTE_SEL);
    MoveMouse(view, 151, 2);
    EXPECT_EQ(CModelWidget::CoordPane(Frame(), 1)->text(), FromCp1252(CTarvelView::CoordText(1, c.cornerY)));
    EXPECT_EQ(CModelWidget::CoordPane(Frame(), 2)->text(), FromCp1252(CTarvelView::CoordText(2, c.cornerZ)));
    ClickAt(151, 2);
    auto* moved = static_cast<CTvlMSect*>(Comp()->GetTail());
    auto* corner = static_cast<CSNode*>(moved->GetHead());
    EXPECT_EQ(corner->x, c.cornerY);
    EXPECT_EQ(corner->y, c.cornerZ);
    EXPECT_NEAR(OutlineArea(moved), 1e4, 1e-9);
    if (c.command == ID_EDIT_COPY_SEL) {
      // The pasted copy goes again: the plate is moved next.
      Trigger(ID_EDIT_UNDO_SEL);
      ASSERT_EQ(Comp()->GetCount(), 1);
    }
  }
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// "Show element mesh" stands in the Options menu of a massive document (not under Edit) and
// draws the calculated mesh over the area.
TEST_F(MassiveComposeWindowTest, ShowElementMeshIsAnOptionsMenuItemThatDrawsTheMesh) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  auto itemUnder = [&](const QString& title) -> QAction* {
    for (QAction* top : Frame()->menuBar()->actions())
      if (top->menu() && top->text().remove('&') == title)
        for (QAction* a : top->menu()->actions())
          if (a == Frame()->FindAction(ID_SHOW_ELEMENT_MESH)) return a;
    return nullptr;
  };
  EXPECT_EQ(itemUnder("Edit"), nullptr);
  QAction* item = itemUnder("Options");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Show element mesh");
  DrawRectangle(0, 0, 100, 100);
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  const QImage before = view->grabFramebuffer();
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(item->isEnabled());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  Pump();
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(static_cast<CMModelView&>(view->ViewLogic()).ShowsElementMesh());
  EXPECT_NE(view->grabFramebuffer(), before);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// Tried as a new user: a 300 x 200 plate, a second plate 100 x 200 touching its right edge,
// an insert against its lower edge, a circular "VOID" hole; Union of the two plates; the
// calculation gives the area and second moments of the closed forms. Then in a thin-walled
// document the taper tool marks the node under the cursor.
TEST_F(MassiveComposeWindowTest, APlateComposedByDrawingIsJoinedAndCalculatesToTheClosedForms) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  ShowModelWindow(view, 200, 100, 260);
  DrawRectangle(0, 0, 300, 200);
  DrawRectangle(300, 0, 400, 200);
  EXPECT_EQ(Nesting(), "()()");
  DrawRectangle(100, 0, 160, 60);
  EXPECT_TRUE(Nesting() == "(())()" || Nesting() == "()(())") << Nesting().toStdString();
  // The hole of radius 40 about (200, 120), 24 nodes in the real dialog.
  QComboBox* materials = Frame()->Combos(ID_BUTTON_MATERIAL).at(0);
  ChooseInCombo(materials, materials->findText("VOID"));
  view->setFocus();
  Pump();
  Trigger(ID_TOOL_CIRCLE);
  ClickAt(200, 120);
  bool seen = false;
  {
    auto watch = WhenShown([&](QWidget* w) {
      auto* d = qobject_cast<APSDlgCircleWnd*>(w);
      ASSERT_NE(d, nullptr);
      seen = true;
      d->Nodes()->setFocus();
      d->Nodes()->selectAll();
      QTest::keyClick(d->Nodes(), Qt::Key_Delete);
      QTest::keyClicks(d->Nodes(), "24");
      QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ClickAt(240, 120);
  }
  ASSERT_TRUE(seen);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);
  ClickAt(50, 150);
  ClickAt(350, 100, Qt::ControlModifier);
  Trigger(ID_UNION);
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(Nesting(), "(()())");
  const double pi = std::numbers::pi, n = 24, r = 40;
  const double ac = n * r * r * std::sin(2 * pi / n) / 2, ic = ac * r * r * (2 + std::cos(2 * pi / n)) / 12;
  const double a = 400.0 * 200.0 - ac;
  const double zc = (400.0 * 200.0 * 100 - ac * 120) / a;  // Y' of the centroid is 200
  const double iy = 400.0 * 8e6 / 12 + 400.0 * 200.0 * (100 - zc) * (100 - zc) - ic - ac * (120 - zc) * (120 - zc);
  const double iz = 200.0 * 64e6 / 12 - ic;
  EXPECT_NEAR(CalculatedArea(), a, 1e-9 * a);
  EXPECT_NEAR(Comp()->GetParam(18), iy, 1e-9 * iy);  // I_y'
  EXPECT_NEAR(Comp()->GetParam(19), iz, 1e-9 * iz);  // I_z'
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);

  // A thin-walled document: two walls by clicks, Ctrl+T, the cursor over a node marks it.
  ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  auto* thin = dynamic_cast<CThModelWidget*>(Frames().back()->GetActiveView());
  ASSERT_NE(thin, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(thin));
  ShowModelWindow(thin, 100, 50, 160);
  view = nullptr;
  Trigger(ID_TOOL_POLYLINE);
  for (auto [y, z] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}}) {
    QTest::mouseClick(thin, Qt::LeftButton, {}, ScreenPoint(thin, y, z));
    Pump();
  }
  Trigger(ID_TOOL_POLYLINE);
  ActivateFrame();
  thin->setFocus();
  Pump();
  ASSERT_TRUE(thin->hasFocus());
  QTest::keyClick(thin, Qt::Key_T, Qt::ControlModifier);
  Pump();
  ASSERT_TRUE(thin->ViewLogic().IsToolRunning(kToolTaper));
  MoveMouse(thin, 100, 0);
  CToolBands bands = ToolBands(thin->ViewLogic());
  ASSERT_EQ(bands.markers.size(), 1u);
  EXPECT_EQ(bands.markers[0].state, 1);
  EXPECT_DOUBLE_EQ(bands.markers[0].at[0], 100.0);
  EXPECT_DOUBLE_EQ(bands.markers[0].at[1], 0.0);
  // Away from every node nothing is marked.
  MoveMouse(thin, 50, 50);
  EXPECT_TRUE(ToolBands(thin->ViewLogic()).markers.empty());
  Frames().back()->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
