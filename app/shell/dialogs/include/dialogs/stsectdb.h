#pragma once
// The standard-section database: the delivered "StSect.cdb" (read only) and the user's
// "StSect.usd" (read and written), one format for both.
//
// Layout (little-endian, no header): thirteen groups in family order 0 to 12, each a 32-bit
// signed record count followed by that many records; a record is its name as an archive
// string (length below 255 in one byte; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF,
// 0xFFFF and a 32-bit length; then the code-page-1252 bytes) and five doubles (families 0 to
// 4) or six doubles (families 5 to 12). Nothing follows the thirteenth group.
//
// Reading is reading outside input: a file that ends early, holds a negative count, a count or
// a name longer than the bytes left, or bytes after the thirteenth group is damaged; it is
// refused as a whole (nothing of it is loaded) with a message naming the file. No storage is
// reserved from a count before the bytes it needs are known to be there.
#include <array>
#include <string>
#include <vector>

#include "dialogs/export.h"
#include "mfc/mfc.h"

// The thirteen families, in file order.
enum StSectFamily : int {
  kStSectIPE = 0,
  kStSectHEA = 1,
  kStSectHEB = 2,
  kStSectSHS = 3,           // European square hollow sections
  kStSectRHS = 4,           // European rectangular hollow sections
  kStSectUSP = 5,           // channel
  kStSectAngleEqual = 6,    // European angles, equal legs
  kStSectAngleUnequal = 7,  // European angles, unequal legs
  kStSectW = 8,             // US W-shapes
  kStSectUSSquareTube = 9,
  kStSectUSRectTube = 10,
  kStSectUSAngleEqual = 11,
  kStSectUSAngleUnequal = 12,
};
inline constexpr int kStSectFamilyCount = 13;

// One entry. value[0] to value[5] are "value 1" to "value 6", in mm; their meaning by family:
//   0-2  I-shapes          b, h, r, t, s, (unused)
//   3, 4 European tubes    b, h, r (outer corner radius), r2 (inner corner radius), t, s (unused)
//   5    channel           b, h, r, t, s, r2 (outer corner radius between web and flanges)
//   6, 7 European angles   b, h, r (root radius), r2 (toe radius), t, s (unused)
//   8    W-shapes          b, h, r, t, s, r2 where r and r2 are fillet *distances*: r from the
//                          outer face of the flange to the end of the fillet on the web, r2 from
//                          the web's centre line to the end of the fillet on the flange
//   9,10 US tubes          as the European tubes
//   11,12 US angles        b, h, r (distance from the outer face of a leg to the end of the
//                          fillet), r2 (toe radius), t, s (unused)
// Families 0 to 4 store five values: value[5] is neither written nor read back (reading sets it
// to 0).
struct TVLDLG_API StSectRecord {
  CString name;
  double value[6] = {0, 0, 0, 0, 0, 0};
  bool operator==(const StSectRecord&) const = default;
};

// The records of the thirteen families, each in file (and list) order.
using StSectFamilies = std::array<std::vector<StSectRecord>, kStSectFamilyCount>;

// Values a record of the family keeps in the file: 5 for families 0 to 4, else 6.
TVLDLG_API int StSectStoredValues(int family);

// The file names and the full paths. An empty predefined folder stands for the system-wide
// data folder of the installed program (StSectSystemDir); the folders end in "/" (or "\").
extern TVLDLG_API const char* const kStSectPredefFile;  // "StSect.cdb"
extern TVLDLG_API const char* const kStSectUserFile;    // "StSect.usd"
TVLDLG_API CString StSectSystemDir();
TVLDLG_API CString StSectPredefPath(const CString& predefDir);
TVLDLG_API CString StSectUserPath(const CString& userDir);

// The encoded file of the families (the whole content).
TVLDLG_API std::string FormatStSectDatabase(const StSectFamilies& families);
// Decodes a whole file's content. True with the families filled; false with `families` left as
// it was and the reason in `why` (no file name in it).
TVLDLG_API bool ParseStSectDatabase(const std::string& bytes, StSectFamilies& families, CString& why);

enum class StSectRead { Ok, NotOpened, Damaged };
// Reads a database file. Ok: `families` holds its records. NotOpened: the file could not be
// opened or read (missing, a folder, unreadable); Damaged: its content is not a database
// (`message` names the file and the fault). In both failures every family is left empty.
// `message` for NotOpened is "Unable to open file %s for reading section-data" with the path;
// the caller decides whether to show it (the user database shows nothing when missing).
TVLDLG_API StSectRead ReadStSectDatabase(const CString& path, StSectFamilies& families, CString& message);

// Writes the families as the file's whole content: into a new file beside it, flushed, then
// renamed over it, so that a failed save leaves a former file untouched and no partial file.
// False with "Unable to open file for writing. " and the writer's sentence (the file and the
// reason) in `message` when any step fails.
TVLDLG_API bool WriteStSectDatabase(const CString& path, const StSectFamilies& families, CString& message);

// The largest database file that is read (far above the delivered one, about 100 kB).
inline constexpr size_t kStSectMaxFileBytes = 64u << 20;
