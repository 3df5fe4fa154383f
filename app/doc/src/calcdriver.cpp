// The calculation driver of both document kinds: one calculation at a time, the log folder
// and name, the pre-calculation and the calculation with their messages, the refresh of the
// manager window and the views, and the calculation state at the end.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "calcrun.h"
#include "doc/host.h"
#include "doc/viewlinks.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/stresskind.h"

const char* const kTextOneCalculation = "Tarvel can only handle one calculation at a time.";
const char* const kTextBannerCalculate = "\r\n ************** CALCULATE *****************\r\n";
const char* const kTextBannerPreparing = "\r\n--- Preparing to calculate. Please wait.\r\n";
const char* const kTextCalculating = "--- calculating. Please wait.\r\n";
const char* const kTextCalculateFailed = "An error occurred while calculating\n";
const char* const kTextPrepareFailed = "An error occurred while preparing to calculate";
const char* const kTextMeshFailed = "An error occurred while generating mesh";
const char* const kTextVoidEdges =
    "Tarvel has detected 'VOID' edges in cells.\nEdges with the 'VOID' property cannot be part of a cell "
    "definition.\n\nFor your convenience, a selection of edges (highlighted) that may cause\nthe problem has "
    "been made.\n\nDo you wish to return to modelling mode to correct the problem (Cancel)?\nAlternatively "
    "Tarvel can automatically delete the selection and continue (Retry).";

namespace {

// Strips trailing separators (but keeps a lone "/").
CString WithoutTrailingSlash(CString dir) {
  while (dir.GetLength() > 1 && (dir[dir.GetLength() - 1] == '/' || dir[dir.GetLength() - 1] == '\\'))
    dir = dir.Left(dir.GetLength() - 1);
  return dir;
}

// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const CString& dir) {
  struct stat st;
  if (dir.IsEmpty()) return false;
  if (::stat(dir, &st) == 0) return S_ISDIR(st.st_mode);
  int slash = dir.ReverseFind('/');
  if (slash > 0 && !MakeFolders(dir.Left(slash))) return false;
  if (::mkdir(dir, 0777) == 0) return true;
  return errno == EEXIST && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}

// The number of catalogue parameters (CCrSectComp::GetParam).
constexpr unsigned kParamCount = 39;

// A calculation that ends with a parameter or a stress extreme that is not a finite number, or
// a stress beyond the largest one reported, has no results: false with the cause as an error
// line, the compound's results reset.
bool ResultsInRange(CCrSectComp& comp, CStringArray* errors) {
  const char* cause = nullptr;
  for (unsigned i = 0; i < kParamCount && !cause; ++i)
    if (!std::isfinite(comp.GetParam(i)))
      cause = "The section parameters are not finite numbers: the dimensions or the moduli are out of range\r\n";
  const double largest = LargestExtreme(comp.m_dMaxStress, comp.m_dMinStress);
  std::string stressCause;
  if (!cause && !(largest <= kLargestStress)) {
    stressCause = StressRangeError(largest);
    cause = stressCause.c_str();
  }
  if (!cause) return true;
  if (errors) errors->Add(cause);
  comp.ResetParam();
  return false;
}

}  // namespace

CString CTarvelDoc::DeriveLogFileName(const CString& title, const CString& extension) {
  CString name = title;
  int dot = title.ReverseFind('.');
  if (dot > 0) name = title.Left(dot);
  if (extension.Find('.') < 0) name += '.';
  return name + extension;
}

CString CTarvelDoc::GetLogFolder(const CTvlLogSettings& settings) const {
  CString base;
  if (settings.m_nLogDirMode == 2 && !settings.m_strLogDir.IsEmpty()) {
    base = settings.m_strLogDir;
  } else if (settings.m_nLogDirMode == 1 && !m_strPathName.IsEmpty()) {
    int slash = m_strPathName.ReverseFind('/');
    base = slash > 0 ? m_strPathName.Left(slash) : CString(slash == 0 ? "/" : ".");
  } else {
    base = TvlGetDocHost()->GetSettingsDir() + "Ext";
  }
  base = WithoutTrailingSlash(base);
  return (base == "/" ? CString() : base) + "/Log";
}

// ---- the working state of one run ----

CCalcRun::CCalcRun(CTarvelDoc& doc, CString& logFileStatic)
    : m_doc(doc), m_logFileStatic(logFileStatic), m_strSavedLogFile(logFileStatic) {
  m_pLog = APSGetLogWindow();
  m_doc.m_nCalcState = -1;
  CTarvelDoc::m_iCalcRunning = -1;
  m_pMessages = new CStringArray;
  m_pErrors = new CStringArray;
  BeginWait();
  // The log file lies in the log folder, named after the document in name mode 1; the path
  // is absolute, so the process's working folder is never changed. Without a folder the
  // name alone makes the solver write into the current folder.
  CTvlLogSettings settings = TvlGetDocHost()->GetLogSettings();
  CString name = logFileStatic;
  // A document without a title keeps the fixed name (a derived one would be the bare extension).
  if (settings.m_nLogNameMode == 1 && !doc.GetTitle().IsEmpty())
    name = CTarvelDoc::DeriveLogFileName(doc.GetTitle(), CCrSectComp::m_strLFileEx);
  int slash = name.ReverseFind('/');
  if (slash >= 0) name = name.Mid(slash + 1);
  CString folder = doc.GetLogFolder(settings);
  m_strLogFile = MakeFolders(folder) ? folder + "/" + name : name;
  logFileStatic = m_strLogFile;
}

CCalcRun::~CCalcRun() {
  CleanUp();
  EndWait();
  if (CTarvelDoc::m_iCalcRunning == -1) CTarvelDoc::m_iCalcRunning = 0;
  if (m_doc.m_nCalcState == -1) m_doc.m_nCalcState = 0;
}

void CCalcRun::BeginWait() {
  if (m_bWaiting) return;
  AfxBeginWaitCursor();
  m_bWaiting = true;
}

void CCalcRun::EndWait() {
  if (!m_bWaiting) return;
  AfxEndWaitCursor();
  m_bWaiting = false;
}

void CCalcRun::CleanUp() {
  if (m_bCleaned) return;
  m_bCleaned = true;
  delete m_pMessages;
  delete m_pErrors;
  m_pMessages = nullptr;
  m_pErrors = nullptr;
  m_logFileStatic = m_strSavedLogFile;
}

// ---- shared steps ----

bool CTarvelDoc::StartChecks() {
  if (m_iCalcRunning == -1) {
    AfxMessageBox(kTextOneCalculation, MB_OK);
    return false;
  }
  if (m_nCalcState == -1) return false;
  if (!GetCrSectComp()) return false;
  RemoveSelected(nullptr, nullptr);
  return true;
}

bool CTarvelDoc::PreCalcFailed(CCalcRun& run, bool bMassive) {
  // A stopped massive run keeps the log tab in front.
  if (!(bMassive && IsCalcStopped())) run.Log()->ScrollToTab(1);
  run.Log()->WriteErrorEntry(run.Errors());
  AfxBeep(100, 175);
  ReportPreCalcError(*run.Errors());
  m_nCalcState = 0;
  run.ReleaseFlag();
  run.CleanUp();
  UpdateAllViews(nullptr);
  if (bMassive) SetModifiedFlag(TRUE);
  return false;
}

bool CTarvelDoc::CalculateAndReport(CCalcRun& run, bool& ok, bool bClearSelection) {
  CCrSectComp* comp = GetCrSectComp();
  CStringArray* messages = run.Messages();
  CStringArray* errors = run.Errors();
  messages->RemoveAll();
  messages->Add(kTextCalculating);
  run.Log()->WriteLogEntry(messages);
  messages->RemoveAll();
  run.BeginWait();
  ok = comp->Calculate(messages, errors);
  if (ok) ok = ResultsInRange(*comp, errors);
  run.EndWait();
  if (!ok) {
    if (bClearSelection) RemoveSelected(nullptr, nullptr);
    AfxBeep(100, 175);
    CString text = kTextCalculateFailed;
    for (INT_PTR i = 0; i < errors->GetSize(); ++i) text += errors->GetAt(i) + "\n";
    AfxMessageBox(text, MB_OK);
  }
  run.Log()->WriteLogEntry(messages);
  run.Log()->WriteErrorEntry(errors);
  if (CTvlManagerWnd* manager = TvlGetDocHost()->GetManagerWnd()) {
    CStringArray lines;
    GetParamLines(&lines);
    manager->SetParameterValues(&lines);
    lines.RemoveAll();
    GetStiffnessLines(&lines);
    manager->SetStiffnessValues(&lines);
  }
  if (ShownScales().stress == 1.0) UpdateResultViews(true);
  UpdateAllViews(nullptr);
  return true;
}

void CTarvelDoc::WriteBanner(CCalcRun& run) {
  run.Log()->ScrollToTab(0);
  run.Messages()->Add(kTextBannerCalculate);
  run.Messages()->Add(kTextBannerPreparing);
  run.Log()->WriteLogEntry(run.Messages());
  run.Messages()->RemoveAll();
}

// ---- the massive driver ----

bool CTarvelDoc::RunCalculation() {
  if (!StartChecks()) return false;
  CCalcRun run(*this, GetLogFileStatic());
  WriteBanner(run);
  bool ok = GetCrSectComp()->PreCalc(run.Messages(), run.Errors(), 0);
  run.EndWait();
  run.Log()->WriteLogEntry(run.Messages());
  if (!ok) return PreCalcFailed(run, true);
  CalculateAndReport(run, ok);
  run.CleanUp();
  run.ReleaseFlag();
  // Marking the document modified reseeds the counters after meshing; it also sets the state
  // to 0, so the state is set after it.
  SetModifiedFlag(TRUE);
  m_nCalcState = (ok && !IsCalcStopped()) ? 1 : 0;
  // The mark took the lines off the manager window: the new results are the model's.
  PublishPaneLines();
  UpdateAllViews(nullptr);
  return true;
}

void CTarvelDoc::OnCalculate() {
  try {
    RunCalculation();
  } catch (const std::exception& e) {
    AfxMessageBox(CString(kTextCalculateFailed) + e.what() + "\n", MB_OK | MB_ICONEXCLAMATION);
  }
}
