// The print dialogs of the user-interface service: Qt's print dialog (its printers and "Print
// to File (PDF)"), Qt's print preview and the program's image-resolution dialog.
#include <QAbstractPrintDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "dialogs/qt/small_wnd.h"
#include "shell/ui_service.h"

bool CShellUi::RunPrintDialog(QPrinter& printer, int nPages) {
  QPrintDialog dialog(&printer, ShellUiParent());
  dialog.setWindowTitle("Print");
  dialog.setMinMax(1, nPages > 1 ? nPages : 1);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, nPages > 1);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

void CShellUi::RunPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, ShellUiParent());
  dialog.setWindowTitle("Print Preview");
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(p); });
  // A screen-sized start, so that a page can be read.
  dialog.resize(800, 900);
  dialog.exec();
}

bool CShellUi::RunResolutionDialog(int& percent) { return ::RunResolutionDialog(percent, ShellUiParent()) == IDOK; }
