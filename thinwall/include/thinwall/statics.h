#pragma once
// The process-wide state of the thin-walled library, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CTvlThinWalled::m_strLogFile   name of the thin-walled solver log file
//                                  ("ThinWalled_log.txt" at start)
//   CThWSeg::m_iDrawFlow           flows instead of stresses in extremes and drawing (false)
// The operations below save, restore and reset them; tests reset them before each case.
#include "mfc/mfc.h"
#include "thinwall/export.h"

struct THINWALL_API ThinwallStatics {
  CString logFile = "ThinWalled_log.txt";
  bool drawFlow = false;
};

THINWALL_API ThinwallStatics ThinwallSaveStatics();
THINWALL_API void ThinwallRestoreStatics(const ThinwallStatics& saved);
// Start values (those of a default ThinwallStatics).
THINWALL_API void ThinwallResetStatics();
