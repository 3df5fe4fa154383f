#pragma once
// The process-wide state of the section-model layer, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CCrSectComp::m_dDefaultForces[8]       default section forces (N_x, M_y, M_z, V_y, V_z,
//                                          M_x,stv, M_x,wrp, Bi), N and mm
//   CCrSectComp::m_lWriteLogFile           non-zero: the calculations write solver log files
//   CCrSectComp::m_strLFileEx              extension of derived log-file names
//   CSectMeshArea::m_bStop                 stop flag of the meshed sections
//   CSectMeshArea::m_bNotifyWarning        meshing warnings are reported
//   CSectMeshArea::m_pSepNodeGraphGroups   the active document's per-node groups (not owned)
// All of them are defined in src/statics.cpp. The operations below save, restore, reset and
// publish them; tests reset them before each case.
#include "mfc/mfc.h"
#include "profilelib/export.h"

// One snapshot of every static of the layer.
struct PROFILELIB_API ProfilelibStatics {
  double defaultForces[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  LONG writeLogFile = 1;
  CString logFileExtension = ".txt";
  bool meshStop = false;
  bool meshNotifyWarning = true;
  CObList** nodeGroups = nullptr;
};

// The current values of every static.
PROFILELIB_API ProfilelibStatics ProfilelibSaveStatics();
// Sets every static to the snapshot's values.
PROFILELIB_API void ProfilelibRestoreStatics(const ProfilelibStatics& saved);
// Sets every static to its start value (the values of a default ProfilelibStatics).
PROFILELIB_API void ProfilelibResetStatics();
// Publishes a per-node group array as CSectMeshArea::m_pSepNodeGraphGroups (null withdraws
// it); returns the array published before. The array stays the caller's.
PROFILELIB_API CObList** ProfilelibPublishNodeGroups(CObList** pGroups);

// Scope guard: saves every static on construction and restores them on destruction.
class PROFILELIB_API ProfilelibStaticsGuard {
 public:
  ProfilelibStaticsGuard() : m_saved(ProfilelibSaveStatics()) {}
  ~ProfilelibStaticsGuard() { ProfilelibRestoreStatics(m_saved); }
  ProfilelibStaticsGuard(const ProfilelibStaticsGuard&) = delete;
  ProfilelibStaticsGuard& operator=(const ProfilelibStaticsGuard&) = delete;

 private:
  ProfilelibStatics m_saved;
};
