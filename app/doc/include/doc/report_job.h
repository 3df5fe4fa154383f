#pragma once
// A print job of a document: the report (iPrintMode 0) or the appendix (iPrintMode 1) to a PDF
// file or a printer (viewprint/printjob.h), run as the views' print loop would run it. A job
// that fails (no printer, a PDF path that cannot be written) answers false with the reason in
// *pError and, with bReport, shows it in a message box.
#include "doc/export.h"
#include "mfc/mfc.h"
#include "viewprint/printjob.h"

class CTarvelDoc;

TVLDOC_API bool TvlPrintDocument(CTarvelDoc& doc, const CPrintTarget& target, CString* pError = nullptr,
                                 bool bReport = true);
