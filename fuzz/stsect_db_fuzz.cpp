// The section database reader from untrusted bytes: it accepts or refuses without fault and
// without allocating more than the bytes can hold; a refusal says why and leaves the families
// as they were; what it accepts is written again to the same records, in no more bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/stsectdb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  StSectFamilies families;
  families[kStSectSHS].push_back(StSectRecord{"untouched", {1, 2, 3, 4, 5, 6}});
  const StSectFamilies before = families;
  CString why;
  if (!ParseStSectDatabase(bytes, families, why)) {
    if (why.IsEmpty() || !(families == before)) std::abort();
    return 0;
  }
  const std::string again = FormatStSectDatabase(families);
  if (again.size() > bytes.size()) std::abort();
  StSectFamilies back;
  if (!ParseStSectDatabase(again, back, why) || !(back == families)) std::abort();
  return 0;
}
