// Section texts and documents that hold what the drawing tools could not have made: each is
// refused by the massive import with the line of the block at fault and its reason (nothing
// changes), and the same outlines stored as a document are refused on open. Coordinates are
// held to the document loader's range, so that what the import accepts is saved and reopens
// the same. Export then import keeps the sections with their materials.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/areatext.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "statics_support.h"
#include "thinwall/tvlthinwalled.h"
#include "view_support.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"
#include "views/thmodelview.h"

namespace {

struct Pt {
  double y, z;
};
// An outline of a block: its depth (0 the block's area) and whether it is a hole.
struct Outline {
  int depth;
  std::vector<Pt> points;
  bool hole = false;
};

std::vector<Pt> Box(double y0, double z0, double y1, double z1) { return {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}; }

// The block of the outlines, and the line (of the block) at which each outline begins.
std::string BlockText(const std::vector<Outline>& outlines, std::vector<int>& lines) {
  std::string text = "\xA7Section\r\n";
  int line = 0;
  for (const Outline& o : outlines) {
    // An inner section's line is its "INNER" line, the area's its first point.
    if (o.depth > 0) text += "INNER " + std::to_string(o.depth) + (o.hole ? " VOID" : "") + "\r\n";
    lines.push_back(line + 1);
    line += (o.depth > 0 ? 1 : 0) + (int)o.points.size();
    for (const Pt& p : o.points) text += std::to_string(p.y) + " " + std::to_string(p.z) + "\r\n";
  }
  return text +
         "\xA7"
         "End\r\n";
}

class SectionTextRefusalTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc;
  viewtest::FakeViewHost host;
  std::unique_ptr<CMModelView> view;
  void SetUp() override {
    DocTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
    viewtest::SetSelectFilter(kSelAll);
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag(FALSE);
    host.material = Material(*doc, "Default");
    view = std::make_unique<CMModelView>(doc.get(), &host);
  }
  void TearDown() override {
    view.reset();
    CMModelView::FreeClipboard();
    CThModelView::FreeClipboard();
    doc.reset();
    DocTest::TearDown();
  }
  int Import(CMModelView& v, const std::string& text, const CSectTextScale& scale = {}) {
    const std::string path = Path("block.txt");
    std::ofstream(path, std::ios::binary) << text;
    CFile file(path.c_str(), CFile::modeRead);
    return ImportSectionText(v, file, scale, CString(path.c_str()));
  }
  // The outlines as a model of a document of their own, stored in a file.
  std::string StoredDocument(const std::vector<Outline>& outlines) {
    CMTvlDoc stored;
    EXPECT_TRUE(stored.OnNewDocument());
    CMaterial* steel = Material(stored, "Default");
    CMaterial* hole = Material(stored, "VOID");
    std::vector<CTvlMSect*> chain;
    for (const Outline& o : outlines) {
      CObList nodes;
      for (const Pt& p : o.points) nodes.AddTail(new CSNode(p.y, p.z, 0.0));
      auto* area = new CTvlMSect(&nodes, o.hole ? hole : steel);
      chain.resize((size_t)o.depth);
      if (o.depth == 0)
        stored.GetMassive()->AddTail(area);
      else
        chain.back()->InsertSubSect(area);
      chain.push_back(area);
    }
    const std::string path = Path("stored.tvm");
    WriteFile(path, Store(stored));
    return path;
  }
};

TEST_F(SectionTextRefusalTest, UndrawableOutlinesAreRefusedWithTheirLineAndOnOpen) {
  const std::vector<Pt> plate = Box(0, 0, 100, 100);
  struct Case {
    const char* what;
    std::vector<Outline> outlines;
    int faulty;  // the outline whose line the message names
    const char* reason;
  };
  const Case cases[] = {
      {"bow-tie", {{0, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}}}, 0, "the outline crosses itself"},
      {"inner crossing its outer", {{0, plate}, {1, Box(50, 50, 150, 60), true}}, 1, "crosses its outer section"},
      {"inner outside", {{0, plate}, {1, Box(200, 0, 210, 10), true}}, 1, "lies outside its outer section"},
      {"inner sections overlapping",
       {{0, plate}, {1, Box(10, 10, 50, 50), true}, {1, Box(30, 30, 70, 70), true}},
       2,
       "two inner sections overlap"},
      {"repeated point", {{0, {{0, 0}, {10, 0}, {10, 10}, {10, 0}, {0, 10}}}}, 0, "three different points, each once"},
      {"collinear outline", {{0, {{0, 0}, {5, 0}, {10, 0}}}}, 0, "encloses no area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> lines;
    const std::string text = BlockText(c.outlines, lines);
    ui.boxes.clear();
    EXPECT_EQ(Import(*view, text), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string& box = ui.boxes[0].text;
    EXPECT_NE(box.find("holds no section"), std::string::npos) << box;
    EXPECT_NE(box.find("line " + std::to_string(lines[(size_t)c.faulty]) + " of the block: "), std::string::npos)
        << box;
    EXPECT_NE(box.find(c.reason), std::string::npos) << box;
    // Nothing changes.
    EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->IsEditMode(kEditPaste));
    EXPECT_EQ(view->GetClipboard(), nullptr);
    // The same outlines as a stored document.
    const std::string path = StoredDocument(c.outlines);
    ui.boxes.clear();
    CMTvlDoc opened;
    EXPECT_FALSE(opened.OnOpenDocument(path.c_str()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("cannot be opened"), std::string::npos) << ui.boxes[0].text;
  }
  // What the tools draw passes both ways: a plate with a hole and an insert against its edge.
  const std::vector<Outline> good = {{0, plate}, {1, Box(40, 40, 60, 60), true}, {1, Box(10, 0, 30, 20)}};
  std::vector<int> lines;
  EXPECT_EQ(Import(*view, BlockText(good, lines)), 1);
  EXPECT_DOUBLE_EQ(doc->GetMassive()->CalcArea(), 100.0 * 100.0 - 20.0 * 20.0);
  CMTvlDoc opened;
  EXPECT_TRUE(opened.OnOpenDocument(StoredDocument(good).c_str()));
}

// The import holds every point to the range the document's loader takes (after the scales),
// refusing the line; what it accepts is saved and reopens the same.
TEST_F(SectionTextRefusalTest, CoordinatesAreHeldToWhatTheDocumentCanStore) {
  CSectTextScale big;
  big.m_dScaleY = 100.0;
  struct Case {
    const char* what;
    const char* body;
    CSectTextScale scale;
    int line;  // 0: accepted
  };
  const Case cases[] = {
      {"a huge coordinate", "0 0\r\n1e300 0\r\n0 1\r\n", {}, 2},
      {"a huge last column", "0 0 1e300\r\n1 0\r\n0 1\r\n", {}, 1},
      {"a coordinate the scale carries beyond", "0 0\r\n1e8 0\r\n0 1\r\n", big, 2},
      {"the largest coordinate", "0 0\r\n1e9 0\r\n0 1e9\r\n", {}, 0},
      {"scaled to the largest", "0 0\r\n1e7 0\r\n0 1e7\r\n", big, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ui.boxes.clear();
    const int read = Import(*view,
                            std::string("\xA7Section\r\n") + c.body +
                                "\xA7"
                                "End\r\n",
                            c.scale);
    if (c.line > 0) {
      EXPECT_EQ(read, 0);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].text.find("line " + std::to_string(c.line) + " of the block: a coordinate is out of range"),
                std::string::npos)
          << ui.boxes[0].text;
      EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
      continue;
    }
    ASSERT_EQ(read, 1);
    const double area = doc->GetMassive()->CalcArea();
    const std::string path = Path("accepted.tvm");
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    CMTvlDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    EXPECT_DOUBLE_EQ(opened.GetMassive()->CalcArea(), area);
  }
  // The thin-walled reader holds its points to the same range.
  CThTvlDoc thin;
  viewtest::FakeViewHost thinHost;
  thinHost.material = Material(thin, "Default");
  CThModelView thinView(&thin, &thinHost);
  const std::string path = Path("thin.txt");
  std::ofstream(path, std::ios::binary) << "\xA7Section\r\n0 0 10 0 1\r\n10 0 10 1e300 1\r\n\xA7"
                                           "End\r\n";
  CFile file(path.c_str(), CFile::modeRead);
  ui.boxes.clear();
  EXPECT_EQ(ImportSectionText(thinView, file, {}, CString(path.c_str())), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("line 2 of the block: a coordinate is out of range"), std::string::npos)
      << ui.boxes[0].text;
  EXPECT_EQ(thin.GetThinWalled()->GetCount(), 0);
}

// A plate of "Steel" with a hole and an insert of "Brass", written and read into a new
// document: the same areas with the same materials (added there, which the log says), the same
// parameters.
TEST_F(SectionTextRefusalTest, ExportThenImportKeepsTheAreasAndTheirMaterials) {
  CMaterial* steel = Material(*doc, "Default")->Copy();
  steel->SetName("Steel");
  steel->SetModOfElast(205000.0);
  steel->SetColor(0.25, 0.5, 0.75);
  steel->RemoveFlagBit(CMaterial::kBaseMaterialBit);
  doc->GetMassive()->GetMaterialList()->AddTail(steel);
  CMaterial* brass = steel->Copy();
  brass->SetName("Brass");
  brass->SetModOfElast(100000.0);
  doc->GetMassive()->GetMaterialList()->AddTail(brass);
  auto rect = [](double y0, double z0, double y1, double z1, CMaterial* m) {
    return new CTvlMSect(new CSNode(y0, z0, 0), new CSNode(y1, z0, 0), new CSNode(y1, z1, 0), new CSNode(y0, z1, 0), m);
  };
  CTvlMSect* plate = rect(0, 0, 100, 60, steel);
  plate->InsertSubSect(rect(10, 10, 30, 50, Material(*doc, "VOID")));
  plate->InsertSubSect(rect(60, 20, 80, 40, brass));
  doc->GetMassive()->AddTail(plate);
  const std::string path = Path("plate.txt");
  ASSERT_TRUE(ExportSectionText(*view, CString(path.c_str()), {}));

  CMTvlDoc other;
  ASSERT_TRUE(other.OnNewDocument());
  viewtest::FakeViewHost otherHost;
  otherHost.material = Material(other, "Default");
  CMModelView otherView(&other, &otherHost);
  const INT_PTR materials = other.GetMassive()->GetMaterialList()->GetCount();
  {
    CFile file(path.c_str(), CFile::modeRead);
    ASSERT_EQ(ImportSectionText(otherView, file, {}, CString(path.c_str())), 1);
  }
  EXPECT_EQ(other.GetMassive()->GetMaterialList()->GetCount(), materials + 2);
  const std::vector<std::string>& log = frame.log.logLines;
  EXPECT_NE(std::find(log.begin(), log.end(), "Material \"Steel\" is added to the model\r\n"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Material \"Brass\" is added to the model\r\n"), log.end());
  ASSERT_EQ(other.GetMassive()->GetCount(), 1);
  auto* back = static_cast<CTvlMSect*>(other.GetMassive()->GetHead());
  ASSERT_EQ(back->GetInnerCount(), 2);
  CMaterial* backSteel = back->GetMaterial();
  EXPECT_EQ(backSteel, Material(other, "Steel"));
  EXPECT_TRUE(backSteel->SameProperties(*steel));
  EXPECT_DOUBLE_EQ(backSteel->GetBlue(), 0.75);
  auto* hole = static_cast<CTvlMSect*>(back->GetInnerSects()->GetHead());
  auto* insert = static_cast<CTvlMSect*>(back->GetInnerSects()->GetTail());
  EXPECT_EQ(hole->GetMaterial(), Material(other, "VOID"));
  EXPECT_EQ(insert->GetMaterial(), Material(other, "Brass"));
  EXPECT_TRUE(insert->GetMaterial()->SameProperties(*brass));
  // The same parameters: A = 6000 - 800, E-weighted with the insert. Neither model uses its
  // base material: "Steel" becomes it in both.
  ui.answers = {IDYES, IDYES};
  ASSERT_TRUE(doc->RunCalculation());
  ASSERT_TRUE(other.RunCalculation());
  EXPECT_NEAR(other.GetMassive()->GetParam(0), 6000.0 - 800.0, 1e-9 * 6000.0);
  for (unsigned i = 0; i < 25; ++i)
    EXPECT_NEAR(other.GetMassive()->GetParam(i), doc->GetMassive()->GetParam(i),
                1e-9 * std::max(1.0, std::fabs(doc->GetMassive()->GetParam(i))))
        << i;
  otherView.ResetTmpNodes();
}

// A plate of "Steel" with a hole whose INNER line is not marked VOID but whose material line
// names the holes' material "VOID", and a "Brass" triangle on the plate's corner along two of
// its edges that touches the hole's corner; one corner of the hole needs all seventeen digits.
// The hole reads as a hole, and written and read again the model is the same: the same nodes
// in order, to the last bit, and the same materials.
TEST_F(SectionTextRefusalTest, AnInnerSectionOfTheHolesMaterialIsAHoleAndReadsBackTheSame) {
  const std::string text =
      "\xA7Section\r\n# Plate\r\n"
      "MATERIAL 7.85e-09 210000 81000 0.3 1.2e-05 0.5 0.5 0.5 1 Steel\r\n"
      "0 0 0\r\n100 0 0\r\n100 60 0\r\n0 60 0\r\n"
      "INNER 1\r\nMATERIAL 0 0 0 0 0 1 1 1 0 VOID\r\n"
      "10 10 0\r\n90 10 0\r\n90 33.333333333333336 0\r\n10 50 0\r\n"
      "INNER 1\r\nMATERIAL 7.85e-09 100000 40000 0.3 1.2e-05 0.8 0.6 0.2 1 Brass\r\n"
      "0 0 0\r\n10 0 0\r\n10 10 0\r\n"
      "\xA7"
      "End\r\n";
  CStringArray keys;
  keys.Add("\xA7Section");
  keys.Add(
      "\xA7"
      "End");
  keys.Add("#");
  CMaterial* hole = Material(*doc, "VOID");
  // The materials the file describes outlive the areas that use them.
  CObList described;
  struct FreeDescribed {
    CObList& list;
    ~FreeDescribed() {
      while (!list.IsEmpty()) delete list.RemoveHead();
    }
  } freeDescribed{described};
  auto read = [&](CFile& file, CTvlMSect& area) {
    ASCII_SETTING setting;
    setting.m_pKeyWords = &keys;
    setting.m_pFile = &file;
    return tvlmass::ReadAreaText(area, setting, nullptr, 0, host.material, hole, nullptr, &described);
  };
  // The nodes of the area and its inner sections in order, and the material of each.
  struct Shape {
    std::vector<double> coords;
    std::vector<const CMaterial*> materials;
  };
  auto shape = [](const CTvlMSect& area) {
    Shape s;
    auto add = [&s](const CSectArea& a, auto& self) -> void {
      for (int i = 0; i < a.GetNodeCount(); ++i)
        s.coords.insert(s.coords.end(), {a.GetNodeAt(i)->x, a.GetNodeAt(i)->y});
      s.materials.push_back(a.GetMaterial());
      if (CObList* subs = a.GetInnerSects())
        for (POSITION pos = subs->GetHeadPosition(); pos;)
          self(*static_cast<const CSectArea*>(subs->GetNext(pos)), self);
    };
    add(area, add);
    return s;
  };
  CMemFile in(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size());
  CTvlMSect first;
  ASSERT_EQ(read(in, first), 11);
  const Shape a = shape(first);
  ASSERT_EQ(a.materials.size(), 3u);
  EXPECT_EQ(a.materials[1], hole);
  ASSERT_NE(a.materials[2], nullptr);
  EXPECT_EQ(a.materials[2]->GetName(), CString("Brass"));
  // Net area: the plate less the hole, a trapezoid 80 wide and 40 and 70 / 3 high (the
  // triangle lies in the plate, not in the hole).
  EXPECT_NEAR(first.SumArea(), 6000.0 - 80.0 * (40.0 + 70.0 / 3.0) / 2.0, 1e-9);

  CMemFile out;
  first.ASCIIExportGraph(out, keys, nullptr, 0, nullptr, 0);
  out.SeekToBegin();
  CTvlMSect again;
  ASSERT_EQ(read(out, again), 11);
  const Shape b = shape(again);
  EXPECT_EQ(b.coords, a.coords);
  EXPECT_EQ(b.materials, a.materials);
}

// A file beyond the import's bound is refused before anything is pasted.
TEST_F(SectionTextRefusalTest, AFileBeyondTheBoundIsRefusedBeforeThePaste) {
  CThTvlDoc thin;
  viewtest::FakeViewHost thinHost;
  thinHost.material = Material(thin, "Default");
  CThModelView thinView(&thin, &thinHost);
  std::string text;
  for (int i = 0; i <= kMaxImportThinSections; ++i)
    text += "\xA7Section\r\n" + std::to_string(20 * i) + " 0 " + std::to_string(20 * i + 10) +
            " 0 1\r\n\xA7"
            "End\r\n";
  const std::string path = Path("many.txt");
  std::ofstream(path, std::ios::binary) << text;
  CFile file(path.c_str(), CFile::modeRead);
  ui.boxes.clear();
  EXPECT_EQ(ImportSectionText(thinView, file, {}, CString(path.c_str())), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("holds more than " + std::to_string(kMaxImportThinSections) + " sections"),
            std::string::npos)
      << ui.boxes[0].text;
  EXPECT_EQ(thin.GetThinWalled()->GetCount(), 0);
  EXPECT_FALSE(thin.IsModified());
  EXPECT_FALSE(thinView.IsEditMode(kEditPaste));
}

}  // namespace
