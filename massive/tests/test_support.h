#pragma once
// Helpers of the massive tests: statics reset around every case, the document's two
// materials, archives in memory and small hand-built sections.
#include <gtest/gtest.h>

#include <vector>

#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"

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

// The document's materials: "Default" (E 210000, G 0, nu 0.3; base material) and "VOID".
inline CMaterial* NewDefaultMaterial() {
  CMaterial* m = new CMaterial("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
  m->AddFlagBit(CMaterial::kBaseMaterialBit);
  return m;
}
inline CMaterial* NewVoidMaterial() {
  CMaterial* m = new CMaterial("VOID", 0.0, 0.0, 0.0, 0.0, 1.2e-05);
  m->SetColor(0.5, 0.5, 0.5);
  return m;
}

// Stores with f(ar) into memory and returns the bytes.
template <class F>
std::vector<BYTE> StoreBytes(F&& f) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    f(ar);
    ar.Close();
  }
  return file.GetData();
}

// Loads with f(ar) from the bytes.
template <class F>
void LoadBytes(const std::vector<BYTE>& bytes, F&& f) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  f(ar);
}

// A rectangle section [y0, y1] x [z0, z1] with new nodes, anticlockwise.
inline CTvlMSect* NewRectSection(double y0, double z0, double y1, double z1, CMaterial* m) {
  return new CTvlMSect(new CSNode(y0, z0, 0.0), new CSNode(y1, z0, 0.0), new CSNode(y1, z1, 0.0),
                       new CSNode(y0, z1, 0.0), m);
}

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
