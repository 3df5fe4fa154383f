#pragma once
// Helpers of the export tests: a fresh folder per case, removed afterwards, and whole-file
// reading and writing of bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mfc/mfc.h"
#include "param_fixture.h"

class ExportTest : public ParamTest {
 protected:
  void SetUp() override {
    ParamTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvel_export_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    ParamTest::TearDown();
  }
  // A path in the case's folder.
  CString Path(const std::string& name) const { return CString((m_dir / name).string()); }
  static void Write(const CString& path, const std::string& bytes) {
    std::ofstream out(path.GetString(), std::ios::binary);
    out << bytes;
  }
  static std::string Read(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const CString& path) { return std::filesystem::exists(path.GetString()); }
  // The names in the case's folder, in order: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path m_dir;
};
