#pragma once
// Helpers of the thin-walled tests: statics reset around every case; the materials, archives
// in memory and the byte writer of expected records come from tarvel/archive_support.h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "elastlib/material.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "tarvel/archive_support.h"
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
