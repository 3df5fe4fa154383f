// CMGenerator: tables, load services and the default hooks.
#include "trigen/mgenerator.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "trigen/easymesh.h"

// Fills the point and segment tables through overridable hooks, checks them before meshing, and
// writes the finished mesh as DXF. Load clears the tables, runs the hooks for the outer boundary,
// inner boundaries and refinement in that order, then checks the segment ends. The hooks call
// LoadPoint and LoadSegment, whose refusals are remembered in m_bLoadFailed, so a hook may ignore
// their results and Load still fails.
const char* const kTrigenDenseBoundaryQuestion =
    "Your boudary is very dense.\nIf you continue the machine may become unresponsive for several "
    "seconds,\nand the mesh may not be optimal.\n\nProceed?";

CMGenerator::CMGenerator() = default;
CMGenerator::~CMGenerator() = default;

void CMGenerator::Stop(bool bStop) { m_bStop = bStop; }

void CMGenerator::ClearTables() {
  m_aPoints.clear();
  m_aSegments.clear();
  m_aNodes.clear();
  m_aElements.clear();
  // Without this reset, one refused load would make every later Load on the same object fail.
  m_bLoadFailed = false;
}

bool CMGenerator::LoadPoint(int index, double y, double z, double dSpace, int nMark) {
  if (index < 0 || index >= CEasyMesh::NodeLimit() || !std::isfinite(y) || !std::isfinite(z)) {
    m_bLoadFailed = true;
    return false;
  }
  // Indices may arrive in any order or leave gaps: loading 14 into a table of 12 also creates 12
  // and 13, which stay without bLoaded set here.
  if (index >= (int)m_aPoints.size()) m_aPoints.resize(index + 1);
  MGPoint& p = m_aPoints[index];
  p.x = y;
  p.y = z;
  p.dSpace = dSpace;
  p.nMark = nMark;
  p.bLoaded = true;
  return true;
}

bool CMGenerator::LoadSegment(int index, int nFirst, int nSecond, int nMark, int nValue) {
  // Segments are at most a few per point; the limit keeps a runaway index from taking memory.
  const long long limit = 4LL * CEasyMesh::NodeLimit() + 16;
  // An end of -1 is accepted as a sentinel. Whether the ends were loaded is left to Load, since
  // their points may come later.
  if (index < 0 || index >= limit || nFirst < -1 || nSecond < -1 || nFirst >= CEasyMesh::NodeLimit() ||
      nSecond >= CEasyMesh::NodeLimit()) {
    m_bLoadFailed = true;
    return false;
  }
  if (index >= (int)m_aSegments.size()) m_aSegments.resize(index + 1);
  MGSegment& s = m_aSegments[index];
  s.nFirst = nFirst;
  s.nSecond = nSecond;
  s.nMark = nMark;
  s.nValue = nValue;
  return true;
}

bool CMGenerator::Load() {
  ClearTables();
  m_aPoints.reserve(m_nExpectedPoints > 0 ? m_nExpectedPoints : 0);
  m_aSegments.reserve(m_nExpectedSegments > 0 ? m_nExpectedSegments : 0);
  int next = LoadOuterBoundary();
  // Keeps the next hook from overwriting points when the returned index is too low: with points 0
  // to 15 loaded and 0 returned, next becomes 16.
  if (next < (int)m_aPoints.size()) next = (int)m_aPoints.size();
  LoadInnerBound(next);
  if (next < (int)m_aPoints.size()) next = (int)m_aPoints.size();
  LoadRefinementBoundary(next);
  if (m_bLoadFailed) {
    Alert("The mesh generator was given a point or segment with an invalid index or coordinate.");
    return false;
  }
  for (int i = 0; i < (int)m_aSegments.size(); ++i) {
    const MGSegment& s = m_aSegments[i];
    // A segment with both ends negative is a sentinel or gap; only one negative end is an error.
    if (s.nFirst < 0 && s.nSecond < 0) continue;
    if (s.nFirst < 0 || s.nSecond < 0 || s.nFirst >= (int)m_aPoints.size() || s.nSecond >= (int)m_aPoints.size() ||
        !m_aPoints[s.nFirst].bLoaded || !m_aPoints[s.nSecond].bLoaded) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "Segment %d of the mesh generator joins points %d and %d, which were not both loaded.", i, s.nFirst,
                    s.nSecond);
      Alert(text);
      return false;
    }
  }
  return true;
}

bool CMGenerator::Save() { return true; }
int CMGenerator::LoadOuterBoundary() { return 0; }
void CMGenerator::LoadRefinementBoundary(int&) {}
void CMGenerator::LoadInnerBound(int&) {}
void CMGenerator::Draw_line(double, double, double, double, int) {}
// Without an override, the dense-boundary question counts as accepted.
bool CMGenerator::AlertYN(LPCSTR) { return true; }
void CMGenerator::Alert(LPCSTR) {}
void CMGenerator::DebugAlert(double, LPCSTR, int) {}

bool CMGenerator::draw_dxf(LPCSTR pszPath) const {
  if (!pszPath) return false;
  // Binary mode keeps the explicit CR LF pairs from being translated.
  std::FILE* f = std::fopen(pszPath, "wb");
  if (!f) return false;
  std::string out = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  char line[256];
  std::set<std::pair<int, int>> written;
  for (const MGElement& e : m_aElements) {
    if (e.bRemoved || e.bOutside) continue;
    for (int k = 0; k < 3; ++k) {
      int a = e.nNode[k], b = e.nNode[(k + 1) % 3];
      if (a < 0 || b < 0 || a >= (int)m_aNodes.size() || b >= (int)m_aNodes.size()) continue;
      // Each edge is written once.
      if (!written.insert({a < b ? a : b, a < b ? b : a}).second) continue;
      std::snprintf(line, sizeof line,
                    "0\r\nLINE\r\n8\r\nMESH\r\n10\r\n%.9g\r\n20\r\n%.9g\r\n11\r\n%.9g\r\n21\r\n%.9g\r\n", m_aNodes[a].x,
                    m_aNodes[a].y, m_aNodes[b].x, m_aNodes[b].y);
      out += line;
    }
  }
  out += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first in the condition so the file is closed even after a short write; it can
  // also report a failed flush.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}
