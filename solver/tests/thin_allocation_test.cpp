// THINWALL_TARVEL when memory runs out: every allocation of a call is made to fail in turn;
// the call ends with status 4, leaves every output as it was and does not crash or leak.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "tarvel/failing_alloc.h"
#include "thin_fixture.h"

using namespace thin_test;

using tarvel_test::failing_alloc::Armed;
using tarvel_test::failing_alloc::g_failed;

namespace {

// The model's arrays are copied before the countdown is armed, so that only the entry's own
// allocations count.
struct Prepared {
  LineModel m;
  std::vector<int32_t> ends, path;
  std::vector<double> y, z, rec, omega, stress;
  int32_t nl, np, nmat, nc, unused = 0, len, status = -1;
  Prepared(const LineModel& model, const std::string& log)
      : m(model),
        ends(model.ends),
        path(log.begin(), log.end()),
        y(model.y),
        z(model.z),
        rec(25, kUntouched),
        omega(model.ids.size(), kUntouched),
        stress(27 * model.t.size(), kUntouched),
        nl(model.nl()),
        np(model.np()),
        nmat(model.nmat()),
        nc(model.nc),
        len(static_cast<int32_t>(log.size())) {
    if (m.cell_lines.empty()) m.cell_lines.push_back(0);
    if (path.empty()) path.push_back(0);
  }
  void call() {
    THINWALL_TARVEL(ends.data(), m.ids.data(), m.mat.data(), m.cell_start.data(), m.cell_lines.data(), y.data(),
                    z.data(), m.materials.data(), m.t.data(), &nl, &np, &nmat, &nc, &unused, rec.data(), omega.data(),
                    stress.data(), path.data(), &len, &status);
  }
  bool untouched() const {
    for (const auto* v : {&rec, &omega, &stress})
      for (double x : *v)
        if (x != kUntouched) return false;
    return ends == m.ends && y == m.y && z == m.z;
  }
};

LineModel two_cell_model() {
  LineModel m;
  m.material(210000.0, 81000.0);
  const int32_t a = m.point(0, 0), b = m.point(150, 0), c = m.point(250, 0), d = m.point(250, 120),
                e = m.point(150, 120), f = m.point(0, 120);
  for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, e}, {e, f}, {f, a}, {b, e}}) m.line(p, q, 5);
  m.cell({1, 7, 5, 6});
  m.cell({2, 3, 4, 7});
  return m;
}

}  // namespace

TEST(ThinAllocation, EveryFailedAllocationGivesStatus4AndUntouchedOutputs) {
  const tarvel_test::TempDir dir("tarvel_thin_alloc");
  const std::string log = dir.file("alloc.log");
  for (const std::string& path : {std::string(), log}) {
    for (bool rest : {false, true}) {
      SCOPED_TRACE(path.empty() ? "without log" : "with log");
      SCOPED_TRACE(rest ? "every allocation from the k-th on fails" : "the k-th allocation fails");
      long k = 0;
      for (;; ++k) {
        ASSERT_LT(k, 100000);
        Prepared p(two_cell_model(), path);
        bool failed;
        // Messages of the runs without a log go to the console; they are not shown.
        testing::internal::CaptureStderr();
        {
          Armed armed(k, rest);
          p.call();
          failed = g_failed;
        }
        testing::internal::GetCapturedStderr();
        if (!failed) {
          EXPECT_EQ(p.status, 0);  // the whole call ran without reaching the failing allocation
          break;
        }
        ASSERT_EQ(p.status, 4) << "allocation " << k;
        EXPECT_TRUE(p.untouched()) << "allocation " << k;
      }
      EXPECT_GT(k, 10);  // the call does allocate its work arrays
    }
  }
}
