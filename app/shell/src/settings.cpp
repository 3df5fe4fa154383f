#include "shell/settings.h"
#include "netgeom/statics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "massive/tvlmassive.h"
#include "mfc/safefile.h"
#include "profilelib/crsectcomp.h"
#include "shell/statics.h"
#include "thinwall/tvlthinwalled.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace {

// Tag and version that open the framework's part of the application record.
constexpr UINT kArchiveTag = 0x41535654u;  // "TVSA"
constexpr UINT kArchiveVersion = 1;

}  // namespace

CFrameSettings::CFrameSettings(int unitSystem) {
  for (double& w : m_dWidths) w = -1.0;
  m_dWidths[0] = unitSystem == 1 ? 5.08 : 5.0;
  m_dActiveWidth = m_dWidths[0];
  static const double kGrid[] = {1.0, 2.0, 5.0, 10.0, 20.0};
  for (int i = 0; i < kGridSpacings; ++i) m_dGridSpacings[i] = i < 5 ? kGrid[i] : -1.0;
  m_dGridSpacing = 10.0;
}

int CFrameSettings::CountWidths() const {
  int n = 0;
  while (n < kWidths && m_dWidths[n] > 0) ++n;
  return n;
}

CAppSettings CAppSettings::Capture() {
  CAppSettings s;
  for (int i = 0; i < 8; ++i) s.defaultForces[i] = CCrSectComp::m_dDefaultForces[i];
  s.gridType = ShellState::uiGridType;
  s.minElems = CTvlMassive::m_nMinElems;
  s.trialNodes = CEasyMesh::m_nMaxNodes;
  s.drawSelNum = ShellState::iDrawSelNum;
  s.progresjon = iProgresjon;
  s.writeLogFile = CCrSectComp::m_lWriteLogFile;
  s.massiveLogName = CTvlMassive::m_strLogFile;
  s.thinLogName = CTvlThinWalled::m_strLogFile;
  s.logExtension = CCrSectComp::m_strLFileEx;
  return s;
}

void CAppSettings::Apply() const {
  for (int i = 0; i < 8; ++i) CCrSectComp::m_dDefaultForces[i] = defaultForces[i];
  ShellState::uiGridType = gridType;
  CTvlMassive::m_nMinElems = minElems;
  CEasyMesh::m_nMaxNodes = trialNodes;
  ShellState::iDrawSelNum = drawSelNum;
  iProgresjon = progresjon;
  CCrSectComp::m_lWriteLogFile = writeLogFile;
  CTvlMassive::m_strLogFile = massiveLogName;
  CTvlThinWalled::m_strLogFile = thinLogName;
  CCrSectComp::m_strLFileEx = logExtension;
}

void SerializeAppRecord(CArchive& ar, CAppSettings& app) {
  if (ar.IsStoring()) {
    ar << kArchiveTag << kArchiveVersion;
    for (double f : app.defaultForces) ar << f;
    ar << (UINT)0 << (UINT)app.gridType << app.minElems << app.trialNodes << app.drawSelNum << app.progresjon
       << (int)app.writeLogFile;
    ar.WriteCString(app.massiveLogName);
    ar.WriteCString(app.thinLogName);
    ar.WriteCString(app.logExtension);
    ar << (UINT)0;
    return;
  }
  // Everything is read into a copy first: a record read in part changes nothing.
  CAppSettings in = app;
  UINT tag = 0, version = 0, reserved = 0, gridType = 0;
  int writeLog = 0;
  ar >> tag >> version;
  if (tag != kArchiveTag || version != kArchiveVersion) AfxThrowArchiveException(CArchiveException::badSchema);
  for (double& f : in.defaultForces) ar >> f;
  ar >> reserved >> gridType >> in.minElems >> in.trialNodes >> in.drawSelNum >> in.progresjon >> writeLog;
  ar.ReadCString(in.massiveLogName);
  ar.ReadCString(in.thinLogName);
  ar.ReadCString(in.logExtension);
  ar >> reserved;
  in.gridType = gridType;
  in.writeLogFile = writeLog;
  app = in;
}

void SerializeFrameRecord(CArchive& ar, CFrameSettings& frame, const CString& defaultLogDir) {
  if (ar.IsStoring()) {
    // The framework's part: the grid-spacing list and the current spacing.
    for (double g : frame.m_dGridSpacings) ar << g;
    ar << frame.m_dGridSpacing;
    // The positive widths, then minus the index of the active width as the end marker.
    int n = 0;
    for (; n < CFrameSettings::kWidths && frame.m_dWidths[n] > 0; ++n) ar << frame.m_dWidths[n];
    double marker = 0.0;
    for (int i = 0; i < CFrameSettings::kWidths; ++i) {
      if (frame.m_dWidths[i] == frame.m_dActiveWidth) {
        marker = -(double)i;
        break;
      }
    }
    ar << marker;
    ar.WriteCString(frame.m_strLogDir);
    ar << frame.m_nLogDirMode << frame.m_nLogNameMode;
    return;
  }
  CFrameSettings in = frame;
  for (double& g : in.m_dGridSpacings) ar >> g;
  ar >> in.m_dGridSpacing;
  // Positive values fill the list from entry 0 (further ones are read and dropped); the first
  // value that is not positive is the marker. Entries after the last one read keep theirs.
  double marker = 0.0;
  int n = 0;
  for (;;) {
    double v = 0.0;
    ar >> v;
    if (!(v > 0)) {  // also ends at a NaN
      marker = v;
      break;
    }
    if (n < CFrameSettings::kWidths) in.m_dWidths[n] = v;
    ++n;
  }
  ar.ReadCString(in.m_strLogDir);
  ar >> in.m_nLogDirMode >> in.m_nLogNameMode;
  if (in.m_strLogDir.IsEmpty()) in.m_strLogDir = defaultLogDir;
  // The marker names the active entry; one outside 0 to -9 (or not whole) selects entry 0.
  int index = 0;
  if (marker <= 0.0 && marker >= -9.0 && marker == (double)(int)marker) index = -(int)marker;
  in.m_dActiveWidth = in.m_dWidths[index];
  if (!(in.m_dActiveWidth > 0)) in.m_dActiveWidth = in.m_dWidths[0];
  frame = in;
}

std::string SettingsDir() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg == '/') {
    base = xdg;
  } else if (home && *home) {
    base = std::string(home) + "/.config";
  }
  std::string dir = base.empty() ? std::string("Quorvel/") : base + "/Quorvel/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a folder that cannot be made is still named
  return dir;
}

namespace {

// A file without any write permission bit is write-protected, also for a user whom the
// system would let write it anyway.
bool WriteProtected(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// A file that opens for reading and writing (the test of a usable archive).
bool OpensReadWrite(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !WriteProtected(st) && access(path.c_str(), R_OK | W_OK) == 0;
}

// The longest log file name (and extension) a settings file may hold: a file name's limit.
constexpr size_t kMaxLogNameLength = 255;

// Why the settings read from a file cannot be used (empty when they can): values that would
// make every calculation fail later, or make the mesher ask for any amount of memory.
std::string UnusableSettings(const CAppSettings& app) {
  for (double f : app.defaultForces)
    if (!std::isfinite(f)) return "a default section force is not a number";
  if (app.minElems < CTvlMassive::kMinMinElems || app.minElems > CTvlMassive::kMaxMinElems)
    return "the minimum element count " + std::to_string(app.minElems) + " is outside " +
           std::to_string(CTvlMassive::kMinMinElems) + " to " + std::to_string(CTvlMassive::kMaxMinElems);
  if (app.trialNodes < kTrigenFewestMaxNodes || app.trialNodes > kTrigenMostMaxNodes)
    return "the node limit " + std::to_string(app.trialNodes) + " is outside " + std::to_string(kTrigenFewestMaxNodes) +
           " to " + std::to_string(kTrigenMostMaxNodes);
  const struct {
    const CString* name;
    const char* what;
    bool mayBeEmpty;
  } names[] = {{&app.massiveLogName, "massive log file name", false},
               {&app.thinLogName, "thin-walled log file name", false},
               {&app.logExtension, "log file extension", true}};
  for (const auto& n : names) {
    const std::string text = n.name->str();
    if (text.empty() && !n.mayBeEmpty) return std::string("the ") + n.what + " is empty";
    if (text.find('\0') != std::string::npos) return std::string("the ") + n.what + " holds a NUL character";
    if (text.size() > kMaxLogNameLength)
      return std::string("the ") + n.what + " is longer than " + std::to_string(kMaxLogNameLength) + " characters";
  }
  return std::string();
}

}  // namespace

CSettingsLoad LoadSettingsArchive(const std::string& candidate1, const std::string& candidate2, CAppSettings& app,
                                  CFrameSettings& frame, const CString& defaultLogDir) {
  CSettingsLoad out;
  std::string path;
  if (OpensReadWrite(candidate1)) {
    path = candidate1;
  } else if (OpensReadWrite(candidate2)) {
    path = candidate2;
  }
  if (path.empty()) {
    // No archive: the frame's settings without an archive (the empty log folder rule).
    if (frame.m_strLogDir.IsEmpty()) frame.m_strLogDir = defaultLogDir;
    return out;
  }
  out.path = path;
  CAppSettings appIn = app;
  CFrameSettings frameIn = frame;
  bool ok = false;
  std::string reason;
  try {
    CFile file;
    CFileException fe;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary, &fe)) {
      reason = "it cannot be opened";
    } else {
      CArchive ar(&file, CArchive::load);
      SerializeAppRecord(ar, appIn);
      SerializeFrameRecord(ar, frameIn, defaultLogDir);
      // Bytes after the two records mean the file is not what was written.
      BYTE extra;
      if (ar.Read(&extra, 1) != 0) AfxThrowArchiveException(CArchiveException::badIndex);
      reason = UnusableSettings(appIn);
      ok = reason.empty();
    }
  } catch (const CException&) {
    reason = "it is damaged";
  } catch (const std::bad_alloc&) {
    reason = "it is damaged";
  }
  if (ok) {
    app = appIn;
    frame = frameIn;
    out.result = CSettingsLoad::kRead;
    return out;
  }
  if (frame.m_strLogDir.IsEmpty()) frame.m_strLogDir = defaultLogDir;
  out.result = CSettingsLoad::kDamaged;
  errno = 0;
  out.keptAsidePath = KeepFileAside(path);
  const int asideError = errno;
  out.message = "The settings file " + path + " could not be read (" + reason +
                "); the program starts with the default settings.";
  if (!out.keptAsidePath.empty()) {
    out.message += " The file was kept as " + out.keptAsidePath + ".";
  } else {
    // It stays where it is, and the settings are not saved over it.
    out.message += std::string(" The file could not be kept aside (") +
                   (asideError == EEXIST ? "every name for it is taken" : std::strerror(asideError)) +
                   "); it stays as it is and the settings will not be saved over it.";
  }
  return out;
}

bool StoreSettingsArchive(const std::string& path, CAppSettings& app, CFrameSettings& frame, std::string& message) {
  // A protected archive stays as it is.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && (WriteProtected(st) || access(path.c_str(), W_OK) != 0)) {
    message = "The settings file " + path + " is write-protected; the settings were not saved.";
    return false;
  }
  CString error;
  const bool written = WriteFileSafely(
      CString(path.c_str()),
      [&](CFile& file) {
        CArchive ar(&file, CArchive::store);
        SerializeAppRecord(ar, app);
        SerializeFrameRecord(ar, frame, CString());
        ar.Close();
      },
      error);
  if (!written) message = "The settings could not be written to " + path + ". " + error.str();
  return written;
}
