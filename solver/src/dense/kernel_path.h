#pragma once
// The kernels the solver runs: those for the processor's vector instructions (chosen at run
// time), or the portable ones, which any processor runs.
//
// Where the processor has them, the inner products (ext_dot.h) run on the double-double
// kernel (AVX2 and FMA; in registers of eight lanes with AVX-512), the skyline's multiple
// subtraction on vectors of four (AVX) and its count of row terms on AVX2. The portable path
// forms the inner products in long double and runs the plain loops; its results may differ
// from the others in the last bits (README). It is taken on a processor without those
// instructions, and forced on any by the environment variable TARVEL_SOLVER_PORTABLE (any
// value but empty or "0"), read once at the first use, or by set_solver_portable (tests).
#include <atomic>

namespace tarvel::solv {

// The processor's vector instructions that the kernels use, read once at the first call (not
// by a static initialiser, which may run after another's first use); all false off x86-64.
struct ProcessorVectors {
  bool avx = false;
  bool avx2 = false;
  bool double_double = false;  // AVX2 and FMA
  bool eight_lanes = false;    // AVX-512F as well
};
const ProcessorVectors& processor_vectors();

// The portable path forced (true) or left to the processor (false), for the whole process;
// reset_solver_portable returns to the environment's choice. Not while a calculation runs.
void set_solver_portable(bool portable);
void reset_solver_portable();
bool solver_portable();

namespace path {
inline constexpr unsigned kChosen = 1, kAvx = 2, kAvx2 = 4, kDoubleDouble = 8, kEightLanes = 16;
// The kernels in use (path bits, kChosen among them once chosen); 0 before the first use.
inline std::atomic<unsigned> g_kernels{0};
unsigned choose_kernels();
inline unsigned kernels() {
  const unsigned k = g_kernels.load(std::memory_order_relaxed);
  return k != 0 ? k : choose_kernels();
}
}  // namespace path

// The kernels in use: the processor's unless the portable path is forced.
inline bool use_double_double() { return (path::kernels() & path::kDoubleDouble) != 0; }
inline bool use_eight_lanes() { return (path::kernels() & path::kEightLanes) != 0; }
inline bool use_avx() { return (path::kernels() & path::kAvx) != 0; }
inline bool use_avx2() { return (path::kernels() & path::kAvx2) != 0; }

}  // namespace tarvel::solv
