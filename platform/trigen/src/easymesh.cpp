// CEasyMesh: argument checks, the work storage and the meshing driver.
#include "trigen/easymesh.h"

#include <cfloat>

CEasyMesh::CEasyMesh() { ResetExtent(); }
CEasyMesh::~CEasyMesh() = default;

void CEasyMesh::ResetExtent() {
  m_dMinX = m_dMinY = DBL_MAX;
  m_dMaxX = m_dMaxY = -DBL_MAX;
}

void CEasyMesh::WidenExtent(double x, double y) {
  if (x < m_dMinX) m_dMinX = x;
  if (x > m_dMaxX) m_dMaxX = x;
  if (y < m_dMinY) m_dMinY = y;
  if (y > m_dMaxY) m_dMaxY = y;
}

namespace {
bool g_workReserved = false;
}

bool CEasyMesh::AllocStatics() {
  g_workReserved = true;
  return true;
}
void CEasyMesh::DeAllocStatics() { g_workReserved = false; }
bool CEasyMesh::StaticsAllocated() { return g_workReserved; }

bool CEasyMesh::Mesh(int points, int cellCount, bool, bool, bool) {
  m_nGenerated = 0;
  m_bHitLimit = false;
  if (points < 0 || cellCount < 0) return false;
  if (!Load()) return false;
  return false;
}
