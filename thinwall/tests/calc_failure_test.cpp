// The calculation's failures as the user sees them (the solver's reason for refusing a model,
// exceptions met on the way) and the elements the pre-calculation makes through the public
// path.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "calc_fixture.h"
#include "thinwall/calc/calculate.h"

namespace {

// A private folder under the temporary directory, removed with everything in it.
struct TempFolder {
  std::string path;
  TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvel_thin_test_XXXXXX";
    path = ::mkdtemp(name.data()) ? name : std::string();
  }
  ~TempFolder() {
    for (const std::string& f : Files()) std::remove((path + "/" + f).c_str());
    ::rmdir(path.c_str());
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      ::closedir(d);
    }
    return names;
  }
};

// TMPDIR pointed at a folder for the duration of a test.
struct TmpDirOverride {
  std::string before;
  bool had = false;
  explicit TmpDirOverride(const std::string& dir) {
    if (const char* v = std::getenv("TMPDIR")) {
      had = true;
      before = v;
    }
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TmpDirOverride() {
    if (had)
      ::setenv("TMPDIR", before.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
};

class CalcFailureTest : public ThinTest {
 protected:
  void SetUp() override {
    ThinTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
  }
  // A grid of 50 x 50 square cells of side 50: within the pre-calculation's elements, but its
  // shear-flow system fills the cell equations beyond the solver's work bound.
  static void TooLargeForTheSolver(CalcModel& m) {
    constexpr int kCells = 50;
    std::vector<std::vector<CSNode*>> p(kCells + 1, std::vector<CSNode*>(kCells + 1));
    for (int r = 0; r <= kCells; ++r)
      for (int c = 0; c <= kCells; ++c) p[r][c] = CalcModel::Node(50.0 * c, 50.0 * r);
    for (int r = 0; r <= kCells; ++r)
      for (int c = 0; c <= kCells; ++c) {
        if (c < kCells) m.Seg(p[r][c], p[r][c + 1], 3.0);
        if (r < kCells) m.Seg(p[r][c], p[r + 1][c], 3.0);
      }
  }
  static bool Contains(const CStringArray& lines, const char* text) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
      if (std::string(lines[i].GetString()).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CalcFailureTest, SolverRefusalReasonReachesTheErrorLines) {
  // With no log file the reason is found by a second, private run; with a log file it is read
  // from there. Either way no temporary file is left, and the results stay reset.
  for (bool withLog : {false, true}) {
    SCOPED_TRACE(withLog ? "log file" : "no log file");
    ResetAll();
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    TmpDirOverride override(tmp.path);
    const std::string log = tmp.path + "/thin_log.txt";
    CCrSectComp::m_lWriteLogFile = withLog ? 1 : 0;
    CTvlThinWalled::m_strLogFile = log.c_str();
    CalcModel m;
    TooLargeForTheSolver(m);
    ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
    EXPECT_EQ(m.comp->m_nElems, 5100);
    EXPECT_FALSE(m.comp->Calculate(&m.messages, &m.errors));
    ASSERT_EQ(m.errors.GetSize(), 1);
    EXPECT_EQ(std::string(m.errors[0].GetString()),
              "--- Error: the solver refused the cross section: Model too large: 2601 points, 5100 lines, 2500 cells "
              "(the shear-flow system needs more than 1e+09 steps) \r\n");
    EXPECT_TRUE(m.comp->IsParamReset());
    EXPECT_EQ(m.comp->GetShearNode(), nullptr);
    EXPECT_EQ(tmp.Files(), withLog ? std::vector<std::string>{"thin_log.txt"} : std::vector<std::string>{});
  }
}

TEST_F(CalcFailureTest, LogReasonIsTheRecordUnderTheLastHeading) {
  TempFolder tmp;
  const std::string path = tmp.path + "/log.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "\r\n *** DATA INPUT ERROR ***\r\n     first reason\r\n"
        "\r\n\r\n\r\n *** DATA INPUT ERROR ***\r\n     Cell 2 has no area   \r\n"
        "     Error occured in subroutine  CHKTV3\r\n",
        f);
    std::fclose(f);
  }
  EXPECT_EQ(std::string(tvlthin::ReadSolverLogReason(path.c_str(), tvlthin::kSolverInputErrorHeading).GetString()),
            "Cell 2 has no area");
  EXPECT_TRUE(tvlthin::ReadSolverLogReason(path.c_str(), tvlthin::kSolverRunErrorHeading).IsEmpty());
  EXPECT_TRUE(
      tvlthin::ReadSolverLogReason((tmp.path + "/missing.txt").c_str(), tvlthin::kSolverInputErrorHeading).IsEmpty());
}

// Where a calculation is made to throw, and what.
struct ThrowCase {
  const char* name;
  int where;  // 0 the base-material question, 1 storing the third element's block, 2 the finish
  int what;   // 0 std::runtime_error, 1 an archive exception, 2 a failed allocation, 3 an int
};

[[noreturn]] void Throw(int what) {
  switch (what) {
    case 0:
      throw std::runtime_error("scripted");
    case 1:
      throw CArchiveException(CArchiveException::badClass);
    case 2:
      throw std::bad_alloc();
    default:
      throw 7;
  }
}

struct ThrowingQuestion : CUserInterface {
  int what = 0;
  int MessageBox(const CString&, UINT) override { Throw(what); }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

TEST_F(CalcFailureTest, EveryExceptionEndsAsAFailedCalculationThatChangesNothing) {
  const ThrowCase cases[] = {
      {"question, runtime_error", 0, 0}, {"question, int", 0, 3},         {"block, archive exception", 1, 1},
      {"block, bad_alloc", 1, 2},        {"finish, runtime_error", 2, 0}, {"finish, int", 2, 3},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    CCrSectComp::m_lWriteLogFile = 0;
    // A calculated I-section; then a second material that carries the base bit but is not in
    // use, so that the next calculation asks its question.
    CalcModel m;
    CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
    ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
    ASSERT_TRUE(m.comp->Calculate(&m.messages, &m.errors));
    CMaterial other("Other", 7.85e-06, 70000.0, 0.0, 0.3, 1.2e-05);
    m.comp->AddMaterial(&other);
    if (c.where == 0) {
      m.steel->RemoveFlagBit(kBaseMaterialFlag);
      other.AddFlagBit(kBaseMaterialFlag);
    }
    const DWORD steelFlag = m.steel->GetFlag(), otherFlag = other.GetFlag();
    const WORD steelID = m.steel->GetID(), otherID = other.GetID();
    std::vector<double> params;
    for (unsigned i = 0; i < 39; ++i) params.push_back(m.comp->GetParam(i));
    const double shearY = m.comp->GetShearNode()->x;
    const double fV[8] = {0, 0, 0, 0, 0, 1.0e5, 0, 0};
    double before[4], after[4];
    CThWSeg* seg = m.Segments()[0];
    ASSERT_TRUE(seg->GetResStress(5, before, fV));
    const int points = static_cast<CThWSeg*>(seg->GetSubEdges()->GetHead())->GetNStressP();
    double maxBefore = 0, minBefore = 0;
    ASSERT_TRUE(m.comp->GetMaxMinStress(5, maxBefore, minBefore));

    ThrowingQuestion question;
    question.what = c.what;
    AfxSetUserInterface(c.where == 0 ? &question : nullptr);
    tvlthin::CalcSteps steps;
    int stored = 0;
    steps.storeBlock = [&](CThWSeg* element, const double* block) {
      if (c.where == 1 && ++stored == 3) Throw(c.what);
      element->SetStresses(block);
    };
    steps.finish = [&]() {
      if (c.where == 2) {
        m.comp->PostCalc();
        Throw(c.what);
      }
    };
    // Thicker walls: a calculation that kept anything would show it in every result.
    for (CThWSeg* s : m.Segments()) s->SetHeight(2.0 * s->GetHeight());
    m.errors.RemoveAll();
    m.messages.RemoveAll();
    EXPECT_FALSE(tvlthin::Calculate(*m.comp, &m.messages, &m.errors, steps));
    AfxSetUserInterface(nullptr);
    ASSERT_EQ(m.errors.GetSize(), 1);
    EXPECT_EQ(m.errors[0].Left(21), "\tCalculation error - ");
    EXPECT_TRUE(Contains(m.errors, c.what == 2 ? "Not enough memory" : "Unexpected failure"));
    EXPECT_FALSE(Contains(m.messages, "Used time"));
    // Materials, results, stresses and stress points as before.
    EXPECT_EQ(m.steel->GetFlag(), steelFlag);
    EXPECT_EQ(other.GetFlag(), otherFlag);
    EXPECT_EQ(m.steel->GetID(), steelID);
    EXPECT_EQ(other.GetID(), otherID);
    for (unsigned i = 0; i < 39; ++i) EXPECT_EQ(m.comp->GetParam(i), params[i]) << "parameter " << i;
    EXPECT_EQ(m.comp->GetShearNode()->x, shearY);
    EXPECT_FALSE(m.comp->IsParamReset());
    ASSERT_TRUE(seg->GetResStress(5, after, fV));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(static_cast<CThWSeg*>(seg->GetSubEdges()->GetHead())->GetNStressP(), points);
    double mx = 0, mn = 0;
    ASSERT_TRUE(m.comp->GetMaxMinStress(5, mx, mn));
    EXPECT_EQ(mx, maxBefore);
    EXPECT_EQ(mn, minBefore);
    m.comp->m_Materials.RemoveAt(m.comp->m_Materials.Find(&other));
  }
}

TEST_F(CalcFailureTest, PreCalculationPlacesSubNodesByTheNodeSpacing) {
  // CreateIPE: flange halves b/2 and a web h' meet at the web's ends, so the web is divided
  // into ceil(h' / (b/2)) equal elements and every flange half is one element. Sub-nodes
  // stand evenly along the web, the elements are numbered 1 .. n by the calculation, and a
  // second pre-calculation gives the same division.
  CalcModel m;
  const double h = 200, b = 100, tf = 8.5, hp = h - tf;
  CTvlThSect::CreateIPE(h, b, 5.6, tf, m.steel.get(), m.comp.get());
  const int webParts = (int)std::ceil(hp / (b / 2));
  ASSERT_EQ(webParts, 4);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
    EXPECT_EQ(m.comp->m_nSubNodes, webParts - 1);
    EXPECT_EQ(m.comp->m_nElems, 4 + webParts);
  }
  CThWSeg* web = nullptr;
  for (CThWSeg* s : m.Segments())
    if (s->GetNode1()->x == 0 && s->GetNode2()->x == 0) web = s;
  ASSERT_NE(web, nullptr);
  ASSERT_EQ(web->GetSubEdgeCount(), webParts);
  int i = 1;
  for (POSITION pos = web->GetSubNodeList()->GetHeadPosition(); pos; ++i) {
    const CSNode* sub = static_cast<CSNode*>(web->GetSubNodeList()->GetNext(pos));
    EXPECT_NEAR(sub->y, web->GetNode1()->y + i * hp / webParts, 1e-9);
  }
  ASSERT_TRUE(m.comp->Calculate(&m.messages, &m.errors));
  std::vector<ULONG> ids;
  for (CThWSeg* s : m.Segments())
    for (POSITION pos = s->GetSubEdges()->GetHeadPosition(); pos;)
      ids.push_back(static_cast<CThWSeg*>(s->GetSubEdges()->GetNext(pos))->GetID());
  std::sort(ids.begin(), ids.end());
  for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(ids[k], k + 1);
  // Walls of equal length, whose computed lengths differ in the last digits, stay undivided.
  CalcModel ring;
  ASSERT_NE(CTvlThSect::CreateRing(100, 3, 12, ring.steel.get(), ring.comp.get()), nullptr);
  ASSERT_TRUE(ring.comp->PreCalc(&ring.messages, &ring.errors, 0));
  EXPECT_EQ(ring.comp->m_nSubNodes, 0);
}

TEST_F(CalcFailureTest, DivisionBeyondTheElementLimitIsRefused) {
  // A wall 1e6 long with a stub 1e-3 long would be 100,000 elements and more: refused, and
  // nothing of the division stays.
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* b = CalcModel::Node(1.0e6, 0);
  CThWSeg* wall = m.Seg(a, b, 5.0);
  m.Seg(b, CalcModel::Node(1.0e6, 1.0e-3), 5.0);
  EXPECT_FALSE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.errors),
            std::vector<CString>{"\tPrecalc error - Cross section needs more than 100000 elements \r\n"});
  EXPECT_EQ(m.Lines(m.messages), std::vector<CString>{"\tPrecalc returned with error\r\n"});
  EXPECT_EQ(wall->GetSubNodeCount(), 0);
  EXPECT_EQ(wall->GetSubEdges(), nullptr);
}

TEST_F(CalcFailureTest, CoordinatesBeyondTheSolutionsDigitsAreRefused) {
  // An L of two walls moved along x: beyond 1e9 mm it is refused before the solver, within
  // it it is not.
  const struct {
    double x, z;
    bool refused;
  } cases[] = {{2.0e9, 0.0, true}, {-1.5e9, 0.0, true}, {1.0e8, 0.0, false}, {-1.0e8, 0.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    CalcModel m;
    CSNode* a = CalcModel::Node(c.x, 0);
    a->z = c.z;
    CSNode* b = CalcModel::Node(c.x + 100, 0);
    m.Seg(a, b, 5.0);
    m.Seg(b, CalcModel::Node(c.x + 100, 50), 5.0);
    const bool ok = m.comp->PreCalc(&m.messages, &m.errors, 0);
    EXPECT_EQ(ok, !c.refused);
    EXPECT_EQ(Contains(m.errors, "has a coordinate beyond 1e9 mm"), c.refused);
  }
}

TEST_F(CalcFailureTest, ResultsThatAreNotNumbersAreNoSuccess) {
  // A modulus near the largest double: the stiffnesses overflow.
  CalcModel m;
  m.steel->SetModOfElast(1.5e308);
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* b = CalcModel::Node(100, 0);
  m.Seg(a, b, 5.0);
  m.Seg(b, CalcModel::Node(100, 50), 5.0);
  const bool ok = m.comp->PreCalc(&m.messages, &m.errors, 0) && m.comp->Calculate(&m.messages, &m.errors);
  EXPECT_FALSE(ok);
  EXPECT_GT(m.errors.GetSize(), 0);    // with its reason
  EXPECT_TRUE(m.comp->m_bParamReset);  // no result can be read out
}

// A material's own G is the one the solver takes: a negative one is refused before the
// calculation, and G = 0 (derived from E and nu) is taken.
TEST_F(CalcFailureTest, AMaterialsOwnNegativeShearModulusIsRefused) {
  for (double g : {-81000.0, 0.0}) {
    SCOPED_TRACE(g);
    CalcModel m;
    m.steel->SetModOfShear(g);
    CSNode* a = CalcModel::Node(0, 0);
    CSNode* b = CalcModel::Node(100, 0);
    m.Seg(a, b, 5.0);
    m.Seg(b, CalcModel::Node(100, 50), 5.0);
    const bool ok = m.comp->PreCalc(&m.messages, &m.errors, 0);
    EXPECT_EQ(ok, g == 0.0);
    EXPECT_EQ(Contains(m.errors, "has a material with invalid values"), g != 0.0);
  }
}

}  // namespace
