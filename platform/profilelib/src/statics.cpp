// The process-wide statics of the section-model layer and their save, restore and publish
// operations (profilelib/statics.h).
#include "profilelib/statics.h"

#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

// Defines shared settings and moves them as one snapshot: save copies them out, restore writes a
// snapshot back, and reset restores a default-constructed one. Publishing swaps the node-group
// pointer alone.
double CCrSectComp::m_dDefaultForces[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
LONG CCrSectComp::m_lWriteLogFile = 1;
CString CCrSectComp::m_strLFileEx = ".txt";
bool CSectMeshArea::m_bStop = false;
bool CSectMeshArea::m_bNotifyWarning = true;
CObList** CSectMeshArea::m_pSepNodeGraphGroups = nullptr;

ProfilelibStatics ProfilelibSaveStatics() {
  ProfilelibStatics s;
  for (int i = 0; i < 8; ++i) s.defaultForces[i] = CCrSectComp::m_dDefaultForces[i];
  s.writeLogFile = CCrSectComp::m_lWriteLogFile;
  s.logFileExtension = CCrSectComp::m_strLFileEx;
  s.meshStop = CSectMeshArea::m_bStop;
  s.meshNotifyWarning = CSectMeshArea::m_bNotifyWarning;
  // Only the pointer is saved, not the lists behind it, so they must still exist when the snapshot
  // is restored and used.
  s.nodeGroups = CSectMeshArea::m_pSepNodeGraphGroups;
  return s;
}

void ProfilelibRestoreStatics(const ProfilelibStatics& saved) {
  for (int i = 0; i < 8; ++i) CCrSectComp::m_dDefaultForces[i] = saved.defaultForces[i];
  CCrSectComp::m_lWriteLogFile = saved.writeLogFile;
  CCrSectComp::m_strLFileEx = saved.logFileExtension;
  CSectMeshArea::m_bStop = saved.meshStop;
  CSectMeshArea::m_bNotifyWarning = saved.meshNotifyWarning;
  CSectMeshArea::m_pSepNodeGraphGroups = saved.nodeGroups;
}

// The values come from the defaults of ProfilelibStatics, not from the initialisers above, so a
// changed default has to be changed in both.
void ProfilelibResetStatics() { ProfilelibRestoreStatics(ProfilelibStatics()); }

CObList** ProfilelibPublishNodeGroups(CObList** pGroups) {
  // Read before the overwrite so the caller can publish it again afterwards: from null, publishing
  // a returns null, then publishing b returns a.
  CObList** before = CSectMeshArea::m_pSepNodeGraphGroups;
  CSectMeshArea::m_pSepNodeGraphGroups = pGroups;
  return before;
}
