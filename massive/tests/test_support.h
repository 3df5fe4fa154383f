#pragma once
// Helpers of the massive tests: statics reset around every case, the document's two
// materials, archives in memory and small hand-built sections.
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

// Little-endian writer of expected bytes.
struct Bytes {
  std::vector<BYTE> b;
  Bytes& u8(unsigned v) { b.push_back((BYTE)v); return *this; }
  Bytes& u16(unsigned v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
  Bytes& u32(unsigned long v) { u16(v & 0xFFFF); return u16((v >> 16) & 0xFFFF); }
  Bytes& f64(double d) {
    unsigned long long u;
    std::memcpy(&u, &d, 8);
    u32(u & 0xFFFFFFFFull);
    return u32(u >> 32);
  }
  // Archive string below 255 characters: length byte and bytes.
  Bytes& str(const std::string& s) {
    u8((unsigned)s.size());
    for (char c : s) u8((BYTE)c);
    return *this;
  }
  // New class record: 0xFFFF, schema 1, name length word, name.
  Bytes& newClass(const std::string& name) {
    u16(0xFFFF).u16(1).u16((unsigned)name.size());
    for (char c : name) u8((BYTE)c);
    return *this;
  }
  Bytes& node(double x, double y, unsigned id, unsigned flag = 0) {
    return f64(x).f64(y).f64(0.0).u32(id).u32(flag);
  }
  // The material record of elastlib (name, rho, E, G, nu, alphaT, colour, opacity, flag, number).
  Bytes& material(const CMaterial& m) {
    str(m.GetName().str()).f64(m.GetRho()).f64(m.GetModOfElast()).f64(m.GetModOfShear());
    f64(m.GetNu()).f64(m.GetThermExp()).f64(m.GetRed()).f64(m.GetGreen()).f64(m.GetBlue());
    return f64(m.GetSat()).u32(m.GetFlag()).u16(m.GetID());
  }
};

// Deletes a compound and then the materials it lists (as the document does).
inline void DeleteWithMaterials(CTvlMassive* comp) {
  std::vector<CObject*> mats;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) mats.push_back(comp->GetMaterialList()->GetNext(pos));
  delete comp;
  for (CObject* m : mats) delete m;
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
  if (pOut) *pOut = comp;
  else DeleteWithMaterials(comp);
  return true;
}

// Replaces every occurrence of `from` by `to` in the bytes.
inline std::vector<BYTE> ReplaceBytes(const std::vector<BYTE>& bytes, const std::string& from, const std::string& to) {
  std::vector<BYTE> out;
  for (size_t i = 0; i < bytes.size();) {
    if (i + from.size() <= bytes.size() &&
        std::equal(from.begin(), from.end(), bytes.begin() + (std::ptrdiff_t)i, [](char c, BYTE b) { return (BYTE)c == b; })) {
      out.insert(out.end(), to.begin(), to.end());
      i += from.size();
    } else {
      out.push_back(bytes[i++]);
    }
  }
  return out;
}

// The name part of a class record (length word and name).
inline std::string ClassRecordName(const std::string& name) {
  std::string s;
  s += (char)(name.size() & 0xFF);
  s += (char)0;
  return s + name;
}

// The first byte at which two byte strings differ, as text (for failure messages).
inline std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  std::string s = "at " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ":";
  for (size_t k = i; k < i + 12; ++k) s += " " + (k < a.size() ? std::to_string(a[k]) : std::string("-")) + "/" +
                                         (k < b.size() ? std::to_string(b[k]) : std::string("-"));
  return s;
}
