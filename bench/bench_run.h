#pragma once
// The run of a benchmark program: every benchmark is run and reported as Google Benchmark does
// (on the console, or as JSON with --benchmark_format=json; --benchmark_out writes a file as
// well), and a benchmark that ended
// with an error (its fixture could not be made, or what it measures failed) is named on
// standard error with its cause at the end, and the program exits with 1. A case that the
// environment cannot run (no OpenGL context, no X display, no AVX-512) is skipped with
// BenchSkipForEnvironment and fails nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace benchrun {

// The causes given to BenchSkipForEnvironment.
inline std::set<std::string>& EnvironmentCauses() {
  static std::set<std::string> causes;
  return causes;
}

// Forwards to the reporter of the command line's format and keeps the errors of the runs.
class FailureKeepingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit FailureKeepingReporter(const std::string& format) {
    if (format == "json")
      m_inner = std::make_unique<benchmark::JSONReporter>();
    else
      m_inner = std::make_unique<benchmark::ConsoleReporter>(
          isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
  }
  bool ReportContext(const Context& context) override { return m_inner->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred && !EnvironmentCauses().count(run.error_message))
        m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
    m_inner->ReportRuns(runs);
  }
  void Finalize() override { m_inner->Finalize(); }
  const std::vector<std::string>& Failures() const { return m_failures; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
  std::vector<std::string> m_failures;
};

}  // namespace benchrun

// Skips the case for a cause of the environment (it measures nothing here, and fails nothing).
inline void BenchSkipForEnvironment(benchmark::State& state, const std::string& cause) {
  benchrun::EnvironmentCauses().insert(cause);
  state.SkipWithError(cause.c_str());
}

// Initialises Google Benchmark from the command line, runs the benchmarks and returns the exit
// code of the program: 0, or 1 when an argument was not understood, nothing was run or a
// benchmark ended with an error (each named on standard error with its cause).
inline int BenchRunAll(int argc, char** argv) {
  std::string format = "console";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) format = argv[i] + 19;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchrun::FailureKeepingReporter reporter(format);
  const size_t run = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const std::string& failure : reporter.Failures())
    std::fprintf(stderr, "%s: failed: %s\n", argv[0], failure.c_str());
  if (run == 0) std::fprintf(stderr, "%s: no benchmark was run\n", argv[0]);
  return run == 0 || !reporter.Failures().empty() ? 1 : 0;
}
