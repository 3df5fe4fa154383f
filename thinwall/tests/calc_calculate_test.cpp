// The thin-walled calculation end to end (creator -> pre-calculation -> solver -> parameters
// and segment stresses) against closed forms, and its material, linked-node, status and
// result rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "profilelib/crsectcomp.h"
#include "tarvel/thinwall_solver.h"
#include "thinwall/calc/calculate.h"
#include "thinwall/calc/precalc.h"
#include "thinwall/calc/sectiontext.h"

namespace {

using std::numbers::pi;

// Default material: E 210000, G from E and nu 0.3, density 7.85e-06.
const double E = 210000.0;
const double G = E / 2.6;
const double kRho = 7.85e-06;

// Answers the base-material question and notes what was asked.
struct Answer : CUserInterface {
  bool yes = true;
  std::vector<CString> asked;
  int MessageBox(const CString& text, UINT nType) override {
    EXPECT_EQ(nType & MB_TYPEMASK, (UINT)MB_YESNO) << text.GetString();
    asked.push_back(text);
    return yes ? IDYES : IDNO;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

class CalculateTest : public ThinTest {
 protected:
  void SetUp() override {
    ThinTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;  // no log file unless a case asks for one
    AfxSetUserInterface(&answer);
  }
  void TearDown() override {
    AfxSetUserInterface(nullptr);
    ThinTest::TearDown();
  }

  // The library path: pre-calculation and calculation of the compound. Without a log file the
  // solver's warnings (right-hand sides of zeros) go to the console; they are kept in `console`.
  static bool Run(CalcModel& m) {
    bool ok = false;
    m.console = tarvel_test::capture_stderr(
        [&] { ok = m.comp->PreCalc(&m.messages, &m.errors, 0) && m.comp->Calculate(&m.messages, &m.errors); });
    return ok;
  }
  // The end/extreme record of kind on the segment (its first element).
  static bool Res(CThWSeg* seg, int kind, const double forces[8], double r[4]) {
    return seg->GetResStress(kind, r, forces);
  }

  Answer answer;
};

const double kNone[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// Relative check of a closed form.
void ExpectRel(double actual, double expected, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

// A ring of 8 walls read from section text, one corner 200,000 mm out: the node spacing
// divides the two long walls into some 5,200 elements of the short walls' length. It
// calculates at once, with the closed form of a single cell, I_t = 4 A^2 t / P (A the
// polygon's area, P its perimeter), and the E-weighted area t P.
TEST_F(CalculateTest, RingWithAFarCornerFromSectionTextHasTheClosedFormTorsion) {
  constexpr int kCorners = 8;
  constexpr double r = 100.0, far = 200000.0, t = 5.0;
  double y[kCorners], z[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kCorners, d = i == 3 ? far : r;
    y[i] = d * std::cos(a);
    z[i] = d * std::sin(a);
  }
  std::string text = "\xA7Section\r\n";
  double area = 0.0, perimeter = 0.0;
  for (int i = 0; i < kCorners; ++i) {
    const int j = (i + 1) % kCorners;
    char line[160];
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %g\r\n", y[i], z[i], y[j], z[j], t);
    text += line;
    area += (y[i] * z[j] - y[j] * z[i]) / 2;
    perimeter += std::hypot(y[j] - y[i], z[j] - z[i]);
  }
  text +=
      "\xA7"
      "End\r\n";
  CalcModel m;
  CMemFile file(std::vector<BYTE>(text.begin(), text.end()));
  CStringArray keys;
  keys.Add("\xA7Section");
  keys.Add(
      "\xA7"
      "End");
  keys.Add("#");
  ASCII_SETTING set{&keys, &file};
  CStringArray errors;
  ASSERT_EQ(tvlthin::ReadSectionText(*m.Section(), set, nullptr, 0, nullptr, 0, &errors), kCorners);
  m.Section()->SetMaterial(m.steel.get(), false, nullptr);
  ASSERT_TRUE(Run(m)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  EXPECT_GT(m.comp->m_nElems, 5000);
  CTvlThinWalled& c = *m.comp;
  ExpectRel(c.GetParam(0), t * perimeter, 1e-9, "A = t P");
  ExpectRel(c.GetParam(6), 4 * area * area * t / perimeter, 1e-9, "I_t = 4 A^2 t / P");
}

TEST_F(CalculateTest, StripOfCreateRect) {
  CalcModel m;
  CTvlThSect::CreateRect(10.0, 100.0, m.steel.get(), m.comp.get());
  ASSERT_TRUE(Run(m)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  const double L = 100.0, t = 10.0;
  CTvlThinWalled& c = *m.comp;
  ExpectRel(c.GetParam(0), L * t, 1e-12, "A = L t");
  ExpectRel(c.GetParam(1), L * t, 1e-12, "A equivalent");
  ExpectRel(c.GetParam(4), t * L * L * L / 12, 1e-9, "I_y = t L^3 / 12");
  ExpectRel(c.GetParam(5), L * t * t * t / 12, 1e-9, "I_z = L t^3 / 12");
  ExpectRel(c.GetParam(6), L * t * t * t / 3, 1e-9, "I_t = L t^3 / 3");
  EXPECT_NEAR(c.GetParam(17), 0.0, 1e-12) << "beta";
  ExpectRel(c.GetParam(3), kRho * L * t, 1e-12, "mass = rho A");
  ExpectRel(c.GetParam(2), kRho * L * t * 9810.0 / 1000.0, 1e-12, "weight = mass g / 1000");
  // The segment stresses: V_z gives the parabola 1.5 V / (L t) at mid-wall; St. Venant
  // torsion of the open wall 3 M / (L t^2) on the faces.
  CThWSeg* seg = m.Segments()[0];
  const double V = 1000.0, M = 5.0e5;
  double fz[8] = {0, 0, 0, 0, 0, V, 0, 0};
  double r[4];
  ASSERT_TRUE(Res(seg, 5, fz, r));
  ExpectRel(std::fabs(r[2]), 1.5 * V / (L * t), 1e-9, "tau_max = 1.5 V / (L t)");
  EXPECT_NEAR(r[3], L / 2, 1e-9);
  EXPECT_NEAR(r[0], 0.0, 1e-12);
  double ft[8] = {0, 0, 0, 0, 0, 0, M, 0};
  ASSERT_TRUE(Res(seg, 6, ft, r));
  ExpectRel(std::fabs(r[0]), 3 * M / (L * t * t), 1e-9, "open-wall torsion 3 M / (L t^2)");
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], -1.0);
  // The time line is the last message; the parameters are set.
  EXPECT_EQ(m.messages[m.messages.GetSize() - 1].Left(14), "--- Used time ");
  EXPECT_FALSE(c.IsParamReset());
}

TEST_F(CalculateTest, IPEOfCreateIPE) {
  CalcModel m;
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, hp = h - tf;
  CTvlThSect::CreateIPE(h, b, tw, tf, m.steel.get(), m.comp.get());
  ASSERT_TRUE(Run(m)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  CTvlThinWalled& c = *m.comp;
  ExpectRel(c.GetParam(0), 2772.4, 1e-12, "A = 2 b tf + h' tw");
  ExpectRel(c.GetParam(6), (2 * b * tf * tf * tf + hp * tw * tw * tw) / 3, 1e-9, "I_t = (2 b tf^3 + h' tw^3) / 3");
  ExpectRel(c.GetParam(7), tf * b * b * b * hp * hp / 24, 1e-9, "I_omega = tf b^3 h'^2 / 24");
  const double Iy = b * tf * hp * hp / 2 + b * tf * tf * tf / 6 + tw * hp * hp * hp / 12;
  const double Iz = tf * b * b * b / 6 + hp * tw * tw * tw / 12;
  ExpectRel(c.GetParam(4), Iy, 1e-9, "I_y with the flanges' own-thickness terms");
  ExpectRel(c.GetParam(5), Iz, 1e-9, "I_z");
  for (unsigned i : {11u, 12u, 13u, 14u, 15u, 16u})
    EXPECT_NEAR(c.GetParam(i), 0.0, 1e-9) << "shear centre / centroid " << i;
  // The section moduli themselves, also with zero forces: I over the largest distance.
  ExpectRel(c.GetParam(37), Iy / (hp / 2), 1e-9, "S_y = I_y / z_max");
  ExpectRel(c.GetParam(38), Iz / (b / 2), 1e-9, "S_z = I_z / y_max");
  // Shear-centre node and axis origin carry their identifiers; the node counter is back.
  ASSERT_NE(c.GetShearNode(), nullptr);
  EXPECT_EQ(c.GetShearNode()->GetID(), (ULONG)-11);
  ASSERT_NE(c.GetAxis(), nullptr);
  EXPECT_EQ(c.GetAxis()->GetOrigin()->GetID(), (ULONG)-10);
  EXPECT_LT(CSNode::lIDnode, 100u);
  // The axis: half the larger extent long along beta.
  EXPECT_NEAR(c.GetAxis()->GetDirNode()->Distance(c.GetAxis()->GetOrigin()), hp / 2, 1e-9);

  // Stresses on the segments (each one element), forces in unit-stress order.
  CThWSeg* flangeTip = nullptr;  // A-B: from the tip (-b/2, h'/2) to the web
  CThWSeg* web = nullptr;
  for (CThWSeg* s : m.Segments()) {
    if (s->GetNode1()->x == -b / 2 && s->GetNode1()->y > 0) flangeTip = s;
    if (s->GetNode1()->x == 0 && s->GetNode2()->x == 0) web = s;
  }
  ASSERT_NE(flangeTip, nullptr);
  ASSERT_NE(web, nullptr);
  double r[4];
  // Column 9 holds the warping ordinate: omega = b h' / 4 at the tip, 0 at the web, the mean
  // of the two ends at the middle station.
  ASSERT_TRUE(Res(flangeTip, 8, kNone, r));
  ExpectRel(std::fabs(r[0]), b * hp / 4, 1e-9, "omega at the flange tip = b h' / 4");
  EXPECT_NEAR(r[1], 0.0, 1e-9 * b * hp);
  const double* blk = static_cast<CThWSeg*>(flangeTip->GetSubEdges()->GetHead())->GetStressBlock();
  ASSERT_NE(blk, nullptr);
  EXPECT_DOUBLE_EQ(blk[9 + 8], 0.5 * (blk[8] + blk[18 + 8]));
  // Navier on the flange: M_y (h'/2) / I_y at both ends.
  const double My = 2.0e7;
  const double fMy[8] = {0, My, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Res(flangeTip, 1, fMy, r));
  ExpectRel(std::fabs(r[0]), My * (hp / 2) / Iy, 1e-9, "sigma = M_y z / I_y");
  ExpectRel(std::fabs(r[1]), My * (hp / 2) / Iy, 1e-9, "sigma = M_y z / I_y");
  // Bimoment at the tip: B omega / I_omega.
  const double B = 1.0e9;
  const double fB[8] = {0, 0, 0, B, 0, 0, 0, 0};
  ASSERT_TRUE(Res(flangeTip, 3, fB, r));
  ExpectRel(std::fabs(r[0]), B * (b * hp / 4) / (tf * b * b * b * hp * hp / 24), 1e-9, "sigma = B omega / I_omega");
  EXPECT_NEAR(r[1], 0.0, 1e-12);
  // Shear in the web (Jourawski): V_z Q / (I_y t_w), Q = b t_f h'/2 + t_w h'^2 / 8 at mid-web.
  const double Vz = 1.0e5;
  const double fV[8] = {0, 0, 0, 0, 0, Vz, 0, 0};
  ASSERT_TRUE(Res(web, 5, fV, r));
  ExpectRel(std::fabs(r[2]), Vz * (b * tf * hp / 2 + tw * hp * hp / 8) / (Iy * tw), 1e-9, "tau_max = V Q / (I t)");
  EXPECT_NEAR(r[3], hp / 2, 1e-9);
  ExpectRel(std::fabs(r[0]), Vz * (b * tf * hp / 2) / (Iy * tw), 1e-9, "tau at the web ends = V b t_f h' / (2 I t)");
}

TEST_F(CalculateTest, IPEExtremesTakeEveryForceInItsColumn) {
  // All eight section forces at once, each of another size: the extremes of kinds 0 .. 7 each
  // follow the closed form of their own force (forces reordered N, M_y, M_z, Bi, V_y, V_z,
  // M_stv, M_wrp for the unit-stress columns).
  CalcModel m;
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, hp = h - tf;
  CTvlThSect::CreateIPE(h, b, tw, tf, m.steel.get(), m.comp.get());
  const double N = 1.0e3, My = 2.0e7, Mz = 3.0e6, Vy = 4.0e4, Vz = 5.0e4, Mt = 6.0e5, Mw = 7.0e4, Bi = 8.0e9;
  const double forces[8] = {N, My, Mz, Vy, Vz, Mt, Mw, Bi};  // the compound's order
  for (int i = 0; i < 8; ++i) m.comp->SetForce(i, forces[i]);
  ASSERT_TRUE(Run(m));
  const double A = 2 * b * tf + hp * tw;
  const double Iy = b * tf * hp * hp / 2 + b * tf * tf * tf / 6 + tw * hp * hp * hp / 12;
  const double Iz = tf * b * b * b / 6 + hp * tw * tw * tw / 12;
  const double It = (2 * b * tf * tf * tf + hp * tw * tw * tw) / 3;
  const double Iw = tf * b * b * b * hp * hp / 24;
  const double largest[8] = {
      N / A,                                                  // uniform
      My * (hp / 2) / Iy,                                     // flanges
      Mz * (b / 2) / Iz,                                      // flange tips
      Bi * (b * hp / 4) / Iw,                                 // flange tips, omega = b h' / 4
      Vy * b * b / (8 * Iz),                                  // flange at the web: V_y (t_f b^2 / 8) / (I_z t_f)
      Vz * (b * tf * hp / 2 + tw * hp * hp / 8) / (Iy * tw),  // mid-web (a stress point: 35 on the web)
      Mt * tf / It,                                           // open walls: M t / I_t, the thickest wall
      1.5 * (Mw / hp) / (b * tf),                             // flange shear force M_wrp / h': 1.5 V_f / (b t_f)
  };
  for (int k = 0; k < 8; ++k) {
    int shownKind = k;
    double mx = 0, mn = 0;
    ASSERT_TRUE(m.comp->GetMaxMinStress(shownKind, mx, mn)) << k;
    ExpectRel(std::max(std::fabs(mx), std::fabs(mn)), largest[k], 1e-9, ("kind " + std::to_string(k)).c_str());
  }
  // The section moduli do not scale with the forces.
  ExpectRel(m.comp->GetParam(37), Iy / (hp / 2), 1e-9, "S_y = I_y / z_max under forces");
  ExpectRel(m.comp->GetParam(38), Iz / (b / 2), 1e-9, "S_z = I_z / y_max under forces");
}

TEST_F(CalculateTest, RectangularTubeFollowsBredt) {
  CalcModel m;
  const double b = 200, h = 100, t = 4;
  m.Polygon({{0, 0}, {b, 0}, {b, h}, {0, h}}, t);
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  // The arrays: the walls of length b are twice the shortest wall at their corners and are two
  // elements each, so the one cell of six elements starts at row 1 and ends before 7.
  std::vector<double> table;
  std::vector<CMaterial*> rows;
  ASSERT_TRUE(tvlthin::BuildMaterialTable(m.comp->m_Materials, table, rows));
  tvlthin::SolverModel model;
  CString why;
  ASSERT_TRUE(tvlthin::BuildSolverModel(*m.comp, tvlthin::BuildLinkedCopyTable(*m.Section()), rows, model, why));
  EXPECT_EQ(model.cellStart, (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(model.nc, 1);
  EXPECT_EQ(model.np, 6);
  EXPECT_EQ(model.nl, 6);
  EXPECT_EQ(model.nCellElems, m.comp->m_nCellElems);  // argument 14
  EXPECT_EQ(model.nCellElems, 6);
  ASSERT_TRUE(Run(m));
  // The stress points follow the spacing of the first segment: L0 / (10 - 1).
  CThWSeg* first = static_cast<CThWSeg*>(m.comp->GetEdge(0));
  ASSERT_NE(first, nullptr);
  const double L0 = first->GetLength();
  EXPECT_EQ(first->GetNStressP(), 10);
  for (CThWSeg* seg : m.Segments()) {
    const CThWSeg* element = static_cast<CThWSeg*>(seg->GetSubEdges()->GetHead());
    EXPECT_EQ(element->GetNStressP(), (int)std::floor(element->GetLength() / (L0 / 9) + 1.5));
  }
  const double Am = b * h, s = 2 * (b + h);
  ExpectRel(m.comp->GetParam(6), 4 * Am * Am * t / s, 1e-9, "Bredt I_t = 4 A_m^2 t / s");
  // St. Venant shear stress M / (2 A_m t) the same on every wall, at all three stations.
  const double M = 1.0e6;
  double f[8] = {0, 0, 0, 0, 0, 0, M, 0};
  for (CThWSeg* seg : m.Segments()) {
    double r[4];
    ASSERT_TRUE(Res(seg, 6, f, r));
    ExpectRel(std::fabs(r[0]), M / (2 * Am * t), 1e-9, "tau = M / (2 A_m t)");
    EXPECT_EQ(r[0], r[2]);  // cell shear: the interior value too
  }
  EXPECT_EQ(m.messages[m.messages.GetSize() - 1].Left(14), "--- Used time ");
}

TEST_F(CalculateTest, TwoEqualCellsShareAWebWithoutFlow) {
  // Two 100 x 200 boxes side by side; the walls 200 long, the shared web b - e among them, are
  // twice the shortest wall at their ends and the pre-calculation divides each into two
  // elements. The cell lists walk the web once in each direction, element by element, and the
  // element rows of each cell form a closed chain. By symmetry the web carries no flow, so the
  // section acts as the outer cell: I_t = 4 A^2 t / s with A = 200 * 200 and s = 800.
  CalcModel m;
  auto [a, b, c, d, e, f] = CalcModel::TwoBoxNodes(100, 200, 200);
  const double t = 3.0;
  for (auto [p, q] : std::vector<std::pair<CSNode*, CSNode*>>{{a, b}, {b, c}, {c, d}, {d, e}, {e, f}, {f, a}})
    m.Seg(p, q, t);
  CThWSeg* web = m.Seg(b, e, t);
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  ASSERT_EQ(m.comp->m_nCells, 2);
  EXPECT_EQ(m.comp->m_nCellEdges, 8);
  EXPECT_EQ(m.comp->m_nCellElems, 12);
  EXPECT_EQ(web->GetSubNodeCount(), 1);
  EXPECT_EQ(m.comp->m_nSubNodes, 3);
  std::vector<double> table;
  std::vector<CMaterial*> rows;
  ASSERT_TRUE(tvlthin::BuildMaterialTable(m.comp->m_Materials, table, rows));
  tvlthin::SolverModel model;
  CString why;
  ASSERT_TRUE(tvlthin::BuildSolverModel(*m.comp, tvlthin::BuildLinkedCopyTable(*m.Section()), rows, model, why));
  EXPECT_EQ(model.np, 9);  // six nodes and the three sub-nodes
  EXPECT_EQ(model.nl, 10);
  EXPECT_EQ(model.cellStart, (std::vector<int32_t>{1, 7, 13}));
  EXPECT_EQ(model.nCellElems, 12);
  // Identifiers are unique, and each cell's element rows chain end to start.
  std::vector<int32_t> ids = model.pointIDs;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  const int32_t web1 = (int32_t) static_cast<CThWSeg*>(web->GetSubEdges()->GetHead())->GetID();
  const int32_t web2 = (int32_t) static_cast<CThWSeg*>(web->GetSubEdges()->GetTail())->GetID();
  std::vector<std::vector<int32_t>> webOrder;
  for (int cell = 0; cell < 2; ++cell) {
    const int from = model.cellStart[(size_t)cell] - 1, to = model.cellStart[(size_t)cell + 1] - 1;
    std::vector<int32_t> webRows;
    int32_t at = -1;  // the point where the walk stands
    for (int i = from; i <= to; ++i) {
      const int32_t row = model.cellLines[(size_t)(i < to ? i : from)];
      const int32_t s = model.lineEnds[2 * (size_t)(row - 1)], g = model.lineEnds[2 * (size_t)(row - 1) + 1];
      if (at >= 0) {
        ASSERT_TRUE(s == at || g == at) << "cell " << cell << " row " << row;
        if (i == to) break;  // closed
        at = s == at ? g : s;
      } else {
        const int32_t nrow = model.cellLines[(size_t)i + 1];
        const int32_t ns = model.lineEnds[2 * (size_t)(nrow - 1)], ng = model.lineEnds[2 * (size_t)(nrow - 1) + 1];
        at = (g == ns || g == ng) ? g : s;
      }
      if (i < to && (row == web1 || row == web2)) webRows.push_back(row);
    }
    webOrder.push_back(webRows);
  }
  ASSERT_EQ(webOrder[0].size(), 2u);
  ASSERT_EQ(webOrder[1].size(), 2u);
  EXPECT_EQ(webOrder[0][0], webOrder[1][1]);  // one cell walks the web backwards
  EXPECT_EQ(webOrder[0][1], webOrder[1][0]);
  // The solution.
  ASSERT_TRUE(m.comp->Calculate(&m.messages, &m.errors)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  const double A = 200.0 * 200.0, s = 800.0;
  ExpectRel(m.comp->GetParam(6), 4 * A * A * t / s, 1e-9, "two equal cells: I_t = 4 A^2 t / s of the outer cell");
  const double M = 1.0e6;
  const double fM[8] = {0, 0, 0, 0, 0, 0, M, 0};
  for (CThWSeg* seg : m.Segments()) {
    double r[4];
    ASSERT_TRUE(Res(seg, 6, fM, r));
    if (seg == web)
      EXPECT_NEAR(r[0], 0.0, 1e-9 * M / (2 * A * t));
    else
      ExpectRel(std::fabs(r[0]), M / (2 * A * t), 1e-9, "outer walls: tau = M / (2 A t)");
  }
}

TEST_F(CalculateTest, RingOfCreateRing) {
  for (int n : {4, 12}) {
    ResetAll();
    CCrSectComp::m_lWriteLogFile = 0;
    CalcModel m;
    const double R = 100, t = 3;
    ASSERT_NE(CTvlThSect::CreateRing(R, t, n, m.steel.get(), m.comp.get()), nullptr);
    ASSERT_TRUE(Run(m)) << n;
    const double Am = n / 2.0 * R * R * std::sin(2 * pi / n), s = n * 2 * R * std::sin(pi / n);
    ExpectRel(m.comp->GetParam(6), 4 * Am * Am * t / s, 1e-9, "ring I_t = 4 A_m^2 t / s");
    EXPECT_NEAR(m.comp->GetParam(15), 0.0, 1e-9);
  }
}

TEST_F(CalculateTest, MaterialTableAndTheVoidShearModulus) {
  // "VOID" in use on an open wall gets 5e-06 times the smallest G of the others, wherever it
  // stands in the list.
  for (bool voidFirst : {false, true}) {
    std::unique_ptr<CMaterial> steel(NewDefaultMaterial()), alu(new CMaterial("Alu", 2.7e-06, 70000, 26000, 0.33, 0)),
        voidMat(NewVoidMaterial()), unused(new CMaterial("Unused", 0, 1000, 10, 0.3, 0));
    CObList list;
    if (voidFirst) list.AddTail(voidMat.get());
    list.AddTail(steel.get());
    list.AddTail(unused.get());
    list.AddTail(alu.get());
    if (!voidFirst) list.AddTail(voidMat.get());
    steel->AddElem();
    alu->AddElem();
    voidMat->AddElem();
    std::vector<double> table;
    std::vector<CMaterial*> rows;
    ASSERT_TRUE(tvlthin::BuildMaterialTable(list, table, rows));
    ASSERT_EQ(rows.size(), 3u);  // the unused one has no row
    const int v = voidFirst ? 0 : 2;
    EXPECT_EQ(rows[(size_t)v], voidMat.get());
    EXPECT_EQ(voidMat->GetID(), v + 1);
    EXPECT_DOUBLE_EQ(table[(size_t)v * 10 + 1], 5e-06 * 26000.0);
    const int s = voidFirst ? 1 : 0;
    EXPECT_DOUBLE_EQ(table[(size_t)s * 10 + 1], G);  // G = 0 resolved from E and nu
    EXPECT_EQ(table[(size_t)s * 10 + 0], E);
    EXPECT_EQ(table[(size_t)s * 10 + 3], kRho);
    EXPECT_EQ(table[9], 9810.0);
    EXPECT_EQ(table[19], 0.0);
  }
}

TEST_F(CalculateTest, VoidOpenWallAddsOnlyItsShearShare) {
  // A strip 100 x 10 with a "VOID" branch 50 x 5 at its top: the branch has E = 0 and
  // G = 5e-06 G, so bending and area are the strip's and I_t = L t^3/3 + 5e-06 L_v t_v^3/3.
  CalcModel m;
  CSNode* bottom = CalcModel::Node(0, -50);
  CSNode* top = CalcModel::Node(0, 50);
  m.Seg(bottom, top, 10.0);
  m.Seg(top, CalcModel::Node(50, 50), 5.0, m.voidMat.get());
  ASSERT_TRUE(Run(m)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  const double L = 100, t = 10, Lv = 50, tv = 5;
  ExpectRel(m.comp->GetParam(0), L * t, 1e-12, "A without the VOID wall");
  ExpectRel(m.comp->GetParam(4), t * L * L * L / 12, 1e-9, "I_y of the strip");
  ExpectRel(m.comp->GetParam(6), L * t * t * t / 3 + 5e-06 * Lv * tv * tv * tv / 3, 1e-12,
            "I_t = L t^3/3 + 5e-06 L_v t_v^3/3");
  EXPECT_NEAR(m.comp->GetParam(13), 0.0, 1e-9) << "centroid on the strip";
}

TEST_F(CalculateTest, BaseMaterialRule) {
  // The base material is not used: No keeps it (parameters 7 and 8 use its E and G), Yes
  // moves the bit to the first material in use; without any base bit it moves unasked.
  struct Case {
    bool baseOnUnused;
    bool yes;
    bool asks;
    bool usedGetsBit;
  };
  const Case cases[] = {{true, false, true, false}, {true, true, true, true}, {false, true, false, true}};
  for (const Case& k : cases) {
    ResetAll();
    CCrSectComp::m_lWriteLogFile = 0;
    answer = Answer();
    answer.yes = k.yes;
    AfxSetUserInterface(&answer);  // the reset above took it away
    CalcModel m;
    std::unique_ptr<CMaterial> other(new CMaterial("Other", 0, 100000.0, 40000.0, 0.25, 0));
    m.steel->SetFlag(0);
    if (k.baseOnUnused) other->AddFlagBit(kBaseMaterialFlag);
    m.comp->AddMaterial(other.get());
    CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
    ASSERT_TRUE(Run(m));
    EXPECT_EQ(answer.asked.size(), k.asks ? 1u : 0u);
    if (k.asks) {
      EXPECT_EQ(answer.asked[0],
                "The current base material is not part of your model.\n"
                "Do you wish 'Default' to be your new base material?");
    }
    EXPECT_EQ(m.steel->IsFlagBit(kBaseMaterialFlag) != 0, k.usedGetsBit);
    EXPECT_EQ(other->IsFlagBit(kBaseMaterialFlag) != 0, k.baseOnUnused && !k.yes);
    const double baseE = k.usedGetsBit ? E : 100000.0;
    ExpectRel(m.comp->GetParam(7), m.comp->m_dWarpStiff / baseE, 1e-12, "I_omega over the base E");
    m.comp.reset();
  }
}

TEST_F(CalculateTest, LinkedNodeGetsOnePointPerSegment) {
  // Triangle a - k - b with k linked: k becomes two points (100000000 and 100000001, M = 2),
  // so the cell is open at k.
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* k = CalcModel::Node(100, 0);
  CSNode* b = CalcModel::Node(50, 80);
  CThWSeg* ak = m.Seg(a, k, 5);
  CThWSeg* kb = m.Seg(k, b, 5);
  m.Seg(b, a, 5);
  NODELIST linked;
  linked.AddNode(k);
  NetgeomPublishNodeList(&linked);
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0)) << (m.errors.GetSize() ? m.errors[0].GetString() : "");
  EXPECT_EQ(m.comp->m_nNodes, 4);
  EXPECT_EQ(m.comp->m_nCells, 0);
  std::vector<double> table;
  std::vector<CMaterial*> rows;
  ASSERT_TRUE(tvlthin::BuildMaterialTable(m.comp->m_Materials, table, rows));
  tvlthin::SolverModel model;
  CString why;
  const tvlthin::LinkedCopyTable copies = tvlthin::BuildLinkedCopyTable(*m.Section());
  ASSERT_EQ(copies.nodes.size(), 1u);
  EXPECT_EQ(copies.columns, 2);
  ASSERT_TRUE(tvlthin::BuildSolverModel(*m.comp, copies, rows, model, why)) << why.GetString();
  // a - k is longer than the two other sides and is two elements: three nodes, the sub-node
  // and the two copies of k.
  ASSERT_EQ(model.np, 5);
  EXPECT_EQ(ak->GetSubNodeCount(), 1);
  // The copies stand at the end, the first made last.
  EXPECT_EQ(model.pointIDs[4], 100000000);
  EXPECT_EQ(model.pointIDs[3], 100000001);
  EXPECT_EQ(model.y[3], 100.0);
  EXPECT_EQ(model.y[4], 100.0);
  // Each segment at k ends on the copy of its column in k's edge list.
  for (size_t row = 0; row < model.elements.size(); ++row) {
    CThWSeg* e = model.elements[row];
    const CThWSeg* parent = nullptr;
    for (CThWSeg* s : {ak, kb})
      if (s->GetSubEdges() && s->GetSubEdges()->Find(e)) parent = s;
    if (!parent || !e->HasNode(k)) continue;
    const int32_t expect = 100000000 + k->FindEdge(const_cast<CThWSeg*>(parent));
    const int32_t end = e->GetNode1() == k ? model.lineEnds[2 * row] : model.lineEnds[2 * row + 1];
    EXPECT_EQ(end, expect);
  }
  EXPECT_TRUE(m.comp->Calculate(&m.messages, &m.errors));
  NetgeomPublishNodeList(nullptr);
}

TEST_F(CalculateTest, ShearCoefficientRule) {
  CalcModel m;
  CTvlThSect::CreateRect(10, 100, m.steel.get(), m.comp.get());
  double r[25] = {};
  r[TVL_RES_KAPPA_Y] = 0.8;
  r[TVL_RES_KAPPA_Z] = 1.3;
  r[TVL_RES_GA_SY] = 500.0;
  r[TVL_RES_GA_SZ] = 300.0;
  tvlthin::StoreResults(*m.comp, r);
  EXPECT_EQ(m.comp->m_dKappaY, 1.3);
  EXPECT_EQ(m.comp->m_dKappaZ, 1.3);
  EXPECT_EQ(m.comp->m_dGAsy, 300.0);
  EXPECT_EQ(m.comp->m_dGAsz, 300.0);
  // Both at or above 1: unchanged.
  r[TVL_RES_KAPPA_Y] = 1.1;
  tvlthin::StoreResults(*m.comp, r);
  EXPECT_EQ(m.comp->m_dKappaY, 1.1);
  EXPECT_EQ(m.comp->m_dGAsy, 500.0);
}

TEST_F(CalculateTest, RefusalsLeaveTheResultsReset) {
  // A log file that cannot be opened: status 99, no line, nothing stored.
  {
    CalcModel m;
    CTvlThSect::CreateRect(10, 100, m.steel.get(), m.comp.get());
    CCrSectComp::m_lWriteLogFile = 1;
    CTvlThinWalled::m_strLogFile = "/nonexistent-folder/for/ThinWalled_log.txt";
    ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
    m.messages.RemoveAll();
    EXPECT_FALSE(m.comp->Calculate(&m.messages, &m.errors));
    EXPECT_EQ(m.messages.GetSize(), 0);
    EXPECT_EQ(m.errors.GetSize(), 0);
    EXPECT_TRUE(m.comp->IsParamReset());
    double mx, mn;
    EXPECT_FALSE(m.comp->GetMaxMinStress(5, mx, mn));
    EXPECT_EQ(m.comp->GetParam(4), 0.0);
    EXPECT_EQ(m.comp->GetParam(0), 1000.0);  // the area is recomputed
  }
  // Void walls pending: false without a line; a model not pre-calculated: an error line.
  {
    CalcModel m;
    CTvlThSect::CreateRect(10, 100, m.steel.get(), m.comp.get());
    m.comp->m_VoidEdges.AddTail(m.Segments()[0]);
    EXPECT_FALSE(m.comp->Calculate(&m.messages, &m.errors));
    EXPECT_EQ(m.messages.GetSize() + m.errors.GetSize(), 0);
    m.comp->m_VoidEdges.RemoveAll();
    EXPECT_FALSE(m.comp->Calculate(&m.messages, &m.errors));
    EXPECT_EQ(m.errors.GetSize(), 1);
  }
  // A model changed after its pre-calculation never reaches the solver.
  {
    CalcModel m;
    CTvlThSect* s = CTvlThSect::CreateRect(10, 100, m.steel.get(), m.comp.get());
    ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
    s->ConnectNodes(static_cast<CSNode*>(s->CObList::GetHead()), 30.0, 40.0, m.steel.get(), 5.0);
    EXPECT_FALSE(m.comp->Calculate(&m.messages, &m.errors));
    ASSERT_EQ(m.errors.GetSize(), 1);
    EXPECT_EQ(m.errors[0], "\tCalculation error - the model has changed since its pre-calculation \r\n");
  }
}

TEST_F(CalculateTest, TaperedStripAddsItsPieces) {
  // A strip 90 long tapered from 6 to 3 in three pieces of 5.5, 4.5 and 3.5.
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CThWSeg* s = m.Seg(a, CalcModel::Node(0, 90), 6.0);
  ASSERT_TRUE(m.Section()->Taper(s, a, 6.0, 3.0, 3));
  ASSERT_TRUE(Run(m));
  const double L = 30.0;
  ExpectRel(m.comp->GetParam(0), L * (5.5 + 4.5 + 3.5), 1e-12, "A = sum L t");
  ExpectRel(m.comp->GetParam(6), L * (5.5 * 5.5 * 5.5 + 4.5 * 4.5 * 4.5 + 3.5 * 3.5 * 3.5) / 3, 1e-9,
            "I_t = sum L t^3 / 3");
  EXPECT_EQ(m.comp->m_nEdges, 3);
}

TEST_F(CalculateTest, TorsionFailureGivesItsLinesAndNoResults) {
  // Two cells coupled by a web 1e-12 as thick as the walls: the cell system is singular.
  CalcModel m;
  auto [a, b, c, d, e, f] = CalcModel::TwoBoxNodes(150, 250, 120);
  for (auto [p, q] : std::vector<std::pair<CSNode*, CSNode*>>{{a, b}, {b, c}, {c, d}, {d, e}, {e, f}, {f, a}})
    m.Seg(p, q, 4.0);
  m.Seg(b, e, 4e-12);
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.comp->m_nCells, 2);
  m.messages.RemoveAll();
  bool calculated = true;
  const std::string console =
      tarvel_test::capture_stderr([&] { calculated = m.comp->Calculate(&m.messages, &m.errors); });
  EXPECT_FALSE(calculated);
  // Without a log file the solver names the failing routine on the console.
  EXPECT_NE(console.find("     Error occured in subroutine  MSCTV3\n"), std::string::npos) << console;
  EXPECT_EQ(m.Lines(m.errors), std::vector<CString>{"--- Error during equation solving of St.Venant torsion \r\n"});
  EXPECT_EQ(m.Lines(m.messages),
            std::vector<CString>{"--- Error during equation solving of St.Venant torsion \r\n\r\n"});
  EXPECT_TRUE(m.comp->IsParamReset());
  double mx, mn;
  EXPECT_FALSE(m.comp->GetMaxMinStress(5, mx, mn));
  EXPECT_EQ(m.comp->GetShearNode(), nullptr);
}

}  // namespace
