// The modelling views in the shown main window, driven as a user drives them: the zoom, pan
// and zoom-window commands and the wheel and middle button on a stored IPE; a box drawn by
// typed corners whose area after "Calculate" is the closed form; clicks snapped to the grid;
// the cursor coordinates in the status panes; "Solid" and the node names in the drawing;
// selection by a dragged rectangle and by the right button.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "thinwall/tvlthinwalled.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class ModelWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  // The modelling view of the only document, shown; null (the case is skipped) without OpenGL.
  bool OpenStored(const std::string& name) {
    CCrSectComp::m_lWriteLogFile = 0;
    MakeFixtures({Path(name)});
    if (!Start({QString::fromStdString(Path(name))})) return false;
    view = ShownView();
    return view != nullptr;
  }
  bool NewThinWalled() {
    view = NewDocumentView(DocTypeChoice::ThinWalled);
    return view != nullptr;
  }
  QPoint At(double y, double z) const { return ScreenPoint(view, y, z); }
  QPointF Model(QPointF p) const {
    double y = p.x(), z = p.y();
    view->GetRealCoord(y, z);
    return {y, z};
  }
  // When the coordinate dialog opens: act(dialog) types into it and closes it.
  void WhenDialogOpens(std::function<void(CCoordInputDialog*)> act, bool* seen) {
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CCoordInputDialog*>(QApplication::activeModalWidget())); },
            [act, seen](QWidget* w) {
              *seen = true;
              act(static_cast<CCoordInputDialog*>(w));
            });
  }

  // Types the point (display units) into the dialog that `open` brings up.
  void TypePoint(const QString& y, const QString& z, const std::function<void()>& open) {
    bool seen = false;
    WhenDialogOpens(
        [=](CCoordInputDialog* d) {
          TypeInto(d, "EditY", y);
          TypeInto(d, "EditZ", z);
          ClickOk(d);
        },
        &seen);
    open();
    Pump();
    EXPECT_TRUE(seen);
  }
  // The mouse moved over the view without a button.
  void Hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    Pump();
  }
  void Drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(view, button, mods, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, button, mods, to);
    Pump();
  }
  CCrSectComp* Comp() const { return Frames()[0]->GetDocument()->GetCrSectComp(); }
  CSNode* NodeAt(double y, double z) const {
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      CSection* s = Comp()->GetNext(pos);
      for (POSITION np = s->GetHeadPosition(); np;) {
        auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
        if (n->x == y && n->y == z) return n;
      }
    }
    return nullptr;
  }
  // True when the model's extents lie inside the window and fill it along one side to
  // within the fit's margins (a tenth of the range on each end).
  void ExpectFitted() const {
    double maxY = -1, maxZ = -1, minY = 0, minZ = 0;
    ASSERT_TRUE(Frames()[0]->GetDocument()->GetMaxMinCoord(maxY, maxZ, minY, minZ));
    double x0 = minY, y0 = minZ, x1 = maxY, y1 = maxZ;
    view->GetScreenCoord(x0, y0);
    view->GetScreenCoord(x1, y1);
    const double w = view->width(), h = view->height();
    EXPECT_GT(x0, 0);
    EXPECT_LT(x1, w);
    EXPECT_GT(y1, 0);
    EXPECT_LT(y0, h);
    // The model spans 1 / (1.1 * 1.11) of the fitted side.
    const double share = std::max((x1 - x0) / w, (y0 - y1) / h);
    EXPECT_NEAR(share, 1.0 / (1.1 * 1.11), 0.01);
  }
};

TEST_F(ModelWindowTest, AStoredIpeFitsZoomsAboutTheWheelAndPansWithTheMiddleButton) {
  if (!OpenStored("ipe.tvt")) GTEST_SKIP() << "no OpenGL window on this display";
  // Opened: the whole IPE is shown.
  ExpectFitted();
  const C2DProjection fitted = view->m_projection;

  // "Zoom In" three times about the window's centre, "Zoom Out" once, "Zoom Model" fits again.
  QAction* in = Frame()->FindAction(ID_VIEW_ZOOM_IN);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->shortcut(), QKeySequence(Qt::Key_Plus));
  EXPECT_EQ(Frame()->FindAction(ID_VIEW_ZOOM_OUT)->shortcut(), QKeySequence(Qt::Key_Minus));
  EXPECT_EQ(Frame()->FindAction(ID_VIEW_ZOOM_MODEL)->shortcut(), QKeySequence(Qt::Key_Asterisk));
  for (int i = 0; i < 3; ++i) Trigger(ID_VIEW_ZOOM_IN);
  Trigger(ID_VIEW_ZOOM_OUT);
  EXPECT_NEAR(view->m_projection.halfExtent, fitted.halfExtent / (1.2 * 1.2), 1e-9 * fitted.halfExtent);
  EXPECT_NEAR(view->m_projection.centreY, fitted.centreY, 1e-9);
  Trigger(ID_VIEW_ZOOM_MODEL);
  ExpectFitted();
  // The keys over the view: "+" zooms in, "*" fits again.
  PressKey(view, Qt::Key_Plus, {}, ID_VIEW_ZOOM_IN);
  EXPECT_NEAR(view->m_projection.halfExtent, fitted.halfExtent / 1.2, 1e-9 * fitted.halfExtent);
  PressKey(view, Qt::Key_Asterisk, {}, ID_VIEW_ZOOM_MODEL);
  ExpectFitted();

  // The wheel zooms by 1.2 a notch about the cursor: the model point there stays there.
  const QPoint cursor(view->width() / 4, view->height() / 3);
  const QPointF under = Model(cursor);
  QWheelEvent wheel(cursor, view->mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  Pump();
  EXPECT_NEAR(view->m_projection.halfExtent, fitted.halfExtent / 1.44, 1e-9 * fitted.halfExtent);
  double wx = under.x(), wy = under.y();
  view->GetScreenCoord(wx, wy);
  EXPECT_NEAR(wx, cursor.x(), 1e-6);
  EXPECT_NEAR(wy, cursor.y(), 1e-6);

  // The middle button drags the drawing along.
  const QPoint from(200, 150), to(260, 110);
  const QPointF grabbed = Model(from);
  Drag(Qt::MiddleButton, from, to);
  wx = grabbed.x(), wy = grabbed.y();
  view->GetScreenCoord(wx, wy);
  EXPECT_NEAR(wx, to.x(), 1e-6);
  EXPECT_NEAR(wy, to.y(), 1e-6);

  // "Zoom Window": Escape gives it up (a drag then selects, it does not zoom); chosen again,
  // the dragged rectangle fills the window.
  const C2DProjection before = view->m_projection;
  Trigger(ID_VIEW_ZOOM_WINDOW);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_VIEW_ZOOM_WINDOW)->isChecked());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(view->ZoomWindowPending());
  Drag(Qt::LeftButton, At(-20, 20), At(20, -20));
  EXPECT_EQ(view->m_projection.halfExtent, before.halfExtent);
  Trigger(ID_VIEW_ZOOM_WINDOW);
  const QPointF a = Model(QPoint(100, 100)), b = Model(QPoint(180, 140));
  Drag(Qt::LeftButton, QPoint(100, 100), QPoint(180, 140));
  EXPECT_FALSE(view->ZoomWindowPending());
  double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
  view->GetScreenCoord(ax, ay);
  view->GetScreenCoord(bx, by);
  const double w = view->width(), h = view->height();
  EXPECT_GE(ax, -0.5);
  EXPECT_LE(bx, w + 0.5);
  EXPECT_GE(ay, -0.5);
  EXPECT_LE(by, h + 0.5);
  EXPECT_TRUE(std::fabs((bx - ax) - w) < 1.0 || std::fabs((by - ay) - h) < 1.0);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ModelWindowTest, ABoxOfTypedCornersHasTheAreaOfItsCentreLineAndMovesByTypedPoints) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  // The wall width typed into the "Active width" combo.
  const double t = 4.0;
  std::vector<QComboBox*> widths = Frame()->Combos(ID_BUTTON_WIDTH);
  ASSERT_FALSE(widths.empty());
  widths[0]->lineEdit()->selectAll();
  QTest::keyClicks(widths[0]->lineEdit(), "4");
  QTest::keyClick(widths[0]->lineEdit(), Qt::Key_Return);
  Pump();
  ASSERT_DOUBLE_EQ(Frame()->m_settings.m_dActiveWidth, t);

  Trigger(ID_TOOL_RECTANGLE);
  // The first corner by the Space key over the view; a field that is no number is refused
  // and the dialog stays open for a correction.
  bool seen = false, stayed = false;
  WhenDialogOpens(
      [&](CCoordInputDialog* d) {
        TypeInto(d, "EditY", "abc");
        TypeInto(d, "EditZ", "0");
        ClickOk(d);
        stayed = d->isVisible();
        EXPECT_EQ(d->findChild<QLabel*>("EditYUnit")->text(), "mm");
        TypeInto(d, "EditY", "0");
        ClickOk(d);
      },
      &seen);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Space);
  Pump();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(ui.Said("Please enter a number."));
  // The opposite corner through "Enter coordinates" of the Edit menu.
  TypePoint("400", "200", [&] { Trigger(ID_EDIT_ENTER_COORD); });
  CCrSectComp* comp = Comp();
  ASSERT_EQ(comp->GetCount(), 1);
  for (auto [y, z] : {std::pair{0.0, 0.0}, {400.0, 0.0}, {400.0, 200.0}, {0.0, 200.0}})
    EXPECT_NE(NodeAt(y, z), nullptr) << y << " " << z;

  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  // The centre-line model: A = t * 2 * (400 + 200).
  EXPECT_NEAR(Comp()->GetParam(0), t * 2 * (400 + 200), 1e-9 * t * 1200);

  // A rectangle dragged around the box selects it; "Move" takes two typed points: the edit
  // mode waits after the first, and the box moves by their difference.
  Drag(Qt::LeftButton, At(-50, -50), At(450, 250));
  Trigger(ID_EDIT_MOVE_SEL);
  TypePoint("0", "0", [&] { Trigger(ID_EDIT_ENTER_COORD); });
  EXPECT_EQ(view->ViewLogic().EditMode(), (UINT)kEditMove);
  TypePoint("50", "-30", [&] { Trigger(ID_EDIT_ENTER_COORD); });
  EXPECT_EQ(view->ViewLogic().EditMode(), (UINT)kEditNone);
  for (auto [y, z] : {std::pair{50.0, -30.0}, {450.0, -30.0}, {450.0, 170.0}, {50.0, 170.0}})
    EXPECT_NE(NodeAt(y, z), nullptr) << y << " " << z;
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ModelWindowTest, ThePanesShowTheCursorInModelCoordinatesWithTheUnit) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  // A move shows Y' and Z' with the unit in the two panes.
  Hover(At(12.0, -7.0));
  auto* pane1 = Frame()->statusBar()->findChild<QLabel*>("StatusCoordPane1");
  auto* pane2 = Frame()->statusBar()->findChild<QLabel*>("StatusCoordPane2");
  ASSERT_NE(pane1, nullptr);
  ASSERT_NE(pane2, nullptr);
  EXPECT_TRUE(pane1->text().startsWith("Y': ")) << pane1->text().toStdString();
  EXPECT_TRUE(pane2->text().startsWith("Z': ")) << pane2->text().toStdString();
  EXPECT_TRUE(pane1->text().endsWith("mm"));
  EXPECT_NEAR(pane1->text().mid(4, pane1->text().size() - 6).toDouble(), 12.0, 0.5);
  EXPECT_NEAR(pane2->text().mid(4, pane2->text().size() - 6).toDouble(), -7.0, 0.5);
  // A drawing tool shows the cursor snapped to the 10 mm grid.
  Trigger(ID_TOOL_POLYLINE);
  Hover(At(21.2, 29.1));
  EXPECT_TRUE(pane1->text().contains("20.0")) << pane1->text().toStdString();
  Trigger(ID_TOOL_POLYLINE);
}

TEST_F(ModelWindowTest, ClicksNearGridPointsMakeNodesOnThemAndStayWhereTheyFellWithoutSnapping) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  // The polyline through points a little off the 10 mm grid: its nodes lie on the grid.
  Trigger(ID_TOOL_POLYLINE);
  for (auto [y, z] : {std::pair{21.2, 29.1}, {-9.3, 31.4}, {-10.4, -19.2}})
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(y, z));
  Pump();
  EXPECT_NE(NodeAt(20, 30), nullptr);
  EXPECT_NE(NodeAt(-10, 30), nullptr);
  EXPECT_NE(NodeAt(-10, -20), nullptr);
  // Without snapping the click stays where it was (to within the pixel it fell on).
  Trigger(ID_VIEW_SNAP_GRID);
  EXPECT_FALSE(view->SnapsToGrid());
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(33.3, -17.7));
  Pump();
  Trigger(ID_TOOL_POLYLINE);
  EXPECT_EQ(NodeAt(30, -20), nullptr);
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(Comp()->GetHead()->GetCount(), 4);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ModelWindowTest, TheGridIsDrawnAsLinesOrAsPointsAsTheViewOptionsSay) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  // The grid as lines, then as points ("View Options"): between two grid points the line's
  // pixels go, the points stay.
  const QPoint gridPoint = At(-40, 60), between = At(-40, 65);
  auto drawnNear = [&](const QImage& image, QPoint p) {
    const QColor background = image.pixelColor(At(-45, 65));
    int drawn = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(p + QPoint(dx, dy)) != background) ++drawn;
    return drawn;
  };
  const QImage asLines = view->grabFramebuffer();
  EXPECT_GT(drawnNear(asLines, between), 0);
  EXPECT_GT(drawnNear(asLines, gridPoint), 0);
  bool sheetSeen = false;
  QTimer::singleShot(0, [&] {
    QWidget* sheet = QApplication::activeModalWidget();
    ASSERT_NE(sheet, nullptr);
    sheetSeen = true;
    for (QRadioButton* r : sheet->findChildren<QRadioButton*>())
      if (r->text() == "Points") r->click();
    QMetaObject::invokeMethod(sheet, "accept");
  });
  Trigger(ID_VIEW_OPTIONS);
  ASSERT_TRUE(sheetSeen);
  EXPECT_EQ(ShellState::uiGridType, 1u);
  view->update();
  Pump();
  const QImage asPoints = view->grabFramebuffer();
  EXPECT_EQ(drawnNear(asPoints, between), 0);
  EXPECT_GT(drawnNear(asPoints, gridPoint), 0);
}

TEST_F(ModelWindowTest, TheGridAndSnapSwitchesSurviveAVisitToTheResultView) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_TRUE(view->GridShown());
  ASSERT_TRUE(view->SnapsToGrid());
  // "Grid" off takes the grid's pixels away.
  const QImage on = view->grabFramebuffer();
  Trigger(ID_VIEW_GRID);
  Trigger(ID_VIEW_SNAP_GRID);
  const QImage off = view->grabFramebuffer();
  const QPoint line = At(-40, 60);
  int changed = 0;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (on.pixelColor(line + QPoint(dx, dy)) != off.pixelColor(line + QPoint(dx, dy))) ++changed;
  EXPECT_GT(changed, 0);
  Trigger(ID_VIEW_RESULT);
  Trigger(ID_VIEW_MODEL);
  view = ShownView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->GridShown());
  EXPECT_FALSE(view->SnapsToGrid());
}

TEST_F(ModelWindowTest, SolidFillsTheMassiveAreasAndNodeNamesAreDrawn) {
  if (!OpenStored("ipe.tvm")) GTEST_SKIP() << "no OpenGL window on this display";
  // The massive view shows the cursor's coordinates as well.
  Hover(At(-25.0, 40.0));
  auto* pane1 = Frame()->statusBar()->findChild<QLabel*>("StatusCoordPane1");
  ASSERT_NE(pane1, nullptr);
  EXPECT_NEAR(pane1->text().mid(4, pane1->text().size() - 6).toDouble(), -25.0, 0.5);
  Trigger(ID_VIEW_GRID);  // the grid stays out of the pictures
  const QImage solid = view->grabFramebuffer();
  Trigger(ID_VIEW_SOLID);
  EXPECT_FALSE(view->ViewLogic().m_bSolid);
  const QImage outline = view->grabFramebuffer();
  // Inside the web: filled, then the background.
  const QPoint web = At(0, 0);
  const QColor background = outline.pixelColor(2, 2);
  EXPECT_NE(solid.pixelColor(web), background);
  EXPECT_EQ(outline.pixelColor(web), background);
  Trigger(ID_VIEW_SOLID);
  EXPECT_EQ(view->grabFramebuffer(), solid);

  // Node names: text appears beside the flange's corner node.
  Trigger(ID_VIEW_NODE_NAMES);
  EXPECT_TRUE(view->m_uiStyle & kStyleNodeNames);
  const QImage names = view->grabFramebuffer();
  EXPECT_NE(names, solid);
  Trigger(ID_VIEW_NODE_NAMES);
  EXPECT_EQ(view->grabFramebuffer(), solid);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ModelWindowTest, SolidDrawsTheThinWallsInTheirWidthAndOtherwiseTheirCentreLines) {
  if (!OpenStored("ipe.tvt")) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_VIEW_GRID);
  // The web is 5.6 mm wide: 2 mm beside its centre line lies inside the wall.
  for (int i = 0; i < 2; ++i) Trigger(ID_VIEW_ZOOM_IN);
  const QImage solid = view->grabFramebuffer();
  Trigger(ID_VIEW_SOLID);
  const QImage lines = view->grabFramebuffer();
  const QPoint inWall = At(2.0, 20.0), onLine = At(0.0, 20.0);
  const QColor background = lines.pixelColor(2, 2);
  EXPECT_NE(solid.pixelColor(inWall), background);
  EXPECT_EQ(lines.pixelColor(inWall), background);
  bool line = false;
  for (int dx = -1; dx <= 1; ++dx) line = line || lines.pixelColor(onLine + QPoint(dx, 0)) != background;
  EXPECT_TRUE(line);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ModelWindowTest, APointerDragSelectsWhatIsInsideAndTheRightButtonPicks) {
  if (!OpenStored("ipe.tvt")) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlSelection* sel = view->ViewLogic().GetInterfHandler();
  // Around the top flange only: its nodes and segments, not the section.
  Drag(Qt::LeftButton, At(-60, 110), At(60, 90));
  EXPECT_EQ(sel->GetSelList(kSelSections), nullptr);
  ASSERT_NE(sel->GetSelList(kSelEdges), nullptr);
  EXPECT_EQ(sel->GetSelList(kSelEdges)->GetCount(), 2);  // the two halves of the flange
  // With Ctrl a drag around everything adds the section; Copy becomes possible.
  Drag(Qt::LeftButton, At(-80, -120), At(80, 120), Qt::ControlModifier);
  ASSERT_NE(sel->GetSelList(kSelSections), nullptr);
  EXPECT_EQ(sel->GetSelList(kSelSections)->GetCount(), 1);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_EDIT_COPY_SEL)->isEnabled());
  // A click on empty paper is the ordinary pick: nothing there, nothing selected.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(70, 40));
  Pump();
  EXPECT_FALSE(sel->HasSelection());
  // The right button picks the web's segment under the cursor (its popup menu is closed).
  PollFor([] { return QApplication::activePopupWidget(); }, [](QWidget* popup) { popup->close(); });
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, At(1, 30));
  Pump();
  ASSERT_NE(sel->GetSelList(kSelEdges), nullptr);
  auto* web = static_cast<CEdge*>(sel->GetSelList(kSelEdges)->GetHead());
  EXPECT_EQ(web->GetNode1()->x, 0.0);
  EXPECT_EQ(web->GetNode2()->x, 0.0);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
