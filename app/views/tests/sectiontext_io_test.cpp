// Section text export and import through the modelling views: a model written and read into an
// empty document comes back with its nodes, segments and widths (thin-walled) or its areas with
// shared boundary nodes (massive); a repeated block is dropped; a file without any section and
// an export that cannot write are refused with a message and change nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/format.h"
#include "tarvel/hostile_targets.h"
#include "view_support.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"
#include "views/stsectbuild.h"

namespace {

using Seg = std::tuple<long, long, long, long, long>;  // end points and width in 1/1000 mm

// The segments of a thin-walled model, ends in a fixed order, rounded to 1/1000 mm.
std::multiset<Seg> SegmentSet(CTvlThinWalled* comp) {
  std::multiset<Seg> out;
  auto r = [](double v) { return std::lround(v * 1000.0); };
  for (POSITION pos = comp->GetHeadPosition(); pos;)
    static_cast<CTvlThSect*>(comp->GetNext(pos))->ForEachSegment([&](CThWSeg* s) {
      auto a = std::make_pair(r(s->GetNode1()->x), r(s->GetNode1()->y));
      auto b = std::make_pair(r(s->GetNode2()->x), r(s->GetNode2()->y));
      if (b < a) std::swap(a, b);
      out.insert({a.first, a.second, b.first, b.second, r(s->GetHeight())});
    });
  return out;
}

CStSectInput Input(int family, double b, double h, double s, double t, double r, double r2, const char* name) {
  CStSectInput in;
  in.m_nFamily = family;
  in.m_dB = b;
  in.m_dH = h;
  in.m_dS = s;
  in.m_dT = t;
  in.m_dR = r;
  in.m_dR2 = r2;
  in.m_strEntryName = name;
  return in;
}

// A file that counts the bytes read from it.
class CountingFile : public CFile {
 public:
  explicit CountingFile(const std::string& path) : CFile(path.c_str(), CFile::modeRead) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    const UINT n = CFile::Read(lpBuf, nCount);
    read += n;
    return n;
  }
  ULONGLONG read = 0;
};

// A file of `bytes` NUL bytes that takes no room on the disc (as `truncate -s` makes it).
std::string SparseNulFile(const std::string& path, off_t bytes) {
  std::ofstream(path, std::ios::binary).close();
  if (truncate(path.c_str(), bytes) != 0) return std::string();
  return path;
}

class ThinTextTest : public viewtest::ViewTest {
 protected:
  std::unique_ptr<CThTvlDoc> doc2;
  viewtest::FakeViewHost vhost2;
  std::unique_ptr<CThModelView> view2;
  void SetUp() override {
    ViewTest::SetUp();
    doc2 = std::make_unique<CThTvlDoc>();
    doc2->SetModifiedFlag(FALSE);
    vhost2.material = Material(*doc2, "Default");
    vhost2.width = 3.0;
    view2 = std::make_unique<CThModelView>(doc2.get(), &vhost2);
    // The frame hands the view its active values, as when the view is made or gets the focus.
    view2->OnActiveValuesChanged();
  }
  void TearDown() override {
    view2.reset();
    doc2.reset();
    ViewTest::TearDown();
  }
  int Import(CThModelView& v, const std::string& path, const CSectTextScale& scale = {}) {
    CFile file(path.c_str(), CFile::modeRead);
    return ImportSectionText(v, file, scale, CString(path.c_str()));
  }
};

TEST_F(ThinTextTest, ExportedModelImportsIntoAnEmptyDocumentAsItWas) {
  // An IPE 200 and, beside it, an SHS with rounded corners (two sections, one of them a cell).
  struct Case {
    CStSectInput in;
    double dy;
  } cases[] = {{Input(0, 100, 200, 5.6, 8.5, 12, 0, "IPE"), 0.0}, {Input(3, 100, 100, 5, 5, 7.5, 5, "SHS"), 0.0}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.in.m_strEntryName.str());
    TearDown();
    SetUp();
    ASSERT_NE(BuildStandardSection(*view, c.in), nullptr);
    doc->SetModifiedFlag(FALSE);
    const std::string path = Path("model.txt");
    ASSERT_TRUE(ExportSectionText(*view, CString(path.c_str()), {}));
    EXPECT_FALSE(doc->IsModified()) << "the export changes nothing";
    EXPECT_EQ(Import(*view2, path), 1);
    EXPECT_EQ(SegmentSet(doc2->GetThinWalled()), SegmentSet(Comp()));
    EXPECT_EQ(doc2->GetThinWalled()->GetCount(), 1);
    // Connectivity: the pasted section's nodes meet as many segments as the original's.
    std::multiset<int> degrees1, degrees2;
    for (auto [comp, set] : {std::pair{Comp(), &degrees1}, std::pair{doc2->GetThinWalled(), &degrees2}})
      for (POSITION pos = comp->GetHeadPosition(); pos;) {
        CSection* s = comp->GetNext(pos);
        for (POSITION np = s->GetHeadPosition(); np;)
          set->insert((int)static_cast<CSNode*>(s->CObList::GetNext(np))->GetEdgeList()->GetCount());
      }
    EXPECT_EQ(degrees1, degrees2);
    EXPECT_TRUE(doc2->IsModified());
    // The sections stay in the clipboard for a further paste.
    ASSERT_NE(view2->GetClipboard(), nullptr);
    EXPECT_EQ(view2->GetClipboard()->GetCount(), 1);
  }
}

TEST_F(ThinTextTest, ScalesOffsetsAndMissingWidthsApply) {
  // Two chains in one block become two sections; a line without width takes the active width.
  const std::string path = Path("two.txt");
  std::ofstream(path, std::ios::binary) << "\xA7Section\r\n# two chains\r\n"
                                           "0 0 10 0 2\r\n10 0 10 5\r\n"
                                           "50 0 60 0 4\r\n\xA7"
                                           "End\r\n";
  CSectTextScale scale;
  scale.m_dScaleY = 2.0;
  scale.m_dScaleWidth = 0.5;
  scale.m_dOffsetY = 100.0;
  scale.m_dOffsetZ = -1.0;
  EXPECT_EQ(Import(*view2, path, scale), 2);
  const std::multiset<Seg> expected = {
      {100000, -1000, 120000, -1000, 1000}, {120000, -1000, 120000, 4000, 3000}, {200000, -1000, 220000, -1000, 2000}};
  EXPECT_EQ(SegmentSet(doc2->GetThinWalled()), expected);
  EXPECT_EQ(doc2->GetThinWalled()->GetCount(), 2);
}

// A chain of 20,000 segments (a zigzag along y) imports whole, and the crossing test of the
// paste finds what meets the model wherever it lies: the same chain again on its place, and a
// vertical line of 10 segments through one of its walls, are refused; the line beside the
// chain and the chain moved away are pasted.
TEST_F(ThinTextTest, LongChainImportsAndThePasteMeetsItWhereItCrosses) {
  constexpr int kSegments = 20000;
  const std::string chain = Path("chain.txt");
  {
    std::ofstream out(chain, std::ios::binary);
    out << "\xA7Section\r\n";
    for (int i = 0; i < kSegments; ++i)
      out << 10 * i << " " << 5 * (i % 2) << " " << 10 * (i + 1) << " " << 5 * ((i + 1) % 2) << " 2\r\n";
    out << "\xA7"
           "End\r\n";
  }
  auto line = [&](const char* name, double z0) {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary);
    out << "\xA7Section\r\n";
    for (int i = 0; i < 10; ++i) out << "50005 " << z0 + 10 * i << " 50005 " << z0 + 10 * (i + 1) << " 2\r\n";
    out << "\xA7"
           "End\r\n";
    return path;
  };
  auto segments = [&] { return SegmentSet(doc2->GetThinWalled()).size(); };
  ASSERT_EQ(Import(*view2, chain), 1);
  ASSERT_EQ(segments(), (size_t)kSegments);
  const std::multiset<Seg> all = SegmentSet(doc2->GetThinWalled());
  EXPECT_EQ(all.count({0, 0, 10000, 5000, 2000}), 1u);
  EXPECT_EQ(all.count({199990000, 5000, 200000000, 0, 2000}), 1u);
  struct Paste {
    const char* what;
    std::string path;
    CSectTextScale scale;
    size_t after;  // segments of the model after the paste
  };
  CSectTextScale away;
  away.m_dOffsetZ = -100.0;
  const Paste pastes[] = {
      {"the chain on its place", chain, {}, kSegments},
      {"a line through a wall", line("through.txt", -50.0), {}, kSegments},
      {"a line beside the chain", line("beside.txt", 10.0), {}, kSegments + 10},
      {"the chain moved away", chain, away, 2 * kSegments + 10},
  };
  for (const Paste& p : pastes) {
    EXPECT_EQ(Import(*view2, p.path, p.scale), 1) << p.what;
    EXPECT_EQ(segments(), p.after) << p.what;
  }
}

TEST_F(ThinTextTest, RepeatedBlockIsDropped) {
  const std::string path = Path("twice.txt");
  const char* block =
      "\xA7Section\r\n0 0 10 0 2\r\n10 0 10 5 2\r\n\xA7"
      "End\r\n";
  std::ofstream(path, std::ios::binary) << block << block;
  EXPECT_EQ(Import(*view2, path), 1);
  EXPECT_EQ(SegmentSet(doc2->GetThinWalled()).size(), 2u);
}

// A file of NUL bytes is no text: it is refused as holding no section at its first bytes, not
// read to its end.
TEST_F(ThinTextTest, FileOfNulBytesIsRefusedAtOnce) {
  const std::string path = SparseNulFile(Path("nul.txt"), off_t{256} << 20);
  ASSERT_FALSE(path.empty());
  CountingFile file(path);
  EXPECT_EQ(ImportSectionText(*view2, file, {}, CString(path.c_str())), 0);
  EXPECT_LE(file.read, 1u << 20);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The file " + path + " holds no section to import.");
  EXPECT_FALSE(view2->IsEditMode(kEditPaste));
}

TEST_F(ThinTextTest, FileWithoutSectionsIsRefusedAndTheClipboardKept) {
  // Something in the clipboard first: a copied section.
  Polyline({{0, 0}, {10, 0}});
  SelectAllSections();
  view->OnEditCopy();
  Click(0, 0);
  CObList* before = view->GetClipboard();
  ASSERT_NE(before, nullptr);
  const INT_PTR count = before->GetCount();
  struct Case {
    const char* text;
    const char* reason;  // the malformed block's, told in the message
  } cases[] = {{"no block here\r\n", nullptr},
               {"\xA7Section\r\n0 0 0 0 1\r\n\xA7"
                "End\r\n",
                "no length"},
               {"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Path("empty.txt");
    std::ofstream(path, std::ios::binary) << c.text;
    ui.boxes.clear();
    EXPECT_EQ(Import(*view, path), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("holds no section"), std::string::npos);
    EXPECT_NE(ui.boxes[0].text.find(path), std::string::npos);
    if (c.reason) {
      EXPECT_NE(ui.boxes[0].text.find(c.reason), std::string::npos) << ui.boxes[0].text;
    }
    EXPECT_FALSE(view->IsEditMode(kEditPaste));
    EXPECT_EQ(view->GetClipboard(), before);
    EXPECT_EQ(view->GetClipboard()->GetCount(), count);
  }
}

// The export never writes onto a FIFO, a device node or a read-only file (by name or through a
// link) nor leaves a part on a full disk: the message names the file and the reason.
TEST_F(ThinTextTest, ExportOntoWhatIsNoWritableFileIsRefusedWithItsReason) {
  Polyline({{0, 0}, {10, 0}});
  tarvel_test::TempDir targets("tarvel_text_targets");
  for (const auto& row : tarvel_test::hostile_targets(targets, "beam.txt", "former")) {
    SCOPED_TRACE(row.what);
    const auto names = tarvel_test::names_in(targets.path().string());
    ui.boxes.clear();
    EXPECT_FALSE(ExportSectionText(*view, CString(row.path.c_str()), {}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The section file " + row.path + " could not be written.\nThe file \"" + row.path +
                                    "\" was not written: " + row.reason + ".");
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
  }
  tarvel_test::FullDisk disk;
  if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
  const std::string path = disk.file("beam.txt");
  std::ofstream(path) << "former";
  ASSERT_TRUE(disk.fill());
  const auto names = tarvel_test::names_in(disk.folder());
  ui.boxes.clear();
  EXPECT_FALSE(ExportSectionText(*view, CString(path.c_str()), {}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The section file " + path + " could not be written.\nThe file \"" + path +
                                  "\" could not be written: No space left on device.");
  EXPECT_EQ(tarvel_test::read_bytes(path), "former");
  EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
}

TEST_F(ThinTextTest, ExportThatCannotWriteLeavesNoFile) {
  Polyline({{0, 0}, {10, 0}});
  // The target is a folder: the written text cannot replace it.
  const std::filesystem::path dir = Path("out");
  std::filesystem::create_directories(dir / "taken.txt");
  EXPECT_FALSE(ExportSectionText(*view, CString((dir / "taken.txt").string().c_str()), {}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("could not be written"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.txt"));
  // A folder that does not exist.
  EXPECT_FALSE(ExportSectionText(*view, CString((dir / "none" / "x.txt").string().c_str()), {}));
  EXPECT_EQ(ui.boxes.size(), 2u);
  // An existing file is replaced whole.
  const std::string path = Path("old.txt");
  std::ofstream(path) << std::string(10000, 'x');
  EXPECT_TRUE(ExportSectionText(*view, CString(path.c_str()), {}));
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find('x'), std::string::npos);
  EXPECT_EQ(text.rfind("\xA7"
                       "End\r\n"),
            text.size() - 6);
  // It is readable as any new file is, not only by its owner.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto perms = std::filesystem::status(path).permissions();
  EXPECT_EQ((unsigned)perms & 0777u, 0666u & ~(unsigned)mask);
}

class MassiveTextTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc, doc2;
  viewtest::FakeViewHost host, host2;
  std::unique_ptr<CMModelView> view, view2;
  void SetUp() override {
    DocTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
    viewtest::SetSelectFilter(kSelAll);
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    doc2 = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc2->OnNewDocument());
    host.material = Material(*doc, "Default");
    host2.material = Material(*doc2, "Default");
    view = std::make_unique<CMModelView>(doc.get(), &host);
    view2 = std::make_unique<CMModelView>(doc2.get(), &host2);
  }
  void TearDown() override {
    view.reset();
    view2.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    doc2.reset();
    DocTest::TearDown();
  }
  int Import(CMModelView& v, const std::string& path) {
    CFile file(path.c_str(), CFile::modeRead);
    return ImportSectionText(v, file, {}, CString(path.c_str()));
  }
  static std::vector<CTvlMSect*> Areas(CMTvlDoc& d) {
    std::vector<CTvlMSect*> v;
    for (POSITION pos = d.GetMassive()->GetHeadPosition(); pos;)
      v.push_back(static_cast<CTvlMSect*>(d.GetMassive()->GetNext(pos)));
    return v;
  }
  static CSNode* NodeAt(const CGraph* g, double y, double z) {
    for (POSITION pos = g->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(g->GetNext(pos));
      if (std::hypot(n->x - y, n->y - z) < 1e-9) return n;
    }
    return nullptr;
  }
};

TEST_F(MassiveTextTest, FourQuadrantsComeBackSharingTheirBoundaryNodes) {
  CStSectInput in = Input(0, 100, 200, 5.6, 8.5, 12, 0, "IPE");
  in.m_nMadeOf = 0;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  const std::string path = Path("ipe.txt");
  ASSERT_TRUE(ExportSectionText(*view, CString(path.c_str()), {}));
  EXPECT_EQ(Import(*view2, path), 4);
  std::vector<CTvlMSect*> a = Areas(*doc), b = Areas(*doc2);
  ASSERT_EQ(b.size(), 4u);
  double total1 = 0, total2 = 0;
  for (size_t i = 0; i < 4; ++i) {
    total1 += a[i]->SumArea();
    total2 += b[i]->SumArea();
    EXPECT_EQ(b[i]->GetMaterial(), host2.material);
  }
  EXPECT_NEAR(total2, total1, 1e-9 * total1);
  // The centre is one node of all four areas, the points on the mirror lines one of two.
  CSNode* centre = NodeAt(b[0], 0, 0);
  ASSERT_NE(centre, nullptr);
  for (CTvlMSect* s : b) EXPECT_EQ(NodeAt(s, 0, 0), centre);
  EXPECT_EQ(NodeAt(b[0], 0, 100), NodeAt(b[1], 0, 100));
  EXPECT_EQ(NodeAt(b[0], 2.8, 0), NodeAt(b[3], 2.8, 0));
  EXPECT_NE(NodeAt(b[0], 0, 100), nullptr);
  // Every node position of the original is there.
  for (size_t i = 0; i < 4; ++i)
    for (POSITION pos = a[i]->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(a[i]->GetNext(pos));
      EXPECT_NE(NodeAt(b[i], n->x, n->y), nullptr) << i << ": " << n->x << ", " << n->y;
    }
}

TEST_F(MassiveTextTest, HollowSectionKeepsItsVoidHoleAndARepeatedBlockIsDropped) {
  ASSERT_NE(BuildStandardSection(*view, Input(3, 100, 100, 5, 5, 7.5, 5, "SHS")), nullptr);
  const std::string path = Path("shs.txt");
  ASSERT_TRUE(ExportSectionText(*view, CString(path.c_str()), {}));
  std::ifstream in(path, std::ios::binary);
  const std::string once((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(Path("twice.txt"), std::ios::binary) << once << once;
  EXPECT_EQ(Import(*view2, Path("twice.txt")), 1);
  ASSERT_EQ(Areas(*doc2).size(), 1u);
  CTvlMSect* s = Areas(*doc2)[0];
  ASSERT_EQ(s->GetInnerCount(), 1);
  EXPECT_EQ(static_cast<CTvlMSect*>(s->GetInnerSects()->GetHead())->GetMaterial(), Material(*doc2, "VOID"));
  EXPECT_NEAR(s->SumArea(), Areas(*doc)[0]->SumArea(), 1e-9);
}

// Blocks that are sound each but overlap or cross one another would fail in the mesher and
// leave a document that cannot be reopened: the file is refused with the line of the later
// block, and nothing is pasted. Blocks that only touch are imported.
TEST_F(MassiveTextTest, OverlappingBlocksAreRefusedWithTheirLine) {
  auto block = [](double y0, double z0, double y1, double z1) {
    return TvlFormat(
               "\xA7Section\r\n# square\r\n%g %g 0\r\n%g %g 0\r\n%g %g 0\r\n%g %g 0\r\n\xA7"
               "End\r\n",
               y0, z0, y1, z0, y1, z1, y0, z1)
        .str();
  };
  const struct {
    const char* what;
    std::string text;
    int imported;
    const char* said;  // the refusal's second line
  } cases[] = {
      {"a square over part of another", block(0, 0, 10, 10) + block(5, 5, 15, 15), 0,
       "Section text error - line 8: two areas cross each other"},
      {"a square inside another, after a third", block(20, 0, 30, 10) + block(0, 0, 10, 10) + block(2, 2, 8, 8), 0,
       "Section text error - line 15: two areas overlap"},
      // Last: its areas stay in the document.
      {"two squares side by side", block(0, 0, 10, 10) + block(10, 0, 20, 10), 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("blocks.txt");
    std::ofstream(path, std::ios::binary) << c.text;
    ui.boxes.clear();
    EXPECT_EQ(Import(*view2, path), c.imported);
    if (!c.said) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(Areas(*doc2).size(), 2u);
      continue;
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The sections of the file " + path + " overlap: it is not imported.\n" + c.said);
    EXPECT_FALSE(view2->IsEditMode(kEditPaste));
    EXPECT_TRUE(Areas(*doc2).empty());
    EXPECT_FALSE(doc2->IsModified());
  }
}

// A file of NUL bytes is refused at its first bytes; a block behind many lines of other text
// (more than the reader's buffer holds) is found as it was.
TEST_F(MassiveTextTest, FileOfNulBytesIsRefusedAtOnceAndABlockBehindOtherTextIsFound) {
  const std::string path = SparseNulFile(Path("nul.txt"), off_t{256} << 20);
  ASSERT_FALSE(path.empty());
  {
    CountingFile file(path);
    EXPECT_EQ(ImportSectionText(*view2, file, {}, CString(path.c_str())), 0);
    EXPECT_LE(file.read, 1u << 20);
  }
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The file " + path + " holds no section to import.");
  EXPECT_FALSE(view2->IsEditMode(kEditPaste));

  const std::string behind = Path("behind.txt");
  {
    std::ofstream out(behind, std::ios::binary);
    for (int i = 0; i < 50000; ++i) out << "0 0 0\r\n";
    out << "\xA7Section\r\n0 0 0\r\n40 0 0\r\n40 30 0\r\n0 30 0\r\n\xA7"
           "End\r\n";
  }
  EXPECT_EQ(Import(*view2, behind), 1);
}

TEST_F(MassiveTextTest, FileWithoutSectionsStartsNoPaste) {
  const std::string path = Path("none.txt");
  std::ofstream(path, std::ios::binary) << "# nothing\r\n";
  EXPECT_EQ(Import(*view2, path), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("holds no section"), std::string::npos);
  EXPECT_FALSE(view2->IsEditMode(kEditPaste));
  EXPECT_EQ(view2->GetClipboard(), nullptr);
  EXPECT_FALSE(doc2->IsModified());
}

}  // namespace

namespace {

// The ordinary paste of two areas that meet along an edge: the copies lie side by side again,
// on shared nodes, neither nested in the other.
TEST_F(MassiveTextTest, PastedTouchingAreasShareTheirCommonEdge) {
  auto rect = [](double y0, double y1, CMaterial* m) {
    return new CTvlMSect(new CSNode(y0, 0, 0), new CSNode(y1, 0, 0), new CSNode(y1, 10, 0), new CSNode(y0, 10, 0), m);
  };
  CTvlMSect* left = rect(0, 10, host.material);
  doc->GetMassive()->AddTail(left);
  CTvlMSect* right =
      new CTvlMSect(left->GetNodeAt(1), new CSNode(20, 0, 0), new CSNode(20, 10, 0), left->GetNodeAt(2), host.material);
  doc->GetMassive()->AddTail(right);
  view->GetInterfHandler()->AddSelect(left, kSelSections);
  view->GetInterfHandler()->AddSelect(right, kSelSections);
  view->OnEditCopy();
  view->LeftButtonDown(0, 0, 0);
  view->LeftButtonUp(0, 0, 0);
  view2->OnEditPaste();
  view2->LeftButtonDown(0, 100, 0);
  view2->LeftButtonUp(0, 100, 0);
  std::vector<CTvlMSect*> b = Areas(*doc2);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]->GetInnerCount() + b[1]->GetInnerCount(), 0);
  CSNode* n1 = NodeAt(b[0], 110, 0);
  ASSERT_NE(n1, nullptr);
  EXPECT_EQ(NodeAt(b[1], 110, 0), n1);
  EXPECT_EQ(NodeAt(b[1], 110, 10), NodeAt(b[0], 110, 10));
  EXPECT_DOUBLE_EQ(b[0]->SumArea() + b[1]->SumArea(), 200.0);
}

}  // namespace

namespace {

// An import while a drawing tool runs ends the tool (its points go) before the paste.
TEST_F(ThinTextTest, ImportEndsARunningTool) {
  const std::string path = Path("one.txt");
  std::ofstream(path, std::ios::binary) << "\xA7Section\r\n0 0 10 0 2\r\n\xA7"
                                           "End\r\n";
  view2->OnPolyline();
  view2->SnapLeftButtonDown(0, 50, 50);
  view2->LeftButtonUp(0, 50, 50);
  view2->SnapLeftButtonDown(0, 60, 50);
  view2->LeftButtonUp(0, 60, 50);
  ASSERT_TRUE(view2->IsToolRunning(kToolPolyline));
  EXPECT_EQ(Import(*view2, path), 1);
  EXPECT_FALSE(view2->IsToolRunning(kToolPolyline));
  EXPECT_FALSE(view2->IsEditMode(kEditPaste));
  EXPECT_TRUE(view2->IsPointerMode());
  // The pasted segment is there beside the polyline's.
  const std::multiset<Seg> segs = SegmentSet(doc2->GetThinWalled());
  EXPECT_EQ(segs.count({0, 0, 10000, 0, 2000}), 1u);
  for (POSITION pos = doc2->GetThinWalled()->GetHeadPosition(); pos;)
    EXPECT_TRUE(doc2->GetThinWalled()->GetNext(pos)->IsValid());
}

}  // namespace

namespace {

TEST_F(MassiveTextTest, ImportEndsARunningTool) {
  const std::string path = Path("tri.txt");
  std::ofstream(path, std::ios::binary) << "\xA7Section\r\n0 0\r\n10 0\r\n0 10\r\n\xA7"
                                           "End\r\n";
  view2->OnToolCommand(kToolPolygon);
  view2->SnapLeftButtonDown(0, 50, 50);
  view2->LeftButtonUp(0, 50, 50);
  ASSERT_TRUE(view2->IsToolRunning(kToolPolygon));
  EXPECT_EQ(Import(*view2, path), 1);
  EXPECT_FALSE(view2->IsToolRunning(kToolPolygon));
  ASSERT_EQ(Areas(*doc2).size(), 1u);
  EXPECT_DOUBLE_EQ(Areas(*doc2)[0]->SumArea(), 50.0);
  EXPECT_EQ(Areas(*doc2)[0]->GetNodeCount(), 3);
}

}  // namespace
