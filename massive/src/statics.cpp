// The process-wide statics of the massive library (massive/statics.h).
#include "massive/statics.h"

#include "massive/tvlmassive.h"

// Holds two process-wide CTvlMassive settings that callers can snapshot, then put back after
// changing them.
CString CTvlMassive::m_strLogFile = "Massive_log.txt";
int CTvlMassive::m_nMinElems = 300;

MassiveStatics MassiveSaveStatics() {
  MassiveStatics s;
  s.logFile = CTvlMassive::m_strLogFile;
  s.minElems = CTvlMassive::m_nMinElems;
  return s;
}

void MassiveRestoreStatics(const MassiveStatics& saved) {
  CTvlMassive::m_strLogFile = saved.logFile;
  CTvlMassive::m_nMinElems = saved.minElems;
}

// Takes the values from a default-constructed MassiveStatics, not from the initializers above.
void MassiveResetStatics() { MassiveRestoreStatics(MassiveStatics()); }
