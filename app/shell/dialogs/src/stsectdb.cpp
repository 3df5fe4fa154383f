// The standard-section database files: encoding, checked decoding, reading and safe saving.
#include "dialogs/stsectdb.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "mfc/safefile.h"

#ifndef TARVEL_SYSTEM_DATA_DIR
#define TARVEL_SYSTEM_DATA_DIR "/usr/share/tarvel/"
#endif

const char* const kStSectPredefFile = "StSect.cdb";
const char* const kStSectUserFile = "StSect.usd";

// The writer, the reader and the minimum record size all rely on this count, so changing it
// changes the file format.
int StSectStoredValues(int family) { return family < 5 ? 5 : 6; }

namespace {

// An empty folder stays empty, because a lone "/" would turn a relative path into one at the root.
// "data" becomes "data/", and "data/" is left as it is.
CString WithSeparator(const CString& dir) {
  if (dir.IsEmpty()) return dir;
  const char last = dir[dir.GetLength() - 1];
  return last == '/' || last == '\\' ? dir : dir + "/";
}

// The smallest record of a family in the file: an empty name (one length byte) and its values.
UINT MinRecordBytes(int family) { return 1 + 8 * (UINT)StSectStoredValues(family); }

}  // namespace

CString StSectSystemDir() { return CString(TARVEL_SYSTEM_DATA_DIR); }

CString StSectPredefPath(const CString& predefDir) {
  return WithSeparator(predefDir.IsEmpty() ? StSectSystemDir() : predefDir) + kStSectPredefFile;
}

// Has no fallback folder, unlike the predefined file: an empty userDir gives the bare file name,
// relative to the current directory.
CString StSectUserPath(const CString& userDir) { return WithSeparator(userDir) + kStSectUserFile; }

// Writes the families in index order, each as a count followed by its records, name first and then
// the values. No header or family number is stored, so ParseStSectDatabase has to read in exactly
// this order.
std::string FormatStSectDatabase(const StSectFamilies& families) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    for (int g = 0; g < kStSectFamilyCount; ++g) {
      ar << (int)families[g].size();
      for (const StSectRecord& rec : families[g]) {
        ar.WriteCString(rec.name);
        for (int v = 0; v < StSectStoredValues(g); ++v) ar << rec.value[v];
      }
    }
    // The archive may still buffer bytes until it is closed, so this has to come before GetData.
    ar.Close();
  }
  const std::vector<BYTE>& data = file.GetData();
  return std::string(data.begin(), data.end());
}

// Decodes into a local set and moves it out only at the very end, so on false the caller's
// families are unchanged and why tells the reason.
bool ParseStSectDatabase(const std::string& bytes, StSectFamilies& families, CString& why) {
  StSectFamilies read;
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  // Declared outside the try block so that the handler can still say where the data ended.
  int g = 0;
  size_t i = 0;
  bool inRecord = false;
  try {
    for (g = 0; g < kStSectFamilyCount; ++g) {
      // Reset for each family, so that an end met while reading the count is not blamed on a
      // record of the family before.
      inRecord = false;
      int n = 0;
      ar >> n;
      if (n < 0) {
        why.Format("family %d holds the negative count %d", g, n);
        return false;
      }
      // Every record takes at least its length byte and its values: a count that the bytes
      // left cannot hold is refused before anything is made for it.
      if ((ULONGLONG)n * MinRecordBytes(g) > ar.GetBytesLeft()) {
        why.Format("family %d counts %d records, more than the file holds", g, n);
        return false;
      }
      read[g].reserve((size_t)n);
      inRecord = true;
      for (i = 0; i < (size_t)n; ++i) {
        StSectRecord rec;
        ar.ReadCString(rec.name);
        for (int v = 0; v < StSectStoredValues(g); ++v) {
          ar >> rec.value[v];
          // A NaN would pass every "less than zero" test of the dimension checks, so it is stopped
          // here, as infinities are.
          if (!std::isfinite(rec.value[v])) {
            why.Format("record %d of family %d holds a value that is not a number", (int)i + 1, g);
            return false;
          }
        }
        read[g].push_back(std::move(rec));
      }
    }
    // Left-over bytes mean that the counts and the contents disagree, so the whole file is
    // refused.
    if (ar.GetBytesLeft() != 0) {
      why = "bytes follow the last family";
      return false;
    }
  } catch (CArchiveException&) {
    if (inRecord)
      why.Format("it ends inside record %d of family %d", (int)i + 1, g);
    else
      why.Format("it ends before the count of family %d", g);
    return false;
  }
  families = std::move(read);
  return true;
}

StSectRead ReadStSectDatabase(const CString& path, StSectFamilies& families, CString& message) {
  // Cleared before anything can fail, so a caller who gets NotOpened or Damaged holds empty
  // families and not those of an earlier read.
  for (auto& f : families) f.clear();
  message.Empty();
  std::string bytes;
  CFile file;
  bool opened = !path.IsEmpty() && file.Open(path, CFile::modeRead | CFile::shareExclusive);
  bool tooLarge = false;
  if (opened) {
    try {
      char buffer[65536];
      for (;;) {
        const UINT n = file.Read(buffer, sizeof buffer);
        if (n == 0) break;
        // Tested before appending, so the text in memory never grows beyond the limit.
        if (bytes.size() + n > kStSectMaxFileBytes) {
          tooLarge = true;
          break;
        }
        bytes.append(buffer, n);
      }
    } catch (CException&) {
      opened = false;  // a folder, or an I/O error
    }
    // Abort closes the file without throwing, which suits the path after a failed read as well.
    file.Abort();
  }
  // A read that failed midway also ends here, because the handler cleared opened; the partial
  // bytes are never parsed.
  if (!opened) {
    message.Format("Unable to open file %s for reading section-data", path.GetString());
    return StSectRead::NotOpened;
  }
  CString why;
  if (tooLarge) {
    why = "it is larger than any section database";
  } else if (ParseStSectDatabase(bytes, families, why)) {
    return StSectRead::Ok;
  }
  message.Format("The section database %s is damaged (%s); no section was read from it.", path.GetString(),
                 why.GetString());
  return StSectRead::Damaged;
}

bool WriteStSectDatabase(const CString& path, const StSectFamilies& families, CString& message) {
  message.Empty();
  CString error;
  // The whole image is built in memory before WriteFileSafely is entered.
  const bool ok = WriteFileSafely(path, FormatStSectDatabase(families), error);
  if (!ok) message = "Unable to open file for writing. " + error;
  return ok;
}
