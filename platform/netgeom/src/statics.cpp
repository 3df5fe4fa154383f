// The process-wide statics of the geometry-graph layer, all in one place.
#include "netgeom/statics.h"

#include "netgeom/axis.h"
#include "netgeom/edge.h"
#include "netgeom/edgeorder.h"
#include "netgeom/graph.h"
#include "netgeom/nodelist.h"
#include "netgeom/snode.h"

// Each CSNode constructor takes the current value and then counts up, so the first node gets
// kNetgeomFirstNodeID itself.
ULONG CSNode::lIDnode = kNetgeomFirstNodeID;
ULONG CEdge::lIDedge = kNetgeomFirstEdgeID;
ULONG CGraph::lIDGraph = kNetgeomFirstGraphID;
// While this is set, the CSNode destructor removes the dying node from the list, so a list must be
// unpublished before it is destroyed.
NODELIST* CGraph::m_pNodeList = nullptr;
BYTE CSNode::m_cVer = 1;
BYTE CEdge::m_cVer = 1;
BYTE CAxis::m_cVer = 0;
BYTE CGraph::m_cVer = 0;
int iProgresjon = 0;
CEdgeOrderKeeper* CEdgeOrderKeeper::s_pActive = nullptr;

NetgeomStatics NetgeomSaveStatics() {
  NetgeomStatics s;
  s.nextNodeID = CSNode::lIDnode;
  s.nextEdgeID = CEdge::lIDedge;
  s.nextGraphID = CGraph::lIDGraph;
  s.publishedNodes = CGraph::m_pNodeList;
  s.nodeVersion = CSNode::m_cVer;
  s.edgeVersion = CEdge::m_cVer;
  s.axisVersion = CAxis::m_cVer;
  s.graphVersion = CGraph::m_cVer;
  s.interpolation = iProgresjon;
  return s;
}

// Puts back the list pointer, not the list's contents, and rewinds the counters: nodes made
// between save and restore can share identifiers with later ones.
void NetgeomRestoreStatics(const NetgeomStatics& s) {
  CSNode::lIDnode = s.nextNodeID;
  CEdge::lIDedge = s.nextEdgeID;
  CGraph::lIDGraph = s.nextGraphID;
  CGraph::m_pNodeList = s.publishedNodes;
  CSNode::m_cVer = s.nodeVersion;
  CEdge::m_cVer = s.edgeVersion;
  CAxis::m_cVer = s.axisVersion;
  CGraph::m_cVer = s.graphVersion;
  iProgresjon = s.interpolation;
}

void NetgeomResetStatics() { NetgeomRestoreStatics(NetgeomStatics{}); }

// Hands back the previous list so that a caller can publish it again afterwards; null unpublishes.
NODELIST* NetgeomPublishNodeList(NODELIST* pList) {
  NODELIST* previous = CGraph::m_pNodeList;
  CGraph::m_pNodeList = pList;
  return previous;
}
