#pragma once
// The process-wide state of the geometry-graph layer, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CSNode::lIDnode, CEdge::lIDedge, CGraph::lIDGraph   next identifiers (unsigned 32-bit)
//   CGraph::m_pNodeList                                 the active document's linked nodes (not owned)
//   CSNode::m_cVer, CEdge::m_cVer, CAxis::m_cVer, CGraph::m_cVer
//                                                       class-version bytes of the document file
//   iProgresjon                                         interpolation of nodal positions along an
//                                                       edge: 0 linear, 1 geometric, 2 constant
//   CEdgeOrderKeeper::Active()                          the keeper of a running load (set and
//                                                       withdrawn by the keeper's own scope only,
//                                                       so neither saved nor reset here)
// All of them are defined in src/statics.cpp. The operations below save, restore, reset and
// publish them; tests reset them before each case.
#include "mfc/types.h"
#include "netgeom/export.h"

class NODELIST;

// Interpolation of nodal positions along an edge (0 linear, 1 geometric, 2 constant).
NETGEOM_API extern int iProgresjon;

// First identifiers of a fresh process (and of a new, empty document).
constexpr ULONG kNetgeomFirstNodeID = 1u;
constexpr ULONG kNetgeomFirstEdgeID = 100000001u;
constexpr ULONG kNetgeomFirstGraphID = 4000000001u;

// One snapshot of every static of the layer.
struct NETGEOM_API NetgeomStatics {
  ULONG nextNodeID = kNetgeomFirstNodeID;    // CSNode::lIDnode
  ULONG nextEdgeID = kNetgeomFirstEdgeID;    // CEdge::lIDedge
  ULONG nextGraphID = kNetgeomFirstGraphID;  // CGraph::lIDGraph
  NODELIST* publishedNodes = nullptr;        // CGraph::m_pNodeList (not owned)
  BYTE nodeVersion = 1;                      // CSNode::m_cVer
  BYTE edgeVersion = 1;                      // CEdge::m_cVer
  BYTE axisVersion = 0;                      // CAxis::m_cVer
  BYTE graphVersion = 0;                     // CGraph::m_cVer
  int interpolation = 0;                     // iProgresjon
};

// The current values of every static.
NETGEOM_API NetgeomStatics NetgeomSaveStatics();
// Sets every static to the snapshot's values.
NETGEOM_API void NetgeomRestoreStatics(const NetgeomStatics& saved);
// Sets every static to its start value (counters 1, 100000001, 4000000001; no published
// list; versions 1, 1, 0, 0; linear interpolation).
NETGEOM_API void NetgeomResetStatics();
// Publishes pList as CGraph::m_pNodeList (null withdraws it); returns the list published before.
NETGEOM_API NODELIST* NetgeomPublishNodeList(NODELIST* pList);

// Scope guard: saves every static on construction and restores them on destruction.
class NETGEOM_API NetgeomStaticsGuard {
 public:
  NetgeomStaticsGuard() : m_saved(NetgeomSaveStatics()) {}
  ~NetgeomStaticsGuard() { NetgeomRestoreStatics(m_saved); }
  NetgeomStaticsGuard(const NetgeomStaticsGuard&) = delete;
  NetgeomStaticsGuard& operator=(const NetgeomStaticsGuard&) = delete;
  const NetgeomStatics& Saved() const { return m_saved; }

 private:
  NetgeomStatics m_saved;
};
