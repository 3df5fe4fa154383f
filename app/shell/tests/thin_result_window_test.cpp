// The thin-walled result view in the shown main window, driven as a user drives it: a stored
// channel under V_z opened, calculated and switched to the results; its shear-flow diagram
// lying flat beside the web as wide as the closed form says (pixels), standing out of the plane
// when the view is turned, the walls extruded in perspective; a segment hovered by the mouse
// shows its values; clicks fill the pick list in order and once each; Finer and Coarser from
// the menu change the stress points, and are off before a calculation.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "doc/commands.h"
#include "doc/thtvldoc.h"
#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/thwresultwidget.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace shelltest {
namespace {

// The stored channel: web (0, -100) - (0, 100), t_w = 6; flanges 80 long to +y', t_f = 8;
// V_z = 10 kN. Shear stress at mid-web (Jourawski on the centre lines):
// tau(z) = V Q(z) / (I_y t_w), Q(z) = b t_f h/2 + t_w ((h/2)^2 - z^2) / 2,
// I_y = 2 b t_f (h/2)^2 + 2 b t_f^3 / 12 + t_w h^3 / 12.
constexpr double kB = 80.0, kTf = 8.0, kTw = 6.0, kH = 200.0, kV = 10000.0, kRow = 30.0;
double TauInWeb(double z) {
  const double Q = kB * kTf * kH / 2 + kTw * ((kH / 2) * (kH / 2) - z * z) / 2;
  const double I = 2 * kB * kTf * (kH / 2) * (kH / 2) + 2 * kB * kTf * kTf * kTf / 12 + kTw * kH * kH * kH / 12;
  return kV * Q / (I * kTw);
}
// y' of the centroid: the flanges' first moment over the area.
constexpr double kCentroid = 2 * kB * kTf * (kB / 2) / (2 * kB * kTf + kH * kTw);

class ThinResultWindowTest : public AppTest {
 protected:
  CThWResultWidget* view = nullptr;

  bool OpenChannel() {
    CCrSectComp::m_lWriteLogFile = 0;
    MakeFixtures({Path("channel.tvt")});
    return Start({QString::fromStdString(Path("channel.tvt"))}) && Frames().size() == 1;
  }
  // The main window active (keys reach the shortcuts).
  bool Activate() {
    Frame()->activateWindow();
    if (!QTest::qWaitForWindowActive(Frame())) return false;
    view->setFocus();
    Pump();
    return true;
  }
  // The result view of the only document, shown and drawing; null without OpenGL.
  CThWResultWidget* ShownResultView() {
    auto* v = dynamic_cast<CThWResultWidget*>(Frames()[0]->GetActiveView());
    if (!v || !QTest::qWaitForWindowExposed(v)) return nullptr;
    Pump();
    if (!v->HasContext() || v->grabFramebuffer().isNull()) return nullptr;
    return v;
  }
  CThTvlDoc* Doc() const { return dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument()); }
  CTvlThinWalled* Comp() const { return Doc()->GetThinWalled(); }
  // The segment between the two points (either way round).
  CThWSeg* Seg(double y1, double z1, double y2, double z2) const {
    CThWSeg* found = nullptr;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;)
      static_cast<CTvlThSect*>(Comp()->GetNext(pos))->ForEachSegment([&](CThWSeg* s) {
        auto at = [](const CSNode* n, double y, double z) { return std::hypot(n->x - y, n->y - z) < 1e-6; };
        if ((at(s->GetNode1(), y1, z1) && at(s->GetNode2(), y2, z2)) ||
            (at(s->GetNode1(), y2, z2) && at(s->GetNode2(), y1, z1)))
          found = s;
      });
    return found;
  }
  QPoint At(double y, double z) const {
    view->GetScreenCoord(y, z);
    return QPoint((int)std::lround(y - 0.5), (int)std::lround(z - 0.5));
  }
  // Pixels per mm of the section plane in the plan view.
  double PixelsPerMm() const {
    double y0 = 0, z0 = 0, y1 = 100, z1 = 0;
    view->GetScreenCoord(y0, z0);
    view->GetScreenCoord(y1, z1);
    return std::hypot(y1 - y0, z1 - z0) / 100.0;
  }
  static bool IsBackground(QRgb c) {
    auto near = [](int a, float b) { return std::abs(a - (int)std::lround(b * 255)) <= 3; };
    return near(qRed(c), fBckClrRsView[0]) && near(qGreen(c), fBckClrRsView[1]) && near(qBlue(c), fBckClrRsView[2]);
  }
  // Drawn pixels in the window row of z' = kRow between y' = a and y' = b, leaving out three
  // pixels either side of the principal z'-axis (through the centroid, y' = kCentroid).
  int InkAlong(const QImage& image, double a, double b) const {
    const QPoint p = At(a, kRow), q = At(b, kRow);
    const int axis = At(kCentroid, kRow).x();
    int ink = 0;
    for (int x = std::min(p.x(), q.x()); x <= std::max(p.x(), q.x()); ++x)
      if (x >= 0 && x < image.width() && std::abs(x - axis) > 3 && !IsBackground(image.pixel(x, p.y()))) ++ink;
    return ink;
  }
  // The mouse moved onto the model point, no button held (sent as the window system would;
  // QTest's move of a widget goes through the cursor, which reaches the view later).
  void MoveTo(double y, double z) {
    const QPointF p = At(y, z);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    Pump();
  }
  void ClickOn(double y, double z, Qt::MouseButton button = Qt::LeftButton) {
    MoveTo(y, z);
    QTest::mouseClick(view, button, Qt::NoModifier, At(y, z));
    Pump();
  }
  bool Enabled(UINT id) {
    Frame()->UpdateCommandUI();
    return Frame()->FindAction(id)->isEnabled();
  }
  std::vector<CThWSeg*> Picks() const {
    std::vector<CThWSeg*> v;
    if (CObList* l = view->Logic().GetPickList())
      for (POSITION pos = l->GetHeadPosition(); pos;) v.push_back(static_cast<CThWSeg*>(l->GetNext(pos)));
    return v;
  }
  // The menu item of a command under the named popup of the menu bar, or null.
  QAction* MenuItem(const QString& popup, UINT id) const {
    for (QAction* top : Frame()->menuBar()->actions())
      if (top->menu() && top->text().remove('&') == popup)
        for (QAction* a : top->menu()->actions())
          if (a == Frame()->FindAction(id)) return a;
    return nullptr;
  }
};

TEST_F(ThinResultWindowTest, ChannelUnderVzShowsItsShearFlowFlatBesideTheWebAndStandingWhenTurned) {
  ASSERT_TRUE(OpenChannel());
  ASSERT_DOUBLE_EQ(Comp()->GetForce(4), kV) << "the stored forces";
  Trigger(ID_VIEW_RESULT);
  view = ShownResultView();
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Doc()->m_nCalcState, 1);
  ASSERT_EQ(Comp()->GetActVal(), 5) << "Tau due to V_z";
  // The calculation scaled the stresses: the largest drawn a third of the 200 mm height high.
  double sMax = 0, sMin = 0;
  ASSERT_TRUE(Comp()->GetMaxMinActStress(sMax, sMin));
  // The extremes are read at the stress points, which miss the exact middle by a little.
  const double tauMax = std::max(std::fabs(sMax), std::fabs(sMin));
  EXPECT_NEAR(tauMax, TauInWeb(0.0), 2e-3 * TauInWeb(0.0));
  const double scale = Comp()->GetStressScale();
  EXPECT_NEAR(scale * tauMax, kH / 3, 1e-9);
  // The row of the window scanned: z' = 30 (clear of the principal y'-axis at z' = 0), where
  // the diagram is scale * tau(30) wide.
  const double h = scale * TauInWeb(kRow);

  // In the plan view the diagram stands out of the section plane: edge-on, nothing beside the web.
  Pump();
  QImage image = view->grabFramebuffer();
  const double mm = PixelsPerMm();
  ASSERT_GT(mm, 0.5);
  const double gap = kTw / 2 + 4.0 / mm;  // four pixels clear of the web's wall
  EXPECT_EQ(InkAlong(image, -h, -gap) + InkAlong(image, gap, 0.9 * kB), 0) << "edge-on diagram";

  // "Two-dimensional" from the View menu lays it flat beside the web: ink up to h on one side
  // of the web, none beyond.
  QAction* flat = MenuItem("View", ID_RESULT_TWO_DIMENSIONAL);
  ASSERT_NE(flat, nullptr);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(flat->isChecked());
  Trigger(ID_RESULT_TWO_DIMENSIONAL);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(flat->isChecked());
  EXPECT_FALSE(view->m_bLighting);
  image = view->grabFramebuffer();
  const int left = InkAlong(image, -0.9 * h, -gap), right = InkAlong(image, gap, 0.9 * h);
  ASSERT_TRUE(left == 0 || right == 0) << "one side only: left " << left << " right " << right;
  const int expected = (int)std::lround((0.9 * h - gap) * mm);
  EXPECT_GE(std::max(left, right), expected - 3) << "the diagram fills its width: left " << left << " right " << right;
  const double beyond = 1.15 * h;
  EXPECT_EQ(left > right ? InkAlong(image, -1.5 * h, -beyond) : InkAlong(image, beyond, 1.5 * h), 0)
      << "nothing beyond the diagram's width";
  Trigger(ID_RESULT_TWO_DIMENSIONAL);
  EXPECT_TRUE(view->m_bLighting);

  // Turned about the vertical axis by a drag, the standing diagram shows beside the web.
  const QPoint c = At(40, 0);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, c);
  for (int k = 1; k <= 8; ++k) {
    QMouseEvent move(QEvent::MouseMove, QPointF(c.x() + 10 * k, c.y()), view->mapToGlobal(QPointF(c.x() + 10 * k, c.y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(c.x() + 80, c.y()));
  Pump();
  image = view->grabFramebuffer();
  int ink = 0;
  for (int x = 0; x < image.width(); ++x) ink += IsBackground(image.pixel(x, image.height() / 2)) ? 0 : 1;
  // sin(40 deg) of the 66.7 mm height seen across, beside the web's own few pixels.
  EXPECT_GT(ink, (int)(0.5 * std::sin(40.0 * M_PI / 180.0) * h * mm)) << "the diagram seen from aside";
}

TEST_F(ThinResultWindowTest, HoverShowsASegmentsValuesAndClicksPickInOrderOnce) {
  ASSERT_TRUE(OpenChannel());
  Trigger(ID_CALCULATE);
  Trigger(ID_VIEW_RESULT);
  view = ShownResultView();
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  CThWSeg* top = Seg(80, 100, 0, 100);
  CThWSeg* web = Seg(0, 100, 0, -100);
  CThWSeg* bottom = Seg(0, -100, 80, -100);
  ASSERT_TRUE(top && web && bottom);

  // Empty space under the cursor: nothing hovered; then the top flange: its labels appear.
  MoveTo(40, 40);
  EXPECT_EQ(view->Logic().Picks().Hovered(), nullptr);
  const QImage before = view->grabFramebuffer();
  MoveTo(40, 100);
  EXPECT_EQ(view->Logic().Picks().Hovered(), top);
  const QImage labelled = view->grabFramebuffer();
  EXPECT_NE(before, labelled) << "the hovered segment's values are drawn";
  // Off the model again: the labels of the last segment stay.
  MoveTo(40, 40);
  EXPECT_EQ(view->Logic().Picks().Hovered(), top);

  // Clicks: top, web, top again, bottom: three picks in click order.
  ClickOn(40, 100);
  ClickOn(0, 30);
  ClickOn(40, 100);
  ClickOn(40, -100);
  EXPECT_EQ(Picks(), (std::vector<CThWSeg*>{top, web, bottom}));
  // The right button takes the newest back; a right double click clears the list.
  ClickOn(40, 60, Qt::RightButton);
  EXPECT_EQ(Picks(), (std::vector<CThWSeg*>{top, web}));
  QTest::mouseDClick(view, Qt::RightButton, Qt::NoModifier, At(40, 60));
  Pump();
  EXPECT_TRUE(Picks().empty());
  EXPECT_EQ(view->Logic().Picks().Hovered(), nullptr);
}

TEST_F(ThinResultWindowTest, FinerAndCoarserFromTheCalculationMenuChangeTheStressPoints) {
  ASSERT_TRUE(OpenChannel());
  Trigger(ID_VIEW_RESULT);
  view = ShownResultView();
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_NE(MenuItem("Calculation", ID_FINER), nullptr);
  ASSERT_NE(MenuItem("Calculation", ID_COARSER), nullptr);
  // Before a calculation both are off.
  EXPECT_FALSE(Enabled(ID_FINER));
  EXPECT_FALSE(Enabled(ID_COARSER));
  Trigger(ID_CALCULATE);
  auto* first = dynamic_cast<CThWSeg*>(Comp()->GetEdge(0));
  ASSERT_NE(first, nullptr);
  const double L1 = first->GetLength();
  ASSERT_EQ(first->GetNStressP(), 10);
  const int builds = view->m_nListBuilds;
  Trigger(ID_FINER);
  EXPECT_EQ(first->GetNStressP(), 11);
  // Every segment at the spacing L1 / 10: max(3, floor(L / spacing + 1.5)).
  for (CThWSeg* s : {Seg(80, 100, 0, 100), Seg(0, 100, 0, -100), Seg(0, -100, 80, -100)})
    EXPECT_EQ(s->GetNStressP(), std::max(3, (int)std::floor(s->GetLength() / (L1 / 10) + 1.5)));
  Pump();
  EXPECT_GT(view->m_nListBuilds, builds) << "the diagrams were drawn again";
  // Coarser by its key down to 3, where it stops and goes grey.
  if (!Activate()) GTEST_SKIP() << "no window can be activated here";
  for (int n = 10; n >= 3; --n) {
    ASSERT_TRUE(Enabled(ID_COARSER)) << n;
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    Pump();
    EXPECT_EQ(first->GetNStressP(), n);
  }
  EXPECT_FALSE(Enabled(ID_COARSER));
  EXPECT_TRUE(Enabled(ID_FINER));
  // The document is not modified by either.
  EXPECT_EQ(Doc()->m_nCalcState, 1);
}

}  // namespace
}  // namespace shelltest
