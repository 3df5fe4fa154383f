// The number reader, the keyword search, and the vector and matrix operations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <linalg/linalg.h>

#include "tarvel/test_support.h"

namespace {

std::vector<std::string> Numbers(const char* line) {
  std::vector<std::string> out;
  CString text(line), number;
  int pos = 0;
  while (CVirtMat::ReadNumber(pos, text, number)) out.push_back(number.str());
  EXPECT_TRUE(number.IsEmpty());
  return out;
}

TEST(LinalgReadNumber, NumbersOfALine) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    V expect;
  };
  const Case cases[] = {
      {"     1.0000E+001     2.0000E+001   3.0000E+001   4.0000E+001     5.0000E-001",
       V{"1.0000E+001", "2.0000E+001", "3.0000E+001", "4.0000E+001", "5.0000E-001"}},
      {"1 2 3 4", V{"1", "2", "3", "4"}},
      {"-1.5e-3,+2.;.5\t7", V{"-1.5e-3", "+2.", ".5", "7"}},
      {"12E", V{"12"}},          // an exponent without digits is not part of the number
      {"3 4 X 5", V{"3", "4"}},  // the line's numbers end at the first other text
      {"", V{}},
      {"   ", V{}},
      {"-.", V{}},
      {"1e+", V{"1"}},
  };
  for (const Case& c : cases) {
    V got = Numbers(c.line);
    EXPECT_EQ(got, c.expect) << c.line;
    for (const std::string& s : got) {
      char* end = nullptr;
      std::strtod(s.c_str(), &end);
      EXPECT_EQ(*end, '\0') << s;  // strtod takes every delivered text in full
    }
  }
  CString line("  42 x");
  CString number;
  int pos = 0;
  ASSERT_TRUE(CVirtMat::ReadNumber(pos, line, number));
  EXPECT_EQ(pos, 4);
  EXPECT_FALSE(CVirtMat::ReadNumber(pos, line, number));
  EXPECT_EQ(pos, 5);  // at the text that is no number
}

class LinalgSeekTo : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = dir_.file("seekto.txt");
    CFile f(name_.c_str(), CFile::modeCreate | CFile::modeWrite);
    // Offsets: line 1 0..13, line 2 14..35, line 3 36..46, line 4 47..60, line 5 61..64.
    const char text[] =
        "# \xA7Section x\r\n"          // only in a comment
        "   \xA7section  # first\r\n"  // lower case, blanks, comment
        "1 2 3 4 5\r\n"
        "\xA7SECTION two\r\n"
        "\xA7"
        "End";
    f.Write(text, sizeof text - 1);
  }
  tarvel_test::TempDir dir_{"tarvel_seekto"};
  std::string name_;
};

TEST_F(LinalgSeekTo, FindsKeywordLinesCaseInsensitiveOutsideComments) {
  CFile f(name_.c_str(), CFile::modeRead);
  ASSERT_TRUE(SeekTo("\xA7Section", f, "#"));
  EXPECT_EQ(f.GetPosition(), 36u);  // just behind the first real keyword line
  ASSERT_TRUE(SeekTo("\xA7Section", f, "#"));
  EXPECT_EQ(f.GetPosition(), 61u);  // the next block, from the current position
  EXPECT_FALSE(SeekTo("\xA7Section", f, "#"));
  EXPECT_EQ(f.GetPosition(), 61u);  // not found: back where it was
  ASSERT_TRUE(
      SeekTo("\xA7"
             "end",
             f, "#"));
  EXPECT_EQ(f.GetPosition(), 65u);                    // last line without a line end: the file's end
  ASSERT_TRUE(SeekTo("\xA7Section", f, "#", FALSE));  // from the start
  EXPECT_EQ(f.GetPosition(), 36u);
  // Without a comment marker the commented line counts.
  f.SeekToBegin();
  ASSERT_TRUE(SeekTo("\xA7Section", &f, nullptr));
  EXPECT_EQ(f.GetPosition(), 14u);
  EXPECT_FALSE(SeekTo("", f, "#"));
  EXPECT_FALSE(SeekTo("\xA7Section", nullptr));
}

TEST(LinalgVectors, ProductsAndNorm) {
  CVector a(1.0, 2.0, 2.0), b(0.0, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(a.Norm(), 3.0);  // sqrt(1 + 4 + 4)
  EXPECT_DOUBLE_EQ(a.Dot(b), 2.0);
  CVector c = CVector(1.0, 0.0, 0.0).Cross(CVector(0.0, 1.0, 0.0));  // x cross y = z
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], 0.0);
  EXPECT_EQ(c[2], 1.0);
  CVector d = a * 2.0 - a;
  EXPECT_EQ(d[2], 2.0);
  EXPECT_TRUE(a.Normalize());
  EXPECT_DOUBLE_EQ(a[1], 2.0 / 3.0);
  CVector z(3);
  EXPECT_FALSE(z.Normalize());
  CLongVector info(3);
  info[1] = 12;
  EXPECT_EQ(info.Get(1), 12);
  EXPECT_EQ(info.GetSize(), 3);
}

TEST(LinalgMatrices, AllocateTransformAndProducts) {
  CMatrix s;
  EXPECT_FALSE(s.IsAllocated());
  ASSERT_TRUE(s.Allocate(4, 9, false, 0.0));
  EXPECT_EQ(s.GetRows(), 4);
  EXPECT_EQ(s.GetCols(), 9);
  EXPECT_EQ(s(3, 8), 0.0);
  s(2, 5) = 1.5;
  EXPECT_EQ(s[2][5], 1.5);
  EXPECT_FALSE(s.Allocate(-1, 9));

  // Rotation about z by 90 degrees turns x into y: R = [[c,-s,0],[s,c,0],[0,0,1]].
  CMatrix r = CMatrix::Rotation(2, M_PI / 2);
  CVector v = r.Transform(CVector(1.0, 0.0, 5.0), 2);
  EXPECT_NEAR(v[0], 0.0, 1e-15);
  EXPECT_NEAR(v[1], 1.0, 1e-15);
  EXPECT_EQ(v[2], 5.0);
  // Only the leading block: Transform(v, 1) leaves entry 2 alone.
  CMatrix m(3, 3, 2.0);
  CVector w = m.Transform(CVector(1.0, 1.0, 7.0), 1);
  EXPECT_EQ(w[0], 4.0);
  EXPECT_EQ(w[2], 7.0);
  // R R^T = I for a rotation.
  CMatrix rx = CMatrix::Rotation(0, 0.3);
  CMatrix id = rx * rx.Transposed();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(id(i, j), i == j ? 1.0 : 0.0, 1e-15);
  CVector mv = CMatrix::Identity(3) * CVector(1.0, 2.0, 3.0);
  EXPECT_EQ(mv[2], 3.0);
}

}  // namespace
