#pragma once
// Printing from the window: the report and the results appendix of the active document,
// printed through the print dialog (a printer, or a PDF file) or shown in the print preview.
// The report commands set the print mode to the report; the appendix commands first ask for
// the image resolution (Cancel ends them and changes nothing), then set the resolution and the
// appendix mode. The job is the document's own (the report of the command line); the appendix
// takes the first view's picture and picks.
#include "mfc/mfc.h"
#include "shell/ids.h"

class CTarvelDoc;
class QPrinter;

// "&Print report..." and "Pre&view report".
void OnPrintReport(CTarvelDoc& doc);
void OnPreviewReport(CTarvelDoc& doc);
// "Print appe&ndix..." and "Preview/print appendix".
void OnPrintAppendix(CTarvelDoc& doc);
void OnPreviewAppendix(CTarvelDoc& doc);
// The job in the mode set: the print dialog and the print, or the preview. The print dialog
// starts at the printer (or PDF file) chosen there last in this session.
void PrintFromWindow(CTarvelDoc& doc, bool bPreview);
// A printer for a job from the window: the page layout of Print Setup at 600 dots per inch.
void SetUpWindowPrinter(QPrinter& printer);
// Forgets the printer chosen last (the process-wide choice; tests reset it).
void ResetPrintChoice();
