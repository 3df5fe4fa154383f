#pragma once
// Report tests: a recording page of fixed font metrics, a calculated thin-walled IPE, fake
// print views with pick lists, and the statics of the report reset around every case.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "doc/printviews.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc_support.h"
#include "huetable/huetable.h"
#include "tarvel/test_support.h"
#include "viewprint/dc.h"
#include "viewprint/ogldib.h"
#include "viewprint/printdoc.h"
#include "viewprint/recorddc.h"

namespace doctest {

// A view of the document for printing: modelling or result view, with a pick list and a
// blank picture; it records the numbering switch while it makes its picture.
struct FakePrintView : CView, IPrintView {
  bool model = false;
  bool perspective = false;
  CSize client{400, 300};
  CObList* picks = nullptr;
  double transform[kViewTransformSize] = {1.0};  // zoom 1, no offset, no rotation
  double volume[6] = {-60, 60, -45, 45, -1, 1};
  int numbersSeen = -1;
  bool IsModelView() const override { return model; }
  CObList* GetPickList() override { return picks; }
  bool IsPerspective() const override { return perspective; }
  CSize GetClientSize() const override { return client; }
  COGLDIB* MakeOGLDIB(CSize size, CDC* dc) override {
    numbersSeen = TvlReportState().drawSelNum;
    auto* dib = new COGLDIB;
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    dib->PreDraw(dc, size, grey, 0, 0);
    dib->PostDraw();
    return dib;
  }
  void GetViewTransform(double* t) override {
    for (int i = 0; i < kViewTransformSize; ++i) t[i] = transform[i];
  }
  int GetViewVolume(double*& bounds) override {
    bounds = new double[6];
    for (int i = 0; i < 6; ++i) bounds[i] = volume[i];
    return 1;
  }
};

class ReportTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    TvlReportResetStatics();
    HueResetStatics();
    // The user has chosen to print a dark background white (the question that the print asks
    // otherwise has a test of its own, ReportLayoutTest.BackgroundQuestion).
    bPrintBackgroundWhite = TRUE;
    TvlReportState().profilePath = CString((tmp / "profile.ini").string());
  }
  void TearDown() override {
    TvlReportResetStatics();
    HueResetStatics();
    DocTest::TearDown();
  }
  void WriteProfile(const std::string& text) {
    std::ofstream out((tmp / "profile.ini").string(), std::ios::binary);
    out << text;
  }
  // A calculated IPE 200 in a new thin-walled document.
  void CalculatedIPE(CThTvlDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    AddIPE(doc);
    doc.SetTitle("ipe200.tvt");
    host.logSettings.m_nLogDirMode = 2;
    host.logSettings.m_strLogDir = CString(tmp.string());
    ASSERT_TRUE(doc.RunCalculation());
    ASSERT_EQ(doc.m_nCalcState, 1);
  }
  // Prints page nPage of the job on a recording page of width × height.
  static void PrintOn(CTarvelDoc& doc, CRecordingDC& dc, UINT nPage, CPrintInfo& info) {
    info.m_rectDraw = CRect(0, 0, dc.m_nWidth, dc.m_nHeight);
    info.m_nCurPage = nPage;
    doc.PrintPage(&dc, &info);
  }
  // Counts the job's pages for a page of dc's size, then prints its page 1 on dc.
  static void PrintFirstPage(CTarvelDoc& doc, CRecordingDC& dc, CPrintInfo& info) {
    info.m_rectDraw = CRect(0, 0, dc.m_nWidth, dc.m_nHeight);
    doc.SetPrintPageCount(&info);
    PrintOn(doc, dc, 1, info);
  }
};

}  // namespace doctest
