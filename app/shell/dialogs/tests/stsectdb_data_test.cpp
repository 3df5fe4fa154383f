// The delivered section database made at build time from the catalogue tables: its families,
// their sizes, and entries against the published catalogues (EN 10365, EN 10210-2,
// EN 10056-1, AISC Shapes Database v16.0).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInch = 25.4;

StSectFamilies Delivered() {
  StSectFamilies f;
  CString message;
  EXPECT_EQ(ReadStSectDatabase(TARVEL_STSECT_DB, f, message), StSectRead::Ok) << message.GetString();
  return f;
}

const StSectRecord* Find(const StSectFamilies& f, int family, const char* name) {
  for (const StSectRecord& r : f[family])
    if (r.name == name) return &r;
  return nullptr;
}

// Closed-form areas of the shapes the builders make from the radii.
double Area(int family, const StSectDimensions& d) {
  const double corner = 1 - kPi / 4;  // a square of side r less its quarter circle
  switch (family) {
    case kStSectIPE:
    case kStSectHEA:
    case kStSectHEB:
    case kStSectW:
      return 2 * d.b * d.t + (d.h - 2 * d.t) * d.s + 4 * corner * d.r * d.r;
    case kStSectUSP:
      return 2 * d.b * d.t + (d.h - 2 * d.t) * d.s + 2 * corner * d.r * d.r - 2 * corner * d.r2 * d.r2;
    case kStSectSHS:
    case kStSectRHS:
    case kStSectUSSquareTube:
    case kStSectUSRectTube:
      return (d.b * d.h - 4 * corner * d.r * d.r) - ((d.b - 2 * d.t) * (d.h - 2 * d.t) - 4 * corner * d.r2 * d.r2);
    default:  // angles: two legs, the root fillet, two toes rounded
      return d.t * (d.b + d.h - d.t) + corner * d.r * d.r - 2 * corner * d.r2 * d.r2;
  }
}

TEST(DeliveredSections, FamiliesAndTheirSizes) {
  const StSectFamilies f = Delivered();
  // Rows of the tables: 18 IPE 80-600, 24 HEA and 24 HEB 100-1000, 106 SHS and 112 RHS, 14 UPE,
  // 194 equal and 63 unequal angles, 289 W, 126 square and 399 rectangular HSS, 61 and 76 L.
  const size_t counts[kStSectFamilyCount] = {18, 24, 24, 106, 112, 14, 194, 63, 289, 126, 399, 61, 76};
  for (int g = 0; g < kStSectFamilyCount; ++g) {
    EXPECT_EQ(f[g].size(), counts[g]) << g;
    std::set<std::string> names;
    for (const StSectRecord& r : f[g]) {
      EXPECT_TRUE(names.insert(r.name.str()).second) << g << ": " << r.name.GetString() << " twice";
      // Every entry can be built as it comes (the dialog's OK).
      StSectDimensions d = StSectEntryFields(g, r);
      EXPECT_EQ(PrepareStSectDimensions(g, d), CString()) << g << ": " << r.name.GetString();
    }
  }
  EXPECT_EQ(f[kStSectIPE].front().name, CString("IPE 80"));
  EXPECT_EQ(f[kStSectIPE].back().name, CString("IPE 600"));
}

TEST(DeliveredSections, EntriesAgainstTheCatalogues) {
  const StSectFamilies f = Delivered();
  struct Row {
    int family;
    const char* name;
    double value[6];   // as stored: see dialogs/stsectdb.h
    double area;       // published, mm^2
    double tolerance;  // relative, of the closed-form area
  };
  const double in2 = kInch * kInch;
  const Row rows[] = {
      // EN 10365: b, h, r, tf, tw (IPE 200 A = 28.5 cm^2, HEA 200 53.8, HEB 300 149.1, UPE 200 29.0).
      {kStSectIPE, "IPE 200", {100, 200, 12, 8.5, 5.6, 0}, 2848, 0.005},
      {kStSectHEA, "HEA 200", {200, 190, 18, 10, 6.5, 0}, 5380, 0.005},
      {kStSectHEB, "HEB 300", {300, 300, 27, 19, 11, 0}, 14910, 0.005},
      {kStSectUSP, "UPE 200", {80, 200, 13, 11, 6, 0}, 2900, 0.005},
      // EN 10210-2: b, h, ro = 1.5 t, ri = t, t (SHS 100x100x5 A = 18.7 cm^2, RHS 200x100x8 44.8).
      {kStSectSHS, "SHS 100x100x5", {100, 100, 7.5, 5, 5, 0}, 1873.2, 0.005},
      {kStSectRHS, "RHS 200x100x8", {100, 200, 12, 8, 8, 0}, 4480, 0.005},
      // EN 10056-1: shorter leg, longer leg, r1, r2, t (A = 19.2 and 23.2 cm^2).
      {kStSectAngleEqual, "L100x100x10", {100, 100, 12, 6, 10, 0}, 1920, 0.005},
      {kStSectAngleUnequal, "L150x90x10", {90, 150, 12, 6, 10, 0}, 2320, 0.01},
      // AISC v16.0 W14X90: bf 14.5, d 14.0, kdes 1.31, tf 0.710, tw 0.440, k1 1-7/16 in; A 26.5 in^2.
      {kStSectW,
       "W14X90",
       {14.5 * kInch, 14 * kInch, 1.31 * kInch, 0.71 * kInch, 0.44 * kInch, 1.4375 * kInch},
       26.5 * in2,
       0.01},
      // HSS8X8X1/2: tdes 0.465 in, A 13.5 in^2; HSS6X4X1/4: tdes 0.233 in, A 4.30 in^2.
      {kStSectUSSquareTube,
       "HSS8X8X1/2",
       {8 * kInch, 8 * kInch, 0.93 * kInch, 0.465 * kInch, 0.465 * kInch, 0},
       13.5 * in2,
       0.005},
      {kStSectUSRectTube,
       "HSS6X4X1/4",
       {4 * kInch, 6 * kInch, 0.466 * kInch, 0.233 * kInch, 0.233 * kInch, 0},
       4.3 * in2,
       0.005},
      // L4X4X1/2: t 0.5, kdes 0.875 in (toe (0.875 - 0.5)/2 in), A 3.75 in^2; L8X6X1: kdes 1.5 in, A 13.1.
      {kStSectUSAngleEqual,
       "L4X4X1/2",
       {4 * kInch, 4 * kInch, 0.875 * kInch, 0.1875 * kInch, 0.5 * kInch, 0},
       3.75 * in2,
       0.01},
      {kStSectUSAngleUnequal,
       "L8X6X1",
       {6 * kInch, 8 * kInch, 1.5 * kInch, 0.25 * kInch, 1 * kInch, 0},
       13.1 * in2,
       0.01},
  };
  for (const Row& row : rows) {
    const StSectRecord* rec = Find(f, row.family, row.name);
    ASSERT_NE(rec, nullptr) << row.name;
    for (int v = 0; v < 6; ++v) EXPECT_NEAR(rec->value[v], row.value[v], 1e-9) << row.name << " value " << v + 1;
    StSectDimensions d = StSectEntryFields(row.family, *rec);
    ASSERT_EQ(PrepareStSectDimensions(row.family, d), CString()) << row.name;
    EXPECT_NEAR(Area(row.family, d) / row.area, 1, row.tolerance) << row.name << ": " << Area(row.family, d);
  }
}

TEST(DeliveredSections, WShapeRootRadiusIsKdesLessTheFlange) {
  // W14X90: (1.31 - 0.710) in = 15.24 mm; the flange side k1 - tw/2 = 30.9245 mm is longer.
  const StSectFamilies f = Delivered();
  const StSectRecord* rec = Find(f, kStSectW, "W14X90");
  ASSERT_NE(rec, nullptr);
  StSectDimensions d = StSectEntryFields(kStSectW, *rec);
  ASSERT_EQ(PrepareStSectDimensions(kStSectW, d), CString());
  EXPECT_NEAR(d.r, 0.6 * kInch, 1e-9);
  EXPECT_NEAR(d.r2, (1.4375 - 0.22) * kInch, 1e-9);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The tool run on a copy of the tables with one row changed: a row that cannot be built, or
// that misses a value, stops the tool (and so the build) with its name; no database is written.
TEST(DeliveredSections, ToolRefusesRowsThatCannotBeBuilt) {
  const fs::path dir = fs::temp_directory_path() / ("stsect_tables_" + std::to_string(::getpid()));
  struct {
    const char* file;
    const char* row;       // the row's beginning in the table
    const char* replaced;  // the row's beginning after the change
    const char* named;     // what the tool's message names
  } rows[] = {
      {"ipe.csv", "IPE 200,200,100,5.6,8.5,12,", "IPE 200,200,100,5.6,8.5,60,", "IPE 200"},  // r too large
      {"upe.csv", "UPE 200,200,80,6,11,13,", "UPE 200,200,80,6,,13,", "UPE 200"},            // no tw
      {"shs.csv", "SHS100x5,100,100,5,7.5,5,", "SHS100x5,100,100,5,7.5,five,", "SHS100x5"},  // not a number
      {"angles_equal.csv", "L 100x100x10,100,100,10,12,6,", "L 100x100x10,100,100,10,12,-6,", "L 100x100x10"},
  };
  for (const auto& row : rows) {
    fs::remove_all(dir);
    fs::copy(TARVEL_PROFILE_TABLES, dir);
    const fs::path table = dir / row.file;
    std::ifstream in(table, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const size_t at = text.find(std::string("\n") + row.row);
    ASSERT_NE(at, std::string::npos) << row.row;
    text.replace(at + 1, std::strlen(row.row), row.replaced);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    const fs::path out = dir / "StSect.cdb";
    const std::string command = std::string(TARVEL_STSECT_TOOL) + " '" + dir.string() + "' '" + out.string() +
                                "' 2> '" + (dir / "err.txt").string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0) << row.replaced;
    std::ifstream err(dir / "err.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find(row.named), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(out)) << row.replaced;
  }
  // The unchanged tables make the database.
  fs::remove_all(dir);
  fs::copy(TARVEL_PROFILE_TABLES, dir);
  const std::string command =
      std::string(TARVEL_STSECT_TOOL) + " '" + dir.string() + "' '" + (dir / "StSect.cdb").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(dir / "StSect.cdb"));
  fs::remove_all(dir);
}

}  // namespace
