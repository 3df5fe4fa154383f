#pragma once
// The process-wide state of the massive library, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CTvlMassive::m_strLogFile   name of the massive solver log file ("Massive_log.txt")
//   CTvlMassive::m_nMinElems    minimum element count of automatic meshing (300)
// The element statics (forces, extremes) are femcells' (femcells/statics.h); the stops of the
// meshed areas are profilelib's (profilelib/statics.h).
#include "massive/export.h"
#include "mfc/mfc.h"

struct MASSIVE_API MassiveStatics {
  CString logFile = "Massive_log.txt";
  int minElems = 300;
};

MASSIVE_API MassiveStatics MassiveSaveStatics();
MASSIVE_API void MassiveRestoreStatics(const MassiveStatics& saved);
// Start values (those of a default MassiveStatics).
MASSIVE_API void MassiveResetStatics();
