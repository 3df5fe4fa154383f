// Printing and previewing the report and the appendix from the window.
#include "shell/print_commands.h"

#include <QPaintEngine>
#include <QPrinter>

#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/tarveldoc.h"
#include "shell/frame_commands.h"
#include "shell/ui_service.h"

void SetUpWindowPrinter(QPrinter& printer) {
  printer.setPageLayout(ProgramPrinter().pageLayout());
  printer.setResolution(600);
}

namespace {

// The printer chosen in the print dialog last (a printer's name, or the PDF file), offered
// again by the next print of the session.
struct CLastChoice {
  bool bChosen = false;
  bool bPdf = false;
  QString name;
};
CLastChoice& LastChoice() {
  static CLastChoice last;
  return last;
}

}  // namespace

void ResetPrintChoice() { LastChoice() = CLastChoice(); }

void PrintFromWindow(CTarvelDoc& doc, bool bPreview) {
  QPrinter printer(QPrinter::HighResolution);
  CLastChoice& last = LastChoice();
  if (!bPreview && last.bChosen && last.bPdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(last.name);
  } else if (!bPreview && last.bChosen) {
    printer.setPrinterName(last.name);
  }
  // The page layout after the printer: choosing a printer gives it the printer's own.
  SetUpWindowPrinter(printer);
  int pages = 1;
  if (!TvlPreparePrintJob(doc, CSize(printer.width(), printer.height()), &pages)) return;
  printer.setDocName(FromCp1252(doc.GetTitle()));
  if (bPreview) {
    // The preview paints its pages on the printer while its own engine records them; its Print
    // button paints the same job on the printer for real.
    ShellUi()->RunPrintPreview(printer, [&doc](QPrinter* p) {
      const QPaintEngine* engine = p->paintEngine();
      TvlPrintDocumentOn(doc, *p, engine && engine->type() == QPaintEngine::Picture);
    });
    return;
  }
  if (!ShellUi()->RunPrintDialog(printer, pages)) return;
  last.bChosen = true;
  last.bPdf = printer.outputFormat() == QPrinter::PdfFormat;
  last.name = last.bPdf ? printer.outputFileName() : printer.printerName();
  TvlPrintDocumentOn(doc, printer, false);
}

void OnPrintReport(CTarvelDoc& doc) {
  iPrintMode = 0;
  PrintFromWindow(doc, false);
}

void OnPreviewReport(CTarvelDoc& doc) {
  iPrintMode = 0;
  PrintFromWindow(doc, true);
}

namespace {

// The resolution dialog, then the appendix mode; false on Cancel (nothing changed).
bool ChooseAppendix() {
  int percent = 50;
  if (!ShellUi()->RunResolutionDialog(percent)) return false;
  iPrintResolution = percent;
  iPrintMode = 1;
  return true;
}

}  // namespace

void OnPrintAppendix(CTarvelDoc& doc) {
  if (ChooseAppendix()) PrintFromWindow(doc, false);
}

void OnPreviewAppendix(CTarvelDoc& doc) {
  if (ChooseAppendix()) PrintFromWindow(doc, true);
}
