#pragma once
// The process-wide state of the mesh generator, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CMGenerator::m_bStop      the stop flag (raised by Stop, lowered only by its callers)
//   CEasyMesh::m_nMaxNodes    the node limit: the program's setting (settings file, Advanced
//                             Options); one meshing never has more nodes, and the massive
//                             meshing holds the whole model's mesh within it
//   the work storage          reserved by CEasyMesh::AllocStatics, released by DeAllocStatics
// All of them are defined in src/statics.cpp. The operations below save, restore and reset
// the flag and the limit; tests reset them before each case.
#include "trigen/export.h"

// Node limit of a fresh process, before any settings file is read (and what the statics are
// reset to): every standard section of the database, its finer meshes and its uniform
// refinement lie within it.
constexpr int kTrigenInitialMaxNodes = 250000;
// Node limit that the options page's "Restore default" sets.
constexpr int kTrigenDefaultMaxNodes = 5000;
// The node limits that the program's options take (and the settings file may hold).
constexpr int kTrigenFewestMaxNodes = 100;
constexpr int kTrigenMostMaxNodes = 1000000;
// The node limit never goes above this, whatever CEasyMesh::m_nMaxNodes says (it bounds the
// memory that one meshing may take).
constexpr int kTrigenNodeCeiling = 2000000;

// One snapshot of the generator's settable statics.
struct TRIGEN_API TrigenStatics {
  bool stop = false;                      // CMGenerator::m_bStop
  int maxNodes = kTrigenInitialMaxNodes;  // CEasyMesh::m_nMaxNodes
};

// The current values.
TRIGEN_API TrigenStatics TrigenSaveStatics();
// Sets the flag and the limit to the snapshot's values (the work storage is left alone).
TRIGEN_API void TrigenRestoreStatics(const TrigenStatics& saved);
// Lowers the stop flag, sets the node limit of a fresh process and releases the work storage.
TRIGEN_API void TrigenResetStatics();

// Scope guard: saves the statics on construction and restores them on destruction.
class TRIGEN_API TrigenStaticsGuard {
 public:
  TrigenStaticsGuard() : m_saved(TrigenSaveStatics()) {}
  ~TrigenStaticsGuard() { TrigenRestoreStatics(m_saved); }
  TrigenStaticsGuard(const TrigenStaticsGuard&) = delete;
  TrigenStaticsGuard& operator=(const TrigenStaticsGuard&) = delete;

 private:
  TrigenStatics m_saved;
};
