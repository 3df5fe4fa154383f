#pragma once
// Helpers shared by the tests of both section kinds: the document's two materials, archives
// in memory, the freeing of a loaded compound, edits of stored bytes and a little-endian byte
// writer for expected records.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "elastlib/material.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"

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
  Bytes& u8(unsigned v) {
    b.push_back((BYTE)v);
    return *this;
  }
  Bytes& u16(unsigned v) {
    u8(v & 0xFF);
    return u8((v >> 8) & 0xFF);
  }
  Bytes& u32(unsigned long v) {
    u16(v & 0xFFFF);
    return u16((v >> 16) & 0xFFFF);
  }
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
  Bytes& node(double x, double y, unsigned id, unsigned flag = 0) { return f64(x).f64(y).f64(0.0).u32(id).u32(flag); }
  // The material record of elastlib (name, rho, E, G, nu, alphaT, colour, opacity, flag, number).
  Bytes& material(const CMaterial& m) {
    str(m.GetName().str()).f64(m.GetRho()).f64(m.GetModOfElast()).f64(m.GetModOfShear());
    f64(m.GetNu()).f64(m.GetThermExp()).f64(m.GetRed()).f64(m.GetGreen()).f64(m.GetBlue());
    return f64(m.GetSat()).u32(m.GetFlag()).u16(m.GetID());
  }
};

// Deletes a compound and then the materials it lists (as the document does).
inline void DeleteWithMaterials(CCrSectComp* comp) {
  std::vector<CObject*> mats;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
    mats.push_back(comp->GetMaterialList()->GetNext(pos));
  delete comp;
  for (CObject* m : mats) delete m;
}

// Loads bytes as the part of a document file that a compound of type Comp writes: the compound,
// then the linked-node list; false when loading ended in an archive exception. Everything read
// is freed; anything else than an archive exception (a crash, another exception) fails the test.
template <class Comp>
bool LoadWithLinkedNodes(const std::vector<BYTE>& bytes) {
  auto* comp = new Comp;
  NODELIST linked;
  bool ok = true;
  try {
    LoadBytes(bytes, [&](CArchive& ar) {
      comp->Serialize(ar);
      linked.Serialize(ar);
    });
  } catch (CArchiveException&) {
    ok = false;
  }
  DeleteWithMaterials(comp);
  return ok;
}

// Replaces every occurrence of `from` by `to` in the bytes.
inline std::vector<BYTE> ReplaceBytes(const std::vector<BYTE>& bytes, const std::string& from, const std::string& to) {
  std::vector<BYTE> out;
  for (size_t i = 0; i < bytes.size();) {
    if (i + from.size() <= bytes.size() && std::equal(from.begin(), from.end(), bytes.begin() + (std::ptrdiff_t)i,
                                                      [](char c, BYTE b) { return (BYTE)c == b; })) {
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

// The bytes with one to four of them damaged at random: set to a random value, to 0xFF or with
// one bit flipped.
inline std::vector<BYTE> Mutated(const std::vector<BYTE>& bytes, std::mt19937& rng) {
  std::vector<BYTE> b = bytes;
  const int flips = 1 + (int)(rng() % 4);
  for (int i = 0; i < flips; ++i) {
    const size_t at = rng() % b.size();
    switch (rng() % 3) {
      case 0:
        b[at] = (BYTE)rng();
        break;
      case 1:
        b[at] = 0xFF;
        break;
      default:
        b[at] ^= (BYTE)(1u << (rng() % 8));
        break;
    }
  }
  return b;
}
