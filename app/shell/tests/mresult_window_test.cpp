// The massive result view in the main window: a stored rectangle 100 wide and 200 high under
// M_y = 1e6 N mm is calculated and shown in the results through the menu, turned to its plan
// ("Two-dimensional"), drawn without lighting and solid faces, and read back pixel by pixel:
// the colour ramp's ends at the top and bottom fibres, the contour bands with empty slices
// between them; hovering a node shows its bar and its coordinates, two clicks pick two nodes in
// order with the stresses of beam theory, the right button drops them again; in perspective
// "Solid" and "Contour-plot" are greyed.
#include <GL/gl.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app_fixture.h"
#include "dialogs/qt/materials_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/param_units.h"
#include "doc/report.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "profilelib/stresskind.h"
#include "shell/command_icons.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/mresultwidget.h"
#include "shell/print_commands.h"
#include "shell/resultscene.h"
#include "ui_driver.h"
#include "views/mresultlogic.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

// The rectangle of the stored file: sigma = M z' / I with I = 100 x 200^3 / 12.
constexpr double kM = 1.0e6, kI = 100.0 * 200.0 * 200.0 * 200.0 / 12.0;

class MResultWindowTest : public AppTest {
 protected:
  CMResultWidget* view = nullptr;
  CTvlMassive* comp = nullptr;

  // Opens the stored rectangle (or another fixture), calculates it and switches to the results
  // through the menu.
  bool OpenCalculated(const char* name = "rect.tvm") {
    MakeFixtures({Path(name)});
    if (!Start({QString::fromStdString(Path(name))})) return false;
    CChildFrame* frame = Frames().at(0);
    comp = dynamic_cast<CMTvlDoc*>(frame->GetDocument())->GetMassive();
    Trigger(ID_CALCULATE);
    Trigger(ID_VIEW_RESULT);
    view = dynamic_cast<CMResultWidget*>(frame->GetActiveView());
    return view && QTest::qWaitForWindowExposed(view);
  }
  // The picture as the view draws it now.
  QImage Picture() {
    view->update();
    Pump();
    return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  }
  // The window point of a model point at its stress height.
  QPoint At(const CSNode* n) {
    double v = 0;
    NodeStress(*comp, n, 0, view->ShownStressKind(), v);
    double x = 0, y = 0;
    EXPECT_TRUE(view->WindowPoint(n->x, n->y, v * view->ResLogic()->Scales().stress, x, y));
    return QPoint((int)std::floor(x), (int)std::floor(y));
  }
  // The mesh node nearest (y', z').
  CSNode* Nearest(double y, double z) {
    CSNode* best = nullptr;
    auto* area = static_cast<CTvlMSect*>(comp->CObList::GetHead());
    for (POSITION pos = area->GetMeshOrg()->GetHeadPosition(); pos;) {
      auto* e = static_cast<CElement*>(area->GetMeshOrg()->GetNext(pos));
      for (int i = 0; i < e->GetNodeCount(); ++i) {
        CSNode* n = e->GetNodeAt(i);
        if (!best || std::hypot(n->x - y, n->y - z) < std::hypot(best->x - y, best->y - z)) best = n;
      }
    }
    return best;
  }
  // The value the status bar's hover message shows ("<component>: <value> <unit>"); NaN when
  // it shows none.
  double HoverMessageValue() {
    const QString message = Frame()->statusBar()->currentMessage();
    const int colon = message.indexOf(':');
    if (colon < 0) return std::nan("");
    const std::string rest = message.mid(colon + 1).toStdString();
    char* end = nullptr;
    const double v = std::strtod(rest.c_str(), &end);
    return end == rest.c_str() ? std::nan("") : v;
  }
  // The mouse moved onto a node (a move event on the shown view, as the window system sends
  // it: QTest's first move of a test may not reach the widget).
  void Hover(const CSNode* n) {
    const QPoint p = At(n);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    Pump();
  }
};

bool IsBackground(QRgb c) {
  return std::abs(qRed(c) - (int)std::lround(fBckClrRsView[0] * 255)) <= 3 &&
         std::abs(qGreen(c) - (int)std::lround(fBckClrRsView[1] * 255)) <= 3 &&
         std::abs(qBlue(c) - (int)std::lround(fBckClrRsView[2] * 255)) <= 3;
}

// The ramp entry nearest a pixel's colour.
int RampIndex(QRgb c) {
  int best = 0;
  double bestD = 1e300;
  for (int i = 0; i < kHueRampSize; ++i) {
    const double d = std::pow(qRed(c) - 255 * dColorIndex[i][0], 2) + std::pow(qGreen(c) - 255 * dColorIndex[i][1], 2) +
                     std::pow(qBlue(c) - 255 * dColorIndex[i][2], 2);
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

// Runs of drawn (not background) pixels along a column between two rows.
int DrawnRuns(const QImage& img, int x, int top, int bottom) {
  int runs = 0;
  bool inside = false;
  for (int y = top; y <= bottom; ++y) {
    const bool drawn = !IsBackground(img.pixel(x, y));
    if (drawn && !inside) ++runs;
    inside = drawn;
  }
  return runs;
}

TEST_F(MResultWindowTest, ColourRampEndsAtTheFibresAndContourBands) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  view->ResLogic()->GetDocument()->SetStressKind(kMassSigmaMy);
  // The plan of the section, without light and solid faces: the colours are the ramp's.
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_LIGHTING);
  if (view->MassiveLogic()->m_bSolid) Trigger(ID_VIEW_SOLID);
  Trigger(ID_VIEW_ZOOM_MODEL);
  ASSERT_FALSE(view->MassiveLogic()->m_bSolid);
  QImage img = Picture();
  const CSNode* top = Nearest(0, 100);
  const CSNode* bottom = Nearest(0, -100);
  const QPoint t = At(top), b = At(bottom);
  // Plan view: the top fibre above the bottom one on the same column.
  EXPECT_NEAR(t.x(), b.x(), 1);
  ASSERT_LT(t.y() + 20, b.y());
  // A few pixels inside the outline: the ramp's top end at the top fibre (tension), its bottom
  // end at the bottom fibre.
  EXPECT_GE(RampIndex(img.pixel(t.x() + 3, t.y() + 4)), 240);
  EXPECT_LE(RampIndex(img.pixel(b.x() + 3, b.y() - 4)), 15);
  EXPECT_EQ(DrawnRuns(img, t.x() + 3, t.y() + 4, b.y() - 4), 1);

  // The contour plot from its toolbar button: five bands (the default count), the four slices
  // between them empty.
  Trigger(ID_CONTOUR_PLOT);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_CONTOUR_PLOT)->isChecked());
  img = Picture();
  EXPECT_EQ(DrawnRuns(img, t.x() + 3, t.y() + 4, b.y() - 4), 5);
  EXPECT_GE(RampIndex(img.pixel(t.x() + 3, t.y() + 4)), 240);
  // No band at all: no surface between the outlines.
  uiFringeNum = 0;
  view->InvalidateList();
  img = Picture();
  EXPECT_EQ(DrawnRuns(img, t.x() + 3, t.y() + 4, b.y() - 4), 0);
  uiFringeNum = 5;
  Trigger(ID_CONTOUR_PLOT);
  img = Picture();
  EXPECT_EQ(DrawnRuns(img, t.x() + 3, t.y() + 4, b.y() - 4), 1);

  // In perspective "Solid" and "Contour-plot" are greyed; back in orthographic they are not.
  Trigger(ID_EXTRUDE);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_VIEW_SOLID)->isEnabled());
  EXPECT_FALSE(Frame()->FindAction(ID_CONTOUR_PLOT)->isEnabled());
  Trigger(ID_EXTRUDE);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_VIEW_SOLID)->isEnabled());
  EXPECT_TRUE(Frame()->FindAction(ID_CONTOUR_PLOT)->isEnabled());
}

// The legend's bar in a picture: the value (-M at its bottom end, +M at its top end) whose
// colour on the bar is nearest the given one.
double ReadOffTheLegend(const QImage& img, QRgb colour, double M) {
  const int x = kLegendLeft + kLegendWidth / 2;
  // The bar's ends in picture rows (the legend's frame runs from the bottom margin up).
  const int bottom = img.height() - kLegendMargin - 1, top = kLegendMargin;
  int best = bottom;
  double bestD = 1e300;
  for (int y = top; y <= bottom; ++y) {
    const QRgb c = img.pixel(x, y);
    const double d = std::pow(qRed(c) - qRed(colour), 2) + std::pow(qGreen(c) - qGreen(colour), 2) +
                     std::pow(qBlue(c) - qBlue(colour), 2);
    if (d < bestD) bestD = d, best = y;
  }
  return -M + 2.0 * M * (bottom - best) / (double)(bottom - top);
}

TEST_F(MResultWindowTest, TheSurfaceColoursReadRightOffTheLegend) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  // Pure bending: sigma = M z' / I, largest magnitude M_s = M 100 / I at both fibres. The
  // effective stress is |sigma|: one-sided, 0 on the neutral axis.
  const double Ms = kM * 100.0 / kI;
  struct Case {
    int kind;
    double (*stress)(double sigma);
  } cases[] = {{kMassSigmaMy, [](double s) { return s; }}, {kMassEffective, [](double s) { return std::fabs(s); }}};
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  Frame()->UpdateCommandUI();
  ASSERT_TRUE(stress->isEnabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ChooseInCombo(stress, c.kind);  // with the keyboard, as a user does
    ASSERT_EQ(view->ShownStressKind(), c.kind);
    if (c.kind == kMassSigmaMy) {
      // The plan of the section, without light and solid faces: the colours are the ramp's.
      Trigger(ID_TWO_DIMENSIONAL);
      Trigger(ID_LIGHTING);
      if (view->MassiveLogic()->m_bSolid) Trigger(ID_VIEW_SOLID);
      Trigger(ID_VIEW_ZOOM_MODEL);
    }
    ASSERT_FALSE(view->MassiveLogic()->m_bSolid);
    const QImage img = Picture();
    ASSERT_EQ(view->LastLegend().size(), 9u);
    const QPoint t = At(Nearest(0, 100)), b = At(Nearest(0, -100));
    ASSERT_LT(t.y() + 20, b.y());
    // Rows near the top fibre, near the neutral axis and near the bottom fibre, each read off
    // the legend against beam theory at the row's z'.
    for (int row : {t.y() + 4, (t.y() + b.y()) / 2 + 3, b.y() - 4}) {
      SCOPED_TRACE(row);
      const double z = 100.0 - 200.0 * (row - t.y()) / (double)(b.y() - t.y());
      const double expected = c.stress(kM * z / kI);
      EXPECT_NEAR(ReadOffTheLegend(img, img.pixel(t.x() + 3, row), Ms), expected, 0.05 * Ms);
    }
  }
}

TEST_F(MResultWindowTest, TheWheelZoomsAboutTheCursor) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_VIEW_ZOOM_MODEL);
  Picture();
  // The cursor over the section point (30, 60); a second point (-30, -60) in the section plane.
  double px = 0, py = 0, qx = 0, qy = 0;
  ASSERT_TRUE(view->WindowPoint(30, 60, 0, px, py));
  ASSERT_TRUE(view->WindowPoint(-30, -60, 0, qx, qy));
  const double before = std::hypot(px - qx, py - qy);
  auto wheel = [&](int delta) {
    const QPointF at(px, py);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    Picture();
  };
  struct Step {
    int delta;
    double factor;  // of the distances in the window
  } steps[] = {{120, 1.2}, {240, 1.2 * 1.2 * 1.2}, {-360, 1.0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.delta);
    wheel(s.delta);
    double x = 0, y = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(view->WindowPoint(30, 60, 0, x, y));
    ASSERT_TRUE(view->WindowPoint(-30, -60, 0, x2, y2));
    // The point under the cursor stays; the others move away from it by the zoom factor.
    EXPECT_NEAR(x, px, 0.5);
    EXPECT_NEAR(y, py, 0.5);
    EXPECT_NEAR(std::hypot(x - x2, y - y2), before * s.factor, 0.5);
  }
}

TEST_F(MResultWindowTest, AReopenedDocumentSaysItMustBeCalculated) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  Picture();
  EXPECT_TRUE(view->Notice().isEmpty());
  EXPECT_EQ(view->LastLegend().size(), 9u);
  // Saved calculated, the program ended and started again on the file.
  Trigger(ID_FILE_SAVE);
  Stop();
  ASSERT_TRUE(Start({QString::fromStdString(Path("rect.tvm"))}));
  CChildFrame* frame = Frames().at(0);
  comp = dynamic_cast<CMTvlDoc*>(frame->GetDocument())->GetMassive();
  Trigger(ID_VIEW_RESULT);
  view = dynamic_cast<CMResultWidget*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  // The plan of the section, its surface not hidden under the solid faces, coloured by the
  // bending stress.
  Trigger(ID_TWO_DIMENSIONAL);
  if (view->MassiveLogic()->m_bSolid) Trigger(ID_VIEW_SOLID);
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kMassSigmaMy);
  ASSERT_EQ(view->ShownStressKind(), kMassSigmaMy);
  QImage img = Picture();
  // The view says in the window that there are no results to show, and shows none: no legend,
  // the section in one colour from fibre to fibre, no node to hover.
  EXPECT_EQ(view->Notice(), "No results: the section must be calculated (Calculation, Calculate).");
  EXPECT_TRUE(view->LastLegend().empty());
  const QPoint t = At(Nearest(0, 100)), b = At(Nearest(0, -100));
  ASSERT_LT(t.y() + 20, b.y());
  auto colours = [&](const QImage& picture) {
    std::set<QRgb> seen;
    for (int y = t.y() + 4; y <= b.y() - 4; ++y) seen.insert(picture.pixel(t.x() + 3, y));
    return seen.size();
  };
  EXPECT_LE(colours(img), 3u) << "the mesh lines at most";
  Hover(Nearest(25, 50));
  EXPECT_EQ(view->MassiveLogic()->GetHoverNode(), nullptr);
  // The commands say the same: the contour plot's mark of a document not calculated, Calculate
  // offered, Smooth and refining not.
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(ShowsIndeterminate(Frame()->FindAction(ID_CONTOUR_PLOT)));
  EXPECT_TRUE(Frame()->FindAction(ID_CALCULATE)->isEnabled());
  EXPECT_FALSE(Frame()->FindAction(ID_REFINE_CALCULATE)->isEnabled());
  // Near the top, right of the legend, outside the section wherever the size of the window puts
  // it (its corners a few pixels out).
  const QRect noticeRow(kLegendLeft + kLegendWidth + 100, 8, 300, 24);
  const QRect section = QRect(At(Nearest(-50, 100)), At(Nearest(50, -100))).normalized().adjusted(-3, -3, 3, 3);
  auto drawn = [&](const QImage& picture) {
    int n = 0;
    for (int y = noticeRow.top(); y < noticeRow.bottom(); ++y)
      for (int x = noticeRow.left(); x < noticeRow.right() && x < picture.width(); ++x)
        n += IsBackground(picture.pixel(x, y)) || section.contains(x, y) ? 0 : 1;
    return n;
  };
  EXPECT_GT(drawn(img), 50) << "the notice's text";
  // Calculated again: the results and their legend, and no notice.
  Trigger(ID_CALCULATE);
  img = Picture();
  EXPECT_TRUE(view->Notice().isEmpty());
  EXPECT_EQ(view->LastLegend().size(), 9u);
  EXPECT_EQ(drawn(img), 0);
  EXPECT_GT(colours(img), 20u);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(ShowsIndeterminate(Frame()->FindAction(ID_CONTOUR_PLOT)));
  EXPECT_FALSE(Frame()->FindAction(ID_CALCULATE)->isEnabled());
  Hover(Nearest(25, 50));
  EXPECT_NE(view->MassiveLogic()->GetHoverNode(), nullptr);

  // Reopened once more (the file as saved), the report printed first: printing calculates the
  // document, and the view then shows the results it printed.
  ui.boxAnswers = {IDNO};  // "Save changes ...?"
  Stop();
  ASSERT_TRUE(Start({QString::fromStdString(Path("rect.tvm"))}));
  frame = Frames().at(0);
  comp = dynamic_cast<CMTvlDoc*>(frame->GetDocument())->GetMassive();
  Trigger(ID_VIEW_RESULT);
  view = dynamic_cast<CMResultWidget*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  Picture();
  EXPECT_FALSE(view->Notice().isEmpty());
  ASSERT_EQ(frame->GetDocument()->m_nCalcState, 0);
  const std::string pdf = Path("reopened.pdf");
  ui.printAnswers = {QString::fromStdString(pdf)};
  ui.boxAnswers = {IDOK, IDOK};  // a dark background printed white
  Trigger(ID_PRINT_REPORT);
  EXPECT_FALSE(PdfText(pdf).empty());
  EXPECT_EQ(frame->GetDocument()->m_nCalcState, 1);
  Picture();
  EXPECT_TRUE(view->Notice().isEmpty());
  EXPECT_EQ(view->LastLegend().size(), 9u);
}

// "Materials" of the Calculation menu closed with OK and nothing changed keeps the calculation:
// the Parameters tab keeps its lines and the result view its results.
TEST_F(MResultWindowTest, AnUntouchedMaterialsDialogKeepsTheResults) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  CTarvelDoc* doc = Frames().at(0)->GetDocument();
  CDockingWnd* manager = Frame()->GetManagerWnd();
  ASSERT_NE(manager, nullptr);
  auto parameterLines = [&] {
    int lines = 0;
    for (int r = 0; r < 16; ++r) lines += manager->ParameterRow(r)->childCount();
    return lines;
  };
  const int lines = parameterLines();
  ASSERT_GE(lines, 16);
  Picture();
  ASSERT_TRUE(view->Notice().isEmpty());
  ASSERT_EQ(doc->m_nCalcState, 1);
  OnDialog<CMaterialDialogWnd>([](CMaterialDialogWnd* w) {
    // The fields as shown, then a click on OK.
    ASSERT_FALSE(w->Field("E")->text().isEmpty());
    QTest::mouseClick(w->Button("ok"), Qt::LeftButton);
  });
  Trigger(ID_MATERIALS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(doc->m_nCalcState, 1);
  EXPECT_EQ(parameterLines(), lines);
  Picture();
  EXPECT_TRUE(view->Notice().isEmpty()) << view->Notice().toStdString();
  EXPECT_EQ(view->LastLegend().size(), 9u);
}

// The label of a hovered node in compression stands at the top of its bar over the coloured
// surface, seen as the view opens (turned): the text starts with its minus, drawn in the text
// colour, and no pixel of the surface or the bar runs into the text's box.
TEST_F(MResultWindowTest, TheLabelOfACompressedNodeReadsWholeInFrontOfTheSurface) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kMassSigmaMy);  // with the keyboard
  Pump();
  ASSERT_EQ(view->ShownStressKind(), kMassSigmaMy);
  // sigma = M z' / I: the node of the two with a negative stress is in compression.
  CSNode* node = nullptr;
  double v = 0;
  for (double z : {75.0, -75.0}) {
    CSNode* n = Nearest(25, z);
    double s = 0;
    ASSERT_TRUE(NodeStress(*comp, n, 0, kMassSigmaMy, s));
    EXPECT_NEAR(std::fabs(s), kM * std::fabs(n->y) / kI, 1e-2 * kM * 75.0 / kI);
    if (s < 0) node = n, v = s;
  }
  ASSERT_NE(node, nullptr);
  const CString label = NodeStressLabel(0, 0, v, CUnitSettings::Current());
  ASSERT_EQ(label.Find('-'), 1) << (const char*)label;  // " -1.125e+000" in N/mm^2
  Hover(node);
  ASSERT_EQ(view->MassiveLogic()->GetHoverNode(), node);
  const QImage image = Picture();
  auto near = [](QRgb c, const float rgba[4]) {
    return std::abs(qRed(c) - (int)std::lround(rgba[0] * 255)) <= 3 &&
           std::abs(qGreen(c) - (int)std::lround(rgba[1] * 255)) <= 3 &&
           std::abs(qBlue(c) - (int)std::lround(rgba[2] * 255)) <= 3;
  };
  // The label's pixels: those in the text colour right of and above the anchor.
  const QPoint a = At(node);
  const int n = label.GetLength();
  const QRect around(a.x() - 2, a.y() - 18, 12 * n, 26);
  ASSERT_TRUE(image.rect().contains(around.adjusted(-3, -3, 3, 3)));
  QRect ink;
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x)
      if (near(image.pixel(x, y), glcTextClr)) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty()) << "the label at (" << a.x() << ", " << a.y() << ")";
  EXPECT_GT(ink.width(), 5 * (n - 1)) << "the whole text";
  // The leading minus (after the space): the leftmost text pixels, one horizontal stroke.
  EXPECT_LE(ink.left() - a.x(), 8) << "the text starts at its anchor";
  std::vector<int> rows;
  for (int y = ink.top(); y <= ink.bottom(); ++y)
    if (near(image.pixel(ink.left(), y), glcTextClr)) rows.push_back(y);
  ASSERT_EQ(rows.size(), 1u) << "the first character drawn is a minus";
  int stroke = 0;
  while (near(image.pixel(ink.left() + stroke, rows[0]), glcTextClr)) ++stroke;
  EXPECT_GE(stroke, 2) << "the minus is a stroke";
  // Two pixels round the text: text or background only.
  int foreign = 0;
  const QRect box = ink.adjusted(-2, -2, 2, 2);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (!near(c, glcTextClr) && !near(c, fBckClrRsView)) ++foreign;
    }
  EXPECT_EQ(foreign, 0) << "pixels of the surface in the box of " << (const char*)label;
}

TEST_F(MResultWindowTest, HoverShowsTheBarAndTwoClicksPickInOrder) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  view->ResLogic()->GetDocument()->SetStressKind(kMassSigmaMy);
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_VIEW_ZOOM_MODEL);
  // Zoomed in once from the whole model with its margins, the mesh nodes stand far enough apart
  // that the pick aperture around a node holds no neighbour nearer the viewer.
  Trigger(ID_VIEW_ZOOM_IN);
  CMResultView* logic = view->MassiveLogic();
  CSNode* a = Nearest(25, 50);
  CSNode* b = Nearest(-25, -75);
  ASSERT_NE(a, b);

  // Hovering: the node's marker (a blue point in a white ring) appears where it stands, and its
  // coordinates in the status bar (millimetres, one decimal). The label's box covers the
  // marker's right half, and where the node falls within its pixel the blue centre too: the
  // marker is found by its ring or its centre left of the box (the surface inside the section
  // has neither colour).
  auto markerNear = [&](const QImage& img, QPoint p) {
    int n = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const QRgb c = img.pixel(p.x() + dx, p.y() + dy);
        const bool blue = qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
        const bool white = qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
        if (blue || white) ++n;
      }
    return n;
  };
  EXPECT_EQ(markerNear(Picture(), At(a)), 0);
  Hover(a);
  EXPECT_EQ(logic->GetHoverNode(), a);
  EXPECT_GT(markerNear(Picture(), At(a)), 0);
  QLabel* paneY = CModelWidget::CoordPane(Frame(), 1);
  QLabel* paneZ = CModelWidget::CoordPane(Frame(), 2);
  ASSERT_TRUE(paneY && paneZ);
  EXPECT_EQ(paneY->text(), QString::asprintf("Y':  %.1f mm", a->x));
  EXPECT_EQ(paneZ->text(), QString::asprintf("Z': %.1f mm", a->y));
  // Its value, sigma = M z' / I, in the status bar's message, readable whatever the colours.
  const QString message = Frame()->statusBar()->currentMessage();
  EXPECT_TRUE(message.startsWith("Sigma_x due to M_y: ")) << message.toStdString();
  EXPECT_TRUE(message.contains(QString(TvlFormat("%.3e", kM * a->y / kI).GetString()) + " N/mm"))
      << message.toStdString();
  // Moving on beside the section keeps the node hovered, and its coordinates stay.
  {
    double x = 0, y = 0;
    ASSERT_TRUE(view->WindowPoint(90.0, a->y, 0.0, x, y));
    const QPointF p(x, y);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    Pump();
  }
  EXPECT_EQ(logic->GetHoverNode(), a);
  EXPECT_EQ(paneY->text(), QString::asprintf("Y':  %.1f mm", a->x));

  // Two clicks: the pick list in pick order, each with sigma = M z' / I.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(a));
  Pump();
  Hover(b);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(b));
  Pump();
  CObList* picks = logic->GetPickList();
  ASSERT_NE(picks, nullptr);
  ASSERT_EQ(picks->GetCount(), 2);
  EXPECT_EQ(picks->GetHead(), a);
  EXPECT_EQ(picks->GetTail(), b);
  for (CSNode* n : {a, b}) {
    double v = 0;
    ASSERT_TRUE(NodeStress(*comp, n, 0, kMassSigmaMy, v));
    EXPECT_NEAR(v, kM * n->y / kI, 1e-6);
    // The library's node stress of the meshed area.
    auto* area = static_cast<CTvlMSect*>(comp->CObList::GetHead());
    EXPECT_DOUBLE_EQ(v, area->RetAddMeanStress(n, kMassSigmaMy));
  }
  // Both picks show their markers (the hovered node was forgotten with the click).
  EXPECT_EQ(logic->GetHoverNode(), nullptr);
  const QImage img = Picture();
  EXPECT_GT(markerNear(img, At(a)), 0);
  EXPECT_GT(markerNear(img, At(b)), 0);

  // Outside the pointer mode ("Pointer" off) the mouse hovers and picks nothing.
  Trigger(ID_VIEW_POINTER);
  Hover(a);
  EXPECT_EQ(logic->GetHoverNode(), nullptr);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(a));
  Pump();
  EXPECT_EQ(logic->GetPickList()->GetCount(), 2);
  Trigger(ID_VIEW_POINTER);

  // A click on a picked node unpicks it; the right button drops the last pick; a right double
  // click drops all.
  Hover(a);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(a));
  Pump();
  ASSERT_EQ(logic->GetPickList()->GetCount(), 1);
  EXPECT_EQ(logic->GetPickList()->GetHead(), b);
  Hover(a);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(a));
  Pump();
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, At(a));  // away from any node
  Pump();
  ASSERT_NE(logic->GetPickList(), nullptr);
  EXPECT_EQ(logic->GetPickList()->GetCount(), 1);
  QTest::mouseDClick(view, Qt::RightButton, Qt::NoModifier, At(a));
  Pump();
  EXPECT_EQ(logic->GetPickList(), nullptr);

  // "Uniformly refine && calculate" splits every element and calculates again without dropping
  // the picks: every pick left is a node of the new mesh, found by its identifier (none points
  // into elements that went).
  for (CSNode* n : {a, b}) {
    Hover(n);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(n));
    Pump();
  }
  const ULONG idA = a->GetID(), idB = b->GetID();
  auto* area = static_cast<CTvlMSect*>(comp->CObList::GetHead());
  const int before = area->GetMeshOrg()->GetElementCount();
  Trigger(ID_REFINE_CALCULATE);
  ASSERT_EQ(area->GetMeshOrg()->GetElementCount(), 4 * before);
  std::set<const CSNode*> live;
  for (POSITION pos = area->GetMeshOrg()->GetHeadPosition(); pos;) {
    auto* e = static_cast<CElement*>(area->GetMeshOrg()->GetNext(pos));
    for (int i = 0; i < e->GetNodeCount(); ++i) live.insert(e->GetNodeAt(i));
  }
  if (CObList* left = logic->GetPickList())
    for (POSITION pos = left->GetHeadPosition(); pos;) {
      const CObject* pick = left->GetNext(pos);
      ASSERT_TRUE(live.count(static_cast<const CSNode*>(pick))) << "a pick outside the new mesh";
      const ULONG id = static_cast<const CSNode*>(pick)->GetID();
      EXPECT_TRUE(id == idA || id == idB);
    }
  EXPECT_EQ(logic->GetHoverNode(), nullptr);
  // "Finer" leaves the document not calculated; the calculation meshes anew and drops them.
  Trigger(ID_FINER);
  Trigger(ID_CALCULATE);
  EXPECT_EQ(logic->GetPickList(), nullptr);
}

// A node on the neutral axis (z' = 0) of the rectangle under M_y has sigma = M z' / I = 0: the
// hover's value in the status bar and the bar of the picked node read 0, not rounding noise.
TEST_F(MResultWindowTest, TheNeutralAxisReadsZeroWhenHoveredAndPicked) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kMassSigmaMy);
  ASSERT_EQ(view->ShownStressKind(), kMassSigmaMy);
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_VIEW_ZOOM_MODEL);
  Trigger(ID_VIEW_ZOOM_IN);
  CMResultView* logic = view->MassiveLogic();
  CSNode* node = Nearest(25, 0);
  ASSERT_NEAR(node->y, 0.0, 1e-9);
  Hover(node);
  ASSERT_EQ(logic->GetHoverNode(), node);
  const QString message = Frame()->statusBar()->currentMessage();
  EXPECT_TRUE(message.startsWith("Sigma_x due to M_y: 0.000e+000 N/mm")) << message.toStdString();
  EXPECT_EQ(HoverMessageValue(), 0.0);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(node));
  Pump();
  ASSERT_NE(logic->GetPickList(), nullptr);
  EXPECT_EQ(logic->GetPickList()->GetHead(), node);
  double v = 1;
  ASSERT_TRUE(NodeStress(*comp, node, 0, kMassSigmaMy, v));
  EXPECT_EQ(NodeStressLabel(0, 0, v, CUnitSettings::Current()), " 0.000e+000");
}

TEST_F(MResultWindowTest, HoverAndPickReadTheNodeUnderThePointer) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  ChooseInCombo(stress, kMassSigmaMy);
  ASSERT_EQ(view->ShownStressKind(), kMassSigmaMy);
  CMResultView* logic = view->MassiveLogic();
  // Pure bending: sigma = M z' / I; the values are read within 1 % of the largest, M 100 / I.
  const double Ms = kM * 100.0 / kI;
  // The views: as the results open (lit, the stresses lifting the surface, the whole model in
  // the window, where the neighbours of a node stand within the pick aperture), zoomed in
  // twice, turned by a drag with the left button, and turned back by "Two-dimensional".
  struct View {
    const char* what;
    std::function<void()> set;
  } views[] = {
      {"as opened", [] {}},
      {"zoomed in twice",
       [&] {
         Trigger(ID_VIEW_ZOOM_IN);
         Trigger(ID_VIEW_ZOOM_IN);
       }},
      {"turned by a drag",
       [&] {
         Trigger(ID_VIEW_ZOOM_MODEL);
         QPointF p(5, 5);
         QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
         QApplication::sendEvent(view, &press);
         for (int i = 1; i <= 10; ++i) {
           p = QPointF(5 + 3 * i, 5 + 4 * i);
           QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(view, &move);
         }
         QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
         QApplication::sendEvent(view, &release);
         Pump();
       }},
      {"Two-dimensional", [&] { Trigger(ID_TWO_DIMENSIONAL); }},
  };
  QLabel* paneY = CModelWidget::CoordPane(Frame(), 1);
  QLabel* paneZ = CModelWidget::CoordPane(Frame(), 2);
  ASSERT_TRUE(paneY && paneZ);
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    v.set();
    Picture();
    // The bottom left corner (the largest compression), a node on the neutral axis, a node
    // between them.
    for (CSNode* n : {Nearest(-50, -100), Nearest(0, 0), Nearest(25, 50)}) {
      SCOPED_TRACE(n->y);
      const double expected = kM * n->y / kI;
      Hover(n);
      const CSNode* hovered = logic->GetHoverNode();
      ASSERT_EQ(hovered, n) << "hovered (" << (hovered ? hovered->x : NAN) << ", " << (hovered ? hovered->y : NAN)
                            << ")";
      EXPECT_EQ(paneY->text(), QString::asprintf("Y':  %.1f mm", n->x));
      EXPECT_EQ(paneZ->text(), QString::asprintf("Z': %.1f mm", n->y));
      EXPECT_NEAR(HoverMessageValue(), expected, 0.01 * Ms);
      // A click picks it; the label of the pick is its value.
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(n));
      Pump();
      ASSERT_NE(logic->GetPickList(), nullptr);
      ASSERT_EQ(logic->GetPickList()->GetTail(), n);
      double label = 0;
      ASSERT_TRUE(NodeStress(*comp, n, 0, view->ShownStressKind(), label));
      EXPECT_NEAR(label, expected, 0.01 * Ms);
      QTest::mouseDClick(view, Qt::RightButton, Qt::NoModifier, At(n));
      Pump();
    }
  }

  // The hover text follows the component chosen in the combo at once ...
  CSNode* n = Nearest(25, 50);
  Hover(n);
  ASSERT_TRUE(Frame()->statusBar()->currentMessage().startsWith("Sigma_x due to M_y: "));
  ChooseInCombo(stress, kMassEffective);
  Pump();
  const QString message = Frame()->statusBar()->currentMessage();
  EXPECT_TRUE(message.startsWith(QString(MassiveStressNames()[kMassEffective]) + ":")) << message.toStdString();
  EXPECT_NEAR(HoverMessageValue(), std::fabs(kM * n->y / kI), 0.01 * Ms);
  // ... and clears over the empty background, where the node stays hovered.
  double x = 0, y = 0;
  ASSERT_TRUE(view->WindowPoint(90.0, n->y, 0.0, x, y));
  QMouseEvent move(QEvent::MouseMove, QPointF(x, y), view->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  Pump();
  EXPECT_EQ(logic->GetHoverNode(), n);
  EXPECT_EQ(Frame()->statusBar()->currentMessage(), Frame()->LogWindow()->LatestLine());
  EXPECT_FALSE(Frame()->statusBar()->currentMessage().startsWith(MassiveStressNames()[kMassEffective]))
      << Frame()->statusBar()->currentMessage().toStdString();
  Hover(n);
  EXPECT_NEAR(HoverMessageValue(), std::fabs(kM * n->y / kI), 0.01 * Ms);
}

TEST_F(MResultWindowTest, LitColoursReadOffTheLegendInBothMaterials) {
  if (!OpenCalculated("rect_inlay.tvm")) GTEST_SKIP() << "no OpenGL view can be shown here";
  // The rectangle 100 x 200 with an inlay 40 x 80 of twice the modulus in its middle: the
  // stiffness E (I_o + I_i), sigma = n M z' / (I_o + I_i) with n = 1 outside and 2 in the inlay.
  const double Ii = 40.0 * 80.0 * 80.0 * 80.0 / 12.0, I = kI + Ii;
  const double Ms = kM * 100.0 / I;  // the largest, at the outer fibres (the inlay's is 80 M / I)
  ChooseInCombo(Frame()->Combos(ID_COMBO_STRESS).at(0), kMassSigmaMy);
  // The plan of the section with the light on (as the view opens): the legend's colours.
  Trigger(ID_TWO_DIMENSIONAL);
  if (view->MassiveLogic()->m_bSolid) Trigger(ID_VIEW_SOLID);
  Trigger(ID_VIEW_ZOOM_MODEL);
  ASSERT_TRUE(view->MassiveLogic()->m_uiStyle & kResLighting);
  ASSERT_TRUE(view->LightingFlag());
  const QImage img = Picture();
  ASSERT_EQ(view->LastLegend().size(), 9u);
  struct Point {
    double y, z, n;
  } points[] = {{-10, 20, 2}, {10, -20, 2}, {0, 35, 2}, {-30, 70, 1}, {30, -70, 1}, {0, 90, 1}, {0, -55, 1}};
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << "(" << p.y << ", " << p.z << ")");
    const double expected = p.n * kM * p.z / I;
    double x = 0, y = 0;
    ASSERT_TRUE(view->WindowPoint(p.y, p.z, expected * view->ResLogic()->Scales().stress, x, y));
    // Within a few of the legend's 256 colours (a band is 2 Ms / 256).
    EXPECT_NEAR(ReadOffTheLegend(img, img.pixel((int)x, (int)y), Ms), expected, 0.025 * Ms);
  }
}

// The OK button of the image-resolution dialog.
QPushButton* OkButton(QWidget* dialog) {
  for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
    if (QPushButton* b = box->button(QDialogButtonBox::Ok)) return b;
  return nullptr;
}

TEST_F(MResultWindowTest, TheAppendixListsThePickedPointsInOrder) {
  if (!OpenCalculated()) GTEST_SKIP() << "no OpenGL view can be shown here";
  view->ResLogic()->GetDocument()->SetStressKind(kMassSigmaMy);
  Trigger(ID_TWO_DIMENSIONAL);
  Trigger(ID_VIEW_ZOOM_MODEL);
  Trigger(ID_VIEW_ZOOM_IN);  // the nodes apart by more than the pick aperture (as above)
  // Two points picked by the mouse: the second above the first.
  CSNode* a = Nearest(-25, -75);
  CSNode* b = Nearest(25, 50);
  for (CSNode* n : {a, b}) {
    Hover(n);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, At(n));
    Pump();
  }
  ASSERT_EQ(view->MassiveLogic()->Picks().PickCount(), 2);

  // "Print appendix" through the resolution dialog into a PDF file.
  const std::string pdf = Path("appendix.pdf");
  ui.printAnswers = {QString::fromStdString(pdf)};
  auto ok = WhenShown([](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Image resolution");
    QPushButton* b = OkButton(w);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  });
  Trigger(ID_PRINT_APPENDIX);
  EXPECT_EQ(iPrintMode, 1);
  ASSERT_EQ(ui.printDialogPages.size(), 1u);
  const int pages = ui.printDialogPages[0];
  const std::string text = PdfText(pdf);
  // Rows 1 and 2 in pick order, each with its coordinates (mm, one decimal) and the stress of
  // beam theory, sigma = M z' / I in N/mm^2 (e-format, three decimals, exponents of three
  // digits as the program prints them).
  size_t last = 0;
  for (const CSNode* n : {a, b}) {
    SCOPED_TRACE(n->y);
    const std::string row = QString::asprintf("%.1f", n->x).toStdString();
    const std::string stress = std::string(TvlFormat("%.3e", kM * n->y / kI).GetString());
    const size_t at = text.find(stress, last);
    ASSERT_NE(at, std::string::npos) << stress << "\n" << text;
    // The row's coordinates stand before its stress, after the row before.
    EXPECT_NE(text.rfind(row, at), std::string::npos);
    EXPECT_GT(text.rfind(row, at), last);
    last = at;
  }
  // "Preview/print appendix" shows the same pages.
  int shownPages = -1;
  bool closed = false;
  auto watch = WhenShown([&](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Image resolution");
    auto next = std::make_shared<ShownWatch>();
    *next = WhenShown([&, next](QWidget* p) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(p);
      ASSERT_NE(preview, nullptr);
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      ASSERT_NE(widget, nullptr);
      for (int i = 0; i < 100 && widget->pageCount() == 0; ++i) QTest::qWait(20);
      shownPages = widget->pageCount();
      preview->close();
      closed = true;
    });
    QPushButton* b = OkButton(w);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  });
  Trigger(ID_PREVIEW_APPENDIX);
  for (int i = 0; i < 200 && !closed; ++i) QTest::qWait(20);
  EXPECT_TRUE(closed);
  EXPECT_EQ(shownPages, pages);
}

}  // namespace
}  // namespace shelltest
