#pragma once
// A print job: the framework's print loop for a printable (a document through its views) on a
// PDF file (QPdfWriter) or a printer (QPrinter), A4 portrait at 600 dpi unless told otherwise.
// The pages draw on a CDC that paints with Qt; the drawing rectangle of every page starts as
// the printable area in device pixels. A job that cannot start (no printer, a PDF path that
// cannot be written) or that a page cancels reports the failure: false and the reason.
// Without a display Qt runs on its off-screen platform.
#include "viewprint/dc.h"
#include "viewprint/export.h"

class QPrinter;

class VIEWPRINT_API CPrintJobClient {
 public:
  virtual ~CPrintJobClient() = default;
  // Sets the last page (info->SetMaxPage); false cancels the job.
  virtual bool OnPreparePrinting(CPrintInfo* pInfo) = 0;
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  // Prints page pInfo->m_nCurPage.
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
};

struct VIEWPRINT_API CPrintTarget {
  bool bPrinter = false;  // false: the PDF file strPdfPath; true: the printer strPrinter
  CString strPdfPath;     // UTF-8 path of the PDF file
  CString strPrinter;     // printer name; empty: the default printer
  int nDotsPerInch = 600;
  CString strTitle;  // title of the PDF or of the printer job
  // The page layout (Print Setup): paper size in mm as printed upright, orientation and the
  // margins left, top, right, bottom in mm.
  double dPaperWidthMm = 210.0;
  double dPaperHeightMm = 297.0;
  bool bLandscape = false;
  double dMarginsMm[4] = {10.0, 10.0, 10.0, 10.0};
};

// Runs the job; true when every page was printed. On failure strError says why.
VIEWPRINT_API bool TvlRunPrintJob(CPrintJobClient& client, const CPrintTarget& target, CString& strError);

// Runs the job on a printer the caller has set up (the one chosen in the print dialog, a PDF
// file included, or the printer of a print preview), with its page layout, resolution and
// output as they are; the printer's page range, when one was chosen, limits the pages printed
// (the pages keep their numbers and the job's last page). With bPreview the pages go to a print
// preview that has taken the printer over (its output is not looked at). True when every page
// asked for was printed; on failure strError says why.
VIEWPRINT_API bool TvlRunPrintJobOn(CPrintJobClient& client, QPrinter& printer, CString& strError,
                                    bool bPreview = false);

// Makes sure a Qt GUI application object exists (the off-screen platform when there is no
// display); the program's own application object, when it exists, serves.
VIEWPRINT_API void TvlEnsureGuiApplication();
