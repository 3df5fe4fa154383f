// The thin-walled triangle, quadrilateral, circle and taper tools in the shown main window,
// driven as a user drives them: the tools' actions, clicks at model points, Backspace over the
// view, the real circle and taper dialogs typed into; then "Calculate", whose area and torsion
// constant are compared with the closed forms of what was drawn.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <numbers>

#include "app_fixture.h"
#include "dialogs/qt/tooldlgs_wnd.h"
#include "doc/commands.h"
#include "doc/thtvldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class ShapeToolWindowTest : public AppTest {
 protected:
  CThModelWidget* view = nullptr;

  // The thin-walled modelling view of the only document, shown over the model window
  // (centre, half extent in mm); null without OpenGL.
  CThModelWidget* ShownView(double centreY, double centreZ, double halfExtent) {
    auto* v = dynamic_cast<CThModelWidget*>(AppTest::ShownView());
    if (v) ShowModelWindow(v, centreY, centreZ, halfExtent);
    return v;
  }
  bool NewThinWalled() {
    CCrSectComp::m_lWriteLogFile = 0;
    if (!Start()) return false;
    ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
    if (!app->Router().Run(ID_FILE_NEW)) return false;
    Pump();
    view = ShownView(100, 50, 160);
    return view != nullptr;
  }
  // The wall width typed into the "Active width" combo.
  void TypeActiveWidth(const char* text) {
    std::vector<QComboBox*> widths = Frame()->Combos(ID_BUTTON_WIDTH);
    ASSERT_FALSE(widths.empty());
    widths[0]->lineEdit()->selectAll();
    QTest::keyClicks(widths[0]->lineEdit(), text);
    QTest::keyClick(widths[0]->lineEdit(), Qt::Key_Return);
    Pump();
  }
  void ClickAt(double y, double z) {
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, ScreenPoint(view, y, z));
    Pump();
  }
  CTvlThinWalled* Comp() const { return dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument())->GetThinWalled(); }
  CSNode* NodeAt(double y, double z, double tol = 1e-9) const {
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      CSection* s = Comp()->GetNext(pos);
      for (POSITION np = s->GetHeadPosition(); np;) {
        auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
        if (std::fabs(n->x - y) <= tol && std::fabs(n->y - z) <= tol) return n;
      }
    }
    return nullptr;
  }
  int Segments() const {
    int n = 0;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) n += Comp()->GetNext(pos)->GetEdgeCount();
    return n;
  }
  QString Log() const { return Frame()->LogWindow()->LogText(); }
  bool Calculate() {
    Trigger(ID_CALCULATE);
    return Frames()[0]->GetDocument()->m_nCalcState == 1;
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static void ClickOk(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
};

TEST_F(ShapeToolWindowTest, ATriangleAndAQuadrilateralOfClicksCalculateToTheirCentreLines) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  const double t = 3.0;
  TypeActiveWidth("3");
  ASSERT_DOUBLE_EQ(Frame()->m_settings.m_dActiveWidth, t);
  // The triangle (0, 0), (100, 0), (0, 100); the grid puts the clicks on whole tens.
  Trigger(ID_TOOL_TRIANGLE);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_TOOL_TRIANGLE)->isChecked());
  ClickAt(0, 0);
  ClickAt(100, 0);
  ClickAt(0, 100);
  EXPECT_TRUE(Log().contains("New triangle")) << Log().toStdString();
  ASSERT_EQ(Segments(), 3);
  // The quadrilateral from the triangle's corner (100, 0) to (0, 100): its last side is the
  // triangle's hypotenuse, reused. Backspace over the view takes a misplaced second point back.
  Trigger(ID_TOOL_QUAD);
  ClickAt(100, 0);
  ClickAt(250, 0);
  ASSERT_NE(NodeAt(250, 0), nullptr);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Backspace);
  Pump();
  EXPECT_EQ(NodeAt(250, 0), nullptr);
  ClickAt(200, 0);
  ClickAt(200, 100);
  ClickAt(0, 100);
  EXPECT_TRUE(Log().contains("New quad")) << Log().toStdString();
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_TOOL_QUAD)->isChecked());
  ASSERT_EQ(Comp()->GetCount(), 1);
  // Repeat/Quit names the quadrilateral now.
  Frame()->UpdateCommandUI();
  EXPECT_EQ(app->Router().Update(ID_REPEAT_QUIT).m_strText, "Repeat Quad");
  ASSERT_TRUE(Calculate());
  // A = t (100 + 100 + 100 sqrt 2 + 100 + 100 + 200): every centre line once.
  const double length = 200 + 100 * std::sqrt(2.0) + 400;
  EXPECT_NEAR(Comp()->GetParam(0), t * length, 1e-9 * t * length);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A width typed into the "Active width" combo while the polyline runs reaches the tool: the
// next wall has it, the walls before keep theirs.
TEST_F(ShapeToolWindowTest, AWidthTypedWhileThePolylineRunsGoesToItsNextWall) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  TypeActiveWidth("2");
  Trigger(ID_TOOL_POLYLINE);
  ClickAt(0, 0);
  ClickAt(100, 0);
  TypeActiveWidth("4");
  ASSERT_TRUE(dynamic_cast<CThModelWidget*>(view)->ViewLogic().IsToolRunning(kToolPolyline));
  view->setFocus();
  Pump();
  ClickAt(100, 100);
  Trigger(ID_TOOL_POLYLINE);
  ASSERT_EQ(Segments(), 2);
  ASSERT_TRUE(Calculate());
  // A = 2 * 100 + 4 * 100.
  EXPECT_NEAR(Comp()->GetParam(0), 600.0, 1e-9 * 600.0);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ShapeToolWindowTest, ACircleFromTheRealDialogCalculatesToTheRingsClosedForm) {
  if (!NewThinWalled()) GTEST_SKIP() << "no OpenGL window on this display";
  const double t = 2.0, R = 100.0;
  const int n = 48;
  TypeActiveWidth("2");
  Trigger(ID_TOOL_CIRCLE);
  ClickAt(100, 50);
  bool seen = false;
  QString shownRadius, shownUnit;
  bool radiusEditable = true;
  auto watch = WhenShown([&](QWidget* w) {
    auto* d = qobject_cast<APSDlgCircleWnd*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    shownRadius = d->Radius()->text();
    shownUnit = d->findChild<QLabel*>("RadiusUnit")->text();
    radiusEditable = d->Radius()->isEnabled();
    // Too few nodes are refused, the dialog stays.
    Type(d->Nodes(), "2");
    ClickOk(d);
    EXPECT_TRUE(d->isVisible());
    Type(d->Nodes(), QString::number(n));
    ClickOk(d);
  });
  ClickAt(200, 50);
  ASSERT_TRUE(seen);
  EXPECT_EQ(shownRadius, "100");
  EXPECT_EQ(shownUnit, "mm");
  EXPECT_FALSE(radiusEditable);
  EXPECT_TRUE(ui.Said("Please enter an integer between 3 and 1000."));
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(Segments(), n);
  EXPECT_EQ(NodeAt(100, 50), nullptr);  // the centre went
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_TOOL_CIRCLE)->isChecked());
  ASSERT_TRUE(Calculate());
  // The polygon of n sides on radius R: centre line s = 2 n R sin(pi/n), cell area
  // A = n R^2 sin(2 pi/n) / 2; area s t, Bredt's 4 A^2 t / s; both within the polygon's
  // shortfall of the ring's 2 pi R t and 2 pi R^3 t.
  const double s = 2 * n * R * std::sin(std::numbers::pi / n);
  const double A = n * R * R * std::sin(2 * std::numbers::pi / n) / 2;
  const double e = std::pow(std::numbers::pi / n, 2);
  EXPECT_NEAR(Comp()->GetParam(0), s * t, 1e-9 * s * t);
  EXPECT_NEAR(Comp()->GetParam(6), 4 * A * A * t / s, 1e-3 * 4 * A * A * t / s);
  EXPECT_NEAR(Comp()->GetParam(0), 2 * std::numbers::pi * R * t, 1.01 * e / 6 * 2 * std::numbers::pi * R * t);
  EXPECT_NEAR(Comp()->GetParam(6), 2 * std::numbers::pi * R * R * R * t,
              1.01 * 7 * e / 6 * 2 * std::numbers::pi * R * R * R * t);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ShapeToolWindowTest, AFlangeTaperedThroughTheRealDialogCalculatesToItsPieces) {
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  view = ShownView(25, 90, 40);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  // The stored IPE 200: flanges 8.5 mm thick on centre lines at +-95.75 mm, 100 mm wide.
  const double yf = (200 - 8.5) / 2;
  ASSERT_TRUE(Calculate());
  const double area0 = Comp()->GetParam(0);
  ASSERT_GT(area0, 0.0);
  EXPECT_EQ(Frame()->FindAction(ID_TOOL_TAPER)->shortcut(), QKeySequence("Ctrl+T"));
  Trigger(ID_TOOL_TAPER);
  EXPECT_TRUE(Log().contains("Please select first node")) << Log().toStdString();
  ClickAt(0, yf);
  EXPECT_TRUE(Log().contains("Please select second node"));
  bool seen = false;
  QString preset, unit;
  auto watch = WhenShown([&](QWidget* w) {
    auto* d = qobject_cast<CDlgFaseWnd*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->windowTitle(), "Taper");
    preset = d->Width1()->text();
    unit = d->findChild<QLabel*>("Width1Unit")->text();
    EXPECT_EQ(d->Pieces()->text(), "10");
    // A width that is no number is refused; the dialog stays for a correction.
    Type(d->Width1(), "abc");
    ClickOk(d);
    EXPECT_TRUE(d->isVisible());
    Type(d->Width1(), "10");
    Type(d->Width2(), "6");
    Type(d->Pieces(), "4");
    ClickOk(d);
  });
  ClickAt(50, yf);
  ASSERT_TRUE(seen);
  EXPECT_EQ(preset, "8.5");
  EXPECT_EQ(unit, "mm");
  EXPECT_TRUE(ui.Said("Please enter a number."));
  // Four pieces of 12.5 mm from the web outwards: 9.5, 8.5, 7.5, 6.5 mm.
  const double expected[4] = {9.5, 8.5, 7.5, 6.5};
  for (int i = 0; i < 4; ++i) {
    CSNode* a = NodeAt(12.5 * i, yf, 1e-9);
    CSNode* b = NodeAt(12.5 * (i + 1), yf, 1e-9);
    ASSERT_TRUE(a && b) << i;
    auto* seg = DYNAMIC_DOWNCAST(CThWSeg, CEdge::GetComEdge(a, b));
    ASSERT_NE(seg, nullptr) << i;
    EXPECT_DOUBLE_EQ(seg->GetHeight(), expected[i]);
  }
  // No stale result: the document asks to be calculated again.
  EXPECT_NE(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_EQ(app->Router().Update(ID_REPEAT_QUIT).m_strText, "Repeat Taper");
  ASSERT_TRUE(Calculate());
  // 50 mm of 8.5 became 12.5 mm each of 9.5 + 8.5 + 7.5 + 6.5 = 32 mm: 25 mm^2 less.
  EXPECT_NEAR(Comp()->GetParam(0), area0 - 50 * 8.5 + 12.5 * 32, 1e-9 * area0);
  // Undo brings the flange back in one step.
  Trigger(ID_EDIT_UNDO_SEL);
  EXPECT_NE(NodeAt(50, yf), nullptr);
  EXPECT_EQ(NodeAt(12.5, yf), nullptr);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
