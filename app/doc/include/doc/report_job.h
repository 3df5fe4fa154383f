#pragma once
// A print job of a document: the report (iPrintMode 0) or the appendix (iPrintMode 1) to a PDF
// file or a printer (viewprint/printjob.h), run as the views' print loop would run it. The
// report shows results: a document that is not calculated is calculated first, and when that
// fails nothing prints. A PDF file is written under a temporary name in its folder and takes
// its name only when the job succeeded, so a failed job leaves no empty or partial file. A job
// that fails (no printer, a PDF path that cannot be written, a failed calculation) answers
// false with the reason in *pError (a failed calculation's error lines included) and, with
// bReport, shows it in a message box.
#include "doc/export.h"
#include "mfc/mfc.h"
#include "viewprint/printjob.h"

class CTarvelDoc;
class QPrinter;

TVLDOC_API bool TvlPrintDocument(CTarvelDoc& doc, const CPrintTarget& target, CString* pError = nullptr,
                                 bool bReport = true);

// The same job on a printer set up by the caller: the one chosen in the print dialog (a PDF
// file there is written under a temporary name first, as above) or, with bPreview, the printer
// of a print preview, which draws the pages on its screen.
TVLDOC_API bool TvlPrintDocumentOn(CTarvelDoc& doc, QPrinter& printer, bool bPreview, CString* pError = nullptr,
                                   bool bReport = true);

// What a print or preview from the window does before its dialog: a report needs a calculated
// document (calculated here when it is not; false with the reason, shown with bReport, when that
// fails); then the number of pages of the job in the mode set on pages of the printable size
// page (pixels), for the dialog's page range.
TVLDOC_API bool TvlPreparePrintJob(CTarvelDoc& doc, CSize page, int* pPageCount, CString* pError = nullptr,
                                   bool bReport = true);
