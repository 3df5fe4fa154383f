// DXF export: the header and frame for a rectangle byte for byte, an empty compound, refused
// coordinates, and the drawings of a thin-walled IPE, a massive IPE and a massive outline with
// a hole and inserts read and audited by a DXF reader (/usr/bin/python3 with ezdxf) whose
// entity counts are held against the model.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "doc/dxf_export.h"
#include "doc/export_params.h"
#include "doc/export_settings.h"
#include "export_fixture.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "tarvel/hostile_targets.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace {

// A thin-walled compound owning its material.
struct ThinModel {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CTvlThinWalled> comp{new CTvlThinWalled};
  ThinModel() { comp->AddMaterial(steel.get()); }
  ~ThinModel() { comp.reset(); }
  // The rectangle from (y, z) = (-50, -100) to (50, 100) as four walls.
  void Rectangle() {
    auto* s = new CTvlThSect(comp.get());
    comp->AddTail(s);
    CSNode* a = new CSNode(-50, -100, 0.0, nullptr, 0);
    CSNode* b = new CSNode(50, -100, 0.0, nullptr, 0);
    CSNode* c = new CSNode(50, 100, 0.0, nullptr, 0);
    CSNode* d = new CSNode(-50, 100, 0.0, nullptr, 0);
    s->ConnectNodes(a, b, steel.get(), 5.0);
    s->ConnectNodes(b, c, steel.get(), 5.0);
    s->ConnectNodes(c, d, steel.get(), 5.0);
    s->ConnectNodes(d, a, steel.get(), 5.0);
  }
  // Number of walls and their total length.
  void Walls(int& count, double& length) const {
    count = 0;
    length = 0.0;
    for (POSITION pos = comp->GetHeadPosition(); pos;) {
      auto* s = static_cast<CTvlThSect*>(comp->CObList::GetNext(pos));
      s->ForEachSegment([&](CThWSeg* seg) {
        ++count;
        length += std::hypot(seg->GetNode2()->x - seg->GetNode1()->x, seg->GetNode2()->y - seg->GetNode1()->y);
      });
    }
  }
};

std::string Drawing(CCrSectComp& comp) {
  CMemFile file;
  WriteDxf(comp, file);
  return std::string(file.GetData().begin(), file.GetData().end());
}

const std::string kRectangleHeader =
    "0\r\nSECTION\r\n2\r\nHEADER\r\n"
    "9\r\n$EXTMIN\r\n10\r\n-50.000000\r\n20\r\n-100.000000\r\n30\r\n0.0\r\n"
    "9\r\n$EXTMAX\r\n10\r\n50.000000\r\n20\r\n100.000000\r\n30\r\n0.0\r\n"
    "9\r\n$LIMMIN\r\n10\r\n-50.000000\r\n20\r\n-100.000000\r\n"
    "9\r\n$LIMMAX\r\n10\r\n50.000000\r\n20\r\n100.000000\r\n"
    "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
const std::string kTrailer = "0\r\nENDSEC\r\n0\r\nEOF\r\n";

TEST_F(ExportTest, RectangleHeaderAndFrame) {
  ThinModel m;
  m.Rectangle();
  const std::string dxf = Drawing(*m.comp);
  ASSERT_GT(dxf.size(), kRectangleHeader.size() + kTrailer.size());
  EXPECT_EQ(dxf.substr(0, kRectangleHeader.size()), kRectangleHeader);
  EXPECT_EQ(dxf.substr(dxf.size() - kTrailer.size()), kTrailer);
  EXPECT_EQ(FormatDxfHeader(-50, -100, 50, 100).str(), kRectangleHeader);
  // Between them: the four walls as LINE entities on layer 0, y to X and z to Y.
  const std::string entities =
      dxf.substr(kRectangleHeader.size(), dxf.size() - kRectangleHeader.size() - kTrailer.size());
  size_t pos = 0;
  int count = 0;
  while ((pos = entities.find("0\r\nLINE\r\n8\r\n0\r\n", pos)) != std::string::npos) {
    ++count;
    pos += 14;
  }
  EXPECT_EQ(count, 4);
  for (const char* wall :
       {"10\r\n-50.000000\r\n20\r\n-100.000000\r\n30\r\n0.000000\r\n11\r\n50.000000\r\n21\r\n-100.000000\r\n",
        "10\r\n50.000000\r\n20\r\n-100.000000\r\n30\r\n0.000000\r\n11\r\n50.000000\r\n21\r\n100.000000\r\n",
        "10\r\n50.000000\r\n20\r\n100.000000\r\n30\r\n0.000000\r\n11\r\n-50.000000\r\n21\r\n100.000000\r\n",
        "10\r\n-50.000000\r\n20\r\n100.000000\r\n30\r\n0.000000\r\n11\r\n-50.000000\r\n21\r\n-100.000000\r\n"})
    EXPECT_NE(entities.find(wall), std::string::npos) << wall;
  // The file on disk holds the same bytes; a missing folder is reported.
  CString message;
  ASSERT_TRUE(ExportDxf(*m.comp, Path("rect.dxf"), message)) << message.GetString();
  EXPECT_EQ(Read(Path("rect.dxf")), dxf);
  EXPECT_FALSE(ExportDxf(*m.comp, Path("missing/rect.dxf"), message));
  EXPECT_GE(message.Find("could not be created"), 0);
}

TEST_F(ExportTest, EmptyCompoundAndUnsoundCoordinates) {
  ThinModel m;
  EXPECT_EQ(Drawing(*m.comp), FormatDxfHeader(0, 0, 0, 0).str() + kTrailer);
  EXPECT_NE(FormatDxfHeader(0, 0, 0, 0).str().find("$EXTMIN\r\n10\r\n0.000000\r\n20\r\n0.000000\r\n30\r\n0.0\r\n"),
            std::string::npos);
  // A node at infinity makes no drawing and leaves a former file alone.
  m.Rectangle();
  CString message;
  ASSERT_TRUE(ExportDxf(*m.comp, Path("a.dxf"), message));
  const std::string before = Read(Path("a.dxf"));
  auto* s = static_cast<CTvlThSect*>(m.comp->CObList::GetHead());
  static_cast<CSNode*>(s->CObList::GetHead())->x = HUGE_VAL;
  EXPECT_FALSE(ExportDxf(*m.comp, Path("a.dxf"), message));
  EXPECT_GE(message.Find("not finite"), 0);
  EXPECT_EQ(Read(Path("a.dxf")), before);
  // The typed name gets its extension.
  EXPECT_EQ(DxfFileName("beam"), "beam.dxf");
  EXPECT_EQ(DxfFileName("/home/u/beam.dxf"), "/home/u/beam.dxf");
  EXPECT_EQ(DxfFileName("/home/u.v/beam"), "/home/u.v/beam.dxf");
}

// Runs the DXF reader on the file; returns its "key value" lines, or an empty map with why.
std::map<std::string, std::string> ReadWithEzdxf(const CString& script, const CString& dxf, std::string& why) {
  std::map<std::string, std::string> out;
  const std::string command =
      "/usr/bin/python3 '" + std::string(script.GetString()) + "' '" + dxf.GetString() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    why = "could not start /usr/bin/python3";
    return out;
  }
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  const int status = pclose(pipe);
  std::istringstream lines(text);
  std::string key, value;
  while (lines >> key && std::getline(lines, value)) out[key] = value.empty() ? value : value.substr(1);
  if (status != 0) why = text;
  return out;
}

const char* kReaderScript = R"(import sys
try:
    import ezdxf
except ImportError:
    print("missing ezdxf")
    sys.exit(0)
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
lines = msp.query("LINE")
print("errors", len(auditor.errors))
print("entities", len(msp))
print("lines", len(lines))
print("layers", " ".join(sorted(set(e.dxf.layer for e in lines))))
print("length", "%.9f" % sum(e.dxf.start.distance(e.dxf.end) for e in lines))
print("extmin", "%.6f %.6f" % tuple(doc.header["$EXTMIN"])[:2])
print("extmax", "%.6f %.6f" % tuple(doc.header["$EXTMAX"])[:2])
print("limmin", "%.6f %.6f" % tuple(doc.header["$LIMMIN"])[:2])
)";

TEST_F(ExportTest, ThinWalledIPEReadAndAuditedByADxfReader) {
  if (!Exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is missing: the DXF reader test does not run";
  ThinModel m;
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, hp = h - tf;
  ASSERT_NE(CTvlThSect::CreateIPE(h, b, tw, tf, m.steel.get(), m.comp.get()), nullptr);
  CString message;
  ASSERT_TRUE(ExportDxf(*m.comp, Path("ipe.dxf"), message)) << message.GetString();
  Write(Path("read_dxf.py"), kReaderScript);
  std::string why;
  auto r = ReadWithEzdxf(Path("read_dxf.py"), Path("ipe.dxf"), why);
  ASSERT_TRUE(why.empty()) << why;
  if (r.count("missing")) GTEST_SKIP() << "python3-ezdxf is missing: the DXF reader test does not run";
  int walls = 0;
  double length = 0.0;
  m.Walls(walls, length);
  ASSERT_EQ(walls, 5);
  EXPECT_NEAR(length, 2 * b + hp, 1e-9);
  EXPECT_EQ(r["errors"], "0");
  EXPECT_EQ(r["entities"], std::to_string(walls));
  EXPECT_EQ(r["lines"], std::to_string(walls));
  EXPECT_EQ(r["layers"], "0");
  EXPECT_NEAR(std::stod(r["length"]), 2 * b + hp, 1e-5);
  EXPECT_EQ(r["extmin"], "-50.000000 -95.750000");
  EXPECT_EQ(r["extmax"], "50.000000 95.750000");
  EXPECT_EQ(r["limmin"], "-50.000000 -95.750000");
}

TEST_F(ExportTest, MassiveIPEReadAndAuditedByADxfReader) {
  if (!Exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is missing: the DXF reader test does not run";
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  auto comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel.get());
  const double h = 200, b = 100, tw = 5.6, tf = 8.5;
  CTvlMSect* ipe = CTvlMSect::CreateIPE(h, b, tw, tf, 0.0, steel.get(), 1);
  ASSERT_NE(ipe, nullptr);
  comp->AddTail(ipe);
  CString message;
  ASSERT_TRUE(ExportDxf(*comp, Path("ipe.dxf"), message)) << message.GetString();
  Write(Path("read_dxf.py"), kReaderScript);
  std::string why;
  auto r = ReadWithEzdxf(Path("read_dxf.py"), Path("ipe.dxf"), why);
  ASSERT_TRUE(why.empty()) << why;
  if (r.count("missing")) GTEST_SKIP() << "python3-ezdxf is missing: the DXF reader test does not run";
  // The outline: every edge of the area is one LINE; together they run once round the
  // section, 4 b + 2 h - 2 t_w.
  const int edges = ipe->GetEdgeCount();
  ASSERT_GE(edges, 12);
  double outline = 0.0;
  for (int i = 0; i < edges; ++i) {
    const CEdge* e = ipe->GetOutlineEdge(i);
    ASSERT_NE(e, nullptr);
    outline += std::hypot(e->GetNode2()->x - e->GetNode1()->x, e->GetNode2()->y - e->GetNode1()->y);
  }
  EXPECT_NEAR(outline, 4 * b + 2 * h - 2 * tw, 1e-9);
  EXPECT_EQ(r["errors"], "0");
  EXPECT_EQ(r["entities"], std::to_string(edges));
  EXPECT_EQ(r["lines"], std::to_string(edges));
  EXPECT_EQ(r["layers"], "0");
  EXPECT_NEAR(std::stod(r["length"]), 4 * b + 2 * h - 2 * tw, 1e-5);
  EXPECT_EQ(r["extmin"], "-50.000000 -100.000000");
  EXPECT_EQ(r["extmax"], "50.000000 100.000000");
  EXPECT_EQ(r["limmin"], "-50.000000 -100.000000");
  comp.reset();
}

// A massive outline with its inner sections: a "VOID" hole, an insert of another material and,
// inside the insert, a hole of its own. Every boundary of every section is drawn.
TEST_F(ExportTest, MassiveSectionWithHolesAndInsertsDrawsEveryBoundary) {
  if (!Exists("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 is missing: the DXF reader test does not run";
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  std::unique_ptr<CMaterial> hole(NewVoidMaterial());
  std::unique_ptr<CMaterial> alu(new CMaterial("Alu", 2.7e-06, 70000.0, 0.0, 0.33, 2.3e-05));
  auto polygon = [](const std::vector<std::pair<double, double>>& pts, CMaterial* m) {
    CObList nodes;
    for (auto [y, z] : pts) nodes.AddTail(new CSNode(y, z, 0.0));
    return new CTvlMSect(&nodes, m);
  };
  struct Case {
    const char* what;
    bool nested;  // the insert holds a hole of its own
    int lines;
    double length;
  } cases[] = {
      // Rectangle 200 x 100 (perimeter 600), triangle hole 30-40-50 (120), square insert 40 (160).
      {"hole and insert", false, 4 + 3 + 4, 600 + 120 + 160},
      // And a square hole of 10 in the insert (40).
      {"hole, insert with a hole", true, 4 + 3 + 4 + 4, 600 + 120 + 160 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto comp = std::make_unique<CTvlMassive>();
    for (CMaterial* m : {steel.get(), hole.get(), alu.get()}) comp->AddMaterial(m);
    CTvlMSect* outer = polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, steel.get());
    outer->InsertSubSect(polygon({{20, 20}, {60, 20}, {20, 50}}, hole.get()));
    CTvlMSect* insert = polygon({{120, 30}, {160, 30}, {160, 70}, {120, 70}}, alu.get());
    if (c.nested) insert->InsertSubSect(polygon({{135, 45}, {145, 45}, {145, 55}, {135, 55}}, hole.get()));
    outer->InsertSubSect(insert);
    comp->AddTail(outer);
    CString message;
    ASSERT_TRUE(ExportDxf(*comp, Path("holes.dxf"), message)) << message.GetString();
    Write(Path("read_dxf.py"), kReaderScript);
    std::string why;
    auto r = ReadWithEzdxf(Path("read_dxf.py"), Path("holes.dxf"), why);
    ASSERT_TRUE(why.empty()) << why;
    if (r.count("missing")) GTEST_SKIP() << "python3-ezdxf is missing: the DXF reader test does not run";
    EXPECT_EQ(r["errors"], "0");
    EXPECT_EQ(r["entities"], std::to_string(c.lines));
    EXPECT_EQ(r["lines"], std::to_string(c.lines));
    EXPECT_NEAR(std::stod(r["length"]), c.length, 1e-5);
    EXPECT_EQ(r["extmin"], "0.000000 0.000000");
    EXPECT_EQ(r["extmax"], "200.000000 100.000000");
    comp.reset();
  }
}

// The drawing and the parameter export never write onto what is no regular file they may
// replace (a FIFO, a device node, a read-only file, by name or through a link) nor leave a
// part on a full disk: each refusal names the file and the reason, and what was there stays.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, CString& message)> write;
};

TEST_F(ExportTest, WritersRefuseWhatIsNoWritableFileWithItsReason) {
  ThinModel m;
  m.Rectangle();
  FixedParamComp params;
  params.m_dValues[4] = 1.94e7;
  CStringArray items;
  items.Add("\xA7I_y");
  Write(Path("ThinWallExp.wrk"), FormatExportSettings(CParamExportOptions(), items).str());
  const Writer writers[] = {
      {"drawing", [&](const std::string& path, CString& message) { return ExportDxf(*m.comp, path.c_str(), message); }},
      {"parameters",
       [&](const std::string& path, CString& message) {
         CParamExportJob job;
         job.kind = TvlSectKind::ThinWalled;
         job.settingsPath = Path("ThinWallExp.wrk");
         job.outputPath = path.c_str();
         return ExportParameters(params, job, message) == ParamExportResult::Written;
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    tarvel_test::TempDir targets("tarvel_export_targets");
    for (const auto& row : tarvel_test::hostile_targets(targets, "beam.out", "former")) {
      SCOPED_TRACE(row.what);
      const auto names = tarvel_test::names_in(targets.path().string());
      CString message;
      EXPECT_FALSE(w.write(row.path, message));
      EXPECT_EQ(message.str(), "The file \"" + row.path + "\" was not written: " + row.reason + ".");
      EXPECT_TRUE(row.intact());
      EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
    }
    tarvel_test::FullDisk disk;
    if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
    const std::string path = disk.file("beam.out");
    CString message;
    ASSERT_TRUE(w.write(path, message)) << message.GetString();
    const std::string former = tarvel_test::read_bytes(path);
    ASSERT_TRUE(disk.fill());
    const auto names = tarvel_test::names_in(disk.folder());
    EXPECT_FALSE(w.write(path, message));
    EXPECT_EQ(message.str(), "The file \"" + path + "\" could not be written: No space left on device.");
    EXPECT_EQ(tarvel_test::read_bytes(path), former);
    EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
  }
}

}  // namespace
