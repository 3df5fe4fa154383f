// Parameter export settings from untrusted bytes: the checks accept or refuse them without
// fault; an accepted text gives an export text; the items that can be stored read back the
// same after writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "doc/export_params.h"
#include "doc/export_settings.h"
#include "profilelib/crsectcomp.h"

namespace {

// A compound that answers fixed parameter values.
class FixedComp : public CCrSectComp {
 public:
  double GetParam(unsigned i) override { return i < 39 ? 1.0e3 * (i + 1) + 0.25 : 0.0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<CString> lines;
  CString why;
  if (!CheckExportSettingsText(bytes, lines, why)) {
    if (why.IsEmpty()) std::abort();  // a refusal always says why
    return 0;
  }
  FixedComp comp;
  for (TvlSectKind kind : {TvlSectKind::Massive, TvlSectKind::ThinWalled}) {
    const CString text = FormatParamExport(comp, kind, lines, ",");
    (void)text;
  }
  CParamExportOptions options;
  CStringArray items;
  ParseExportSettings(lines, options, items);
  for (const CString& item : items)
    if (!CheckExportItem(item).IsEmpty()) return 0;  // the page would refuse to store these
  // Stored and read again: the same options (postfix aside, never stored) and items.
  const CString stored = FormatExportSettings(options, items);
  std::vector<CString> again;
  if (!CheckExportSettingsText(stored.str(), again, why)) std::abort();
  CParamExportOptions backOptions;
  CStringArray backItems;
  ParseExportSettings(again, backOptions, backItems);
  options.m_bPostfixTab = 0;
  if (backItems.GetSize() != items.GetSize()) std::abort();
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (backItems[i] != items[i]) std::abort();
  // Options read back as written (the writer writes each option's stored form).
  auto normal = [](CParamExportOptions o) {
    o.m_nNumberFormat = o.m_nNumberFormat == 0 ? 0 : o.m_nNumberFormat == 1 ? 1 : 2;
    o.m_nDecimalPoint = o.m_nDecimalPoint == 0 ? 0 : o.m_nDecimalPoint == 1 ? 1 : 2;
    for (int* b : {&o.m_bLineBreakAfterName, &o.m_bLineBreakAfterParam, &o.m_bLineBreakAfterComment, &o.m_bPrefixTab,
                   &o.m_bIncludeName})
      *b = *b == 1 ? 1 : 0;
    return o;
  };
  if (!(normal(options) == backOptions)) std::abort();
  return 0;
}
