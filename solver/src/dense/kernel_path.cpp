// The choice between the processor's kernels and the portable ones (kernel_path.h).
#include "dense/kernel_path.h"

#include <cstdlib>
#include <cstring>

namespace tarvel::solv {

namespace {

// Combines the processor's features and the portable override into one word of path bits,
// g_kernels, which the header's queries test. The first query finds 0 there and calls
// choose_kernels; set_solver_portable and reset_solver_portable rewrite the word at once, so a
// forced choice and the bits follow each other. Processor and environment are each read once into
// a local static.
ProcessorVectors read_processor() {
  ProcessorVectors v;
#if defined(__x86_64__)
  __builtin_cpu_init();
  v.avx = __builtin_cpu_supports("avx");
  v.avx2 = __builtin_cpu_supports("avx2");
  v.double_double = v.avx2 && __builtin_cpu_supports("fma");
  v.eight_lanes = v.double_double && __builtin_cpu_supports("avx512f");
#endif
  return v;
}

bool environment_portable() {
  static const bool portable = [] {
    const char* value = std::getenv("TARVEL_SOLVER_PORTABLE");
    // Only the exact text "0" counts as off: "00" or "false" still forces the portable path.
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
  }();
  return portable;
}

std::atomic<int> g_forced{-1};  // -1: the environment's choice, else 0 or 1

unsigned kernels_for(bool portable) {
  const ProcessorVectors& v = processor_vectors();
  // kChosen keeps the word nonzero even on the portable path, where 0 would make kernels() choose
  // again at every call. With AVX, AVX2 and FMA but no AVX-512F it becomes 1 + 2 + 4 + 8 = 15.
  unsigned k = path::kChosen;
  if (portable) return k;
  if (v.avx) k |= path::kAvx;
  if (v.avx2) k |= path::kAvx2;
  if (v.double_double) k |= path::kDoubleDouble;
  if (v.eight_lanes) k |= path::kEightLanes;
  return k;
}

}  // namespace

const ProcessorVectors& processor_vectors() {
  static const ProcessorVectors vectors = read_processor();
  return vectors;
}

bool solver_portable() {
  const int forced = g_forced.load(std::memory_order_relaxed);
  return forced >= 0 ? forced != 0 : environment_portable();
}

void set_solver_portable(bool portable) {
  g_forced.store(portable ? 1 : 0, std::memory_order_relaxed);
  path::g_kernels.store(kernels_for(portable), std::memory_order_relaxed);
}

void reset_solver_portable() {
  g_forced.store(-1, std::memory_order_relaxed);
  path::g_kernels.store(kernels_for(solver_portable()), std::memory_order_relaxed);
}

namespace path {
unsigned choose_kernels() {
  const unsigned k = kernels_for(solver_portable());
  g_kernels.store(k, std::memory_order_relaxed);
  return k;
}
}  // namespace path

}  // namespace tarvel::solv
