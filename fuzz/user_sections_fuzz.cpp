// The user sections file on any bytes, through the standard-section dialog's own read and save:
// a file the reader accepts is shown as read, saved, and opens again to the same records in no
// more bytes; a file it refuses is said to be damaged, kept aside byte for byte, and the next
// save writes a new file that opens again while the damaged bytes stay untouched.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/stsect.h"
#include "dialogs/stsectdb.h"

namespace {

std::string Folder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/tarvel_fuzz_usersections_XXXXXX";
    std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    StSectFamilies predefined;
    predefined[kStSectIPE].push_back(StSectRecord{"IPE 100", {55, 100, 7, 5.7, 4.1, 0}});
    CString message;
    if (!WriteStSectDatabase(StSectPredefPath(CString((dir + "/").c_str())), predefined, message)) std::abort();
    return dir;
  }();
  return folder;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Notes are counted; a question would be a fault here.
struct CountingUi : CUserInterface {
  int notes = 0;
  int MessageBox(const CString&, UINT nType) override {
    if ((nType & MB_TYPEMASK) != MB_OK) std::abort();
    ++notes;
    return IDOK;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

StSectFamilies Shown(const CDlgStandardSect& d) {
  StSectFamilies f;
  for (int g = 0; g < kStSectFamilyCount; ++g) f[g] = d.Records(g);
  return f;
}

CDlgStandardSect Open(const CString& dir) {
  CDlgStandardSect d(true);
  d.m_strPredefDir = dir;
  d.m_strUserDir = dir;
  if (!d.LoadPredefined()) std::abort();
  d.InitDialog();
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString dir((Folder() + "/").c_str());
  const std::string user = StSectUserPath(dir).str();
  std::remove((user + ".damaged").c_str());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(user, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  CountingUi ui;
  CUserInterface* previous = AfxSetUserInterface(&ui);
  StSectFamilies parsed;
  CString why;
  const bool accepted = ParseStSectDatabase(bytes, parsed, why);
  {
    CDlgStandardSect d = Open(dir);
    d.SelectDatabase(1);
    if (accepted) {
      // Shown as read, without a note, and saved as shown.
      if (ui.notes != 0 || !(Shown(d) == parsed)) std::abort();
    } else {
      // Said once, nothing shown, the file kept aside as it was.
      if (ui.notes != 1 || !(Shown(d) == StSectFamilies{})) std::abort();
      if (access(user.c_str(), F_OK) == 0 || Bytes(user + ".damaged") != bytes) std::abort();
    }
    if (!d.SaveUserDatabase()) std::abort();
  }
  const std::string saved = Bytes(user);
  if (accepted && saved.size() > bytes.size()) std::abort();
  if (!accepted && Bytes(user + ".damaged") != bytes) std::abort();
  // What was saved opens again to the same records.
  {
    CDlgStandardSect again = Open(dir);
    ui.notes = 0;
    again.SelectDatabase(1);
    if (ui.notes != 0 || !(Shown(again) == (accepted ? parsed : StSectFamilies{}))) std::abort();
  }
  AfxSetUserInterface(previous);
  return 0;
}
