// Every section of the delivered database built as the dialog's OK hands it over (full model,
// one area, the dialog's default fillet divisions 4 and 2), thin-walled and massive, and its
// area and second moments measured against the catalogue: the published areas of the tables
// (EN 10365, EN 10056-1 and AISC v16.0 print A; for the EN 10210-2 hollow sections, whose
// tables here print none, the standard's own closed form) and the closed-form second moments
// of the rolled I and H shapes with their root fillets. Each family's ratios lie within the
// bounds that the README states; a table of the measured ranges is printed. The largest
// sections, their finer meshes and their uniform refinement calculated as massive sections in
// a fresh process (no settings read): the calculated area and second moments against the
// closed forms of the model and the catalogue.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "femcells/meshorganizer.h"
#include "massive/tvlelement.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"
#include "view_support.h"
#include "views/mmodelview.h"
#include "views/stsectbuild.h"
#include "views/thmodelview.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInch = 25.4;

// ---- the catalogue ----

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      fields.emplace_back();
    else if (c != '\r')
      fields.back() += c;
  }
  return fields;
}

// One column of a table, row by row (the database keeps the tables' order).
std::vector<double> Column(const char* file, const char* column) {
  std::ifstream in(std::string(TARVEL_PROFILE_TABLES) + "/" + file);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = SplitCsv(line);
  const size_t at = std::find(header.begin(), header.end(), column) - header.begin();
  std::vector<double> values;
  while (std::getline(in, line))
    if (!line.empty()) values.push_back(std::stod(SplitCsv(line).at(at)));
  return values;
}

const char* const kTables[kStSectFamilyCount] = {"ipe.csv",           "hea.csv",
                                                 "heb.csv",           "shs.csv",
                                                 "rhs.csv",           "upe.csv",
                                                 "angles_equal.csv",  "angles_unequal.csv",
                                                 "aisc_w.csv",        "aisc_hss_square.csv",
                                                 "aisc_hss_rect.csv", "aisc_l_equal.csv",
                                                 "aisc_l_unequal.csv"};
const char* const kNames[kStSectFamilyCount] = {"IPE",      "HEA",        "HEB",         "SHS", "RHS",
                                                "UPE",      "L equal",    "L unequal",   "W",   "HSS square",
                                                "HSS rect", "US L equal", "US L unequal"};

bool IsIShape(int g) { return g <= 2 || g == 8; }

// The published areas (mm^2) of a family, in record order; for the European hollow sections the
// EN 10210-2 closed form from h, b, t and the corner radii.
std::vector<double> CatalogueAreas(int g, const std::vector<StSectRecord>& records) {
  if (g == 3 || g == 4) {
    std::vector<double> a;
    for (const StSectRecord& r : records) {
      const StSectDimensions d = StSectEntryFields(g, r);
      a.push_back(2 * d.t * (d.b + d.h - 2 * d.t) - (4 - kPi) * (d.r * d.r - d.r2 * d.r2));
    }
    return a;
  }
  const bool aisc = g >= 8;
  std::vector<double> a = Column(kTables[g], aisc ? "A_in2" : "A_cm2");
  for (double& v : a) v *= aisc ? kInch * kInch : 100.0;
  return a;
}

// The rolled I or H shape: flanges, web and four root fillets of radius r (each a square r x r
// less its quarter disc, centroid 0.2234 r from both faces).
struct Moments {
  double area = 0, iy = 0, iz = 0;
};
Moments RolledIShape(const StSectDimensions& d) {
  const double r = d.r, af = (1 - kPi / 4) * r * r, e = r * (5.0 / 6 - kPi / 4) / (1 - kPi / 4);
  const double own = r * r * r * r * (1 - 5 * kPi / 16) - af * e * e;
  Moments m;
  m.area = 2 * d.b * d.t + (d.h - 2 * d.t) * d.s + 4 * af;
  m.iy = (d.b * std::pow(d.h, 3) - (d.b - d.s) * std::pow(d.h - 2 * d.t, 3)) / 12 +
         4 * (own + af * std::pow(d.h / 2 - d.t - e, 2));
  m.iz = (2 * d.t * std::pow(d.b, 3) + (d.h - 2 * d.t) * std::pow(d.s, 3)) / 12 +
         4 * (own + af * std::pow(d.s / 2 + e, 2));
  return m;
}

// ---- the models ----

// Area and second moments about the centroid of polygons (holes run the other way round or are
// given with sign -1).
struct PolygonSums {
  double a = 0, sy = 0, sz = 0, iyy = 0, izz = 0;  // about the origin
  void Add(const CGraph& g, double sign) {
    std::vector<std::pair<double, double>> p;
    for (POSITION pos = g.GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(g.GetNext(pos));
      p.emplace_back(n->x, n->y);
    }
    double a2 = 0, sy6 = 0, sz6 = 0, iyy12 = 0, izz12 = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const auto [y0, z0] = p[i];
      const auto [y1, z1] = p[(i + 1) % p.size()];
      const double c = y0 * z1 - y1 * z0;
      a2 += c;
      sy6 += (z0 + z1) * c;  // first moment about the horizontal axis (z)
      sz6 += (y0 + y1) * c;
      iyy12 += (z0 * z0 + z0 * z1 + z1 * z1) * c;
      izz12 += (y0 * y0 + y0 * y1 + y1 * y1) * c;
    }
    const double s = a2 < 0 ? -sign : sign;  // each outline counted as it encloses
    a += s * a2 / 2;
    sy += s * sy6 / 6;
    sz += s * sz6 / 6;
    iyy += s * iyy12 / 12;
    izz += s * izz12 / 12;
  }
  Moments AboutCentroid() const {
    const double zc = sy / a, yc = sz / a;
    return {a, iyy - a * zc * zc, izz - a * yc * yc};
  }
};

// A centre-line model: each segment a rectangle of its length and width along its chord.
Moments CentreLineMoments(const std::vector<CThWSeg*>& segs) {
  double a = 0, sy = 0, sz = 0, iyy = 0, izz = 0;
  for (CThWSeg* s : segs) {
    const CSNode *p = s->GetNode1(), *q = s->GetNode2();
    const double l = std::hypot(q->x - p->x, q->y - p->y), w = s->GetHeight(), da = l * w;
    const double cy = (p->x + q->x) / 2, cz = (p->y + q->y) / 2;
    const double c = (q->x - p->x) / l, sn = (q->y - p->y) / l;
    a += da;
    sy += da * cz;
    sz += da * cy;
    iyy += da * cz * cz + (w * l * l * l * sn * sn + l * w * w * w * c * c) / 12;
    izz += da * cy * cy + (w * l * l * l * c * c + l * w * w * w * sn * sn) / 12;
  }
  const double zc = sy / a, yc = sz / a;
  return {a, iyy - a * zc * zc, izz - a * yc * yc};
}

// The corner nodes of the elements of a massive compound, over all its areas.
int CornerNodes(CTvlMassive& comp) {
  std::set<const CSNode*> corners;
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;)
    if (CMeshOrganizer* org = static_cast<CTvlMSect*>(all.GetNext(pos))->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep;) {
        auto* e = static_cast<CTVLElement*>(org->GetNext(ep));
        for (int k = 0; k < 3; ++k) corners.insert(e->GetNodeAt(k));
      }
  return (int)corners.size();
}

// Ratios of one family: model / catalogue.
struct Range {
  std::vector<double> v;
  std::string lowest, highest;  // the records of the extremes
  void Add(double x, const std::string& name) {
    if (v.empty() || x < Min()) lowest = name;
    if (v.empty() || x > Max()) highest = name;
    v.push_back(x);
  }
  double Min() const { return *std::min_element(v.begin(), v.end()); }
  double Max() const { return *std::max_element(v.begin(), v.end()); }
  double Median() const {
    std::vector<double> s(v);
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
  }
};

std::string Percent(const Range& r) {
  if (r.v.empty()) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%+.1f / %+.1f / %+.1f", 100 * (r.Min() - 1), 100 * (r.Median() - 1),
                100 * (r.Max() - 1));
  return text + (" (" + r.lowest + ", " + r.highest + ")");
}

class StSectCatalogueTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> mdoc;
  std::unique_ptr<CThTvlDoc> tdoc;
  viewtest::FakeViewHost mhost, thost;
  std::unique_ptr<CMModelView> mview;
  std::unique_ptr<CThModelView> tview;
  StSectFamilies db;

  void SetUp() override {
    DocTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
    CString message;
    ASSERT_EQ(ReadStSectDatabase(TARVEL_STSECT_DB, db, message), StSectRead::Ok) << message.GetString();
  }
  void TearDown() override {
    Drop();
    DocTest::TearDown();
  }
  void Drop() {
    mview.reset();
    tview.reset();
    CMModelView::FreeClipboard();
    CThModelView::FreeClipboard();
    mdoc.reset();
    tdoc.reset();
  }
  // The input of the dialog's OK for a record (radii from the fillet distances).
  static CStSectInput Input(int g, const StSectRecord& rec) {
    StSectDimensions d = StSectEntryFields(g, rec);
    EXPECT_EQ(PrepareStSectDimensions(g, d), CString()) << rec.name.str();
    CStSectInput in;
    in.m_nFamily = g;
    in.m_dB = d.b;
    in.m_dH = d.h;
    in.m_dS = d.s;
    in.m_dT = d.t;
    in.m_dR = d.r;
    in.m_dR2 = d.r2;
    in.m_nModel = 2;
    in.m_nMadeOf = 3;
    in.m_nFilletDiv = 4;
    in.m_nFilletDiv2 = 2;
    in.m_strEntryName = rec.name;
    return in;
  }
  Moments Massive(const CStSectInput& in) {
    Drop();
    mdoc = std::make_unique<CMTvlDoc>();
    EXPECT_TRUE(mdoc->OnNewDocument());
    mhost.material = Material(*mdoc, "Default");
    mview = std::make_unique<CMModelView>(mdoc.get(), &mhost);
    if (!BuildStandardSection(*mview, in)) return {};
    PolygonSums sums;
    for (POSITION pos = mdoc->GetMassive()->GetHeadPosition(); pos;) {
      auto* s = static_cast<CTvlMSect*>(mdoc->GetMassive()->GetNext(pos));
      sums.Add(*s, 1);
      if (CObList* holes = s->GetInnerSects())
        for (POSITION h = holes->GetHeadPosition(); h;) sums.Add(*static_cast<CGraph*>(holes->GetNext(h)), -1);
    }
    return sums.AboutCentroid();
  }
  Moments Thin(const CStSectInput& in) {
    Drop();
    tdoc = std::make_unique<CThTvlDoc>();
    tdoc->SetModifiedFlag(FALSE);
    thost.material = Material(*tdoc, "Default");
    tview = std::make_unique<CThModelView>(tdoc.get(), &thost);
    if (!BuildStandardSection(*tview, in)) return {};
    std::vector<CThWSeg*> segs;
    for (POSITION pos = tdoc->GetThinWalled()->GetHeadPosition(); pos;)
      static_cast<CTvlThSect*>(tdoc->GetThinWalled()->GetNext(pos))->ForEachSegment([&](CThWSeg* s) {
        segs.push_back(s);
      });
    return CentreLineMoments(segs);
  }
};

TEST_F(StSectCatalogueTest, EveryFamilyWithinItsMeasuredRange) {
  // Per family, model / catalogue - 1 in per cent: {lowest, highest} of A, then of I_y and
  // I_z (I and H shapes), thin-walled and massive. These are the README's ranges, widened by
  // 0.1 % at each end.
  struct Bound {
    double low, high;
  };
  struct Bounds {
    Bound thinA, massA, thinIy, thinIz, massIy, massIz;
  };
  const Bound kAny{-100, 100};  // no second moments measured
  const Bounds bounds[kStSectFamilyCount] = {
      {{-3.4, 0.4}, {0.2, 0.9}, {-3.8, 0.3}, {-0.5, 0.0}, {0.2, 0.6}, {-0.1, 0.2}},    // IPE
      {{-4.7, -0.6}, {0.1, 0.8}, {-4.3, -0.8}, {-0.4, 0.0}, {0.2, 0.6}, {-0.1, 0.2}},  // HEA
      {{-2.9, -0.1}, {0.1, 0.7}, {-2.5, 0.0}, {-0.4, 0.0}, {0.1, 0.4}, {-0.1, 0.1}},   // HEB
      {{-4.6, -0.5}, {0.0, 0.6}, kAny, kAny, kAny, kAny},                              // SHS
      {{-4.6, -0.5}, {0.0, 0.6}, kAny, kAny, kAny, kAny},                              // RHS
      {{-4.7, -1.4}, {0.0, 0.6}, kAny, kAny, kAny, kAny},                              // UPE
      {{-2.0, 0.9}, {-0.7, 1.1}, kAny, kAny, kAny, kAny},                              // L equal
      {{-1.5, -0.3}, {-0.6, 0.3}, kAny, kAny, kAny, kAny},                             // L unequal
      {{-1.6, 8.4}, {-0.5, 0.9}, {-2.2, 7.1}, {-0.3, 0.5}, {-0.1, 0.5}, {-0.1, 0.1}},  // W
      {{-0.5, 0.3}, {-0.4, 0.4}, kAny, kAny, kAny, kAny},                              // HSS square
      {{-0.5, 0.4}, {-0.5, 0.5}, kAny, kAny, kAny, kAny},                              // HSS rect
      {{-1.4, 0.6}, {-0.8, 1.5}, kAny, kAny, kAny, kAny},                              // US L equal
      {{-1.4, 0.3}, {-0.8, 1.2}, kAny, kAny, kAny, kAny},                              // US L unequal
  };

  std::string table = "family | records | thin A | massive A | thin I_y | thin I_z | massive I_y | massive I_z\n";
  for (int g = 0; g < kStSectFamilyCount; ++g) {
    SCOPED_TRACE(kNames[g]);
    const std::vector<StSectRecord>& records = db[g];
    const std::vector<double> areas = CatalogueAreas(g, records);
    ASSERT_EQ(areas.size(), records.size());
    Range thinA, massA, thinIy, thinIz, massIy, massIz;
    for (size_t i = 0; i < records.size(); ++i) {
      const CStSectInput in = Input(g, records[i]);
      const std::string name = records[i].name.str();
      const Moments thin = Thin(in), mass = Massive(in);
      ASSERT_GT(thin.area, 0) << records[i].name.str();
      ASSERT_GT(mass.area, 0) << records[i].name.str();
      thinA.Add(thin.area / areas[i], name);
      massA.Add(mass.area / areas[i], name);
      if (IsIShape(g)) {
        const Moments rolled = RolledIShape({in.m_dB, in.m_dH, in.m_dS, in.m_dT, in.m_dR, 0});
        thinIy.Add(thin.iy / rolled.iy, name);
        thinIz.Add(thin.iz / rolled.iz, name);
        massIy.Add(mass.iy / rolled.iy, name);
        massIz.Add(mass.iz / rolled.iz, name);
      }
    }
    const Bounds& b = bounds[g];
    auto within = [&](const Range& r, const Bound& limit, const char* what) {
      if (r.v.empty()) return;
      EXPECT_GE(100 * (r.Min() - 1), limit.low) << what;
      EXPECT_LE(100 * (r.Max() - 1), limit.high) << what;
    };
    within(thinA, b.thinA, "thin-walled area");
    within(massA, b.massA, "massive area");
    within(thinIy, b.thinIy, "thin-walled I_y");
    within(thinIz, b.thinIz, "thin-walled I_z");
    within(massIy, b.massIy, "massive I_y");
    within(massIz, b.massIz, "massive I_z");
    table += std::string(kNames[g]) + " | " + std::to_string(records.size()) + " | " + Percent(thinA) + " | " +
             Percent(massA) + " | " + Percent(thinIy) + " | " + Percent(thinIz) + " | " + Percent(massIy) + " | " +
             Percent(massIz) + "\n";
  }
  std::printf("model / catalogue - 1 in %% (lowest / median / highest):\n%s", table.c_str());
}

// The four EN equal angles whose toe radius r2 = r1 / 2 exceeds the leg thickness, with the toes
// rounded to the radius that fits (t) instead of left square: the massive area is the closed
// form of the model (legs, the root in four chords, each toe in two) and lies within 0.7 % of
// the printed area; square toes were 1.4 to 2.1 % above it.
TEST_F(StSectCatalogueTest, EqualAnglesWithAToeRadiusAboveTheThicknessGetRoundedToes) {
  // Chords of n pieces over a quarter turn take r^2 (1 - n/2 sin(pi / 2n)) off a corner.
  auto cut = [](double r, int n) { return r * r * (1 - 0.5 * n * std::sin(kPi / (2.0 * n))); };
  const struct {
    const char* name;
    double leg, t, r1, r2, printed;  // mm; printed A in mm^2
  } rows[] = {
      {"L45x45x3", 45, 3, 7, 3.5, 266},
      {"L65x65x4", 65, 4, 9, 4.5, 513},
      {"L75x75x4", 75, 4, 9, 4.5, 593},
      {"L90x90x5", 90, 5, 11, 5.5, 888},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto it = std::find_if(db[kStSectAngleEqual].begin(), db[kStSectAngleEqual].end(),
                                 [&](const StSectRecord& r) { return r.name == row.name; });
    ASSERT_NE(it, db[kStSectAngleEqual].end());
    const CStSectInput in = Input(kStSectAngleEqual, *it);
    EXPECT_DOUBLE_EQ(in.m_dR2, row.r2);  // the database keeps the catalogue's toe radius
    const double model = row.t * (2 * row.leg - row.t) + cut(row.r1, 4) - 2 * cut(row.t, 2);
    const double square = row.t * (2 * row.leg - row.t) + cut(row.r1, 4);
    const Moments m = Massive(in);
    EXPECT_NEAR(m.area, model, 1e-9 * model);
    EXPECT_NEAR(m.area / row.printed, 1, 0.007);
    EXPECT_GT(square / row.printed - 1, 0.012);
  }
}

// In a fresh process (no settings file read: the node limit of a fresh process, the minimum
// element count 300) the sections whose meshes pass 5,000 corner nodes at the default mesh
// controls (the limit of "Restore default"), the finer mesh ("Finer", then Calculate) and the uniform refinement of two
// unequal angles, an IPE 200 asked for at least 7,776 elements and one with root fillets of 32 chords calculate without
// a question: the calculated area and second moments are the closed forms of the model's straight-edged outline (which
// the six-node elements integrate exactly), and lie at the catalogue's published area (and, for the I shapes, at the
// closed-form moments of the rolled shape) within the family's bounds above.
TEST_F(StSectCatalogueTest, LargeSectionsFinerMeshesAndRefinementsCalculateInAFreshProcess) {
  enum class Step { Default, Finer, Refine };
  struct Row {
    const char* entry;
    int family;
    Step step = Step::Default;
    int filletDiv = 4;                 // the dialog's default
    int minElems = 300;                // the minimum of a fresh process
    double areaLow = 0, areaHigh = 0;  // model / published - 1, per cent (the family's bounds)
  };
  const Row rows[] = {
      {"L90x90x6", kStSectAngleEqual, Step::Default, 4, 300, -0.7, 1.1},
      {"L120x120x7", kStSectAngleEqual, Step::Default, 4, 300, -0.7, 1.1},
      {"W36X925", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W18X258", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X873", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X808", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X730", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X665", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X605", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"W14X550", 8, Step::Default, 4, 300, -0.5, 0.9},
      {"L150x100x10", kStSectAngleUnequal, Step::Finer, 4, 300, -0.6, 0.3},
      {"L150x100x10", kStSectAngleUnequal, Step::Refine, 4, 300, -0.6, 0.3},
      {"L150x90x12", kStSectAngleUnequal, Step::Finer, 4, 300, -0.6, 0.3},
      {"L150x90x12", kStSectAngleUnequal, Step::Refine, 4, 300, -0.6, 0.3},
      {"IPE 200", 0, Step::Default, 4, 7776, 0.2, 0.9},
      {"IPE 200", 0, Step::Finer, 4, 7776, 0.2, 0.9},
      // Fillets of 32 chords lie closer to the arcs: within 0.1 % of the published area.
      {"IPE 200", 0, Step::Default, 32, 300, -0.1, 0.1},
  };
  const char* const kSteps[] = {"default", "finer", "refined"};
  std::string table = "section, mesh | corner nodes | nodes | elements | A / published - 1 (%) | seconds\n";
  for (const Row& row : rows) {
    std::string what = std::string(row.entry) + ", " + kSteps[(int)row.step];
    if (row.filletDiv != 4) what += ", fillets of " + std::to_string(row.filletDiv) + " chords";
    if (row.minElems != 300) what += ", at least " + std::to_string(row.minElems) + " elements";
    SCOPED_TRACE(what);
    doctest::ResetMassiveCalcStatics();
    ASSERT_EQ(CEasyMesh::m_nMaxNodes, kTrigenInitialMaxNodes);
    CTvlMassive::m_nMinElems = row.minElems;
    const std::vector<StSectRecord>& records = db[row.family];
    const auto it =
        std::find_if(records.begin(), records.end(), [&](const StSectRecord& r) { return r.name == row.entry; });
    ASSERT_NE(it, records.end());
    CStSectInput in = Input(row.family, *it);
    in.m_nFilletDiv = row.filletDiv;
    const Moments model = Massive(in);
    ASSERT_GT(model.area, 0);
    CTvlMassive* comp = mdoc->GetMassive();
    ui.boxes.clear();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(mdoc->RunCalculation());
    if (row.step == Step::Finer) {
      mdoc->OnFiner();
      ASSERT_TRUE(mdoc->RunCalculation());
    } else if (row.step == Step::Refine) {
      ASSERT_TRUE(mdoc->RunRefineCalculation());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Calculated without a question or a message.
    EXPECT_EQ(mdoc->m_nCalcState, 1);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    const int corners = CornerNodes(*comp);
    EXPECT_GE(comp->m_nElems, row.minElems);
    // The default meshes of the large sections pass the limit of "Restore default".
    if (row.step == Step::Default) {
      EXPECT_GT(corners, kTrigenDefaultMaxNodes);
    }
    EXPECT_NEAR(comp->GetParam(0), model.area, 1e-9 * model.area);
    EXPECT_NEAR(comp->GetParam(18), model.iy, 1e-8 * model.iy);
    EXPECT_NEAR(comp->GetParam(19), model.iz, 1e-8 * model.iz);
    const double published = CatalogueAreas(row.family, records)[it - records.begin()];
    const double areaRatio = comp->GetParam(0) / published - 1;
    EXPECT_GE(100 * areaRatio, row.areaLow);
    EXPECT_LE(100 * areaRatio, row.areaHigh);
    if (IsIShape(row.family)) {
      const Moments rolled = RolledIShape({in.m_dB, in.m_dH, in.m_dS, in.m_dT, in.m_dR, 0});
      EXPECT_NEAR(comp->GetParam(18) / rolled.iy, 1, 0.006);
      EXPECT_NEAR(comp->GetParam(19) / rolled.iz, 1, 0.002);
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s | %d | %d | %d | %+.2f | %.2f\n", what.c_str(), corners, comp->m_nNodes,
                  comp->m_nElems, 100 * areaRatio, seconds);
    table += line;
  }
  doctest::ResetMassiveCalcStatics();
  std::printf("%s", table.c_str());
}

}  // namespace
