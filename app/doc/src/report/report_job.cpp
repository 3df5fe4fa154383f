// The documents' print members and a print job of a document to PDF or to a printer.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include <QPrinter>

#include "appshell/logwnd.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/tarveldoc.h"
#include "mfc/safefile.h"
#include "viewprint/printjob.h"

void CTarvelDoc::SetPrintPageCount(CPrintInfo* pInfo) { TvlMakeReport(*this)->SetPrintPageCount(pInfo); }

void CTarvelDoc::PreparePrintData(CDC* pDC, CPrintInfo* pInfo) { TvlMakeReport(*this)->PreparePrintData(pDC, pInfo); }

void CTarvelDoc::ReleasePrintData(CDC* pDC, CPrintInfo* pInfo) { TvlMakeReport(*this)->ReleasePrintData(pDC, pInfo); }

void CTarvelDoc::PrintPage(CDC* pDC, CPrintInfo* pInfo) { TvlMakeReport(*this)->PrintPage(pDC, pInfo); }

namespace {

// The views' part of the print loop: page count, begin, pages and end go to the document.
class CDocPrintClient : public CPrintJobClient {
 public:
  explicit CDocPrintClient(CTarvelDoc& doc) : m_doc(doc) {}
  bool OnPreparePrinting(CPrintInfo* pInfo) override {
    m_doc.SetPrintPageCount(pInfo);
    return true;
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_doc.PreparePrintData(pDC, pInfo); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_doc.PrintPage(pDC, pInfo); }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_doc.ReleasePrintData(pDC, pInfo); }

 private:
  CTarvelDoc& m_doc;
};

// The main frame while a calculation runs for a print: the log window passes every entry on
// to the program's own and keeps the error lines, which say why the calculation failed.
class CErrorKeepingFrame : public APSMainFrm, public APSLogWnd {
 public:
  CErrorKeepingFrame() : m_pInner(APSGetLogWindow()), m_pPrevious(APSSetMainFrame(this)) {}
  ~CErrorKeepingFrame() override { APSSetMainFrame(m_pPrevious); }
  APSLogWnd* GetLogWindow() override { return this; }
  void ScrollToTab(int nTab) override { m_pInner->ScrollToTab(nTab); }
  void WriteLogEntry(const CStringArray* pLines) override { m_pInner->WriteLogEntry(pLines); }
  void WriteErrorEntry(const CStringArray* pLines) override {
    m_pInner->WriteErrorEntry(pLines);
    if (!pLines) return;
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i) {
      CString line = pLines->GetAt(i);
      line.TrimRight();
      line.TrimLeft();
      if (!line.IsEmpty()) m_errors.push_back(line);
    }
  }
  const std::vector<CString>& Errors() const { return m_errors; }

 private:
  APSLogWnd* m_pInner;
  APSMainFrm* m_pPrevious;
  std::vector<CString> m_errors;
};

// A report shows results: a document that is not calculated is calculated first. A calculated
// document is printed as it is, also one whose stresses are smoothed (state 2), which a new
// calculation would take back. False with the reason (and the calculation's error lines) when
// it could not be calculated.
bool EnsureCalculated(CTarvelDoc& doc, CString& error) {
  if (doc.m_nCalcState == 1 || doc.m_nCalcState == 2) return true;
  if (doc.m_nCalcState == -1 || CTarvelDoc::m_iCalcRunning == -1) {
    error = "The document is being calculated.";
    return false;
  }
  CErrorKeepingFrame frame;
  CString thrown;
  try {
    doc.RunCalculation();
  } catch (const std::exception& e) {
    thrown = e.what();
  }
  if (doc.m_nCalcState == 1) return true;
  error = "The document could not be calculated.";
  if (!thrown.IsEmpty()) error += "\n" + thrown;
  for (const CString& line : frame.Errors()) error += "\n" + line;
  return false;
}

// The job wrote its PDF file into the writer's temporary file: it becomes the PDF file when the
// job succeeded. A failure names the PDF file, never the temporary one, which is removed.
bool FinishPdf(CSafeFileWriter& pdf, bool ok, const CString& target, CString& error) {
  if (ok && !pdf.Commit()) {
    ok = false;
    error = pdf.Error();
  }
  if (!ok) {
    error.Replace(pdf.TemporaryPath(), target);
    pdf.Discard();
  }
  return ok;
}

}  // namespace

bool TvlPrintDocument(CTarvelDoc& doc, const CPrintTarget& target, CString* pError, bool bReport) {
  CString error;
  bool ok = false;
  if (!doc.GetCrSectComp()) {
    error = "The document holds no section.";
  } else if (iPrintMode == 1 || EnsureCalculated(doc, error)) {
    CDocPrintClient client(doc);
    CPrintTarget named = target;
    if (named.strTitle.IsEmpty()) named.strTitle = doc.GetTitle();
    // A PDF file takes its name only when the job succeeded.
    const bool toFile = !target.bPrinter && !target.strPdfPath.IsEmpty();
    CSafeFileWriter pdf(target.strPdfPath);
    if (toFile && !pdf.Begin()) {
      error = pdf.Error();
    } else {
      if (toFile) named.strPdfPath = pdf.TemporaryPath();
      ok = TvlRunPrintJob(client, named, error);
      TvlReportState().firstPageRows = -1;
      if (toFile) ok = FinishPdf(pdf, ok, target.strPdfPath, error);
    }
  }
  if (!ok) {
    if (pError) *pError = error;
    if (bReport) AfxMessageBox("The document could not be printed.\n" + error, MB_OK | MB_ICONERROR);
  }
  return ok;
}

namespace {

// Shows and hands back the reason a job failed.
bool Failed(const CString& error, CString* pError, bool bReport) {
  if (pError) *pError = error;
  if (bReport) AfxMessageBox("The document could not be printed.\n" + error, MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

bool TvlPreparePrintJob(CTarvelDoc& doc, CSize page, int* pPageCount, CString* pError, bool bReport) {
  CString error;
  if (!doc.GetCrSectComp()) return Failed("The document holds no section.", pError, bReport);
  if (iPrintMode != 1 && !EnsureCalculated(doc, error)) return Failed(error, pError, bReport);
  if (pPageCount) {
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, page.cx, page.cy);
    doc.SetPrintPageCount(&info);
    TvlReportState().firstPageRows = -1;
    *pPageCount = (int)std::max(info.GetMinPage(), info.GetMaxPage());
  }
  return true;
}

bool TvlPrintDocumentOn(CTarvelDoc& doc, QPrinter& printer, bool bPreview, CString* pError, bool bReport) {
  CString error;
  if (!doc.GetCrSectComp()) return Failed("The document holds no section.", pError, bReport);
  if (iPrintMode != 1 && !EnsureCalculated(doc, error)) return Failed(error, pError, bReport);
  if (printer.docName().isEmpty()) printer.setDocName(QString::fromStdString(Cp1252ToUtf8(doc.GetTitle().str())));
  CDocPrintClient client(doc);
  // A PDF file takes its name only when the job succeeded.
  const bool pdf = !bPreview && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  const QString path = printer.outputFileName();
  const CString target(path.toUtf8().toStdString());
  CSafeFileWriter file(target);
  if (pdf) {
    if (!file.Begin()) return Failed(file.Error(), pError, bReport);
    printer.setOutputFileName(QString::fromUtf8(file.TemporaryPath().GetString()));
  }
  bool ok = TvlRunPrintJobOn(client, printer, error, bPreview);
  TvlReportState().firstPageRows = -1;
  if (pdf) {
    printer.setOutputFileName(path);
    ok = FinishPdf(file, ok, target, error);
  }
  return ok || Failed(error, pError, bReport);
}
