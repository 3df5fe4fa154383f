#pragma once
// Helpers of the massive tests: statics reset around every case and small hand-built sections;
// the materials, archives in memory and the byte writer come from tarvel/archive_support.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "tarvel/archive_support.h"

// Every case starts from the statics of a fresh process and leaves them so.
class MassTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
  }
};

// The message lines one after the other.
inline CString Join(const CStringArray& lines) {
  CString all;
  for (int i = 0; i < lines.GetSize(); ++i) all += lines[i];
  return all;
}

// A rectangle section [y0, y1] x [z0, z1] with new nodes, anticlockwise.
inline CTvlMSect* NewRectSection(double y0, double z0, double y1, double z1, CMaterial* m) {
  // One node after the other, so that their identifiers follow the outline.
  auto* a = new CSNode(y0, z0, 0.0);
  auto* b = new CSNode(y1, z0, 0.0);
  auto* c = new CSNode(y1, z1, 0.0);
  auto* d = new CSNode(y0, z1, 0.0);
  return new CTvlMSect(a, b, c, d, m);
}

// Three new nodes made one after the other (identifiers in this order).
struct Three {
  CSNode* a;
  CSNode* b;
  CSNode* c;
  Three(double ya, double za, double yb, double zb, double yc, double zc)
      : a(new CSNode(ya, za, 0.0)), b(new CSNode(yb, zb, 0.0)), c(new CSNode(yc, zc, 0.0)) {}
};

// Twice-area moments of a polygon section's outline: area, centroid, second moments about
// the origin (I_y = int z^2, I_z = int y^2, I_yz = int y z), by the closed polygon formulas.
struct PolygonMoments {
  double area = 0, cy = 0, cz = 0, iyy = 0, izz = 0, iyz = 0;
};
inline PolygonMoments Moments(const CGraph& g) {
  PolygonMoments m;
  const int n = g.GetNodeCount();
  double a = 0, sy = 0, sz = 0, iy = 0, iz = 0, iyz = 0;
  for (int i = 0; i < n; ++i) {
    const CSNode* p = g.GetNodeAt(i);
    const CSNode* q = g.GetNodeAt((i + 1) % n);
    const double y0 = p->x, z0 = p->y, y1 = q->x, z1 = q->y;
    const double c = y0 * z1 - y1 * z0;
    a += c;
    sy += (y0 + y1) * c;
    sz += (z0 + z1) * c;
    iy += (z0 * z0 + z0 * z1 + z1 * z1) * c;
    iz += (y0 * y0 + y0 * y1 + y1 * y1) * c;
    iyz += (y0 * z1 + 2 * y0 * z0 + 2 * y1 * z1 + y1 * z0) * c;
  }
  m.area = a / 2;
  m.cy = sy / (3 * a);
  m.cz = sz / (3 * a);
  m.iyy = iy / 12;
  m.izz = iz / 12;
  m.iyz = iyz / 24;
  return m;
}

// Loads a compound from bytes as the document does; false when loading ended in an archive
// exception (what was read is freed). With pOut the loaded compound is handed over.
inline bool LoadCompound(const std::vector<BYTE>& bytes, CTvlMassive** pOut = nullptr) {
  auto* comp = new CTvlMassive;
  try {
    LoadBytes(bytes, [&](CArchive& ar) { comp->Serialize(ar); });
  } catch (CArchiveException&) {
    DeleteWithMaterials(comp);
    return false;
  }
  if (pOut)
    *pOut = comp;
  else
    DeleteWithMaterials(comp);
  return true;
}

// The first byte at which two byte strings differ, as text (for failure messages).
inline std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  std::string s = "at " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ":";
  for (size_t k = i; k < i + 12; ++k)
    s += " " + (k < a.size() ? std::to_string(a[k]) : std::string("-")) + "/" +
         (k < b.size() ? std::to_string(b[k]) : std::string("-"));
  return s;
}
