// The print loop on a PDF writer or a printer.
#include "viewprint/printjob.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

namespace {

// The PDF file for the PDF engine, which does not look at what its writes return: every write
// is checked and the first failure's reason kept, so that a full disk fails the job.
class CCheckedPdfFile : public QIODevice {
 public:
  explicit CCheckedPdfFile(const CString& path) : m_path(path) {}
  ~CCheckedPdfFile() override { Finish(); }
  // Creates the file (empty); false with Error().
  bool Create() {
    m_fd = ::open(m_path.GetString(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
      m_error = errno;
      return false;
    }
    return open(QIODevice::WriteOnly);
  }
  // Closes the file; false when a write or the close failed.
  bool Finish() {
    if (isOpen()) close();
    if (m_fd >= 0 && ::close(m_fd) != 0 && m_error == 0 && errno != EINTR) m_error = errno;
    m_fd = -1;
    return m_error == 0 && m_written > 0;
  }
  // "The PDF file "path" could not be written: reason."
  CString Error() const {
    CString text;
    text.Format("The PDF file \"%s\" could not be written: %s.", m_path.GetString(),
                m_error != 0 ? std::strerror(m_error) : "nothing was written into it");
    return text;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (m_error != 0 || m_fd < 0) return -1;
    for (qint64 done = 0; done < size;) {
      const ssize_t n = ::write(m_fd, data + done, (size_t)(size - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        m_error = n < 0 ? errno : EIO;
        return -1;
      }
      done += n;
      m_written += n;
    }
    return size;
  }

 private:
  CString m_path;
  int m_fd = -1;
  int m_error = 0;
  qint64 m_written = 0;
};

// Prints the pages into a PDF file of that layout and resolution; false with the reason (the
// file and the system's reason when a write failed).
bool RunPdfJob(CPrintJobClient& client, const CString& path, const QPageLayout& layout, int dpi, const QString& title,
               CPrintInfo& info, CString& strError, UINT first = 0, UINT last = 0) {
  if (path.IsEmpty()) {
    strError = "No PDF file was named.";
    return false;
  }
  CCheckedPdfFile file(path);
  if (!file.Create()) {
    strError = file.Error();
    return false;
  }
  QPdfWriter writer(&file);
  writer.setResolution(dpi);
  writer.setTitle(title);
  writer.setCreator("Tarvel");
  writer.setPageLayout(layout);
  QPainter painter;
  if (!painter.begin(&writer)) {
    strError = CString("The PDF file cannot be written: ") + path;
    return false;
  }
  const bool ok = RunPages(client, painter, writer, dpi / 25.4, writer, info, strError, first, last);
  const bool ended = painter.end();
  const bool written = file.Finish();
  if (!ok) return false;
  if (!written) {
    strError = file.Error();
    return false;
  }
  if (!ended) {
    strError = CString("The PDF file could not be completed: ") + path;
    return false;
  }
  return true;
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
  const QString title = QString::fromStdString(Cp1252ToUtf8(target.strTitle.str()));

  if (!target.bPrinter) return RunPdfJob(client, target.strPdfPath, PageLayoutOf(target), dpi, title, info, strError);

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
  const bool ok = RunPages(client, painter, printer, dpi / 25.4, printer, info, strError);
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
  const int dpi = printer.resolution() > 0 ? printer.resolution() : 600;
  // A PDF file is written by the engine of the PDF writer, whose every write is checked.
  if (!bPreview && printer.outputFormat() == QPrinter::PdfFormat)
    return RunPdfJob(client, CString(printer.outputFileName().toUtf8().toStdString()), printer.pageLayout(), dpi,
                     printer.docName(), info, strError, first, last);
  QPainter painter;
  if (!painter.begin(&printer)) {
    strError = "The print job could not be started.";
    return false;
  }
  const bool ok = RunPages(client, painter, printer, dpi / 25.4, printer, info, strError, first, last);
  painter.end();
  if (!ok) return false;
  if (bPreview) return true;
  if (printer.printerState() == QPrinter::Error) {
    strError = "The printer reported an error.";
    return false;
  }
  return true;
}
