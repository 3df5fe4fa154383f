// The process-wide statics of the thin-walled library (thinwall/statics.h).
#include "thinwall/statics.h"

#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"

// Holds the library's two process-wide settings and copies them to and from a snapshot, so that a
// caller can change them and put them back.
CString CTvlThinWalled::m_strLogFile = "ThinWalled_log.txt";
bool CThWSeg::m_iDrawFlow = false;

ThinwallStatics ThinwallSaveStatics() {
  ThinwallStatics s;
  s.logFile = CTvlThinWalled::m_strLogFile;
  s.drawFlow = CThWSeg::m_iDrawFlow;
  return s;
}

void ThinwallRestoreStatics(const ThinwallStatics& saved) {
  CTvlThinWalled::m_strLogFile = saved.logFile;
  CThWSeg::m_iDrawFlow = saved.drawFlow;
}

// The defaults come from ThinwallStatics, not from the initialisers above.
void ThinwallResetStatics() { ThinwallRestoreStatics(ThinwallStatics()); }
