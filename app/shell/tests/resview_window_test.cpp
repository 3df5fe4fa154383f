// The result view in the real main window: a massive rectangle 200 mm wide and 100 mm high,
// calculated from the menu, shown in the result mode and driven with the keys, toolbar
// buttons, menu actions, the stress combo and the clip-plane dialog as a user drives them.
// Under N alone the stress is N / A everywhere, so the result surface is a plane at the known
// height sigma x scale, and the window points of the section's points are known.
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <filesystem>

#include "app_fixture.h"
#include "dialogs/qt/common.h"
#include "dimconv/slots.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/report.h"
#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "shell/clipplanedlg.h"
#include "shell/frame_pages.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/resultscene.h"
#include "shell/reswidget.h"
#include "shell/statics.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

constexpr double kB = 200, kH = 100;
constexpr double kSigmaN = 50;  // N / A (N/mm^2)
constexpr double kMy = 2.0e7;   // N mm

class ResViewWindowTest : public AppTest {
 protected:
  CChildFrame* frame = nullptr;
  CResWidget* view = nullptr;

  // Writes the rectangle under N and M_y (component N active), opens it, calculates it from
  // the menu and shows the results.
  void OpenCalculated() {
    const std::string path = Path("rect.tvm");
    {
      CMTvlDoc doc;
      doc.OnNewDocument();
      CTvlMassive* comp = doc.GetMassive();
      comp->AddTail(CTvlMSect::CreateRect(kB, kH, static_cast<CMaterial*>(comp->GetMaterialList()->GetHead())));
      comp->SetForce(0, kSigmaN * kB * kH);
      comp->SetForce(1, kMy);
      doc.SetStressKind(0);
      ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    ASSERT_TRUE(Start({QString::fromStdString(path)}));
    frame = Frames().at(0);
    frame->resize(720, 480);
    Trigger(ID_CALCULATE);
    ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
    Trigger(ID_VIEW_RESULT);
    view = dynamic_cast<CResWidget*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    view->setFocus();
    Pump();
  }
  CCrSectComp* Comp() const { return frame->GetDocument()->GetCrSectComp(); }
  double Scale() const { return view->ResLogic()->Scales().stress; }
  QToolButton* Button(UINT nID) const {
    for (QToolBar* bar : Frame()->findChildren<QToolBar*>())
      if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(Frame()->FindAction(nID)))) return b;
    return nullptr;
  }
  void ClickButton(UINT nID) {
    Frame()->UpdateCommandUI();
    QToolButton* b = Button(nID);
    ASSERT_NE(b, nullptr) << nID;
    ASSERT_TRUE(b->isEnabled()) << nID;
    QTest::mouseClick(b, Qt::LeftButton);
    Pump();
  }
  bool Background(const QImage& image, int x, int y) const {
    const QColor c = image.pixelColor(x, y);
    auto near = [](int a, float b) { return std::abs(a - (int)std::lround(b * 255)) <= 3; };
    return near(c.red(), fBckClrRsView[0]) && near(c.green(), fBckClrRsView[1]) && near(c.blue(), fBckClrRsView[2]);
  }
  // Pixels of the results (right of the legend and its labels).
  int ResultPixels(const QImage& image) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 140; x < image.width(); ++x) n += Background(image, x, y) ? 0 : 1;
    return n;
  }
  // The window point of the section point (y', z') on the result plane of the N stresses.
  QPoint OnSurface(double y, double z) const {
    const double p[3] = {y, z, kSigmaN * Scale()};
    double wx = 0, wy = 0, depth = 0;
    EXPECT_TRUE(view->m_projection.ModelToWindow(p, wx, wy, depth));
    return QPoint((int)std::lround(wx), (int)std::lround(wy));
  }
};

TEST_F(ResViewWindowTest, KeysAndButtonsScaleTheStressesAndNormaliseThem) {
  OpenCalculated();
  // Switching with the automatic scale normalised: max(200, 100) / 3 / 50.
  const double normal = kB / 3.0 / kSigmaN;
  EXPECT_NEAR(Scale(), normal, 1e-6);
  // The toolbar's jacks and Normalize.
  int builds = view->m_nResultListBuilds;
  ClickButton(ID_JACK_UP);
  EXPECT_NEAR(Scale(), normal * 1.25, 1e-6);
  view->grabFramebuffer();
  EXPECT_GT(view->m_nResultListBuilds, builds);  // the list is built anew for the new heights
  ClickButton(ID_JACK_DOWN);
  ClickButton(ID_JACK_DOWN);
  EXPECT_NEAR(Scale(), normal * 0.8, 1e-6);
  ClickButton(ID_NORMALIZE);
  EXPECT_NEAR(Scale(), normal, 1e-6);

  // The keys Alt+Up and Alt+Down.
  if (!ActivateFrame()) GTEST_SKIP() << "no window can be activated here";
  QTest::qWait(300);  // the idle update enables the result commands
  builds = view->m_nResultListBuilds;
  // A key reaches the window's shortcuts only while the window is active.
  auto press = [&](Qt::Key key) {
    ASSERT_TRUE(ActivateFrame());
    view->setFocus();
    QTest::keyClick(view, key, Qt::AltModifier);
    Pump();
  };
  press(Qt::Key_Up);
  EXPECT_NEAR(Scale(), normal * 1.25, 1e-6);
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_NEAR(Scale(), normal * 0.8, 1e-6);
  view->grabFramebuffer();
  EXPECT_GT(view->m_nResultListBuilds, builds);
}

TEST_F(ResViewWindowTest, ASavedDocumentStoresTheComponentAndScaleTheViewShowedAndReopensWithThem) {
  OpenCalculated();
  // Without the automatic scale the component and the scale stay as the user set them.
  Trigger(ID_AUTO_ZOOM_SCALE);
  ASSERT_EQ(ShellState::uiChildFrameSett, 0u);
  const double normal = kB / 3.0 / kSigmaN;  // as the switch to the results normalised it
  ASSERT_NEAR(Scale(), normal, 1e-9);
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  ChooseInCombo(stress, 1);  // "Sigma_x due to M_y"
  Pump();
  ASSERT_EQ(view->ShownStressKind(), 1);
  ClickButton(ID_JACK_UP);
  ClickButton(ID_AXIS_Y_INCREASE);
  const double jacked = normal * 1.25;
  ASSERT_NEAR(Scale(), jacked, 1e-9);
  // The modelling view and back: the next result view continues with all three.
  Trigger(ID_VIEW_MODEL);
  Trigger(ID_VIEW_RESULT);
  view = dynamic_cast<CResWidget*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ShownStressKind(), 1);
  EXPECT_EQ(stress->currentIndex(), 1);
  EXPECT_NEAR(Scale(), jacked, 1e-9);
  EXPECT_NEAR(view->ResLogic()->Scales().axis[1], 1.1, 1e-12);
  // What this view shows then is what a save stores.
  ChooseInCombo(stress, 2);  // "Sigma_x due to M_z"
  Pump();
  ASSERT_EQ(view->ShownStressKind(), 2);
  ClickButton(ID_JACK_UP);
  const double twice = jacked * 1.25;
  ASSERT_NEAR(Scale(), twice, 1e-9);

  // "Save As...": the file holds the component and the scale shown.
  const std::string saved = Path("shown.tvm");
  ui.saveAnswers = {QString::fromStdString(saved)};
  Trigger(ID_FILE_SAVE_AS);
  ASSERT_TRUE(std::filesystem::exists(saved));
  {
    CMTvlDoc stored;
    ASSERT_TRUE(stored.OnOpenDocument(saved.c_str()));
    EXPECT_EQ(stored.StoredStressKind(), 2);
    EXPECT_NEAR(stored.GetCrSectComp()->GetStressScale(), twice, 1e-9);
  }
  // Closed, opened again, calculated and shown: that component at that scale, the axes
  // unscaled (the file does not keep them).
  Trigger(ID_FILE_CLOSE);
  ASSERT_TRUE(Frames().empty());
  ui.openAnswers = {{QString::fromStdString(saved)}};
  Trigger(ID_FILE_OPEN);
  ASSERT_EQ(Frames().size(), 1u);
  frame = Frames().at(0);
  Trigger(ID_CALCULATE);
  Trigger(ID_VIEW_RESULT);
  view = dynamic_cast<CResWidget*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ShownStressKind(), 2);
  EXPECT_EQ(Frame()->Combos(ID_COMBO_STRESS).at(0)->currentIndex(), 2);
  EXPECT_NEAR(Scale(), twice, 1e-9);
  EXPECT_EQ(view->ResLogic()->Scales().axis[1], 1.0);
  Trigger(ID_AUTO_ZOOM_SCALE);
}

TEST_F(ResViewWindowTest, PerspectiveAndBackWithItsZoomsAndCameraButtons) {
  OpenCalculated();
  Frame()->UpdateCommandUI();
  for (UINT id : {ID_DISTANCE_INCREASE, ID_EXTRUSION_INCREASE})
    EXPECT_FALSE(Frame()->FindAction(id)->isEnabled()) << id;
  const double zoom = view->m_projection.zoom;
  Trigger(ID_VIEW_ZOOM_IN);
  EXPECT_NEAR(view->m_projection.zoom, zoom * 1.2, 1e-12);
  Trigger(ID_VIEW_ZOOM_OUT);
  EXPECT_NEAR(view->m_projection.zoom, zoom, 1e-12);
  const QImage ortho = view->grabFramebuffer();
  EXPECT_GT(ResultPixels(ortho), 1000);
  // The cursor's section-plane point goes to the status bar's two coordinate panes.
  // (The move is sent to the view itself: the display's one pointer may be elsewhere when
  // other programs run on it.)
  const QPoint centre(view->width() / 2, view->height() / 2);
  QMouseEvent move(QEvent::MouseMove, centre, view->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  Pump();
  QLabel* paneY = CModelWidget::CoordPane(Frame(), 1);
  QLabel* paneZ = CModelWidget::CoordPane(Frame(), 2);
  ASSERT_TRUE(paneY && paneZ);
  EXPECT_TRUE(paneY->text().startsWith("Y':")) << paneY->text().toStdString();
  EXPECT_TRUE(paneZ->text().startsWith("Z':")) << paneZ->text().toStdString();

  // The pointer picks in the orthographic view; a click is remembered where it was.
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_VIEW_POINTER)->isEnabled());
  EXPECT_TRUE(Frame()->FindAction(ID_VIEW_POINTER)->isChecked());
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(123, 45));
  EXPECT_EQ(view->ResLogic()->m_nLastClickX, 123);
  EXPECT_EQ(view->ResLogic()->m_nLastClickY, 45);

  ClickButton(ID_EXTRUDE);
  CTvlResView* logic = view->ResLogic();
  ASSERT_TRUE(logic->IsPerspective());
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_VIEW_POINTER)->isEnabled());
  EXPECT_TRUE(Frame()->FindAction(ID_EXTRUDE)->isChecked());
  EXPECT_DOUBLE_EQ(logic->m_dPerspFov, 40.0);
  const double dist = logic->m_dCameraDist;
  EXPECT_GT(dist, 0.0);
  ClickButton(ID_DISTANCE_INCREASE);
  EXPECT_NEAR(logic->m_dCameraDist, dist * 1.1, 1e-9 * dist);
  Trigger(ID_VIEW_ZOOM_IN);
  EXPECT_DOUBLE_EQ(logic->m_dPerspFov, 37.5);
  Trigger(ID_VIEW_ZOOM_MODEL);
  EXPECT_DOUBLE_EQ(logic->m_dPerspFov, 40.0);
  EXPECT_NEAR(logic->m_dCameraDist, dist, 1e-9 * dist);
  const QImage persp = view->grabFramebuffer();
  EXPECT_GT(ResultPixels(persp), 100);
  EXPECT_NE(persp, ortho);

  ClickButton(ID_EXTRUDE);
  EXPECT_FALSE(logic->IsPerspective());
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_DISTANCE_DECREASE)->isEnabled());
  Trigger(ID_VIEW_ZOOM_MODEL);
  EXPECT_NEAR(view->m_projection.zoom, 1.0, 1e-12);
}

TEST_F(ResViewWindowTest, AxisScalingToolbarWidensThePictureAndNormalisesBack) {
  OpenCalculated();
  QToolBar* bar = Frame()->findChild<QToolBar*>("ToolBar_615");
  ASSERT_NE(bar, nullptr);
  std::vector<UINT> order;
  for (QAction* a : bar->actions()) order.push_back(a->isSeparator() ? 0u : a->data().toUInt());
  const std::vector<UINT> expected = {32991, 32988, 32985, 0, 32975, 32977, 32978, 32980, 32981, 32982};
  EXPECT_EQ(order, expected);
  // The plan view shows y' across: a wider Y' axis widens the picture.
  auto width = [&] {
    const QImage image = view->grabFramebuffer();
    int lo = image.width(), hi = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 140; x < image.width(); ++x)
        if (!Background(image, x, y)) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return hi - lo;
  };
  view->m_projection.ResetRotation();
  Trigger(ID_VIEW_ZOOM_OUT);  // room for the wider picture
  const int before = width();
  ClickButton(ID_AXIS_Y_INCREASE);
  ClickButton(ID_AXIS_Y_INCREASE);
  EXPECT_NEAR(view->ResLogic()->Scales().axis[1], 1.21, 1e-12);
  EXPECT_NEAR(width(), before * 1.21, 4.0);
  ClickButton(ID_AXES_DECREASE);
  EXPECT_NEAR(view->ResLogic()->Scales().axis[0], 1.0 / 1.1, 1e-12);
  ClickButton(ID_AXES_NORMALIZE);
  for (double f : view->ResLogic()->Scales().axis) EXPECT_EQ(f, 1.0);
  EXPECT_NEAR(width(), before, 1.0);
}

TEST_F(ResViewWindowTest, AClipPlaneTypedIntoTheDialogHidesHalfTheBeam) {
  OpenCalculated();
  const QImage whole = view->grabFramebuffer();
  const QPoint left = OnSurface(-50, 0), right = OnSurface(50, 0);
  ASSERT_FALSE(Background(whole, left.x(), left.y()));
  ASSERT_FALSE(Background(whole, right.x(), right.y()));
  const int all = ResultPixels(whole);

  Trigger(ID_CLIP_PLANES);
  APSDlgClipPlane* dlg = APSDlgClipPlane::Current();
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
  EXPECT_NEAR(dlg->Scale()->text().toDouble(), Scale(), 1e-9 * Scale());
  // Plane 1: y' >= 0 stays.
  ClickBox(dlg->Enabled(0));
  const char* typed[4] = {"1", "0", "0", "0"};
  for (int k = 0; k < 4; ++k) {
    QLineEdit* e = dlg->Coefficient(0, k);
    e->selectAll();
    QTest::keyClicks(e, typed[k]);
  }
  auto* apply = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
  QTest::mouseClick(apply, Qt::LeftButton);
  Pump();
  EXPECT_TRUE(frame->m_clipPlanes.enabled[0]);
  const QImage half = view->grabFramebuffer();
  EXPECT_TRUE(Background(half, left.x(), left.y()));
  EXPECT_FALSE(Background(half, right.x(), right.y()));
  EXPECT_NEAR(ResultPixels(half), 0.5 * all, 0.1 * all);

  // A field that is no number changes nothing and says so.
  QLineEdit* d = dlg->Coefficient(0, 3);
  d->selectAll();
  QTest::keyClicks(d, "abc");
  QTest::mouseClick(apply, Qt::LeftButton);
  Pump();
  ASSERT_FALSE(ui.boxTexts.empty());
  EXPECT_EQ(frame->m_clipPlanes.equation[0][3], 0.0);
  // Jacking the stresses shows the new scale in the open dialog.
  Trigger(ID_JACK_UP);
  EXPECT_NEAR(dlg->Scale()->text().toDouble(), Scale(), 1e-9 * Scale());
  // A scale typed into the dialog is the view's after Apply.
  d->selectAll();
  QTest::keyClicks(d, "0");
  dlg->Scale()->selectAll();
  QTest::keyClicks(dlg->Scale(), "2.5");
  QTest::mouseClick(apply, Qt::LeftButton);
  Pump();
  EXPECT_EQ(Scale(), 2.5);
  // The dialog lets go of a frame that closes: Apply then changes nothing.
  frame->m_bClosing = true;
  frame->close();
  Pump();
  ASSERT_EQ(APSDlgClipPlane::Current(), dlg);
  EXPECT_EQ(dlg->AttachedFrame(), nullptr);
  EXPECT_FALSE(dlg->Apply());
  dlg->close();
  Pump();
  EXPECT_EQ(APSDlgClipPlane::Current(), nullptr);
}

TEST_F(ResViewWindowTest, TheStressComboRedrawsAndTheLegendShowsTheReportsRange) {
  OpenCalculated();
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  ASSERT_EQ(stress->count(), 15);
  const QImage underN = view->grabFramebuffer();
  const int builds = view->m_nResultListBuilds;
  ChooseInCombo(stress, 1);  // "Sigma_x due to M_y", with the keyboard
  Pump();
  EXPECT_EQ(view->ShownStressKind(), 1);
  const QImage underM = view->grabFramebuffer();
  EXPECT_GT(view->m_nResultListBuilds, builds);
  EXPECT_NE(underM, underN);
  // The automatic scale normalised the bending stresses.
  double dMax = 0, dMin = 0;
  ASSERT_TRUE(Comp()->GetMaxMinStress(view->ShownStressKind(), dMax, dMin));
  EXPECT_NEAR(Scale(), kB / 3.0 / std::max(std::fabs(dMax), std::fabs(dMin)), 1e-9);

  // The legend's extreme labels are the report's range of the component.
  CString unit;
  ASSERT_TRUE(frame->GetDocument()->GetActStressRange(-1, dMax, dMin, unit, false));
  const std::vector<CLegendLabel>& labels = view->LastLegend();
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels[8].text, std::string(" ") + TvlSlotNumber(dMax, kSlotStress).GetString() + " ");
  EXPECT_EQ(labels[0].text, std::string(" ") + TvlSlotNumber(dMin, kSlotStress).GetString() + " ");
  EXPECT_EQ(labels[4].text, std::string(" 0.0 ") + unit.GetString());
  // The bar's ends show the ramp's ends.
  const int H = underM.height(), x = kLegendLeft + kLegendWidth / 2;
  auto ramp = [&](int y, int i) {
    const QColor c = underM.pixelColor(x, y);
    EXPECT_NEAR(c.redF(), dColorIndex[i][0], 0.04) << y;
    EXPECT_NEAR(c.greenF(), dColorIndex[i][1], 0.04) << y;
    EXPECT_NEAR(c.blueF(), dColorIndex[i][2], 0.04) << y;
  };
  ramp(H - kLegendMargin - 2, 0);
  ramp(kLegendMargin + 2, 255);

  // With the mouse: the popup's first entry.
  const int before = view->m_nResultListBuilds;
  QTest::mouseClick(stress, Qt::LeftButton);
  QAbstractItemView* list = stress->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // The popup takes no release that comes right after its opening press.
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(0, 0)).center());
  Pump();
  EXPECT_EQ(view->ShownStressKind(), 0);
  view->grabFramebuffer();
  EXPECT_GT(view->m_nResultListBuilds, before);
}

TEST_F(ResViewWindowTest, CentreOfRotationWaitsForTheCalculation) {
  const std::string path = Path("moved.tvm");
  {
    CMTvlDoc doc;
    doc.OnNewDocument();
    CTvlMassive* comp = doc.GetMassive();
    comp->AddTail(CTvlMSect::CreateRect(kB, kH, static_cast<CMaterial*>(comp->GetMaterialList()->GetHead())));
    comp->Translate(40, 25, 0, false);
    comp->SetForce(0, 1.0e6);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  ASSERT_TRUE(Start({QString::fromStdString(path)}));
  frame = Frames().at(0);
  Trigger(ID_VIEW_RESULT);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_SHEAR_CENTER)->isEnabled());
  EXPECT_FALSE(Frame()->FindAction(ID_LOCAL_ORIGIN)->isEnabled());
  Trigger(ID_CALCULATE);
  view = dynamic_cast<CResWidget*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  Trigger(ID_SHEAR_CENTER);
  EXPECT_NEAR(view->m_projection.centre[0], 40.0, 1e-3);
  EXPECT_NEAR(view->m_projection.centre[1], 25.0, 1e-3);
  view->SetRotCent(0, 0);
  Trigger(ID_LOCAL_ORIGIN);
  EXPECT_NEAR(view->m_projection.centre[0], 40.0, 1e-6);
  EXPECT_NEAR(view->m_projection.centre[1], 25.0, 1e-6);
}

TEST_F(ResViewWindowTest, TheColourScaleChosenInTheViewOptionsRecoloursTheResultsAndTheLegend) {
  OpenCalculated();
  const QImage before = view->grabFramebuffer();
  const int x = kLegendLeft + kLegendWidth / 2, bottom = before.height() - kLegendMargin - 2;
  const int builds = view->m_nResultListBuilds;
  QString chosen;
  ShownWatch watch = WhenShown([&](QWidget* w) {
    auto* sheet = qobject_cast<CTvlPropertySheet*>(w);
    auto* scale = sheet ? dynamic_cast<APSPPColorScale*>(sheet->GetPage(2)) : nullptr;
    if (!scale) {
      w->close();
      return;
    }
    sheet->Tabs()->setCurrentIndex(2);
    ChooseInCombo(scale->Scales(), scale->Scales()->findText("Grey scale"));
    chosen = scale->Scales()->currentText();
    QPushButton* ok = nullptr;
    for (QPushButton* b : sheet->findChildren<QPushButton*>())
      if (b->text().remove('&') == "OK") ok = b;
    if (ok)
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      w->close();
  });
  Trigger(ID_VIEW_OPTIONS);
  EXPECT_EQ(chosen, "Grey scale");
  // The grey scale starts black and ends white.
  ASSERT_NEAR(dColorIndex[0][0], 0.0, 1e-12);
  ASSERT_NEAR(dColorIndex[255][1], 1.0, 1e-12);
  const QImage after = view->grabFramebuffer();
  EXPECT_GT(view->m_nResultListBuilds, builds);
  EXPECT_LT(after.pixelColor(x, bottom).lightnessF(), 0.06);
  EXPECT_GT(after.pixelColor(x, kLegendMargin + 2).lightnessF(), 0.94);
  EXPECT_NE(before.pixelColor(x, bottom), after.pixelColor(x, bottom));
  // The results are grey now: red, green and blue alike wherever they are drawn.
  int coloured = 0, grey = 0;
  for (int yy = 0; yy < after.height(); ++yy)
    for (int xx = 140; xx < after.width(); ++xx) {
      if (Background(after, xx, yy)) continue;
      ++coloured;
      const QColor c = after.pixelColor(xx, yy);
      grey += std::abs(c.red() - c.green()) <= 3 && std::abs(c.green() - c.blue()) <= 3;
    }
  EXPECT_GT(coloured, 1000);
  EXPECT_GT(grey, 0.95 * coloured);
}

TEST_F(ResViewWindowTest, StyleItemsOfTheResultsMenuRedrawAndKeepTheLightOnWithoutPlots) {
  OpenCalculated();
  auto state = [&](UINT id) {
    Frame()->UpdateCommandUI();
    QAction* a = Frame()->FindAction(id);
    return std::make_pair(a->isEnabled(), a->isChecked());
  };
  EXPECT_EQ(state(ID_COLOR_PLOT), std::make_pair(true, true));
  EXPECT_EQ(state(ID_WIREFRAME), std::make_pair(true, false));
  EXPECT_EQ(state(ID_LIGHTING), std::make_pair(true, true));
  const QImage plot = view->grabFramebuffer();
  // Light off, then the colour plot off: the light comes back on and cannot be switched.
  Trigger(ID_LIGHTING);
  EXPECT_EQ(state(ID_LIGHTING), std::make_pair(true, false));
  Trigger(ID_COLOR_PLOT);
  EXPECT_EQ(state(ID_COLOR_PLOT), std::make_pair(true, false));
  EXPECT_EQ(state(ID_LIGHTING), std::make_pair(false, true));
  const QImage flat = view->grabFramebuffer();
  EXPECT_NE(flat, plot);
  Trigger(ID_WIREFRAME);
  EXPECT_EQ(state(ID_WIREFRAME), std::make_pair(true, true));
  EXPECT_EQ(state(ID_LIGHTING), std::make_pair(true, true));
  EXPECT_NE(view->grabFramebuffer(), flat);
  // The picture as shown goes to the clipboard.
  QApplication::clipboard()->clear();
  Trigger(ID_SNAP_CLIENT);
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), view->grabFramebuffer().size());
  EXPECT_GT(ResultPixels(copied), 1000);
  // The massive result view does not draw in the plane for "Two-dimensional": it turns to the
  // plan of the section (looking along the beam axis) and keeps its style.
  Trigger(ID_TWO_DIMENSIONAL);
  EXPECT_TRUE(state(ID_TWO_DIMENSIONAL).first);
  EXPECT_FALSE(view->ResLogic()->m_uiStyle & kResTwoDimensional);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(view->m_projection.rotation[k], k % 4 == 0 ? 1.0 : 0.0) << k;
}

}  // namespace
}  // namespace shelltest
