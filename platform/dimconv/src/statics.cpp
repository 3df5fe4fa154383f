// The unit layer's process-wide state: the current unit system and unit table.
#include "dimconv/statics.h"

#include <cstring>

int iStandard = kUnitSystemSI;
int iConv[kUnitSystems][kUnitSlots][3];

namespace {
// The table starts with its defaults before any caller reads it.
[[maybe_unused]] const bool kTableInitialised = [] {
  DimconvResetStatics();
  return true;
}();
}  // namespace

CUnitSettings DimconvSaveStatics() { return CUnitSettings::Current(); }

void DimconvRestoreStatics(const CUnitSettings& saved) { saved.MakeCurrent(); }

void DimconvResetStatics() { CUnitSettings().MakeCurrent(); }
