// The documents' print members and a print job of a document to PDF or to a printer.
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/tarveldoc.h"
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

}  // namespace

bool TvlPrintDocument(CTarvelDoc& doc, const CPrintTarget& target, CString* pError, bool bReport) {
  if (!doc.GetCrSectComp()) {
    if (pError) *pError = "The document holds no section.";
    return false;
  }
  CDocPrintClient client(doc);
  CPrintTarget named = target;
  if (named.strTitle.IsEmpty()) named.strTitle = doc.GetTitle();
  CString error;
  const bool ok = TvlRunPrintJob(client, named, error);
  TvlReportState().firstPageRows = -1;
  if (!ok) {
    if (pError) *pError = error;
    if (bReport) AfxMessageBox("The document could not be printed.\n" + error, MB_OK | MB_ICONERROR);
  }
  return ok;
}
