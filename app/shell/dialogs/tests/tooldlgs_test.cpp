// The taper and circle dialogs' reading of their fields.
#include <gtest/gtest.h>

#include "dialogs/tooldlgs.h"

namespace {

// Each row is read into a fresh dialog, so no value carries over from one row to the next.
TEST(TaperDialog, ReadsPositiveWidthsAndABoundedNumberOfPieces) {
  struct Row {
    const char *w1, *w2, *pieces;
    bool ok;
    // Index of the refused input: 0 and 1 for the widths, 2 for the pieces; -1 when the row is
    // accepted.
    int field;
    const char* message;
  };
  const Row rows[] = {
      {"10", " 6 ", "4", true, -1, ""},
      {"0.25", "1e1", "0", true, -1, ""},  // no pieces: the taper changes nothing
      {"abc", "6", "4", false, 0, "Please enter a number."},
      {"10", "0", "4", false, 1, "Please enter a positive width"},
      {"10", "-6", "4", false, 1, "Please enter a positive width"},
      {"10", "6", "-1", false, 2, "Please enter a positive integer."},
      {"10", "6", "2.5", false, 2, "Please enter a positive integer."},
      {"10", "6", "1001", false, 2, "Please enter an integer between 0 and 1000."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.w1 << " " << r.w2 << " " << r.pieces);
    CDlgFase d;
    // No row contains 8.5 as a width or 10 as a piece count, so a value stored before a refusal
    // shows up: with "10", "6", "-1", an early store would leave 10 in m_dWidth1.
    d.m_dWidth1 = d.m_dWidth2 = 8.5;
    d.m_nPieces = 10;
    CString error;
    int field = -1;
    EXPECT_EQ(d.Read(r.w1, r.w2, r.pieces, &error, &field), r.ok);
    EXPECT_EQ(field, r.field);
    EXPECT_EQ(error.str(), r.message);
    if (!r.ok) {
      // A refusal keeps the values as they were.
      EXPECT_EQ(d.m_dWidth1, 8.5);
      EXPECT_EQ(d.m_nPieces, 10u);
    }
  }
  CDlgFase d;
  // An accepted read must also work without the two output pointers.
  ASSERT_TRUE(d.Read("10", "6", "4", nullptr, nullptr));
  EXPECT_EQ(d.m_dWidth1, 10.0);
  EXPECT_EQ(d.m_dWidth2, 6.0);
  EXPECT_EQ(d.m_nPieces, 4u);
  EXPECT_STREQ(CDlgFase::kPiecesLabel, "Numer of sections");
}

TEST(CircleDialog, ReadsTheNodesAndTheRadiusOnlyWhenItIsSet) {
  APSDlgCircle d;
  d.m_dRadius = 100;
  CString error;
  int field = -1;
  // Without the option the radius field is not read.
  ASSERT_TRUE(d.Read("24", false, "rubbish", &error, &field));
  EXPECT_EQ(d.m_nNodes, 24);
  EXPECT_EQ(d.m_nOption, 0);
  // The earlier radius survives, although "rubbish" would be refused if it were read.
  EXPECT_EQ(d.m_dRadius, 100.0);
  ASSERT_TRUE(d.Read("8", true, "80", &error, &field));
  EXPECT_EQ(d.m_nOption, 1);
  EXPECT_EQ(d.m_dRadius, 80.0);
  struct Row {
    const char* nodes;
    bool option;
    const char* radius;
    int field;
    const char* message;
  };
  // 2 and 1001 lie just outside the accepted range. The last two rows have a valid node count, so
  // their refusal comes from the radius.
  const Row rows[] = {
      {"2", false, "", 0, "Please enter an integer between 3 and 1000."},
      {"1001", false, "", 0, "Please enter an integer between 3 and 1000."},
      {"x", false, "", 0, "Please enter an integer."},
      {"12", true, "0", 1, "Please enter a positive radius"},
      {"12", true, "ten", 1, "Please enter a number."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nodes);
    EXPECT_FALSE(d.Read(r.nodes, r.option, r.radius, &error, &field));
    EXPECT_EQ(field, r.field);
    EXPECT_EQ(error.str(), r.message);
    // Still the 8 of the last accepted read: a bad radius must also keep the valid 12 from being
    // stored.
    EXPECT_EQ(d.m_nNodes, 8);
  }
}

}  // namespace
