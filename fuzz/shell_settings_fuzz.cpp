// The settings archive reader on any bytes: it reads both records or reports the file damaged
// and keeps it aside, never changing the values it was given unless everything was read; what
// it read is written and read back to the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/settings.h"

namespace {

std::string Folder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/tarvel_fuzz_settings_XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

bool SameFrame(const CFrameSettings& a, const CFrameSettings& b) {
  for (int i = 0; i < 10; ++i) {
    if (std::memcmp(&a.m_dWidths[i], &b.m_dWidths[i], sizeof(double)) != 0) return false;
    if (std::memcmp(&a.m_dGridSpacings[i], &b.m_dGridSpacings[i], sizeof(double)) != 0) return false;
  }
  return std::memcmp(&a.m_dActiveWidth, &b.m_dActiveWidth, sizeof(double)) == 0 && a.m_strLogDir == b.m_strLogDir &&
         a.m_nLogDirMode == b.m_nLogDirMode && a.m_nLogNameMode == b.m_nLogNameMode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/Tarvel.ini";
  std::remove((path + ".damaged").c_str());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  CAppSettings app = CAppSettings::Capture();
  CFrameSettings frame;
  const CFrameSettings start = frame;
  CSettingsLoad load = LoadSettingsArchive(path, "", app, frame, "/default/Ext/Log");
  if (load.result == CSettingsLoad::kDamaged) {
    // Nothing changed (but the empty log folder rule), and the file is kept aside.
    CFrameSettings expected = start;
    expected.m_strLogDir = "/default/Ext/Log";
    if (!SameFrame(frame, expected)) std::abort();
    if (!(app.thinLogName == CAppSettings::Capture().thinLogName)) std::abort();
    if (access(path.c_str(), F_OK) == 0 || load.keptAsidePath.empty()) std::abort();
    return 0;
  }
  if (load.result != CSettingsLoad::kRead) std::abort();
  // What was read survives a write and a read.
  std::string message;
  if (!StoreSettingsArchive(path, app, frame, message)) std::abort();
  CAppSettings again = CAppSettings::Capture();
  CFrameSettings frameAgain;
  if (LoadSettingsArchive(path, "", again, frameAgain, "/default/Ext/Log").result != CSettingsLoad::kRead) std::abort();
  if (!SameFrame(frame, frameAgain)) std::abort();
  if (!(app.massiveLogName == again.massiveLogName) || app.minElems != again.minElems) std::abort();
  return 0;
}
