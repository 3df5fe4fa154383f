// libFuzzer target: sequences of graph edits read from the input bytes (tests/edit_ops.h).
// After every edit the graphs pass their own check; AddressSanitizer watches the operations
// that delete edges and nodes.
#include "../tests/edit_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!edit_ops::ApplyEditSequence(data, size)) __builtin_trap();
  return 0;
}
