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

TVLDOC_API bool TvlPrintDocument(CTarvelDoc& doc, const CPrintTarget& target, CString* pError = nullptr,
                                 bool bReport = true);
