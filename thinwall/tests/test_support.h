#pragma once
// Helpers of the thin-walled tests: statics reset around every case, archives in memory and
// a little-endian byte writer for expected records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "elastlib/material.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "thinwall/statics.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

// Every case starts from the statics of a fresh process and leaves them so. The solver's
// console diagnostics (written to stderr when a case runs without a log file) are captured.
class ThinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    ResetAll();
  }
  static void ResetAll() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    ThinwallResetStatics();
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
};
