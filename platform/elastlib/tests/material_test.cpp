// CMaterial: constructor order, effective shear modulus, flags and use count, copy, and the
// stored record (golden bytes, round trip, damaged input).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <elastlib/material.h>

namespace {

TEST(ElastMaterial, ConstructorOrderAndDefaults) {
  // name, density, E, G, nu, thermal expansion
  CMaterial m("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
  EXPECT_EQ(m.GetName(), "Default");
  EXPECT_EQ(m.GetRho(), 7.85e-06);
  EXPECT_EQ(m.GetModOfElast(), 210000.0);
  EXPECT_EQ(m.GetModOfShear(), 0.0);  // stored as given
  EXPECT_EQ(m.GetNu(), 0.3);
  EXPECT_EQ(m.GetThermExp(), 1.2e-05);
  EXPECT_EQ(m.GetFlag(), 0u);
  EXPECT_EQ(m.GetID(), 0);
  EXPECT_EQ(m.GetElemCount(), 0);
  EXPECT_EQ(m.GetSat(), 1.0);
}

TEST(ElastMaterial, EffectiveShearModulus) {
  // G = E / (2 (1 + nu)) when the stored G is 0: 210000 / 2.6 = 80769.2307...
  struct Case {
    double E, G, nu, expect;
  };
  const Case cases[] = {
      {210000.0, 0.0, 0.3, 210000.0 / 2.6},
      {210000.0, 81000.0, 0.3, 81000.0},  // a stored G wins
      {0.0, 0.0, 0.0, 0.0},               // "VOID"
      {1000.0, 0.0, -1.0, 0.0},           // no isotropic G: 0, not a division by 0
      {210000.0, -5.0, 0.3, -5.0},        // a negative G is what the solver would take
  };
  for (const Case& c : cases) {
    CMaterial m("m", 0.0, c.E, c.G, c.nu, 0.0);
    EXPECT_DOUBLE_EQ(m.GetEffModOfShear(), c.expect) << c.E << " " << c.G << " " << c.nu;
  }
}

TEST(ElastMaterial, FlagsUseCountAndCopy) {
  CMaterial m("Steel", 1.0, 2.0, 3.0, 0.25, 4.0);
  m.AddFlagBit(CMaterial::kBaseMaterialBit);
  m.AddFlagBit(0x4);
  EXPECT_TRUE(m.IsFlagBit(0x80000000u));
  EXPECT_TRUE(m.IsFlagBit(0x4));
  EXPECT_FALSE(m.IsFlagBit(0x2));
  m.RemoveFlagBit(0x4);
  EXPECT_EQ(m.GetFlag(), 0x80000000u);
  m.SetID(70000);  // 16 bits kept
  EXPECT_EQ(m.GetID(), 70000 & 0xFFFF);
  m.AddElem();
  m.AddElem();
  m.RemoveElem();
  EXPECT_EQ(m.GetElemCount(), 1);
  m.RemoveElem();
  m.RemoveElem();  // stops at 0
  EXPECT_EQ(m.GetElemCount(), 0);
  m.AddElem();
  m.SetColor(0.1, 0.2, 0.3);
  m.SetSat(0.4);
  std::unique_ptr<CMaterial> c(m.Copy());
  EXPECT_EQ(c->GetName(), "Steel");
  EXPECT_EQ(c->GetModOfShear(), 3.0);
  EXPECT_EQ(c->GetFlag(), m.GetFlag());
  EXPECT_EQ(c->GetBlue(), 0.3);
  EXPECT_EQ(c->GetSat(), 0.4);
  EXPECT_EQ(c->GetElemCount(), 0);  // a copy has no users yet
}

CMaterial Fixture() {
  CMaterial m("Steel", 0.5, 210000.0, 80000.0, 0.25, 0.0009765625);
  m.SetColor(0.25, 0.5, 0.75);
  m.SetFlag(0x80000001u);
  m.SetID(3);
  m.AddElem();
  return m;
}

// The material stored as an object reference: class record, then the material record.
const std::vector<BYTE> kGolden = {
    0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C',  'M',  'a',  't',  'e',  'r',  'i',  'a',  'l',
    0x05, 'S',  't',  'e',  'e',  'l',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // density 0.5
    0x00, 0x00, 0x00, 0x00, 0x80, 0xA2, 0x09, 0x41,                                      // E 210000
    0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0xF3, 0x40,                                      // G 80000
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,                                      // nu 0.25
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x3F,                                      // thermal expansion 2^-10
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,                                      // red 0.25
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,                                      // green 0.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE8, 0x3F,                                      // blue 0.75
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,                                      // opacity 1
    0x01, 0x00, 0x00, 0x80,                                                              // flag word
    0x03, 0x00,                                                                          // solver number
};

TEST(ElastMaterialStorage, GoldenBytesAndRoundTrip) {
  CMaterial m = Fixture();
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &m << &m;  // the second time a back-reference
  }
  std::vector<BYTE> expect = kGolden;
  expect.insert(expect.end(), {0x02, 0x00});
  EXPECT_EQ(file.GetData(), expect);

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CMaterial* back = nullptr;
  ar >> back;
  std::unique_ptr<CMaterial> owned(back);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), "Steel");
  EXPECT_EQ(back->GetRho(), 0.5);
  EXPECT_EQ(back->GetModOfElast(), 210000.0);
  EXPECT_EQ(back->GetModOfShear(), 80000.0);
  EXPECT_EQ(back->GetNu(), 0.25);
  EXPECT_EQ(back->GetThermExp(), 0.0009765625);
  EXPECT_EQ(back->GetGreen(), 0.5);
  EXPECT_EQ(back->GetFlag(), 0x80000001u);
  EXPECT_EQ(back->GetID(), 3);
  EXPECT_EQ(back->GetElemCount(), 0);  // users count themselves again
  CMaterial* again = nullptr;
  ar >> again;
  EXPECT_EQ(again, back);
}

TEST(ElastMaterialStorage, TruncatedRecordThrows) {
  for (size_t len = 0; len < kGolden.size(); ++len) {
    CMemFile file(kGolden.data(), (UINT)len);
    CArchive ar(&file, CArchive::load);
    CMaterial* p = nullptr;
    EXPECT_THROW(ar >> p, CArchiveException) << len;
    EXPECT_EQ(p, nullptr);
  }
}

// A value that is not a finite number, in any of the nine numbers of the record, is a damaged
// record: the load throws and gives no material.
TEST(ElastMaterialStorage, ValuesThatAreNotFiniteNumbersThrow) {
  const std::size_t firstValue = 21;  // after the class record and the name
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (std::size_t k = 0; k < 9; ++k) {
    for (double v : bad) {
      std::vector<BYTE> bytes = kGolden;
      std::memcpy(bytes.data() + firstValue + 8 * k, &v, sizeof v);
      CMemFile file(bytes.data(), (UINT)bytes.size());
      CArchive ar(&file, CArchive::load);
      CMaterial* p = nullptr;
      EXPECT_THROW(ar >> p, CArchiveException) << "value " << k << " = " << v;
      EXPECT_EQ(p, nullptr);
    }
  }
  // The record as stored loads, and the places patched above are those of the nine values of
  // the fixture, in record order.
  CMemFile file(kGolden.data(), (UINT)kGolden.size());
  CArchive ar(&file, CArchive::load);
  CMaterial* p = nullptr;
  ar >> p;
  std::unique_ptr<CMaterial> owned(p);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetRho(), 0.5);
  EXPECT_EQ(p->GetSat(), 1.0);
  const double stored[] = {0.5, 210000.0, 80000.0, 0.25, 0.0009765625, 0.25, 0.5, 0.75, 1.0};
  for (std::size_t k = 0; k < 9; ++k) {
    double v = 0.0;
    std::memcpy(&v, kGolden.data() + firstValue + 8 * k, sizeof v);
    EXPECT_EQ(v, stored[k]) << "value " << k;
  }
}

}  // namespace
