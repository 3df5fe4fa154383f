// The thin-walled result view in the shown main window, driven as a user drives it: a stored
// channel under V_z opened, calculated and switched to the results; its shear-flow diagram
// lying flat beside the web as wide as the closed form says (pixels), standing out of the plane
// when the view is turned, the walls extruded in perspective; a segment hovered by the mouse
// shows its values; clicks fill the pick list in order and once each; Finer and Coarser from
// the menu change the stress points, and are off before a calculation.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/report.h"
#include "doc/thtvldoc.h"
#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/stresskind.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/print_commands.h"
#include "shell/resultscene.h"
#include "shell/thwresultwidget.h"
#include "thinwall/stressforces.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "ui_driver.h"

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
  // The result view of the only document, shown and drawing; null without OpenGL.
  // A drag of 80 px to the right from c with the left button, in steps as a hand moves.
  void DragRight(QPoint c) {
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, c);
    for (int k = 1; k <= 8; ++k) {
      const QPointF p(c.x() + 10 * k, c.y());
      QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(c.x() + 80, c.y()));
  }
  CThWResultWidget* ShownResultView() {
    auto* v = dynamic_cast<CThWResultWidget*>(Frames()[0]->GetActiveView());
    if (!v || !QTest::qWaitForWindowExposed(v)) return nullptr;
    Pump();
    if (!v->HasContext() || v->grabFramebuffer().isNull()) return nullptr;
    return v;
  }
  // Calculate, then "View Results mode": the shown result view, or false without OpenGL.
  bool CalculatedResults() {
    Trigger(ID_CALCULATE);
    Trigger(ID_VIEW_RESULT);
    view = ShownResultView();
    return view != nullptr;
  }
  // A point typed into the real "Enter coordinates" dialog of the Edit menu.
  void TypePoint(const QString& y, const QString& z) {
    bool shown = false;
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CCoordInputDialog*>(QApplication::activeModalWidget())); },
            [&](QWidget* w) {
              shown = true;
              TypeText(w->findChild<QLineEdit*>("EditY"), y);
              TypeText(w->findChild<QLineEdit*>("EditZ"), z);
              ClickOk(w);
            });
    Trigger(ID_EDIT_ENTER_COORD);
    Pump();
    EXPECT_TRUE(shown);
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
  // The window pixel of a model point (y', z', stress height h).
  QPoint Pixel(double y, double z, double h) const {
    const double p[3] = {y, z, h};
    double x = 0, w = 0, depth = 0;
    view->m_projection.ModelToWindow(p, x, w, depth);
    return QPoint((int)std::lround(x - 0.5), (int)std::lround(w - 0.5));
  }
  // Pixels per mm along y' (the view turns about the screen's horizontal, then about the
  // viewing axis: y' keeps its length on the screen).
  double PixelsPerMm() const {
    const QPoint a = Pixel(0, 0, 0), b = Pixel(100, 0, 0);
    return std::hypot(b.x() - a.x(), b.y() - a.y()) / 100.0;
  }
  static bool IsBackground(QRgb c) {
    auto near = [](int a, float b) { return std::abs(a - (int)std::lround(b * 255)) <= 3; };
    return near(qRed(c), fBckClrRsView[0]) && near(qGreen(c), fBckClrRsView[1]) && near(qBlue(c), fBckClrRsView[2]);
  }
  // Of the model points from `from` to `to` (y', z', h) one per pixel, the drawn ones and all.
  static constexpr int kLegendRight = kLegendLeft + kLegendWidth + 90;
  struct Ink {
    int drawn = 0, all = 0;
  };
  Ink InkAlong(const QImage& image, const double from[3], const double to[3]) const {
    const QPoint a = Pixel(from[0], from[1], from[2]), b = Pixel(to[0], to[1], to[2]);
    const int n = std::max(1, std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    Ink ink;
    for (int k = 0; k <= n; ++k) {
      const double t = (double)k / n;
      const QPoint q =
          Pixel(from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1]), from[2] + t * (to[2] - from[2]));
      // Inside the window and right of the colour legend and its labels.
      if (q.x() < kLegendRight || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height()) continue;
      ++ink.all;
      if (!IsBackground(image.pixel(q))) ++ink.drawn;
    }
    return ink;
  }
  QPoint At(double y, double z) const { return Pixel(y, z, 0.0); }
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

TEST_F(ThinResultWindowTest, ChannelUnderVzShowsItsShearFlowStandingOrFlatBesideTheWeb) {
  ASSERT_TRUE(OpenChannel());
  ASSERT_DOUBLE_EQ(Comp()->GetForce(4), kV) << "the stored forces";
  Trigger(ID_VIEW_RESULT);
  view = ShownResultView();
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Doc()->m_nCalcState, 1);
  ASSERT_EQ(view->ShownStressKind(), 5) << "Tau due to V_z";
  // The calculation scaled the stresses: the largest drawn a third of the 200 mm height high.
  // The extremes are read at the stress points, which miss the exact middle by a little.
  double sMax = 0, sMin = 0;
  ASSERT_TRUE(Comp()->GetMaxMinStress(view->ShownStressKind(), sMax, sMin));
  const double tauMax = std::max(std::fabs(sMax), std::fabs(sMin));
  EXPECT_NEAR(tauMax, TauInWeb(0.0), 2e-3 * TauInWeb(0.0));
  const double scale = view->ResLogic()->Scales().stress;
  EXPECT_NEAR(scale * tauMax, kH / 3, 1e-9);
  // At z' = 30 the diagram is h = scale tau(30) high, on the side of the stress's sign; flat,
  // it lies across the web towards the left of the web's direction.
  CThWSeg* web = Seg(0, 100, 0, -100);
  ASSERT_NE(web, nullptr);
  double res[4];
  double forces[8];
  tvlthin::StressOrderForces(*Comp(), forces);
  ASSERT_TRUE(web->GetResStress(5, res, forces));
  const double sign = res[2] < 0 ? -1.0 : 1.0;
  const double h = sign * scale * TauInWeb(kRow);
  double dy = 0, dz = 0;
  web->DirVect2D(dy, dz, 1.0);
  const double ny = -dz;  // the web runs along z': across it is y'
  const double mm = PixelsPerMm();
  ASSERT_GT(mm, 0.5);

  // Standing: turned about the screen's vertical by a drag, the diagram rises from the web up
  // to h, and not beyond.
  const QPoint c = At(40, 0);
  DragRight(c);
  Pump();
  QImage image = view->grabFramebuffer();
  {
    const double a[3] = {0, kRow, 0.15 * h}, b[3] = {0, kRow, 0.85 * h};
    const Ink up = InkAlong(image, a, b);
    ASSERT_GT(up.all, 10);
    EXPECT_GE(up.drawn, up.all - 2) << "the standing diagram up to its height";
    const double a2[3] = {0, kRow, -0.15 * h}, b2[3] = {0, kRow, -0.85 * h};
    const Ink down = InkAlong(image, a2, b2);
    EXPECT_LE(down.drawn, 2) << "nothing on the other side of the section plane";
  }

  // "Two-dimensional" from the Results menu lays it into the section plane beside the web.
  QAction* flat = MenuItem("Results", ID_TWO_DIMENSIONAL);
  ASSERT_NE(flat, nullptr);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(flat->isChecked());
  Trigger(ID_TWO_DIMENSIONAL);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(flat->isChecked());
  EXPECT_FALSE(view->m_bLighting);
  // Seen straight at the section plane again (the drag's turn undone): a point above the plane
  // stands on its foot.
  EXPECT_EQ(Pixel(40, 0, 50.0), At(40, 0));
  // Zoomed out twice ("Zoom Out"), the diagram's surroundings are in the window.
  Trigger(ID_VIEW_ZOOM_OUT);
  Trigger(ID_VIEW_ZOOM_OUT);
  image = view->grabFramebuffer();
  {
    const double mm2 = PixelsPerMm();        // after the zoom
    const double gap = kTw / 2 + 4.0 / mm2;  // clear of the web's wall
    const double hs = std::fabs(h), side = h * ny > 0 ? 1.0 : -1.0;
    const double a[3] = {side * gap, kRow, 0}, b[3] = {side * 0.9 * hs, kRow, 0};
    const Ink beside = InkAlong(image, a, b);
    ASSERT_GT(beside.all, 10);
    EXPECT_GE(beside.drawn, beside.all - 2) << "the flat diagram fills its width";
    const double a2[3] = {side * 1.15 * hs, kRow, 0}, b2[3] = {side * 1.5 * hs, kRow, 0};
    const Ink beyond = InkAlong(image, a2, b2);
    EXPECT_GT(beyond.all, 10);
    EXPECT_LE(beyond.drawn, 1) << "and ends there";
    const double a3[3] = {-side * gap, kRow, 0}, b3[3] = {-side * std::min(0.9 * hs, kCentroid - 4.0 / mm2), kRow, 0};
    EXPECT_LE(InkAlong(image, a3, b3).drawn, 1) << "nothing on the other side";
  }
  Trigger(ID_TWO_DIMENSIONAL);
  EXPECT_TRUE(view->m_bLighting);
}

TEST_F(ThinResultWindowTest, OverlappingFlatDiagramsShowTheOneDrawnLast) {
  // The channel under M_y: sigma = k z' along the web (its centroid at z' = 0), the flange
  // that the stress pulls inwards keeps k z'_f; laid flat, the diagrams of that flange and of
  // the web both lie across the inner corner, in the one plane of the section.
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("bent_channel.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("bent_channel.tvt"))}));
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kStressSigmaMy);
  ASSERT_EQ(view->ShownStressKind(), (int)kStressSigmaMy);
  Trigger(ID_TWO_DIMENSIONAL);
  double forces[8], res[4];
  tvlthin::StressOrderForces(*Comp(), forces);
  CThWSeg* topFlange = Seg(80, 100, 0, 100);
  ASSERT_NE(topFlange, nullptr);
  ASSERT_TRUE(topFlange->GetResStress(kStressSigmaMy, res, forces));
  const double k = res[0] / 100.0;
  double sMax = 0, sMin = 0;
  ASSERT_TRUE(Comp()->GetMaxMinStress(view->ShownStressKind(), sMax, sMin));
  const double r = std::max(std::fabs(sMax), std::fabs(sMin)), scale = view->ResLogic()->Scales().stress;
  ASSERT_NEAR(std::fabs(k) * 100.0, r, 1e-9 * r);
  // The inner corner where sigma > 0 (both diagrams turn inwards there): at the top the web
  // is drawn after the top flange, at the bottom the bottom flange after the web.
  const double zc = k > 0 ? 100.0 : -100.0, h = scale * r, sign = k > 0 ? -1.0 : 1.0;
  const double y = 0.35 * h, z = zc + sign * 0.35 * h;
  const int web = HueRampIndex(k * z, r), flange = HueRampIndex(k * zc, r);
  const int last = k > 0 ? web : flange, first = k > 0 ? flange : web;
  ASSERT_GT(std::abs(last - first), 15);
  auto rampIndex = [](QRgb c) {
    int best = 0;
    double bestD = 1e300;
    for (int i = 0; i < kHueRampSize; ++i) {
      const double d = std::pow(qRed(c) - 255 * dColorIndex[i][0], 2) +
                       std::pow(qGreen(c) - 255 * dColorIndex[i][1], 2) +
                       std::pow(qBlue(c) - 255 * dColorIndex[i][2], 2);
      if (d < bestD) bestD = d, best = i;
    }
    return best;
  };
  // Every pixel about the point shows the diagram drawn last, seen straight on and turned.
  auto lastDrawnShows = [&] {
    const QImage image = view->grabFramebuffer();
    const QPoint p = At(y, z);
    int shown = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int i = rampIndex(image.pixel(p.x() + dx, p.y() + dy));
        shown += std::abs(i - last) < std::abs(i - first);
      }
    return shown;
  };
  EXPECT_EQ(lastDrawnShows(), 49);
  const QPoint c = At(40, 0);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, c);
  for (int step = 1; step <= 6; ++step) {
    const QPointF p(c.x() + 15 * step, c.y() + 12 * step);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(c.x() + 90, c.y() + 72));
  Pump();
  EXPECT_EQ(lastDrawnShows(), 49) << "turned";
}

TEST_F(ThinResultWindowTest, ZoomModelFitsTheFlatDiagramsWithTheirRoomIntoTheWindow) {
  ASSERT_TRUE(OpenChannel());
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_TWO_DIMENSIONAL);
  ASSERT_TRUE(view->Logic().m_uiStyle & kResTwoDimensional);
  // Drawn pixels on the window's outermost rows and columns: the diagrams run out of it.
  auto onBorder = [](const QImage& image) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
      n += !IsBackground(image.pixel(x, 0)) + !IsBackground(image.pixel(x, image.height() - 1));
    for (int y = 0; y < image.height(); ++y)
      n += !IsBackground(image.pixel(0, y)) + !IsBackground(image.pixel(image.width() - 1, y));
    return n;
  };
  // The stresses scaled up four times (x 1.25 each), the flat diagrams run out of the window;
  // "*" (the key of "Zoom Model" in the View menu) shows them whole, with the room the view's
  // extents give them: the web's diagram reaches 1.25^4 x 200 / 3 mm (the calculation's scale
  // draws tau_max a third of the height) across the web, the flanges' ones that times
  // tau(flange at the web) / tau_max across the flanges.
  const double jacks = std::pow(1.25, 4);
  for (int k = 0; k < 4; ++k) Trigger(ID_JACK_UP);
  ASSERT_GT(onBorder(view->grabFramebuffer()), 0);
  ASSERT_NE(MenuItem("View", ID_VIEW_ZOOM_MODEL), nullptr);
  PressKey(view, Qt::Key_Asterisk, {}, ID_VIEW_ZOOM_MODEL);
  const QImage image = view->grabFramebuffer();
  EXPECT_EQ(onBorder(image), 0) << "the whole diagram inside the window";
  // Every point the diagrams can reach lies in the window: mid-web h across it on either side,
  // the flanges' diagrams beyond them at the web.
  const double hWeb = jacks * kH / 3;
  const double tauFlange =
      kV * kB * kTf * (kH / 2) /
      (kTf * (2 * kB * kTf * (kH / 2) * (kH / 2) + 2 * kB * kTf * kTf * kTf / 12 + kTw * kH * kH * kH / 12));
  const double hFlange = hWeb * tauFlange / TauInWeb(0.0);
  ASSERT_GT(hFlange, 80.0);
  struct Reach {
    double y, z;
  };
  for (const Reach r : {Reach{-hWeb, 0.0}, Reach{hWeb, 0.0}, Reach{0.0, kH / 2 + hFlange},
                        Reach{0.0, -kH / 2 - hFlange}, Reach{kB, kH / 2 + hFlange}, Reach{kB, -kH / 2 - hFlange}}) {
    const QPoint q = At(r.y, r.z);
    EXPECT_TRUE(image.rect().contains(q)) << r.y << " " << r.z << ": " << q.x() << ", " << q.y();
  }
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = kLegendRight; x < image.width(); ++x) drawn += !IsBackground(image.pixel(x, y));
  EXPECT_GT(drawn, 500) << "the diagrams are drawn";
}

TEST_F(ThinResultWindowTest, PerspectiveShowsTheWallsExtrudedAlongTheBeamAndTurnsBack) {
  ASSERT_TRUE(OpenChannel());
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  auto ink = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = kLegendRight; x < image.width(); ++x) n += IsBackground(image.pixel(x, y)) ? 0 : 1;
    return n;
  };
  const QImage diagrams = view->grabFramebuffer();
  Trigger(ID_EXTRUDE);
  ASSERT_TRUE(view->Logic().IsPerspective());
  // The beam 10 times the model's largest extent long: the smallest Z' -100 lowered by the
  // margin 0.05 (110 + 100), 110 being the largest Z' with its own margin: E = 110.5.
  EXPECT_NEAR(view->Logic().m_dExtrusion, 10 * 110.5, 1e-9);
  const int builds = view->m_nResultListBuilds;
  const QImage beam = view->grabFramebuffer();
  view->grabFramebuffer();
  EXPECT_EQ(view->m_nResultListBuilds, builds) << "in perspective the walls are drawn directly";
  EXPECT_NE(beam, diagrams);
  // The outlined walls (the wireframe bit of the style) run into the depth.
  EXPECT_GT(ink(beam), beam.width() * beam.height() / 200) << "the walls' outlines";
  Trigger(ID_EXTRUDE);
  EXPECT_FALSE(view->Logic().IsPerspective());
  EXPECT_GT(ink(view->grabFramebuffer()), 0);
}

TEST_F(ThinResultWindowTest, HoverShowsASegmentsValuesAndClicksPickInOrderOnce) {
  ASSERT_TRUE(OpenChannel());
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  CThWSeg* top = Seg(80, 100, 0, 100);
  CThWSeg* web = Seg(0, 100, 0, -100);
  CThWSeg* bottom = Seg(0, -100, 80, -100);
  ASSERT_TRUE(top && web && bottom);
  // With the focus the view names its kind in the status bar and the stress combo offers the
  // twelve thin-walled components (where this display lets a window be active).
  if (ActivateFrame()) {
    view->clearFocus();
    view->setFocus();
    Pump();
    if (view->hasFocus()) {
      auto* pane = Frame()->statusBar()->findChild<QLabel*>("StatusCoordPane1");
      ASSERT_NE(pane, nullptr);
      EXPECT_EQ(pane->text(), "Thinwalled model");
      ASSERT_EQ(Frame()->StressComponents().size(), 12u);
      EXPECT_EQ(Frame()->StressComponents()[5], "Tau due to V_z");
    }
  }

  // Empty space under the cursor: nothing hovered; then the top flange: its labels appear.
  MoveTo(40, 40);
  EXPECT_EQ(view->Logic().Picks().Hovered(), nullptr);
  const QImage before = view->grabFramebuffer();
  MoveTo(40, 100);
  EXPECT_EQ(view->Logic().Picks().Hovered(), top);
  const QImage labelled = view->grabFramebuffer();
  EXPECT_NE(before, labelled) << "the hovered segment's values are drawn";
  // ... and its values in the status bar: the flange's shear stress from 0 at its tip to
  // V (b t_f h/2) / (I_y t_f) at the web (flow = stress x thickness where flows are drawn).
  {
    const double I = 2 * kB * kTf * (kH / 2) * (kH / 2) + 2 * kB * kTf * kTf * kTf / 12 + kTw * kH * kH * kH / 12;
    const double atWeb = kV * kB * kTf * (kH / 2) / (I * kTf) * (CThWSeg::m_iDrawFlow ? kTf : 1.0);
    const QString message = Frame()->statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith("Tau due to V_z: ")) << message.toStdString();
    double forces[8], res[4];
    tvlthin::StressOrderForces(*Comp(), forces);
    ASSERT_TRUE(top->GetResStress(5, res, forces));
    const bool startAtWeb = std::hypot(top->GetNode1()->x, top->GetNode1()->y - 100) < 1e-6;
    const double flow = CThWSeg::m_iDrawFlow ? kTf : 1.0;
    EXPECT_NEAR(std::fabs(res[startAtWeb ? 0 : 1]) * flow, atWeb, 2e-3 * atWeb);
    EXPECT_NEAR(res[startAtWeb ? 1 : 0], 0.0, 1e-9);
    const QString ends = QString(TvlFormat("% .2e .. % .2e", res[0] * flow, res[1] * flow).GetString());
    EXPECT_TRUE(message.contains(ends)) << message.toStdString() << " | " << ends.toStdString();
  }
  // Off the model again: the labels of the last segment stay, its text in the status bar gives
  // way to the log's latest line.
  MoveTo(40, 40);
  EXPECT_EQ(view->Logic().Picks().Hovered(), top);
  EXPECT_EQ(Frame()->statusBar()->currentMessage(), Frame()->LogWindow()->LatestLine());
  EXPECT_FALSE(Frame()->statusBar()->currentMessage().startsWith("Tau due to V_z"));
  // Back on it the text names the component the combo chooses, at once.
  MoveTo(40, 100);
  ASSERT_TRUE(Frame()->statusBar()->currentMessage().startsWith("Tau due to V_z: "));
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  ChooseInCombo(stress, kStressSigmaMy);
  Pump();
  ASSERT_EQ(view->ShownStressKind(), (int)kStressSigmaMy);
  EXPECT_TRUE(Frame()->statusBar()->currentMessage().startsWith("Sigma_x due to M_y: "))
      << Frame()->statusBar()->currentMessage().toStdString();
  ChooseInCombo(stress, kStressTauVz);
  Pump();
  EXPECT_TRUE(Frame()->statusBar()->currentMessage().startsWith("Tau due to V_z: "));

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

// The warping view of the stored IPE 200 (flanges b = 100 on the centre lines 95.75 above and
// below its centre, the web between them), moved away from the origin with Ctrl+M and typed
// points: the web of a doubly symmetric section has omega = 0 along it, read as 0 in the status
// bar, not as the rounding noise of the coordinates; a flange runs from 0 at the web to
// (b/2) 95.75 = 4787.5 mm^2 at its tip.
TEST_F(ThinResultWindowTest, TheWarpingOrdinatesOfAnISectionsWebReadZero) {
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}) && Frames().size() == 1);
  auto* model = dynamic_cast<CThModelWidget*>(Frames()[0]->GetActiveView());
  if (!model || !QTest::qWaitForWindowExposed(model)) GTEST_SKIP() << "no OpenGL window on this display";
  ShowModelWindow(model, 0, 0, 160);
  constexpr double kDy = 137.3, kDz = -41.7, kYf = (200.0 - 8.5) / 2;
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"
  ClickModel(model, 0, 30);
  PressKey(model, Qt::Key_M, Qt::ControlModifier, ID_EDIT_MOVE_SEL);
  TypePoint("0", "0");
  TypePoint("137.3", "-41.7");
  ASSERT_NE(Seg(kDy, kDz + kYf, kDy, kDz - kYf), nullptr) << "the section moved";
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  CThWSeg* web = Seg(kDy, kDz + kYf, kDy, kDz - kYf);
  CThWSeg* flange = Seg(kDy - 50, kDz + kYf, kDy, kDz + kYf);
  ASSERT_TRUE(web && flange);
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kStressOmega);
  Pump();
  ASSERT_EQ(view->ShownStressKind(), (int)kStressOmega);
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_VIEW_ZOOM_MODEL);
  MoveTo(kDy, kDz + 20);
  ASSERT_EQ(view->Logic().Picks().Hovered(), web);
  QString message = Frame()->statusBar()->currentMessage();
  EXPECT_TRUE(message.endsWith(":  0.00e+000 ..  0.00e+000 mm^2")) << message.toStdString();
  // A click picks the web.
  ClickOn(kDy, kDz + 20);
  EXPECT_EQ(Picks(), (std::vector<CThWSeg*>{web}));
  MoveTo(kDy - 25, kDz + kYf);
  ASSERT_EQ(view->Logic().Picks().Hovered(), flange);
  message = Frame()->statusBar()->currentMessage();
  EXPECT_TRUE(message.contains("4.79e+003") && message.contains(" 0.00e+000")) << message.toStdString();
}

// The value labels of a hovered flange under M_y stand at the tips of its diagram, in front
// of it: the leading minus of a compressive stress is drawn whole in the text colour, and no
// pixel of the diagram (its fill or its outline) runs into the text's box, seen as the view
// opens (turned) and turned further by a drag.
TEST_F(ThinResultWindowTest, ValueLabelsOfACompressedFlangeReadWholeInFrontOfTheDiagram) {
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("bentchannel.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("bentchannel.tvt"))}) && Frames().size() == 1);
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kStressSigmaMy);
  Pump();
  ASSERT_EQ(view->ShownStressKind(), (int)kStressSigmaMy);
  // sigma = M (h/2) / I_y on the flanges, M_y = 10 kN m; the compressed one is found by sign.
  const double I = 2 * kB * kTf * (kH / 2) * (kH / 2) + 2 * kB * kTf * kTf * kTf / 12 + kTw * kH * kH * kH / 12;
  const double sigma = 1.0e7 * (kH / 2) / I;
  double forces[8], res[4];
  tvlthin::StressOrderForces(*Comp(), forces);
  CThWSeg* flange = nullptr;
  double zFlange = 0;
  for (double z : {100.0, -100.0}) {
    CThWSeg* s = Seg(0, z, 80, z);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->GetResStress(kStressSigmaMy, res, forces));
    if (res[0] < 0) flange = s, zFlange = z;
  }
  ASSERT_NE(flange, nullptr) << "one flange is in compression";
  ASSERT_TRUE(flange->GetResStress(kStressSigmaMy, res, forces));
  EXPECT_NEAR(res[0], -sigma, 1e-3 * sigma);
  EXPECT_NEAR(res[1], -sigma, 1e-3 * sigma);
  const std::string label = TvlFormat("% .2e", res[0]).GetString();
  ASSERT_EQ(label, TvlFormat("% .2e", -sigma).GetString());
  ASSERT_EQ(label[0], '-');
  const int n = (int)label.size();
  const double scale = view->ResLogic()->Scales().stress;

  auto near = [](QRgb c, const float rgba[4]) {
    return std::abs(qRed(c) - (int)std::lround(rgba[0] * 255)) <= 3 &&
           std::abs(qGreen(c) - (int)std::lround(rgba[1] * 255)) <= 3 &&
           std::abs(qBlue(c) - (int)std::lround(rgba[2] * 255)) <= 3;
  };
  // Checks the labels at both ends that lie in the window; the number checked. The label's
  // pixels are those in the text colour near its anchor; the text starts at the anchor.
  auto checkLabels = [&](const char* seen) {
    const QImage image = view->grabFramebuffer();
    int checked = 0;
    for (const CSNode* node : {flange->GetNode1(), flange->GetNode2()}) {
      const QPoint a = Pixel(node->x, node->y, scale * res[0]);
      const QRect around(a.x() - 4, a.y() - 18, 12 * n, 26);
      if (around.left() < kLegendRight || !image.rect().contains(around.adjusted(-3, -3, 3, 3))) continue;
      ++checked;
      QRect ink;
      for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
          if (near(image.pixel(x, y), glcTextClr)) ink |= QRect(x, y, 1, 1);
      if (ink.isEmpty()) {
        ADD_FAILURE() << seen << ": no label at (" << a.x() << ", " << a.y() << ")";
        continue;
      }
      // The leading minus: the leftmost text pixels at the anchor, one horizontal stroke.
      std::vector<int> rows;
      for (int y = ink.top(); y <= ink.bottom(); ++y)
        if (near(image.pixel(ink.left(), y), glcTextClr)) rows.push_back(y);
      EXPECT_LE(std::abs(ink.left() - a.x()), 3) << seen << ": the text starts at its anchor";
      if (rows.size() != 1u) {
        ADD_FAILURE() << seen << ": the first character of " << label << " is not a minus";
        continue;
      }
      int stroke = 0;
      while (near(image.pixel(ink.left() + stroke, rows[0]), glcTextClr)) ++stroke;
      EXPECT_GE(stroke, 2) << seen << ": the minus is a stroke";
      EXPECT_GT(ink.width(), 5 * n) << seen << ": the whole text";
      // Two pixels round the text: text or background only, nothing of the diagram.
      int foreign = 0;
      const QRect box = ink.adjusted(-2, -2, 2, 2);
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
          const QRgb c = image.pixel(x, y);
          if (!near(c, glcTextClr) && !near(c, fBckClrRsView)) ++foreign;
        }
      EXPECT_EQ(foreign, 0) << seen << ": pixels of the diagram in the box of " << label;
    }
    return checked;
  };

  // Zoomed out once, so that the diagram's tips lie in the window; hovered in the middle of its
  // wall, the flange shows its labels.
  Trigger(ID_VIEW_ZOOM_OUT);
  MoveTo(40, zFlange);
  ASSERT_EQ(view->Logic().Picks().Hovered(), flange);
  const int opened = checkLabels("as opened");
  // Turned by a drag to the right, the diagram stands across the labels' way.
  const QPoint c = At(40, 0);
  DragRight(c);
  Pump();
  MoveTo(40, zFlange);
  ASSERT_EQ(view->Logic().Picks().Hovered(), flange);
  const int turned = checkLabels("turned");
  EXPECT_EQ(opened, 2) << "labels in the window to check";
  EXPECT_GE(turned, 1) << "labels in the window to check";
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
  const int builds = view->m_nResultListBuilds;
  Trigger(ID_FINER);
  EXPECT_EQ(first->GetNStressP(), 11);
  // Every segment at the spacing L1 / 10: max(3, floor(L / spacing + 1.5)).
  for (CThWSeg* s : {Seg(80, 100, 0, 100), Seg(0, 100, 0, -100), Seg(0, -100, 80, -100)})
    EXPECT_EQ(s->GetNStressP(), std::max(3, (int)std::floor(s->GetLength() / (L1 / 10) + 1.5)));
  Pump();
  EXPECT_GT(view->m_nResultListBuilds, builds) << "the diagrams were drawn again";
  // Coarser from the menu down to 3, where it stops and goes grey. Its key is Ctrl+Alt+Down
  // (Finer's Ctrl+Alt+Up); the window tests of the keys run the shortcuts themselves.
  EXPECT_EQ(Frame()->FindAction(ID_COARSER)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down));
  EXPECT_EQ(Frame()->FindAction(ID_FINER)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up));
  QAction* coarser = MenuItem("Calculation", ID_COARSER);
  for (int n = 10; n >= 3; --n) {
    ASSERT_TRUE(Enabled(ID_COARSER)) << n;
    coarser->trigger();
    Pump();
    EXPECT_EQ(first->GetNStressP(), n);
  }
  EXPECT_FALSE(Enabled(ID_COARSER));
  EXPECT_TRUE(Enabled(ID_FINER));
  // The document is not modified by either.
  EXPECT_EQ(Doc()->m_nCalcState, 1);
}

TEST_F(ThinResultWindowTest, TheAppendixListsThePickedSegmentsWithTheirStresses) {
  ASSERT_TRUE(OpenChannel());
  if (!CalculatedResults()) GTEST_SKIP() << "no OpenGL window on this display";
  CThWSeg* top = Seg(80, 100, 0, 100);
  CThWSeg* web = Seg(0, 100, 0, -100);
  // The appendix printed to PDF through the resolution dialog (OK) and the print dialog.
  auto printAppendix = [&](const std::string& pdf) {
    ui.printAnswers = {QString::fromStdString(pdf)};
    auto ok = WhenShown([](QWidget* w) {
      ASSERT_EQ(w->windowTitle(), "Image resolution");
      QDialogButtonBox* box = w->findChild<QDialogButtonBox*>();
      ASSERT_NE(box, nullptr);
      QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Trigger(ID_PRINT_APPENDIX);
    ASSERT_EQ(iPrintMode, 1);
  };
  // The largest picture of a PDF's page 1 (pdfimages), null when there is none.
  auto picture = [&](const std::string& pdf) {
    QImage best;
    if (std::system(("pdfimages -f 1 -l 1 -png '" + pdf + "' '" + pdf + "_img'").c_str()) != 0) return best;
    for (int i = 0; i < 8; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "_img-%03d.png", i);
      QImage im(QString::fromStdString(pdf + name));
      if (!im.isNull() && (long)im.width() * im.height() > (long)best.width() * best.height()) best = im;
    }
    return best;
  };
  const std::string plain = Path("appendix_plain.pdf");
  printAppendix(plain);
  ClickOn(40, 100);
  ClickOn(0, 30);
  ASSERT_EQ(Picks(), (std::vector<CThWSeg*>{top, web}));
  const std::string pdf = Path("appendix.pdf");
  printAppendix(pdf);

  // The picture of the portrait page numbers the picks: it differs from the one without picks
  // by the leaders and numbers alone, in the text colour (the numbers) among them.
  const QImage before = picture(plain), after = picture(pdf);
  ASSERT_FALSE(after.isNull());
  ASSERT_EQ(before.size(), after.size());
  int changed = 0, text = 0;
  const QColor textColour = QColor::fromRgbF(glcTextClr[0], glcTextClr[1], glcTextClr[2]);
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      ++changed;
      const QColor c = after.pixelColor(x, y);
      text += std::abs(c.red() - textColour.red()) + std::abs(c.green() - textColour.green()) +
                  std::abs(c.blue() - textColour.blue()) <
              60;
    }
  EXPECT_GT(text, 10) << "the numbers";
  EXPECT_LT(changed, after.width() * after.height() / 100) << "only the leaders and numbers";

  const std::string txt = pdf + ".txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> lines;
  for (std::string line; std::getline(all, line);) lines.push_back(line);
  // The stresses of the block "Segment k:": the last number on its node rows 1 and 2.
  auto stresses = [&](int k) {
    std::vector<double> v;
    const std::string head = "Segment " + std::to_string(k) + ":";
    size_t i = 0;
    while (i < lines.size() && lines[i].find(head) == std::string::npos) ++i;
    for (++i; i < lines.size() && v.size() < 2; ++i) {
      std::istringstream row(lines[i]);
      std::string node;
      row >> node;
      if (node != "1" && node != "2") continue;
      std::string last, token;
      while (row >> token) last = token;
      v.push_back(std::stod(last));
    }
    return v;
  };
  // In pick order, each with the values of its first sub-segment's stresses (N/mm^2 are the
  // display unit), which are the closed forms: the top flange carries
  // tau = V b t_f (h/2) / (I_y t_f) = 4.760 at the web and 0 at its free end, the web starts
  // with the same flow over its own thickness, 4.760 t_f / t_w = 6.347.
  double forces[8];
  tvlthin::StressOrderForces(*Comp(), forces);
  const double I = 2 * kB * kTf * (kH / 2) * (kH / 2) + 2 * kB * kTf * kTf * kTf / 12 + kTw * kH * kH * kH / 12;
  const double flange = kV * kB * kTf * (kH / 2) / (I * kTf);
  struct Pick {
    CThWSeg* seg;
    int number;
    double start, end;  // closed forms at its first sub-segment's ends (NaN: not checked)
  } picks[] = {{top, 1, flange, 0.0}, {web, 2, flange * kTf / kTw, std::nan("")}};
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.number);
    auto* e = static_cast<CThWSeg*>(p.seg->GetSubEdges()->GetHead());
    double res[4];
    ASSERT_TRUE(e->GetResStress(5, res, forces));
    const std::vector<double> printed = stresses(p.number);
    ASSERT_EQ(printed.size(), 2u);
    // Printed with four significant digits.
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(printed[k], res[k], 5e-4 * std::max(1.0, std::fabs(res[k])));
    // Node 1 is the end of the smaller y', on equal y' of the smaller z': the flange's at the
    // web, the web's at the bottom flange.
    EXPECT_NEAR(std::fabs(printed[0]), p.start, 5e-3);
    if (!std::isnan(p.end)) {
      EXPECT_NEAR(std::fabs(printed[1]), p.end, 5e-3);
    }
  }
  EXPECT_TRUE(stresses(3).empty()) << "two picks, two blocks";
}

}  // namespace
}  // namespace shelltest
