#pragma once
// Helpers shared by the test programs of every layer: the fixture folder that the build names,
// temporary folders that are removed with everything in them, and the console output of a
// step that writes expected diagnostics.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvel_test {

// The fixture folder of this test program (tests/data beside its sources), named by the build,
// so that the program finds its fixtures whatever folder it runs in.
inline std::filesystem::path data_dir() {
#ifdef TARVEL_TEST_DATA_DIR
  return TARVEL_TEST_DATA_DIR;
#else
  return "tests/data";
#endif
}
inline std::string data_path(std::string_view name) { return (data_dir() / name).string(); }

// The top folder of the sources (for files that live outside tests/data, such as fuzz seeds).
inline std::filesystem::path source_dir() {
#ifdef TARVEL_SOURCE_DIR
  return TARVEL_SOURCE_DIR;
#else
  return ".";
#endif
}

// Whole file as bytes; empty when it cannot be read.
inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder in the temporary directory, removed with its contents when the object goes
// (also when a test fails half-way).
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "tarvel") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Path of a file of that name inside the folder.
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs `step` with the standard error stream captured and returns what it wrote there.
inline std::string capture_stderr(const std::function<void()>& step) {
  testing::internal::CaptureStderr();
  step();
  return testing::internal::GetCapturedStderr();
}

}  // namespace tarvel_test
