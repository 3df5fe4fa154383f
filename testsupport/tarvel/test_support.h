#pragma once
// Helpers shared by the test programs of every layer: the fixture folder that the build names,
// temporary folders that are removed with everything in them, the console output of a step
// that writes expected diagnostics, and the output of a shell command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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
// The stream is redirected to a temporary file and restored afterwards, so captures nest
// (a fixture may capture a whole case while a step inside it captures its own output).
inline std::string capture_stderr(const std::function<void()>& step) {
  std::fflush(stderr);
  std::FILE* sink = std::tmpfile();
  const int saved = sink ? ::dup(2) : -1;
  if (saved < 0 || ::dup2(::fileno(sink), 2) < 0) {
    if (saved >= 0) ::close(saved);
    if (sink) std::fclose(sink);
    step();
    return {};
  }
  step();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  std::rewind(sink);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;) text.append(buffer, n);
  std::fclose(sink);
  return text;
}

// What a shell command writes on its standard output (empty when it cannot be started).
inline std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace tarvel_test
