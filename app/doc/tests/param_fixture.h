#pragma once
// Helpers of the parameter tests: the statics of every layer reset around each case, a
// compound whose parameters are set by hand, and the document's two materials.
#include <gtest/gtest.h>

#include <memory>

#include "dimconv/statics.h"
#include "elastlib/material.h"
#include "netgeom/statics.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/statics.h"
#include "thinwall/statics.h"

// Every case starts from the statics of a fresh process and leaves them so.
class ParamTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    ThinwallResetStatics();
    DimconvResetStatics();
  }
};

// A compound that answers the parameters it is given (0.0 for the rest).
class FixedParamComp : public CCrSectComp {
 public:
  double m_dValues[39] = {};
  double GetParam(unsigned i) override { return i < 39 ? m_dValues[i] : 0.0; }
};

// "Default" (E 210000, G from E and nu 0.3, density 7.85e-06, base material) and "VOID".
inline CMaterial* NewDefaultMaterial(double E = 210000.0, bool bBase = true) {
  CMaterial* m = new CMaterial("Default", 7.85e-06, E, 0.0, 0.3, 1.2e-05);
  if (bBase) m->AddFlagBit(CMaterial::kBaseMaterialBit);
  return m;
}
inline CMaterial* NewVoidMaterial() { return new CMaterial("VOID", 0.0, 0.0, 0.0, 0.0, 1.2e-05); }
