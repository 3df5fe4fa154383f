// The standard-shape creators and the section text format (written bytes, reading, blocks,
// malformed input).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "calc_fixture.h"
#include "mfc/format.h"
#include "thinwall/calc/sectiontext.h"
#include "thinwall/calc/shapes.h"

namespace {

using ShapesTest = ThinTest;
using SectionTextTest = ThinTest;

// A flat copy of one segment: node 1, node 2 and the thickness, so walls can be compared and
// sorted by value. Equal coordinates in swapped order count as different, which lets the tests
// check the direction too.
struct Wall {
  double x1, y1, x2, y2, t;
};

// The walls of a section, each with node 1 first.
std::vector<Wall> Walls(const CTvlThSect* s) {
  // The walls come in the order in which ForEachSegment visits the segments. Tests that compare by
  // index depend on that order; the round trip sorts its copies first.
  std::vector<Wall> w;
  s->ForEachSegment([&](CThWSeg* seg) {
    w.push_back({seg->GetNode1()->x, seg->GetNode1()->y, seg->GetNode2()->x, seg->GetNode2()->y, seg->GetHeight()});
  });
  return w;
}

// The wall is the centre line of the longer side through the origin, and the shorter side becomes
// the thickness: 10 by 100 gives (0, -50) to (0, 50) with t = 10.
TEST_F(ShapesTest, RectangleIsOneWallAlongItsLongerSide) {
  struct Case {
    double w, h;
    Wall expect;
  };
  const Case cases[] = {
      {10, 100, {0, -50, 0, 50, 10}},
      {100, 10, {-50, 0, 50, 0, 10}},
      {20, 20, {0, -10, 0, 10, 20}},  // a square gives the vertical wall
  };
  for (const Case& k : cases) {
    // A new model for each case, so that the compound's section count and the material's element
    // count both start afresh and can be compared with 1.
    CalcModel m;
    CTvlThSect* s = CTvlThSect::CreateRect(k.w, k.h, m.steel.get(), m.comp.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m.comp->GetCount(), 1);
    EXPECT_EQ(s->GetCrossSection(), m.comp.get());
    const std::vector<Wall> w = Walls(s);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].x1, k.expect.x1);
    EXPECT_EQ(w[0].y1, k.expect.y1);
    EXPECT_EQ(w[0].x2, k.expect.x2);
    EXPECT_EQ(w[0].y2, k.expect.y2);
    EXPECT_EQ(w[0].t, k.expect.t);
    EXPECT_EQ(m.steel->GetElemCount(), 1);
  }
  // Dimensions that are no positive numbers make nothing.
  CalcModel m;
  // The other cases show positive sizes; these show a negative one and NaN. Every ordered
  // comparison with NaN is false, so a plain "w <= 0" test would let NaN through.
  EXPECT_EQ(CTvlThSect::CreateRect(-1, 10, nullptr, m.comp.get()), nullptr);
  EXPECT_EQ(CTvlThSect::CreateRect(10, std::nan(""), nullptr, m.comp.get()), nullptr);
  EXPECT_EQ(m.comp->GetCount(), 0);
}

TEST_F(ShapesTest, RingIsAClosedPolygonNamedAfterItsNumber) {
  CalcModel m;
  // Two corners enclose no area, so no ring is made and the compound stays empty. The call with
  // four corners below succeeds.
  EXPECT_EQ(CTvlThSect::CreateRing(100, 3, 2, nullptr, m.comp.get()), nullptr);
  EXPECT_EQ(m.comp->GetCount(), 0);
  // Taken after the refused ring and before the good one, so the difference counts just the
  // identifiers used by the four corner nodes.
  const ULONG nodeIDs = CSNode::lIDnode;
  CTvlThSect* s = CTvlThSect::CreateRing(100, 3, 4, m.steel.get(), m.comp.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetNodeCount(), 4);
  EXPECT_EQ(CSNode::lIDnode, nodeIDs + 4);  // the temporary centre uses up no identifier
  // The number in the name is the section's identifier less 4000000000; section 4000000007 would
  // be "Circle (7)".
  EXPECT_EQ(s->GetName(), TvlFormat("Circle (%u)", (unsigned)(s->GetID() - 4000000000u)));
  const std::vector<Wall> w = Walls(s);
  ASSERT_EQ(w.size(), 4u);
  // The first corner lies at angle 0, at (100, 0): the radius is measured to the corners and not
  // to the middle of the walls.
  CSNode* first = static_cast<CSNode*>(s->CObList::GetHead());
  EXPECT_NEAR(first->x, 100.0, 1e-12);
  EXPECT_NEAR(first->y, 0.0, 1e-12);
  for (POSITION pos = s->GetHeadPosition(); pos;) {
    CSNode* n = static_cast<CSNode*>(s->CObList::GetNext(pos));
    // Four nodes with two edges each, together with the four walls counted above, mean that the
    // last wall leads back to the first node.
    EXPECT_EQ(n->GetEdgeCount(), 2);  // closed
    EXPECT_NEAR(std::hypot(n->x, n->y), 100.0, 1e-9);
    EXPECT_EQ(n->GetGraph(), s);
  }
  for (const Wall& x : w) EXPECT_EQ(x.t, 3.0);
}

// Each flange is split where the web meets it: four flange halves of 50 and one web make 5 walls,
// and four tips and two junctions make 6 nodes.
TEST_F(ShapesTest, IPEAndCross) {
  CalcModel m;
  CTvlThSect* s = CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetName(), "Section_1");
  EXPECT_EQ(s->GetNodeCount(), 6);
  const std::vector<Wall> w = Walls(s);
  ASSERT_EQ(w.size(), 5u);
  int flanges = 0, webs = 0;
  for (const Wall& x : w) {
    // Horizontal walls are taken as flanges, all others as the web. Comparing exactly works
    // because both ends of a flange half share one height, (200 - 8.5) / 2 = 95.75.
    if (x.y1 == x.y2) {
      ++flanges;
      EXPECT_EQ(std::fabs(x.y1), 95.75);  // flange centre lines at +-(h - tf)/2
      EXPECT_EQ(x.t, 8.5);
      EXPECT_EQ(std::fabs(x.x2 - x.x1), 50.0);
    } else {
      ++webs;
      EXPECT_EQ(x.x1, 0.0);
      EXPECT_EQ(x.t, 5.6);
    }
  }
  EXPECT_EQ(flanges, 4);
  EXPECT_EQ(webs, 1);
  // With tf = h = 10 the flange centre lines coincide, (10 - 10) / 2 = 0, which would leave a web
  // of no length.
  EXPECT_EQ(CTvlThSect::CreateIPE(10, 100, 5.6, 10, nullptr, m.comp.get()), nullptr);  // tf must be below h

  CalcModel c;
  // The new section is fetched from the compound's list, where the creator has put it as the
  // single entry.
  CTvlThSect::CreateCross(10, 50, c.steel.get(), c.comp.get());
  ASSERT_EQ(c.comp->GetCount(), 1);
  CTvlThSect* cross = static_cast<CTvlThSect*>(c.comp->CObList::GetHead());
  const std::vector<Wall> arms = Walls(cross);
  ASSERT_EQ(arms.size(), 4u);
  for (const Wall& a : arms) {
    // The arms run from the centre of the cross, so half the arm thickness is added to the free
    // length: 10 / 2 + 50 = 55.
    EXPECT_EQ(std::hypot(a.x2 - a.x1, a.y2 - a.y1), 55.0);  // a/2 + b
    EXPECT_EQ(a.t, 10.0);
  }
  // b = 0 still gives arms of a/2; arms of no length make nothing.
  CalcModel z;
  CTvlThSect::CreateCross(10, 0, nullptr, z.comp.get());
  ASSERT_EQ(z.comp->GetCount(), 1);
  for (const Wall& a : Walls(static_cast<CTvlThSect*>(z.comp->CObList::GetHead())))
    EXPECT_EQ(std::hypot(a.x2 - a.x1, a.y2 - a.y1), 5.0);
  // Here 10 / 2 - 5 = 0, so the arms would have no length. The count stays at the one section made
  // with b = 0.
  CTvlThSect::CreateCross(10, -5, nullptr, z.comp.get());
  EXPECT_EQ(z.comp->GetCount(), 1);
  // Without owner nothing is made, so nothing is lost.
  const NetgeomStatics before = NetgeomSaveStatics();
  // Three traces would betray a section made and dropped: the node counter, the graph counter and
  // the material's element count, which stays at the 4 arms of the first cross.
  CTvlThSect::CreateCross(10, 50, c.steel.get(), nullptr);
  EXPECT_EQ(CSNode::lIDnode, before.nextNodeID);
  EXPECT_EQ(CGraph::lIDGraph, before.nextGraphID);
  EXPECT_EQ(c.steel->GetElemCount(), 4);
}

TEST_F(ShapesTest, WithoutOwnerTheSectionBelongsToNoCompound) {
  // CreateIPE hands its section back to the caller, so it still builds one when there is no owner,
  // and the test has to delete it. CreateCross makes nothing in the same situation.
  std::unique_ptr<CTvlThSect> s(CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, nullptr, nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetCrossSection(), nullptr);
  EXPECT_EQ(Walls(s.get()).size(), 5u);
}

// ---- section text ----

std::string Text(const CMemFile& f) { return std::string(f.GetData().begin(), f.GetData().end()); }

// The bytes are copied unchanged, so line ends and high bytes reach the reader exactly as the test
// wrote them. The caller owns the file.
CMemFile* FileOf(const std::string& text) { return new CMemFile(std::vector<BYTE>(text.begin(), text.end())); }

// The three keywords by position: 0 the block start, 1 the block end, 2 the comment marker. The
// order of the Add calls is therefore fixed.
struct Keys {
  CStringArray a;
  // The end keyword is written as two literals because "E" is a hexadecimal digit and would be
  // read as part of the escape \xA7. "S" is not, so the start keyword needs no split.
  Keys(const char* start = "\xA7Section",
       const char* end =
           "\xA7"
           "End",
       const char* comment = "#") {
    a.Add(start);
    a.Add(end);
    a.Add(comment);
  }
};

TEST_F(SectionTextTest, ExportWritesTheGoldenBlock) {
  CalcModel m;
  CTvlThSect* s = m.Section();
  s->ConnectNodes(CalcModel::Node(0, 0), CalcModel::Node(100, -12.5), nullptr, 10.0);
  CMemFile file;
  Keys keys;
  s->SetName(
      "Web \xA7"
      "1");
  // Null arrays with a count of 0 ask for the defaults: two coordinates per node and no scaling.
  // The section's name goes out as a comment line behind the start keyword.
  s->ASCIIExportGraph(file, keys.a, nullptr, 0, nullptr, 0);
  // "%15.4e" with three-digit exponents; the columns of a node three blanks apart (beside the
  // field's own padding), the second node directly behind the first; CR LF; the name in code
  // page 1252.
  EXPECT_EQ(Text(file),
            "\xA7Section\r\n"
            "# Web \xA7"
            "1\r\n"
            "    0.0000e+000       0.0000e+000    1.0000e+002      -1.2500e+001       1.0000e+001\r\n"
            "\xA7"
            "End\r\n");
}

TEST_F(SectionTextTest, ExportOptionsDimensionsAndScales) {
  CalcModel m;
  CTvlThSect* s = m.Section();
  s->ConnectNodes(CalcModel::Node(1, 2), CalcModel::Node(3, 4), nullptr, 5.0);
  // Without keywords neither the start and end lines nor the name are written, so each expected
  // text consists of number lines alone.
  CStringArray none;
  // In ints, the first value chooses between appending and the current position and the second is
  // the dimension. With dimension 2 the thickness takes the fourth scale if there is one,
  // otherwise the third: 5 x 3 = 15, but 5 x 2 = 10 once a fourth is given.
  struct Case {
    std::vector<int> ints;
    std::vector<double> scales;
    std::string expect;
  };
  const Case cases[] = {
      {{1, 2},
       {1, 1, 3},
       "    1.0000e+000       2.0000e+000    3.0000e+000       4.0000e+000       1.5000e+001\r\n"},  // 3rd scale on t
      {{1, 2},
       {1, 1, 3, 2},
       "    1.0000e+000       2.0000e+000    3.0000e+000       4.0000e+000       1.0000e+001\r\n"},  // 4th scale
      {{1, 1}, {2, 10}, "    2.0000e+000    6.0000e+000       5.0000e+001\r\n"},  // dimension 1: the y scale on t
      {{1, 3},
       {},
       "    1.0000e+000       2.0000e+000       0.0000e+000    3.0000e+000       4.0000e+000       0.0000e+000       "
       "5.0000e+000\r\n"},
      {{1, 7},
       {},
       "    1.0000e+000       2.0000e+000       0.0000e+000\r\n    3.0000e+000       4.0000e+000       "
       "0.0000e+000\r\n"},  // nodes only
  };
  for (const Case& k : cases) {
    CMemFile file;
    tvlthin::ExportSectionText(*s, file, none, k.ints.data(), (int)k.ints.size(), k.scales.data(),
                               (int)k.scales.size());
    EXPECT_EQ(Text(file), k.expect);
  }
  // Option 0 = 0 appends; otherwise the current position.
  CMemFile file;
  tvlthin::ExportSectionText(*s, file, none, nullptr, 0, nullptr, 0);
  // Rewound on purpose: writing at the current position would cover the first line and leave 86
  // bytes. One line is five fields of 15, three gaps of 3 and CR LF, 75 + 9 + 2 = 86, so appending
  // gives 172.
  file.Seek(0, CFile::begin);
  int append[] = {0};
  tvlthin::ExportSectionText(*s, file, none, append, 1, nullptr, 0);
  EXPECT_EQ(Text(file).size(), 2 * 86u);
}

TEST_F(SectionTextTest, ReadMergesNodesAndScales) {
  struct Case {
    std::string body;
    std::vector<double> scales;
    int nodes;
    std::vector<Wall> walls;
  };
  // The expected node count is the one after merging equal points: two lines sharing (10, 0) give
  // 3 nodes, not 4. A wall listed again in the opposite direction is dropped and the first
  // thickness, 1, stays. Two scales act on the coordinates only, so the thickness remains 5.
  const Case cases[] = {
      {"1 2 3 4\r\n", {}, 2, {{1, 2, 3, 4, 0.0}}},                                        // no thickness: 0.0
      {"1 2 3 4 5\r\n", {1, 1, 1, 2}, 2, {{1, 2, 3, 4, 10.0}}},                           // thickness scale 2
      {"0 0 10 0 1\r\n10 0 10 10 1\r\n", {}, 3, {{0, 0, 10, 0, 1}, {10, 0, 10, 10, 1}}},  // shared end
      {"0 0 10 0 1\r\n10 0 0 0 2\r\n", {}, 2, {{0, 0, 10, 0, 1}}},                        // listed twice: one segment
      {"1 2 3 4 5\r\n", {2, 3}, 2, {{2, 6, 6, 12, 5}}},                                   // coordinate scales
  };
  for (const Case& k : cases) {
    CalcModel m;
    std::unique_ptr<CMemFile> file(FileOf("\xA7Section\r\n" + k.body +
                                          "\xA7"
                                          "End\r\n"));
    Keys keys;
    // The setting is given the addresses of the keywords and the file, so both are declared before
    // it and live until the reading is done.
    ASCII_SETTING set{&keys.a, file.get()};
    CStringArray errors;
    EXPECT_EQ(tvlthin::ReadSectionText(*m.Section(), set, nullptr, 0, k.scales.data(), (int)k.scales.size(), &errors),
              k.nodes);
    EXPECT_EQ(errors.GetSize(), 0);
    const std::vector<Wall> w = Walls(m.Section());
    ASSERT_EQ(w.size(), k.walls.size()) << k.body;
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_EQ(w[i].x1, k.walls[i].x1);
      EXPECT_EQ(w[i].y1, k.walls[i].y1);
      EXPECT_EQ(w[i].x2, k.walls[i].x2);
      EXPECT_EQ(w[i].y2, k.walls[i].y2);
      EXPECT_EQ(w[i].t, k.walls[i].t);
      // The text holds coordinates and thickness but no material, so a segment that was read
      // starts without one.
      EXPECT_EQ(m.Segments()[i]->GetMaterial(), nullptr);
    }
  }
}

TEST_F(SectionTextTest, ExportImportRoundTripOfAnIPE) {
  CalcModel m;
  CTvlThSect* ipe = CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
  CMemFile file;
  Keys keys;
  ipe->ASCIIExportGraph(file, keys.a, nullptr, 0, nullptr, 0);
  // Writing leaves the position behind the block; without going back to the start the reader would
  // find no start keyword.
  file.Seek(0, CFile::begin);
  CalcModel back;
  ASCII_SETTING set{&keys.a, &file};
  EXPECT_EQ(back.Section()->ASCIIReadGraph(set, nullptr, 0, nullptr, 0, nullptr), 6);
  std::vector<Wall> a = Walls(ipe), b = Walls(back.Section());
  ASSERT_EQ(a.size(), b.size());
  // All five values take part, so sorting gives one definite order whatever order the segments
  // were read in. Exact equality holds because 95.75, 50, 5.6 and 8.5 all fit into the four
  // decimals written.
  auto key = [](const Wall& w) { return std::make_tuple(w.x1, w.y1, w.x2, w.y2, w.t); };
  std::sort(a.begin(), a.end(), [&](const Wall& p, const Wall& q) { return key(p) < key(q); });
  std::sort(b.begin(), b.end(), [&](const Wall& p, const Wall& q) { return key(p) < key(q); });
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(key(a[i]), key(b[i]));
  EXPECT_EQ(file.GetPosition(), file.GetLength());
}

// Every thickness the reader accepts, the smallest and the largest among them, is written so
// that it reads back as the same number.
TEST_F(SectionTextTest, AcceptedThicknessesExportAndReadBackEqual) {
  // 0 and 1e9 are the two ends of the accepted range. "%.17g" passes each number in without loss,
  // and all four need no more than the export's four decimals: 12.5 becomes 1.2500e+001.
  for (double t : {0.0, 1e-300, 12.5, 1e9}) {
    SCOPED_TRACE(t);
    CalcModel m;
    std::unique_ptr<CMemFile> in(FileOf("\xA7Section\r\n0 0 10 0 " + TvlFormat("%.17g", t).str() +
                                        "\r\n\xA7"
                                        "End\r\n"));
    Keys keys;
    ASCII_SETTING set{&keys.a, in.get()};
    CStringArray errors;
    ASSERT_EQ(tvlthin::ReadSectionText(*m.Section(), set, nullptr, 0, nullptr, 0, &errors), 2);
    // Checked before the export, so a failure further down points to the writing or the second
    // reading and not to the first.
    ASSERT_EQ(Walls(m.Section()).at(0).t, t);
    CMemFile out;
    m.Section()->ASCIIExportGraph(out, keys.a, nullptr, 0, nullptr, 0);
    out.Seek(0, CFile::begin);
    CalcModel back;
    ASCII_SETTING again{&keys.a, &out};
    ASSERT_EQ(tvlthin::ReadSectionText(*back.Section(), again, nullptr, 0, nullptr, 0, &errors), 2);
    EXPECT_EQ(Walls(back.Section()).at(0).t, t);
    EXPECT_EQ(errors.GetSize(), 0);
  }
}

TEST_F(SectionTextTest, SeveralBlocksCaseCommentsAndLineEnds) {
  // Lower-case keywords and numbers, comments after "#", LF-only and CR LF line ends, a
  // UTF-8 section sign: the blocks read one after the other.
  const std::string text =
      "header line\n"
      "\xC2\xA7section   # first\n"
      "# Section_1\n"
      "0 0 100 0 5   # bottom\n"
      "\n"
      "100 0 100 50 5e0\n"
      "\xC2\xA7"
      "end\n"
      "\xA7SECTION\r\n"
      "-1.0000E+001 0 10 0 2\r\n"
      "\xA7"
      "END\r\n";
  std::unique_ptr<CMemFile> file(FileOf(text));
  Keys keys;
  ASCII_SETTING set{&keys.a, file.get()};
  CalcModel m;
  // The header line is skipped in the search for the start keyword. The two walls share (100, 0),
  // hence 3 nodes.
  ASSERT_EQ(m.Section()->ASCIIReadGraph(set, nullptr, 0, nullptr, 0, nullptr), 3);
  EXPECT_EQ(Walls(m.Section()).size(), 2u);
  // The search in the string respects case, so it passes over the lower-case first block and finds
  // the start of the second. The reader has to stop exactly there for the next call to find that
  // block.
  const ULONGLONG afterFirst = text.find("\xA7SECTION");
  EXPECT_EQ(file->GetPosition(), afterFirst);  // counted from the bytes read
  CTvlThSect* second = new CTvlThSect(m.comp.get());
  m.comp->AddTail(second);
  ASSERT_EQ(second->ASCIIReadGraph(set, nullptr, 0, nullptr, 0, nullptr), 2);
  ASSERT_EQ(Walls(second).size(), 1u);
  EXPECT_EQ(Walls(second)[0].x1, -10.0);
  EXPECT_EQ(Walls(second)[0].t, 2.0);
  EXPECT_EQ(file->GetPosition(), file->GetLength());
  CTvlThSect* third = new CTvlThSect(m.comp.get());
  m.comp->AddTail(third);
  EXPECT_EQ(third->ASCIIReadGraph(set, nullptr, 0, nullptr, 0, nullptr), 0);  // no further block
  // Option 0 false: the search starts at the beginning and the file goes back where the
  // block's lines began.
  file->Seek(0, CFile::end);
  // The file stands at its end, where a search from the current position would find nothing.
  // Getting the first block's 3 nodes again proves that the search began at the start.
  int back[] = {0};
  CTvlThSect* again = new CTvlThSect(m.comp.get());
  m.comp->AddTail(again);
  EXPECT_EQ(again->ASCIIReadGraph(set, back, 1, nullptr, 0, nullptr), 3);
  EXPECT_EQ(file->GetPosition(), text.find("# Section_1"));
}

// The block is refused as a whole: in the two cases with a good first line, that line leaves no
// node behind either. Line numbers in the messages count from the line after the start keyword.
TEST_F(SectionTextTest, MalformedBlocksAddNothing) {
  struct Case {
    std::string body;
    std::string error;
  };
  const Case cases[] = {
      {"0 0 10 0 1\r\n1 2 3\r\n", "\tSection text error - line 2 of the block: 3 numbers, at least 4 needed \r\n"},
      {"0 0 10 x 1\r\n", "\tSection text error - line 1 of the block: 3 numbers, at least 4 needed \r\n"},
      {"0 0 1e999 0 1\r\n", "\tSection text error - line 1 of the block: a number is out of range \r\n"},
      {"5 5 5 5 1\r\n", "\tSection text error - line 1 of the block: the segment has no length \r\n"},
      {std::string(70000, '1') + "\r\n", "\tSection text error - line 1 of the block: the line is too long \r\n"},
      // A thickness the document's loader would refuse: negative, beyond the bound, one that
      // the export's four digits would round beyond the largest number.
      {"0 0 10 0 -1\r\n",
       "\tSection text error - line 1 of the block: the thickness -1 is out of range (0 to 1000000000 mm) \r\n"},
      {"0 0 10 0 1\r\n0 0 0 10 2e9\r\n",
       "\tSection text error - line 2 of the block: the thickness 2000000000 is out of range (0 to 1000000000 mm) "
       "\r\n"},
      {"0 0 10 0 -1.7976931348623157e308\r\n",
       "\tSection text error - line 1 of the block: the thickness -1.7976931348623157e+308 is out of range (0 to "
       "1000000000 "
       "mm) \r\n"},
      {"0 0 10 0 -1.8e308\r\n", "\tSection text error - line 1 of the block: a number is out of range \r\n"},
  };
  for (const Case& k : cases) {
    CalcModel m;
    const std::string text = "\xA7Section\r\n" + k.body +
                             "\xA7"
                             "End\r\n";
    std::unique_ptr<CMemFile> file(FileOf(text));
    Keys keys;
    ASCII_SETTING set{&keys.a, file.get()};
    CStringArray errors;
    // A return of 0 also stands for "no further block", so it is the message that tells a refused
    // block from a missing one.
    EXPECT_EQ(m.Section()->ASCIIReadGraphChecked(set, nullptr, 0, nullptr, 0, &errors), 0);
    EXPECT_EQ(m.Section()->GetNodeCount(), 0);
    ASSERT_EQ(errors.GetSize(), 1);
    EXPECT_EQ(errors[0], k.error.c_str());
  }
  // No start keyword: 0, nothing read, the file where it was.
  CalcModel m;
  std::unique_ptr<CMemFile> file(FileOf("0 0 10 0 1\r\n"));
  Keys keys;
  ASCII_SETTING set{&keys.a, file.get()};
  EXPECT_EQ(m.Section()->ASCIIReadGraph(set, nullptr, 0, nullptr, 0, nullptr), 0);
  EXPECT_EQ(file->GetPosition(), 0u);
}

TEST_F(SectionTextTest, GarbledBlocksNeverBreakTheReader) {
  // Pseudo-random lines of digits, signs, points, exponents, blanks, tabs, keywords, comment
  // markers, stray CRs and high bytes: every block either reads or is refused with a reason,
  // and a refused block adds nothing.
  const char alphabet[] = "0123456789+-.eE \t,;#\r\xA7\xC2xSECTIONEND";
  // A fixed seed gives the same 200 texts in every run, so a failing round can be repeated.
  unsigned state = 12345u;
  // A linear congruential generator; unsigned overflow wraps by definition. The result comes from
  // the higher bits, 0 to 32767, because the low bits of such a generator repeat after short
  // periods.
  auto next = [&]() { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
  for (int round = 0; round < 200; ++round) {
    std::string text = "\xA7Section\r\n";
    const int lines = 1 + (int)(next() % 12);
    for (int l = 0; l < lines; ++l) {
      const int len = (int)(next() % 40);
      // The array's closing zero is left out of the choice by the "- 1".
      for (int i = 0; i < len; ++i) text += alphabet[next() % (sizeof alphabet - 1)];
      text += (next() % 3) ? "\r\n" : "\n";
    }
    // About half of the texts have no regular end line, so the reader also meets blocks that run
    // to the end of the file.
    if (next() % 2)
      text +=
          "\xA7"
          "End\r\n";
    CalcModel m;
    std::unique_ptr<CMemFile> file(FileOf(text));
    Keys keys;
    ASCII_SETTING set{&keys.a, file.get()};
    // The dimension runs from 0 to 4, so values beside the usual 2 and 3 are tried as well.
    int dims[] = {1, (int)(next() % 5)};
    CStringArray errors;
    const int n = tvlthin::ReadSectionText(*m.Section(), set, dims, 2, nullptr, 0, &errors);
    // The section was empty before, so the returned number has to equal its node count. With the
    // check for 0 below, this shows that a refused block left nothing in the section.
    EXPECT_EQ(n, m.Section()->GetNodeCount());
    if (errors.GetSize() > 0) {
      EXPECT_EQ(n, 0);
    }
    EXPECT_LE(file->GetPosition(), file->GetLength());
    EXPECT_TRUE(m.Section()->IsValid());
  }
}

}  // namespace
