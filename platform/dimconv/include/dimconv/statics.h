#pragma once
// The process-wide state of the unit layer, gathered in one place: iStandard (the current unit
// system) and iConv (the unit table), defined in src/statics.cpp. The operations below save,
// restore and reset them; tests reset them before each case.
#include "dimconv/export.h"
#include "dimconv/slots.h"

// The current values (a CUnitSettings is the snapshot).
DIMCONV_API CUnitSettings DimconvSaveStatics();
DIMCONV_API void DimconvRestoreStatics(const CUnitSettings& saved);
// SI and the default table for both systems.
DIMCONV_API void DimconvResetStatics();

// Scope guard: saves on construction and restores on destruction.
class DIMCONV_API DimconvStaticsGuard {
 public:
  DimconvStaticsGuard() : m_saved(DimconvSaveStatics()) {}
  ~DimconvStaticsGuard() { DimconvRestoreStatics(m_saved); }
  DimconvStaticsGuard(const DimconvStaticsGuard&) = delete;
  DimconvStaticsGuard& operator=(const DimconvStaticsGuard&) = delete;

 private:
  CUnitSettings m_saved;
};
