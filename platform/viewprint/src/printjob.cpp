// The print loop on a PDF writer or a printer.
#include "viewprint/printjob.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "qtdc.h"

namespace {

// Runs the pages on the painter of device; false with the reason when a page cancels.
// Pages first to last (0: the job's first and last page) are printed.
bool RunPages(CPrintJobClient& client, QPainter& painter, QPaintDevice& device, double dotsPerMm,
              QPagedPaintDevice& paged, CPrintInfo& info, CString& strError, UINT first = 0, UINT last = 0) {
  CQtDC dc(painter, device, dotsPerMm);
  client.OnBeginPrinting(&dc, &info);
  bool ok = true;
  if (first < info.GetMinPage()) first = info.GetMinPage();
  if (last == 0 || last > info.GetMaxPage()) last = info.GetMaxPage();
  for (UINT page = first; page <= last; ++page) {
    if (page > first && !paged.newPage()) {
      strError = "A new page could not be started.";
      ok = false;
      break;
    }
    info.m_nCurPage = page;
    info.m_rectDraw = CRect(0, 0, device.width(), device.height());
    client.OnPrint(&dc, &info);
    if (!info.m_bContinuePrinting) {
      strError = "Printing was cancelled.";
      ok = false;
      break;
    }
  }
  client.OnEndPrinting(&dc, &info);
  return ok;
}

}  // namespace

void TvlEnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland) && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "tarvel";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: Qt's font database and painters rely on it.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

namespace {

// The target's page layout; sizes that are not positive and finite give A4 with 10 mm margins.
QPageLayout PageLayoutOf(const CPrintTarget& target) {
  auto good = [](double v, double lo) { return std::isfinite(v) && v >= lo && v < 10000.0; };
  QPageSize size(QPageSize::A4);
  if (good(target.dPaperWidthMm, 1.0) && good(target.dPaperHeightMm, 1.0))
    size = QPageSize(QSizeF(target.dPaperWidthMm, target.dPaperHeightMm), QPageSize::Millimeter);
  QMarginsF margins(10, 10, 10, 10);
  const double* m = target.dMarginsMm;
  if (good(m[0], 0) && good(m[1], 0) && good(m[2], 0) && good(m[3], 0)) margins = QMarginsF(m[0], m[1], m[2], m[3]);
  QPageLayout layout(size, target.bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Millimeter);
  // Margins larger than the paper allows fall back to none.
  if (!layout.setMargins(margins)) layout.setMargins(QMarginsF());
  return layout;
}

}  // namespace

bool TvlRunPrintJob(CPrintJobClient& client, const CPrintTarget& target, CString& strError) {
  strError.Empty();
  TvlEnsureGuiApplication();
  CPrintInfo info;
  // The page count may depend on the page's shape: the drawing rectangle of the pages to come.
  {
    const QRect paint = PageLayoutOf(target).paintRectPixels(target.nDotsPerInch > 0 ? target.nDotsPerInch : 600);
    info.m_rectDraw = CRect(0, 0, paint.width(), paint.height());
  }
  if (!client.OnPreparePrinting(&info)) {
    strError = "Printing was cancelled.";
    return false;
  }
  if (info.GetMaxPage() < info.GetMinPage()) info.SetMaxPage(info.GetMinPage());
  const int dpi = target.nDotsPerInch > 0 ? target.nDotsPerInch : 600;
  const double dotsPerMm = dpi / 25.4;
  const QString title = QString::fromStdString(Cp1252ToUtf8(target.strTitle.str()));

  if (!target.bPrinter) {
    const QString path = QString::fromUtf8(target.strPdfPath.GetString());
    if (path.isEmpty()) {
      strError = "No PDF file was named.";
      return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setTitle(title);
    writer.setCreator("Tarvel");
    writer.setPageLayout(PageLayoutOf(target));
    QPainter painter;
    if (!painter.begin(&writer)) {
      strError = CString("The PDF file cannot be written: ") + target.strPdfPath;
      return false;
    }
    const bool ok = RunPages(client, painter, writer, dotsPerMm, writer, info, strError);
    if (!painter.end() && ok) {
      strError = CString("The PDF file could not be completed: ") + target.strPdfPath;
      return false;
    }
    if (ok && QFileInfo(path).size() <= 0) {
      strError = CString("The PDF file is empty: ") + target.strPdfPath;
      return false;
    }
    return ok;
  }

  QPrinterInfo printerInfo = target.strPrinter.IsEmpty()
                                 ? QPrinterInfo::defaultPrinter()
                                 : QPrinterInfo::printerInfo(QString::fromUtf8(target.strPrinter.GetString()));
  if (printerInfo.isNull()) {
    strError = target.strPrinter.IsEmpty() ? CString("No printer is installed.")
                                           : CString("The printer is not available: ") + target.strPrinter;
    return false;
  }
  QPrinter printer(printerInfo, QPrinter::HighResolution);
  printer.setResolution(dpi);
  printer.setDocName(title);
  printer.setPageLayout(PageLayoutOf(target));
  if (!printer.isValid()) {
    strError = "The printer cannot print.";
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    strError = "The print job could not be started.";
    return false;
  }
  const bool ok = RunPages(client, painter, printer, dotsPerMm, printer, info, strError);
  painter.end();
  if (ok && printer.printerState() == QPrinter::Error) {
    strError = "The printer reported an error.";
    return false;
  }
  return ok;
}

bool TvlRunPrintJobOn(CPrintJobClient& client, QPrinter& printer, CString& strError, bool bPreview) {
  strError.Empty();
  TvlEnsureGuiApplication();
  CPrintInfo info;
  info.m_bPreview = bPreview ? TRUE : FALSE;
  info.m_rectDraw = CRect(0, 0, printer.width(), printer.height());
  if (!client.OnPreparePrinting(&info)) {
    strError = "Printing was cancelled.";
    return false;
  }
  if (info.GetMaxPage() < info.GetMinPage()) info.SetMaxPage(info.GetMinPage());
  UINT first = 0, last = 0;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = (UINT)printer.fromPage();
    last = printer.toPage() >= printer.fromPage() ? (UINT)printer.toPage() : first;
    if (first > info.GetMaxPage()) {
      strError = "The document has no pages in the range chosen.";
      return false;
    }
  }
  const bool pdf = !bPreview && printer.outputFormat() == QPrinter::PdfFormat;
  const QString path = printer.outputFileName();
  if (pdf && path.isEmpty()) {
    strError = "No PDF file was named.";
    return false;
  }
  const int dpi = printer.resolution() > 0 ? printer.resolution() : 600;
  QPainter painter;
  if (!painter.begin(&printer)) {
    strError = pdf ? CString("The PDF file cannot be written: ") + CString(path.toUtf8().toStdString())
                   : CString("The print job could not be started.");
    return false;
  }
  const bool ok = RunPages(client, painter, printer, dpi / 25.4, printer, info, strError, first, last);
  const bool ended = painter.end();
  if (!ok) return false;
  if (bPreview) return true;
  if (printer.printerState() == QPrinter::Error || !ended) {
    strError = pdf ? CString("The PDF file could not be completed: ") + CString(path.toUtf8().toStdString())
                   : CString("The printer reported an error.");
    return false;
  }
  if (pdf && QFileInfo(path).size() <= 0) {
    strError = CString("The PDF file is empty: ") + CString(path.toUtf8().toStdString());
    return false;
  }
  return true;
}
