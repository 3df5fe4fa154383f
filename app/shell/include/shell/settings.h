#pragma once
// The settings archive: the application record (process-wide values of the libraries) and the
// frame record (the main frame's widths and log settings), binary through CArchive, in the
// per-user settings folder. Each record starts with the framework's fields; the program's follow.
//
// Reading never stops the program: an archive that cannot be read as a whole leaves every value
// as it was (the caller's defaults), and the damaged file is moved aside so that the next write
// does not overwrite it unread.
#include <string>

#include "mfc/mfc.h"
#include "shell/export.h"

// The main frame's part of the settings archive as a plain value.
struct SHELL_API CFrameSettings {
  static constexpr int kWidths = 10;
  static constexpr int kGridSpacings = 10;
  // Segment widths in mm; a value that is not positive ends the list (unused entries -1.0).
  double m_dWidths[kWidths];
  double m_dActiveWidth;
  // Log folder chosen by the user, folder mode (0 default, 1 document's folder, 2 chosen) and
  // name mode (0 fixed names, 1 document's name).
  CString m_strLogDir;
  int m_nLogDirMode = 0;
  int m_nLogNameMode = 0;
  // The framework's grid-spacing list (mm, -1.0 unused) and current spacing.
  double m_dGridSpacings[kGridSpacings];
  double m_dGridSpacing;

  // The constructor's values: widths -1.0 but entry 0, which with the active width is 5.0 mm
  // (5.08 mm in the US unit system); grid spacings 1, 2, 5, 10, 20 mm, current 10 mm.
  explicit CFrameSettings(int unitSystem = 0);
  // Number of leading positive widths (at most 10).
  int CountWidths() const;
};

// The process-wide values of the application record.
struct SHELL_API CAppSettings {
  double defaultForces[8];
  unsigned gridType;
  int minElems;
  int trialNodes;
  int drawSelNum;
  int progresjon;
  LONG writeLogFile;
  CString massiveLogName;
  CString thinLogName;
  CString logExtension;

  // Takes the current values of the process-wide variables.
  static CAppSettings Capture();
  // Writes the values into the process-wide variables.
  void Apply() const;
};

// Storing or loading of both records (the archive decides the direction). Loading throws the
// archive's exceptions; a record read in part changes nothing.
SHELL_API void SerializeAppRecord(CArchive& ar, CAppSettings& app);
// Loading of the frame record sets the empty log folder to defaultLogDir.
SHELL_API void SerializeFrameRecord(CArchive& ar, CFrameSettings& frame, const CString& defaultLogDir);

// The per-user settings folder: $XDG_CONFIG_HOME/Quorvel/, else $HOME/.config/Quorvel/, created
// when missing (one level); always ends with "/". Without either variable the working folder's
// "Quorvel/".
SHELL_API std::string SettingsDir();

// The outcome of reading the archive at start-up.
struct SHELL_API CSettingsLoad {
  enum Result { kNone, kRead, kDamaged };
  Result result = kNone;
  std::string path;           // the archive read or found damaged
  std::string keptAsidePath;  // where a damaged archive was moved (empty: it could not be moved)
  std::string message;        // the line for the log window (empty when there is nothing to say)
};

// Start-up: the first of the candidate paths that opens for reading and writing is read into
// app and frame; with none, nothing changes. A damaged archive changes nothing and is renamed
// to "<path>.damaged" (or "<path>.damaged-N" when that exists).
SHELL_API CSettingsLoad LoadSettingsArchive(const std::string& candidate1, const std::string& candidate2,
                                            CAppSettings& app, CFrameSettings& frame, const CString& defaultLogDir);
// End of the program: writes both records to path (through a temporary file renamed over it).
// False, with message set, when the file cannot be written.
SHELL_API bool StoreSettingsArchive(const std::string& path, CAppSettings& app, CFrameSettings& frame,
                                    std::string& message);
