// Printing from the window as a user does: "&Print report..." by Ctrl+P and from the File menu
// into "Print to File (PDF)" gives the same pages as the command-line print, with the section's
// picture on page 1; the preview shows the job's pages with their pictures and closes, and its
// Print button prints the job it shows (the appendix) through Qt's print dialog; the appendix
// asks for the image resolution first (Cancel changes nothing, OK prints with the resolution
// dragged or clicked on the slider, the labels under its ends); from the modelling view and
// from the result view of both kinds.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "app_fixture.h"
#include "dimconv/slots.h"
#include "doc/command_ids.h"
#include "doc/printviews.h"
#include "doc/report.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/print_commands.h"
#include "tarvel/hostile_targets.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

// Coloured pixels (neither black, grey nor white) of page 1 at 50 dpi: only the picture of the
// section has any (the text and the frame are black, the backgrounds white or grey).
int ColouredPixels(const std::string& pdf, const std::string& stem) {
  const std::string cmd = "pdftoppm -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + stem + "'";
  if (std::system(cmd.c_str()) != 0) return -1;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (magic != "P6" || w <= 0 || h <= 0) return -1;
  std::vector<unsigned char> rgb((size_t)w * h * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), (std::streamsize)rgb.size());
  int n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    n += std::max({rgb[i], rgb[i + 1], rgb[i + 2]}) - std::min({rgb[i], rgb[i + 1], rgb[i + 2]}) > 40;
  return n;
}

// Pixels of the image within 40 of the colour in each of red, green and blue.
int PixelsNear(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) <= 40 && std::abs(c.green() - colour.green()) <= 40 &&
           std::abs(c.blue() - colour.blue()) <= 40;
    }
  return n;
}

int PageCountOf(const std::string& text) {
  int pages = 0;
  for (char c : text) pages += c == '\f';
  return pages;
}

// The report of the stored file printed by the real program from its command line, the
// reference of the window's print. The command line's own leaks are checked by its own tests;
// here the leak checker is off, whose exit-time tracer may crash in a loaded sanitizer run.
std::string CommandLineReport(const std::string& file, const std::string& pdf, const std::string& config) {
  const std::string cmd = "env -u WAYLAND_DISPLAY -u DISPLAY XDG_CONFIG_HOME='" + config +
                          "' ASAN_OPTIONS=detect_leaks=0 timeout 120 '" + std::string(TARVEL_PROGRAM) + "' /pt '" +
                          file + "' '" + pdf + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  return PdfText(pdf, false);
}

class PrintWindowTest : public AppTest {
 protected:
  // Opens the stored document of the kind ("tvt" or "tvm") in the shown window.
  CChildFrame* Open(const std::string& kind) { return OpenFixture("ipe." + kind); }
  // The File menu's item of the command, or null.
  QAction* FileMenuItem(UINT id) {
    for (QAction* top : Frame()->menuBar()->actions()) {
      if (!top->menu() || top->text() != "&File") continue;
      for (QAction* a : top->menu()->actions())
        if (a->data().toUInt() == id) return a;
    }
    return nullptr;
  }
  // Ctrl+P on the shown view, as a user presses it; the case fails when the key does not reach
  // the print command.
  void PressCtrlP(CChildFrame* frame) {
    PressKey(frame->GetActiveView()->Widget(), Qt::Key_P, Qt::ControlModifier, ID_PRINT_REPORT);
  }
};

// The slider's handle dragged to the far right and let go, as with the mouse.
void DragSliderToRightEnd(QSlider* slider) {
  QStyleOptionSlider opt;
  opt.initFrom(slider);
  opt.orientation = slider->orientation();
  opt.minimum = slider->minimum();
  opt.maximum = slider->maximum();
  opt.sliderPosition = opt.sliderValue = slider->value();
  const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
  QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle.center());
  QTest::mouseMove(slider, QPoint(slider->width() - 1, handle.center().y()));
  QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 1, handle.center().y()));
}

QPushButton* Button(QWidget* dialog, QDialogButtonBox::StandardButton which, const QString& text) {
  for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
    if (QPushButton* b = box->button(which)) return b;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text().remove('&') == text) return b;
  return nullptr;
}

struct KindCase {
  const char* kind;
  const char* heading;
};
const KindCase kKinds[] = {{"tvt", "Tarvel Thin-walled"}, {"tvm", "Tarvel Massive"}};

TEST_F(PrintWindowTest, CtrlPAndTheFileMenuPrintTheCommandLineReportToPdfFromBothViews) {
  std::string lastChosen;  // the PDF file chosen in the print dialog last in this session
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    CChildFrame* frame = Open(k.kind);
    ASSERT_NE(frame, nullptr);
    const std::string expected = CommandLineReport(Path(std::string("ipe.") + k.kind),
                                                   Path(std::string("cmd_") + k.kind + ".pdf"), Path("cmdconfig"));
    ASSERT_FALSE(expected.empty());
    ASSERT_NE(expected.find(std::string(k.heading) + " Report"), std::string::npos);
    EXPECT_EQ(PageCountOf(expected), 2);

    // A left-over appendix mode does not reach the report: Ctrl+P prints what it says.
    iPrintMode = 1;
    for (UINT view : {ID_VIEW_MODEL, ID_VIEW_RESULT}) {
      SCOPED_TRACE(view);
      if (view == ID_VIEW_RESULT) Trigger(ID_VIEW_RESULT);
      ASSERT_EQ(frame->CurrentViewCommand(), view);
      // Ctrl+P, then the File menu's item.
      for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route == 0 ? "Ctrl+P" : "File menu");
        const std::string pdf =
            Path(std::string("win_") + k.kind + std::to_string(view) + "_" + std::to_string(route) + ".pdf");
        ui.printAnswers = {QString::fromStdString(pdf)};
        ui.boxAnswers = {IDOK};  // print the dark background white
        ui.printDialogPages.clear();
        if (route == 0) {
          PressCtrlP(frame);
        } else {
          QAction* item = FileMenuItem(ID_PRINT_REPORT);
          ASSERT_NE(item, nullptr);
          EXPECT_EQ(item->text(), "&Print report...");
          EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+P"));
          Frame()->UpdateCommandUI();
          ASSERT_TRUE(item->isEnabled());
          item->trigger();
          Pump();
        }
        // The dialog offered both pages, starting at the file chosen last; the document was
        // calculated for its report.
        EXPECT_EQ(ui.printDialogPages, std::vector<int>{2});
        ASSERT_FALSE(ui.printDialogFiles.empty());
        EXPECT_EQ(ui.printDialogFiles.back().toStdString(), lastChosen);
        lastChosen = pdf;
        EXPECT_EQ(iPrintMode, 0);
        EXPECT_EQ(frame->GetDocument()->m_nCalcState, 1);
        EXPECT_EQ(PdfText(pdf, false), expected);
        EXPECT_GT(ColouredPixels(pdf, pdf + "_page"), 50);
        EXPECT_TRUE(ui.boxAnswers.empty()) << "the background question was not asked";
        ui.boxAnswers.clear();
      }
    }
    // Cancel in the print dialog prints nothing and says nothing.
    ui.printAnswers = {QString()};
    const size_t boxes = ui.boxTexts.size();
    Trigger(ID_PRINT_REPORT);
    EXPECT_EQ(ui.boxTexts.size(), boxes);
    for (const std::string& t : ui.boxTexts) EXPECT_EQ(t.find("could not be printed"), std::string::npos) << t;
    app.reset();
    Pump();
  }
}

// A massive document calculated (key C) and smoothed (the Smooth menu item) prints its smoothed
// stresses with Ctrl+P: the print does not calculate again, which would take the smoothing back.
TEST_F(PrintWindowTest, CtrlPPrintsASmoothedDocumentAsItIs) {
  CChildFrame* frame = Open("tvm");
  ASSERT_NE(frame, nullptr);
  CTarvelDoc* doc = frame->GetDocument();
  PressKey(frame->GetActiveView()->Widget(), Qt::Key_C, Qt::NoModifier, ID_CALCULATE);
  ASSERT_EQ(doc->m_nCalcState, 1);
  Trigger(ID_SMOOTH);
  ASSERT_EQ(doc->m_nCalcState, 2);
  double smoothMax = 0, smoothMin = 0;
  ASSERT_TRUE(doc->GetCrSectComp()->GetMaxMinStress(doc->GetStressKind(), smoothMax, smoothMin));
  const std::string pdf = Path("smoothed.pdf");
  ui.printAnswers = {QString::fromStdString(pdf)};
  ui.boxAnswers = {IDOK};  // print the dark background white
  PressCtrlP(frame);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(doc->m_nCalcState, 2);
  double afterMax = 0, afterMin = 0;
  ASSERT_TRUE(doc->GetCrSectComp()->GetMaxMinStress(doc->GetStressKind(), afterMax, afterMin));
  EXPECT_EQ(afterMax, smoothMax);
  EXPECT_EQ(afterMin, smoothMin);
  ui.boxAnswers.clear();
}

// The report printed by Ctrl+P into a PDF file that cannot be written (a device node, a FIFO,
// a read-only file, a full disk) says so in the window with the file and the reason; what was
// there stays and no part of the report is left.
TEST_F(PrintWindowTest, APrintToAPdfThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  CChildFrame* frame = Open("tvt");
  ASSERT_NE(frame, nullptr);
  struct Row {
    std::string what, path, said, folder;
    std::function<bool()> intact;
  };
  std::vector<Row> rows;
  tarvel_test::TempDir targets("tarvel_window_print");
  for (const auto& t : tarvel_test::hostile_targets(targets, "report.pdf", "%PDF-former")) {
    rows.push_back({t.what, t.path, "The file \"" + t.path + "\" was not written: " + t.reason + ".",
                    targets.path().string(), t.intact});
  }
  tarvel_test::FullDisk disk;
  if (disk.skip().empty() && disk.fill()) {
    const std::string pdf = disk.file("report.pdf");
    rows.push_back({"full disk", pdf, "The PDF file \"" + pdf + "\" could not be written: No space left on device.",
                    disk.folder(), [pdf] { return !std::filesystem::exists(pdf); }});
  } else {
    std::printf("skipped row \"full disk\": %s\n", disk.skip().c_str());
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto names = tarvel_test::names_in(row.folder);
    ui.printAnswers = {QString::fromStdString(row.path)};
    ui.boxAnswers = {IDOK};  // print the dark background white
    const size_t boxes = ui.boxTexts.size();
    PressCtrlP(frame);
    ASSERT_GT(ui.boxTexts.size(), boxes);
    EXPECT_EQ(ui.boxTexts.back(), "The document could not be printed.\n" + row.said);
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(row.folder), names);
  }
}

TEST_F(PrintWindowTest, ThePrintCommandsStandInTheFileMenuAndWaitForARunningCalculation) {
  CChildFrame* frame = Open("tvm");
  ASSERT_NE(frame, nullptr);
  const UINT ids[] = {ID_PRINT_REPORT, ID_PREVIEW_REPORT, ID_PRINT_APPENDIX, ID_PREVIEW_APPENDIX};
  for (UINT view : {ID_VIEW_MODEL, ID_VIEW_RESULT}) {
    SCOPED_TRACE(view);
    if (view == ID_VIEW_RESULT) Trigger(ID_VIEW_RESULT);
    for (int running : {0, -1}) {
      CTarvelDoc::m_iCalcRunning = running;
      Frame()->UpdateCommandUI();
      for (UINT id : ids) {
        QAction* item = FileMenuItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->isEnabled(), running == 0) << id;
      }
    }
    CTarvelDoc::m_iCalcRunning = 0;
  }
}

TEST_F(PrintWindowTest, ThePreviewShowsTheJobsPagesAndCloses) {
  CChildFrame* frame = Open("tvt");
  ASSERT_NE(frame, nullptr);
  struct PreviewCase {
    UINT id;
    int pages;  // the report has two; the appendix without picks one
    const char* title;
  };
  const PreviewCase cases[] = {{ID_PREVIEW_REPORT, 2, "report"}, {ID_PREVIEW_APPENDIX, 1, "appendix"}};
  const CMaterial* base = frame->GetDocument()->GetCrSectComp()->GetBaseMat();
  ASSERT_NE(base, nullptr);
  const QColor material = QColor::fromRgbF(base->GetRed(), base->GetGreen(), base->GetBlue());
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.title);
    int shownPages = -1;
    int materialPixels = -1;
    bool closed = false;
    auto watch = WhenShown([&](QWidget* w) {
      if (c.id == ID_PREVIEW_APPENDIX) {
        // The resolution dialog first: OK at once keeps 50 %.
        ASSERT_EQ(w->windowTitle(), "Image resolution");
        auto next = std::make_shared<ShownWatch>();
        *next = WhenShown([&, next](QWidget* p) {
          auto* preview = qobject_cast<QPrintPreviewDialog*>(p);
          ASSERT_NE(preview, nullptr);
          auto* pages = preview->findChild<QPrintPreviewWidget*>();
          ASSERT_NE(pages, nullptr);
          for (int i = 0; i < 100 && pages->pageCount() == 0; ++i) QTest::qWait(20);
          shownPages = pages->pageCount();
          preview->close();
          closed = true;
        });
        QPushButton* ok = Button(w, QDialogButtonBox::Ok, "OK");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        return;
      }
      auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
      ASSERT_NE(preview, nullptr);
      auto* pages = preview->findChild<QPrintPreviewWidget*>();
      ASSERT_NE(pages, nullptr);
      for (int i = 0; i < 100 && pages->pageCount() == 0; ++i) QTest::qWait(20);
      shownPages = pages->pageCount();
      // Page 1 on the screen shows the section's picture and the material's swatch in the
      // material's colour (the pictures keep their pixels and colours in the preview).
      pages->setCurrentPage(1);
      QTest::qWait(50);
      materialPixels = PixelsNear(pages->grab().toImage(), material);
      preview->close();
      closed = true;
    });
    if (c.id == ID_PREVIEW_REPORT) ui.boxAnswers = {IDOK};  // print the dark background white
    Trigger(c.id);
    for (int i = 0; i < 200 && !closed; ++i) QTest::qWait(20);
    ui.boxAnswers.clear();
    EXPECT_TRUE(closed);
    EXPECT_EQ(shownPages, c.pages);
    if (c.id == ID_PREVIEW_REPORT) {
      EXPECT_GT(materialPixels, 300);
    }
    EXPECT_EQ(iPrintMode, c.id == ID_PREVIEW_APPENDIX ? 1 : 0);
    // The preview closed and the window goes on.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_EQ(iPrintResolution, 50);
  EXPECT_EQ(frame->GetDocument()->m_nCalcState, 1);
}

TEST_F(PrintWindowTest, ThePrintButtonOfAnAppendixPreviewPrintsTheAppendix) {
  CChildFrame* frame = Open("tvt");
  ASSERT_NE(frame, nullptr);
  Trigger(ID_CALCULATE);
  const std::string pdf = Path("from_preview.pdf");
  bool printed = false;
  auto watch = WhenShown([&](QWidget* w) {
    ASSERT_EQ(w->windowTitle(), "Image resolution");
    auto preview = std::make_shared<ShownWatch>();
    *preview = WhenShown([&, preview](QWidget* p) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(p);
      ASSERT_NE(dialog, nullptr);
      QAction* print = nullptr;
      for (QAction* a : dialog->findChildren<QAction*>())
        if (a->text().remove('&') == "Print") print = a;
      ASSERT_NE(print, nullptr);
      // The button opens the print dialog: "Print to File (PDF)" and the file's name.
      PollFor([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); },
              [&](QWidget* d) {
                auto* printers = d->findChild<QComboBox*>("printers");
                ASSERT_NE(printers, nullptr);
                const int toFile = printers->findText("Print to File (PDF)");
                ASSERT_GE(toFile, 0);
                ChooseInCombo(printers, toFile);
                auto* name = d->findChild<QLineEdit*>("filename");
                ASSERT_NE(name, nullptr);
                name->selectAll();
                QTest::keyClicks(name, QString::fromStdString(pdf));
                QPushButton* ok = Button(d, QDialogButtonBox::Ok, "Print");
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
                printed = true;
              },
              250);
      print->trigger();
    });
    QPushButton* ok = Button(w, QDialogButtonBox::Ok, "OK");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  // Should a dialog not be answered, the test ends all the same.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    while (QWidget* w = QApplication::activeModalWidget()) {
      std::fprintf(stderr, "MODAL %s %s\n", w->metaObject()->className(), qPrintable(w->windowTitle()));
      w->close();
    }
  });
  guard.start(20000);
  Trigger(ID_PREVIEW_APPENDIX);
  for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i) QTest::qWait(20);
  ASSERT_TRUE(printed);
  EXPECT_EQ(iPrintMode, 1);
  const std::string text = PdfText(pdf, false);
  EXPECT_NE(text.find("Tarvel Thin-walled Appendix"), std::string::npos) << text;
  EXPECT_NE(text.find("Model-information"), std::string::npos) << text;
  EXPECT_EQ(PageCountOf(text), 1);
  EXPECT_GT(ColouredPixels(pdf, pdf + "_page"), 50);
}

// A click on the slider's track, away from the handle, counts as a release: the hint follows
// the new place and the print uses it. The label "30 %" stands right under the slider's left
// end. With the left button the style either sets the slider where the track was clicked or
// moves it a page (10) towards the click.
TEST_F(PrintWindowTest, AClickOnTheResolutionSlidersTrackSetsTheHintAndThePrint) {
  CChildFrame* frame = Open("tvm");
  ASSERT_NE(frame, nullptr);
  Trigger(ID_CALCULATE);
  ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
  struct Case {
    const char* what;
    int target;  // the value under the click
  };
  const Case cases[] = {{"right of the handle", 80}, {"at the left end", 30}};
  const std::map<int, QString> hints = {
      {30, "30%\nLow-grade images on high resolution printers"},
      {40, "40%\nLow-grade images on high resolution printers"},
      {60, "60%\nMedium-grade images on high resolution printers"},
      {80, "80%\nHigh-grade images on high resolution printers.\nMedium-grade images on low resolution printers"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = Path(std::string("track_") + std::to_string(c.target) + ".pdf");
    ui.printAnswers = {QString::fromStdString(pdf)};
    iPrintResolution = 0;
    int expected = 0;
    QString hint;
    bool seen = false;
    auto ok = WhenShown([&](QWidget* w) {
      ASSERT_EQ(w->windowTitle(), "Image resolution");
      seen = true;
      QSlider* slider = w->findChild<QSlider*>();
      ASSERT_NE(slider, nullptr);
      QLabel* low = nullptr;
      for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == "30 %") low = l;
      ASSERT_NE(low, nullptr);
      const QRect s(slider->mapTo(w, QPoint(0, 0)), slider->size());
      // The label's whole box (its text stands in its middle) in the band under the slider.
      const QRect l(low->mapTo(w, QPoint(0, 0)), low->size());
      EXPECT_LE(std::abs(l.left() - s.left()), 4) << l.left() << " " << s.left();
      EXPECT_GE(l.top(), s.bottom() - 2);
      EXPECT_LE(l.bottom(), s.bottom() + low->sizeHint().height() + 8) << l.bottom() << " " << s.bottom();

      QStyleOptionSlider opt;
      opt.initFrom(slider);
      opt.orientation = slider->orientation();
      opt.minimum = slider->minimum();
      opt.maximum = slider->maximum();
      opt.sliderPosition = opt.sliderValue = slider->value();
      opt.tickPosition = slider->tickPosition();
      opt.tickInterval = slider->tickInterval();
      QStyle* style = slider->style();
      const QRect groove = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
      const QRect handle = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
      const int x =
          groove.x() + handle.width() / 2 +
          QStyle::sliderPositionFromValue(opt.minimum, opt.maximum, c.target, groove.width() - handle.width());
      const QPoint at(x, groove.center().y());
      ASSERT_FALSE(handle.contains(at));
      ASSERT_EQ(style->hitTestComplexControl(QStyle::CC_Slider, &opt, at, slider), QStyle::SC_SliderGroove);
      const bool absolute = style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, &opt, slider) & Qt::LeftButton;
      expected = absolute ? c.target : (c.target > 50 ? 60 : 40);
      QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
      EXPECT_EQ(slider->value(), expected);
      for (QWidget* child : w->findChildren<QWidget*>())
        if (child->inherits("QPlainTextEdit")) hint = child->property("plainText").toString();
      QPushButton* b = Button(w, QDialogButtonBox::Ok, "OK");
      ASSERT_NE(b, nullptr);
      QTest::mouseClick(b, Qt::LeftButton);
    });
    Trigger(ID_PRINT_APPENDIX);
    ASSERT_TRUE(seen);
    EXPECT_EQ(hint, hints.at(expected));
    EXPECT_EQ(iPrintResolution, expected);
    EXPECT_NE(PdfText(pdf, false).find("Tarvel Massive Appendix"), std::string::npos);
  }
}

TEST_F(PrintWindowTest, TheAppendixAsksForTheResolutionAndPrintsFromBothViews) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    CChildFrame* frame = Open(k.kind);
    ASSERT_NE(frame, nullptr);
    // The appendix shows results: it does not calculate by itself.
    Trigger(ID_CALCULATE);
    ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
    for (UINT view : {ID_VIEW_MODEL, ID_VIEW_RESULT}) {
      SCOPED_TRACE(view);
      if (view == ID_VIEW_RESULT) Trigger(ID_VIEW_RESULT);
      ASSERT_EQ(frame->CurrentViewCommand(), view);

      // The modelling view is moved off the section's centre with the middle button, so that
      // the picture's limits are not symmetric.
      if (view == ID_VIEW_MODEL) {
        QWidget* w = frame->GetActiveView()->Widget();
        QTest::mousePress(w, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseMove(w, QPoint(160, 130));
        QTest::mouseRelease(w, Qt::MiddleButton, Qt::NoModifier, QPoint(160, 130));
        Pump();
        auto* shown = dynamic_cast<COGL2DView*>(frame->GetActiveView()->View());
        ASSERT_NE(shown, nullptr);
        ASSERT_GT(std::abs(shown->m_projection.centreY), 1.0);
        ASSERT_GT(std::abs(shown->m_projection.centreZ), 1.0);
      }

      // Cancel, for the print and for the preview: neither the mode nor the resolution changes,
      // and nothing prints or opens (a preview that opened would be closed and counted).
      for (UINT id : {ID_PRINT_APPENDIX, ID_PREVIEW_APPENDIX}) {
        SCOPED_TRACE(id);
        iPrintMode = 0;
        iPrintResolution = 70;
        ui.printDialogPages.clear();
        ui.printAnswers = {QString::fromStdString(Path("never.pdf"))};
        int opened = 0;
        auto cancel = WhenShown([&opened](QWidget* w) {
          ASSERT_EQ(w->windowTitle(), "Image resolution");
          // Half a second of watching for a preview, over before the case ends.
          PollFor([] { return qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()); },
                  [&opened](QWidget* preview) {
                    ++opened;
                    preview->close();
                  },
                  25);
          QPushButton* b = Button(w, QDialogButtonBox::Cancel, "Cancel");
          ASSERT_NE(b, nullptr);
          QTest::mouseClick(b, Qt::LeftButton);
        });
        Trigger(id);
        QTest::qWait(700);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(iPrintMode, 0);
        EXPECT_EQ(iPrintResolution, 70);
        EXPECT_TRUE(ui.printDialogPages.empty());
        EXPECT_FALSE(std::ifstream(Path("never.pdf")).good());
      }

      // OK after the slider was dragged to its right end: 100 %, the appendix, one page (no
      // picks), printed to the PDF file chosen.
      const std::string pdf = Path(std::string("appendix_") + k.kind + std::to_string(view) + ".pdf");
      ui.printAnswers = {QString::fromStdString(pdf)};
      QString hint;
      auto ok = WhenShown([&hint](QWidget* w) {
        QSlider* slider = w->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        DragSliderToRightEnd(slider);
        EXPECT_EQ(slider->value(), 100);
        for (QWidget* child : w->findChildren<QWidget*>())
          if (child->inherits("QPlainTextEdit")) hint = child->property("plainText").toString();
        QPushButton* b = Button(w, QDialogButtonBox::Ok, "OK");
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
      });
      Trigger(ID_PRINT_APPENDIX);
      EXPECT_EQ(hint, "100%\nHigh-grade images on low resolution printers");
      EXPECT_EQ(iPrintMode, 1);
      EXPECT_EQ(iPrintResolution, 100);
      EXPECT_EQ(ui.printDialogPages, std::vector<int>{1});
      const std::string text = PdfText(pdf, false);
      EXPECT_NE(text.find(std::string(k.heading) + " Appendix"), std::string::npos) << text;
      EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
      // The scale and the limits stand under a picture that looks straight at the section.
      auto* printView = dynamic_cast<IPrintView*>(frame->GetActiveView()->View());
      ASSERT_NE(printView, nullptr);
      double transform[kViewTransformSize];
      printView->GetViewTransform(transform);
      EXPECT_EQ(text.find("Scale: 1:") != std::string::npos, IsPlanView(transform)) << text;
      if (view == ID_VIEW_MODEL) {
        EXPECT_TRUE(IsPlanView(transform));
      }
      if (view == ID_VIEW_MODEL) {
        // A modelling view's appendix: its picture and the model information; the thin-walled
        // I of three plates has its flanges split at the web: 6 nodes, 5 segments, no cell.
        EXPECT_NE(text.find("Model-information"), std::string::npos) << text;
        EXPECT_EQ(text.find("FORCES:"), std::string::npos) << text;
        // The limits under and beside the picture are the edges of the window shown (mm).
        auto* shown = dynamic_cast<COGL2DView*>(frame->GetActiveView()->View());
        ASSERT_NE(shown, nullptr);
        double l, r, b, t;
        shown->m_projection.Volume(l, r, b, t);
        for (const CString& label :
             {"y'= " + TvlSlotNumber(l, kSlotLength) + " mm", "y'= " + TvlSlotNumber(r, kSlotLength) + " mm",
              "z'= " + TvlSlotNumber(b, kSlotLength) + " mm", "z'= " + TvlSlotNumber(t, kSlotLength) + " mm"})
          EXPECT_NE(text.find(label.GetString()), std::string::npos) << label.GetString() << "\n" << text;
        if (std::string(k.kind) == "tvt") {
          const std::string layout = PdfText(pdf);
          for (const char* line : {"Number of nodes +6\n", "Number of edges +5\n", "Number of cells +0\n"})
            EXPECT_TRUE(std::regex_search(layout, std::regex(line))) << line << "\n" << layout;
        }
      } else {
        // A result view's: the forces and the stress summary instead.
        EXPECT_EQ(text.find("Model-information"), std::string::npos) << text;
        EXPECT_NE(text.find("FORCES:"), std::string::npos) << text;
      }
      EXPECT_GT(ColouredPixels(pdf, pdf + "_page"), 50);
    }
    app.reset();
    Pump();
  }
}

}  // namespace
}  // namespace shelltest
