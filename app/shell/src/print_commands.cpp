// Printing and previewing the report and the appendix from the window.
#include "shell/print_commands.h"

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

void PrintFromWindow(CTarvelDoc& doc, bool bPreview) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpWindowPrinter(printer);
  int pages = 1;
  if (!TvlPreparePrintJob(doc, CSize(printer.width(), printer.height()), &pages)) return;
  printer.setDocName(FromCp1252(doc.GetTitle()));
  if (bPreview) {
    ShellUi()->RunPrintPreview(printer, [&doc](QPrinter* p) { TvlPrintDocumentOn(doc, *p, true); });
    return;
  }
  if (!ShellUi()->RunPrintDialog(printer, pages)) return;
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
