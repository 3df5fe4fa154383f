// The report's profile text: any bytes give a value no longer than asked for and without
// control bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "doc/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"user", "org"}) {
    const int maxChars = key[0] == 'u' ? 39 : 49;
    const CString value = TvlParseProfileText(text, "Tarvel", key, maxChars);
    if (value.GetLength() > maxChars) std::abort();
    for (int i = 0; i < value.GetLength(); ++i)
      if ((unsigned char)value[i] < 0x20) std::abort();
  }
  return 0;
}
