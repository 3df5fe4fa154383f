#pragma once
// The printed report (two pages) and the results appendix of a document, laid out on a device
// context in printer pixels (y downward) inside the print information's drawing rectangle,
// which each part of a page shrinks as it fills it. CTvlReport holds what both section kinds
// share: the print statics, the page count, the print data of a job, the page frame (title
// block, footer, fonts), the parameter lines with their symbols, page 1 (model picture,
// material, parameter tables, comment), page 2 (materials, forces, stress ranges) and the
// appendix result page. CThTvlReport and CMTvlReport add the kind's stress titles, force lines
// and stress tables. A report is a short-lived view of its document: the documents' print
// members make one per call (TvlMakeReport). Printing reads the model and its results and
// changes neither (the active stress component is given back, the numbering switch too).
#include <memory>
#include <string>

#include "doc/export.h"
#include "mfc/mfc.h"

class CDC;
class CPrintInfo;
class CFont;
class CTarvelDoc;
class CCrSectComp;
class CMaterial;
class CSNode;
class CThWSeg;
class IPrintView;

// Print statics of the process (the print job runs on the user-interface thread).
//   iPrintMode               1: the next print job is the appendix; other: the report
//   iPrintResolution         appendix picture resolution, per cent (30 to 100; 0: 1024 pixels)
//   bPrintBackgroundWhite    the user agreed, in this job, to print the picture background white
extern TVLDOC_API int iPrintMode;
extern TVLDOC_API int iPrintResolution;
extern TVLDOC_API BOOL bPrintBackgroundWhite;

// The rest of the report's process-wide state; saved, restored and reset with TvlReportStatics.
// The picture's colours and line widths are huetable's (fBckClrMdView, dAxisColor, THIN_EDGE).
struct TVLDOC_API TvlReportStatics {
  int printMode = 0;
  int printResolution = 100;
  BOOL backgroundWhite = FALSE;
  // Numbered labels of picked objects in the views' pictures (appshell's switch).
  int drawSelNum = 0;
  // Rows of the appendix's page 1 as the page count decided them for the current job: -1 not
  // decided (the page decides), 0 the first page carries no rows, 1 it carries its capacity.
  int firstPageRows = -1;
  // The profile file of the footer's name and organisation; empty: "profile.ini" in the
  // settings folder.
  CString profilePath;
};
TVLDOC_API TvlReportStatics& TvlReportState();
TVLDOC_API TvlReportStatics TvlReportSaveStatics();
TVLDOC_API void TvlReportRestoreStatics(const TvlReportStatics& saved);
TVLDOC_API void TvlReportResetStatics();

// The footer's profile: section "Tarvel", keys "user" (at most 39 characters) and "org" (at
// most 49) of an INI file (lines "[section]" and "key=value", read only); empty when the file,
// the section or the key is missing.
TVLDOC_API CString TvlReadProfileString(const CString& path, const char* section, const char* key, int maxChars);
// The same over the text of a profile.
TVLDOC_API CString TvlParseProfileText(const std::string& text, const char* section, const char* key, int maxChars);
// "Analysis carried out by: name, org" and its two shorter forms.
TVLDOC_API CString TvlNamesText(const CString& name, const CString& org);
// "%.4e", "%.5f", "%.4f", "%.3f", "%.2f", "%.1f" or "%.0f" of the scale number by its bounds.
TVLDOC_API CString TvlScaleText(double s);
// A number in the slot's format ('e', 'f' or 'g') with its decimals.
TVLDOC_API CString TvlSlotNumber(double value, int slot);
// The coefficients a, b, c of the distribution over a segment (x from 0 at node 1 to 1 at node
// 2) from {s0, s1, interior value, its position or -1.0} and the length; kind 11 gives the
// midpoint value in a.
TVLDOC_API void TvlSegmentCoefficients(int kind, const double r[4], double length, double& a, double& b, double& c);

class TVLDOC_API CTvlReport {
 public:
  explicit CTvlReport(CTarvelDoc& doc);
  virtual ~CTvlReport();
  CTvlReport(const CTvlReport&) = delete;
  CTvlReport& operator=(const CTvlReport&) = delete;

  // ---- frame ----
  void SetPrintPageCount(CPrintInfo* pInfo);
  void PreparePrintData(CDC* pDC, CPrintInfo* pInfo);
  void ReleasePrintData(CDC* pDC, CPrintInfo* pInfo);
  void PrintPage(CDC* pDC, CPrintInfo* pInfo);
  void PrintTitleBlock(CDC* pDC, CPrintInfo* pInfo);
  void PrintHeaderFooter(CDC* pDC, CPrintInfo* pInfo, bool bWithNames);
  CPoint WriteParamLine(CDC* pDC, int row, CPoint pos, const CString& line, int column, const CString& separator);

  // ---- page 1 ----
  void PrintModelPage(CDC* pDC, CPrintInfo* pInfo);
  // Projection of the model picture (a square around the model and its shear centre) with the
  // model and its axes drawn into the current OpenGL context when bDraw; returns its width.
  double SetupModelProjection(double& yMin, double& yMax, double& zMin, double& zMax, bool bDraw = true);
  CPoint PrintMaterialProps(CDC* pDC, int item, CPoint pos, CMaterial* pMaterial);
  int PrintParameterTables(CDC* pDC, CPrintInfo* pInfo);
  int PrintComment(CDC* pDC, CPrintInfo* pInfo, const CString& text, CPoint pos);

  // ---- page 2 ----
  int PrintMaterialPage(CDC* pDC, CPrintInfo* pInfo);
  int PrintMaterialList(CDC* pDC, CPrintInfo* pInfo);
  // component -1: all forces; else the forces that act on that stress component.
  virtual int PrintForces(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component);
  int PrintStressTable(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component);

  // ---- appendix ----
  void PrintResultPage(int unused, CDC* pDC, CPrintInfo* pInfo);
  // Pages of the appendix for count picked objects (page 1 with or without its rows).
  int GetStressTablePages(int count, bool bFirstPageRows = true);
  // Rows or blocks on page 1 and on every further page for the stress kind.
  virtual int FirstPageCapacity(int kind) const = 0;
  virtual int FurtherPageCapacity() const = 0;
  virtual int PrintStressTablePage(CObList* pPicks, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y) = 0;
  virtual int PrintStressTitle(CDC* pDC, int index, int x, int y) = 0;
  // 12 thin-walled or 15 massive stress components.
  virtual int ComponentCount() const = 0;
  virtual bool IsThinWalled() const = 0;

  // The first view as a print view (null when the document has none of that kind).
  IPrintView* FirstPrintView() const;
  // Whether page 1 of the appendix carries table rows (the job's decision when made).
  bool FirstPageCarriesRows(CPrintInfo* pInfo) const;
  // First object index (0-based) and count of the rows on page nPage for count objects.
  void PageRows(int kind, int nPage, int count, bool bFirstPageRows, int& first, int& n) const;

 protected:
  CCrSectComp& Comp() const;
  // Writes the text at pos in the bold font; returns the next line's top.
  int WriteHeading(CDC* pDC, const CString& text, CPoint pos);
  // The parameter (row >= 0) or stiffness line (row < 0) of the job, "" when there is none.
  CString PrintLine(int row);
  // The coordinate labels and values of a point in the appendix tables (global y, z first).
  void WriteCoordinates(CDC* pDC, double y, double z, int left, int width, int top);
  // The model information of the appendix's first page below y0 (nothing for an empty model).
  void PrintModelInformation(CDC* pDC, int left, int y0);

  CTarvelDoc& m_doc;
  // Lines built for a page printed outside a prepared job (owned).
  CStringArray* m_pOwnParamLines = nullptr;
  CStringArray* m_pOwnStiffLines = nullptr;
};

class TVLDOC_API CThTvlReport : public CTvlReport {
 public:
  using CTvlReport::CTvlReport;
  int PrintForces(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component) override;
  int FirstPageCapacity(int kind) const override;
  int FurtherPageCapacity() const override { return 14; }
  int PrintStressTablePage(CObList* pPicks, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y) override;
  int PrintStressTitle(CDC* pDC, int index, int x, int y) override;
  int ComponentCount() const override { return 12; }
  bool IsThinWalled() const override { return true; }
  CPoint PrintSegmentBlock(CThWSeg* pSegment, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y, unsigned number);
};

class TVLDOC_API CMTvlReport : public CTvlReport {
 public:
  using CTvlReport::CTvlReport;
  int PrintForces(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component) override;
  int FirstPageCapacity(int kind) const override { return kind < 10 ? 25 : 20; }
  int FurtherPageCapacity() const override { return 55; }
  int PrintStressTablePage(CObList* pPicks, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y) override;
  int PrintStressTitle(CDC* pDC, int index, int x, int y) override;
  int ComponentCount() const override { return 15; }
  bool IsThinWalled() const override { return false; }
  CPoint WriteStressRow(CSNode* pNode, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y, unsigned number);
};

// The report of the document's kind (thin-walled when its compound is a CTvlThinWalled).
TVLDOC_API std::unique_ptr<CTvlReport> TvlMakeReport(CTarvelDoc& doc);
