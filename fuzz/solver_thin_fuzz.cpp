// fuzz_solver_thin: THINWALL_TARVEL on line models decoded from the bytes
// (solver_fuzz_input.h); a call that breaks one of the properties aborts with its reason.
#include <cstdio>
#include <cstdlib>

#include "solver_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const solver_fuzz::Outcome out = solver_fuzz::run_thin(data, size);
  if (!out.violation.empty()) {
    std::fprintf(stderr, "%s\n", out.violation.c_str());
    std::abort();
  }
  return 0;
}
