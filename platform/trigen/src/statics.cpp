// The process-wide statics of the mesh generator, all in one place.
#include "trigen/statics.h"

#include "trigen/easymesh.h"
#include "trigen/mgenerator.h"

bool CMGenerator::m_bStop = false;
int CEasyMesh::m_nMaxNodes = kTrigenInitialMaxNodes;

TrigenStatics TrigenSaveStatics() {
  TrigenStatics s;
  s.stop = CMGenerator::m_bStop;
  s.maxNodes = CEasyMesh::m_nMaxNodes;
  return s;
}

void TrigenRestoreStatics(const TrigenStatics& s) {
  CMGenerator::m_bStop = s.stop;
  CEasyMesh::m_nMaxNodes = s.maxNodes;
}

void TrigenResetStatics() {
  TrigenRestoreStatics(TrigenStatics{});
  CEasyMesh::DeAllocStatics();
}
