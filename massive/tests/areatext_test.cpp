// The section text of massive areas: written areas read back to the same outlines, inner
// sections and holes; the scales; block after block from one file; malformed blocks refused
// with their reason and nothing made.
#include <cmath>
#include <memory>
#include <string>

#include "massive/areatext.h"
#include "test_support.h"

namespace {

// Takes a CTvlMSect tree through the block text and back: ASCIIExportGraph writes it into a
// CMemFile, Read parses a block with the same keywords, and ExpectSameRing compares outlines node
// by node. Read returns the number of nodes made over all nesting levels, and 0 when no area was
// made. The file position is the state shared between calls, so a test rewinds after writing, or
// simply reads on to reach the next block. SetUp fills the keywords before each test, since both
// directions take them.
class AreaTextTest : public MassTest {
 protected:
  CStringArray keys;
  CMaterial steel{"Steel", 7.85e-9, 210000.0, 0.0, 0.3, 0.0};
  CMaterial hole{"VOID", 0.0, 0.0, 0.0, 0.0, 0.0};
  void SetUp() override {
    MassTest::SetUp();
    keys.Add("\xA7Section");
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would run on into the word. S is not one, so the start keyword needs no split.
    keys.Add(
        "\xA7"
        "End");
    keys.Add("#");
  }
  // Reads the next block from the file (materials steel and hole).
  int Read(CFile& file, CTvlMSect& area, const double* scales = nullptr, CStringArray* errors = nullptr) {
    ASCII_SETTING s;
    s.m_pKeyWords = &keys;
    s.m_pFile = &file;
    // The scale count goes with the pointer: 3 factors when scales are given, 0 when the pointer
    // is null.
    return tvlmass::ReadAreaText(area, s, scales, scales ? 3 : 0, &steel, &hole, errors);
  }
  static CMemFile Text(const std::string& text) {
    return CMemFile(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size());
  }
  // A 100 x 60 area holding a hole, which holds an insert of the area's material.
  std::unique_ptr<CTvlMSect> Nested() {
    std::unique_ptr<CTvlMSect> outer(NewRectSection(0, 0, 100, 60, &steel));
    outer->SetName("Plate");
    CTvlMSect* h = NewRectSection(10, 10, 90, 50, &hole);
    outer->InsertSubSect(h);
    // 30.125 has an exact binary value, so the trip through decimal text can be checked without a
    // rounding allowance of its own.
    h->InsertSubSect(NewRectSection(20, 20, 30.125, 40, &steel));
    return outer;
  }
  // The node at index i must match the node at index i, so a ring that starts elsewhere or runs
  // the other way fails even if its shape is the same. The factors apply to a: b is expected to be
  // a times sy and sz.
  static void ExpectSameRing(const CGraph& a, const CGraph& b, double sy = 1.0, double sz = 1.0) {
    ASSERT_EQ(a.GetNodeCount(), b.GetNodeCount());
    for (int i = 0; i < a.GetNodeCount(); ++i) {
      EXPECT_DOUBLE_EQ(b.GetNodeAt(i)->x, a.GetNodeAt(i)->x * sy) << i;
      EXPECT_DOUBLE_EQ(b.GetNodeAt(i)->y, a.GetNodeAt(i)->y * sz) << i;
    }
  }
};

TEST_F(AreaTextTest, WrittenAreaReadsBackWithItsInnerSectionsAndHoles) {
  auto src = Nested();
  CMemFile file;
  src->ASCIIExportGraph(file, keys, nullptr, 0, nullptr, 0);
  file.SeekToBegin();
  CTvlMSect back;
  // Four nodes each for the plate, the hole and the insert make 12.
  EXPECT_EQ(Read(file, back), 12);
  EXPECT_EQ(file.GetPosition(), file.GetLength());
  ExpectSameRing(*src, back);
  EXPECT_EQ(back.GetMaterial(), &steel);
  ASSERT_EQ(back.GetInnerCount(), 1);
  auto* h = static_cast<CTvlMSect*>(back.GetInnerSects()->GetHead());
  EXPECT_EQ(h->GetMaterial(), &hole);
  ExpectSameRing(*static_cast<CTvlMSect*>(src->GetInnerSects()->GetHead()), *h);
  ASSERT_EQ(h->GetInnerCount(), 1);
  auto* insert = static_cast<CTvlMSect*>(h->GetInnerSects()->GetHead());
  EXPECT_EQ(insert->GetMaterial(), &steel);
  EXPECT_EQ(insert->GetOuterSect(), h);
  // Net area: 6000 - 3200 + 10.125 * 20.
  EXPECT_DOUBLE_EQ(back.SumArea(), 6000.0 - 3200.0 + 202.5);
  EXPECT_TRUE(back.IsValid());
}

TEST_F(AreaTextTest, ScalesMultiplyOnWritingAndOnReading) {
  auto src = Nested();
  CMemFile file;
  double out[3] = {2.0, 4.0, 1.0};
  src->ASCIIExportGraph(file, keys, nullptr, 0, out, 3);
  file.SeekToBegin();
  CTvlMSect back;
  // These are the reciprocals of the writing factors, so y goes 30.125 to 60.25 and back. Powers
  // of two add no rounding, and different factors for y and z would show up a swap of the two.
  double in[3] = {0.5, 0.25, 1.0};
  ASSERT_GT(Read(file, back, in), 0);
  ExpectSameRing(*src, back);
  // Read unscaled through the graph's reader, the file holds the written values (no material).
  file.SeekToBegin();
  CTvlMSect raw;
  ASCII_SETTING setting;
  setting.m_pKeyWords = &keys;
  setting.m_pFile = &file;
  CGraph& graph = raw;
  EXPECT_EQ(graph.ASCIIReadGraph(setting, nullptr, 0, nullptr, 0, nullptr), 12);
  ExpectSameRing(*src, raw, 2.0, 4.0);
  EXPECT_EQ(raw.GetMaterial(), nullptr);
  EXPECT_EQ(raw.GetInnerCount(), 1);
  // A section that holds nodes already reads nothing.
  file.SeekToBegin();
  // The rewind matters here: without it, 0 could just as well come from having reached the end of
  // the file.
  EXPECT_EQ(graph.ASCIIReadGraph(setting, nullptr, 0, nullptr, 0, nullptr), 0);
}

TEST_F(AreaTextTest, BlocksAreReadOneAfterTheOtherUntilNoneIsLeft) {
  // The two blocks differ in form: the first has CRLF ends, a one-byte section sign and two values
  // a line; the second has LF ends, the two-byte UTF-8 sign, lower-case keywords, commas and a
  // third value. Its line of separators alone must not count as a point, so node 1 of b is the one
  // at 6.
  const std::string text =
      "# two triangles\r\n\xA7Section\r\n# A\r\n0 0\r\n1 0\r\n0 1\r\n\xA7"
      "End\r\n"
      "\xC2\xA7section\n 5, 0, 0\n , ;\n 6, 0, 0 # a comment\n 5, 1, 0\n\xC2\xA7"
      "end\n  trailing text\n";
  CMemFile file = Text(text);
  CTvlMSect a, b, c;
  EXPECT_EQ(Read(file, a), 3);
  EXPECT_EQ(Read(file, b), 3);
  EXPECT_DOUBLE_EQ(b.GetNodeAt(1)->x, 6.0);
  EXPECT_EQ(Read(file, c), 0);
  EXPECT_EQ(c.GetNodeCount(), 0);
  EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST_F(AreaTextTest, MalformedBlocksMakeNothingAndSayWhy) {
  // The second body names three distinct positions but visits 0 0 twice, and is refused like the
  // first. INNER 2 fails because no section of depth 1 precedes it. A number that overflows, one
  // that is not finite and a word all give the same range message.
  struct Case {
    const char* body;
    const char* reason;
  } cases[] = {
      {"0 0\r\n1 0\r\n", "three different points"},
      {"0 0\r\n1 0\r\n0 0\r\n0 1\r\n", "three different points"},
      {"0 0\r\n1 0\r\n0 1\r\nINNER 2\r\n0.1 0.1\r\n0.2 0.1\r\n0.1 0.2\r\n", "outer section at its depth"},
      {"0 0\r\n1 0\r\n0 1\r\nINNER\r\n", "without its depth"},
      {"0 0\r\n1 0\r\n0 1\r\nINNER 1\r\n0.1 0.1\r\n", "inner section needs three"},
      {"0 0\r\n1e999 0\r\n0 1\r\n", "out of range"},
      {"0 0\r\nnan 0\r\n0 1\r\n", "out of range"},
      {"0 0\r\n1 zero\r\n0 1\r\n", "out of range"},
      {"0 0\r\n7\r\n0 1\r\n", "at least 2 needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    CMemFile file = Text(std::string("\xA7Section\r\n") + c.body +
                         "\xA7"
                         "End\r\n");
    CTvlMSect area;
    CStringArray errors;
    EXPECT_EQ(Read(file, area, nullptr, &errors), 0);
    // In the INNER cases the outer outline is complete before the error comes, so this also checks
    // that a good beginning is not kept when a later part of the block fails.
    EXPECT_EQ(area.GetNodeCount(), 0);
    EXPECT_EQ(area.GetInnerCount(), 0);
    ASSERT_EQ(errors.GetSize(), 1);
    EXPECT_NE(errors[0].Find(c.reason), -1) << errors[0].str();
  }
  // A block cut short before its end line.
  {
    CMemFile file = Text("\xA7Section\r\n0 0\r\n1 0\r\n0 1\r\n");
    CTvlMSect area;
    CStringArray errors;
    EXPECT_EQ(Read(file, area, nullptr, &errors), 0);
    ASSERT_EQ(errors.GetSize(), 1);
    EXPECT_NE(errors[0].Find("no end line"), -1);
  }
  // A line longer than any block line could be.
  CMemFile file = Text("\xA7Section\r\n" + std::string(70000, '1') +
                       "\r\n\xA7"
                       "End\r\n");
  CTvlMSect area;
  CStringArray errors;
  // The overlong line is followed by a proper end line, so the reason must be the length and not a
  // missing end.
  EXPECT_EQ(Read(file, area, nullptr, &errors), 0);
  ASSERT_EQ(errors.GetSize(), 1);
  EXPECT_NE(errors[0].Find("too long"), -1);
}

TEST_F(AreaTextTest, EveryTruncationReadsAWholeAreaOrNothing) {
  auto src = Nested();
  CMemFile full;
  src->ASCIIExportGraph(full, keys, nullptr, 0, nullptr, 0);
  const std::vector<BYTE> bytes = full.GetData();
  for (size_t n = 0; n <= bytes.size(); ++n) {
    CMemFile file(bytes.data(), (UINT)n);
    CTvlMSect area;
    const int made = Read(file, area);
    // The end line is whole once "\r\n" or "\n" is all that is missing.
    if (n + 2 >= bytes.size()) {
      ASSERT_EQ(made, 12) << n;
      ExpectSameRing(*src, area);
      EXPECT_TRUE(area.IsValid());
    } else {
      ASSERT_EQ(made, 0) << n;
      EXPECT_EQ(area.GetNodeCount(), 0);
    }
    EXPECT_LE(file.GetPosition(), file.GetLength());
  }
}

}  // namespace
