// MASSIVE_TARVEL when memory runs out: every allocation of a call is made to fail in turn; the
// call ends with code 4, leaves the record and the unit stresses as they were, hands back the
// other outputs only as a complete run would have them, and does not crash or leak.
#include <gtest/gtest.h>

#include "massive_mesh.h"
#include "tarvel/failing_alloc.h"
#include "tarvel/test_support.h"

using namespace massive_test;

using tarvel_test::failing_alloc::Armed;
using tarvel_test::failing_alloc::g_failed;

namespace {

constexpr double kSentinel = -777.0;

// The arguments are copied before the countdown is armed, so that only the entry's own
// allocations count.
struct Prepared {
  const Mesh& m;
  std::vector<int> elem;
  std::vector<double> y, z, record, stresses;
  std::vector<int32_t> path;
  int32_t nel, nnode, nmat, ncomp = 9, sym, ren, len, error[3] = {-1, -1, -1};
  Prepared(const Mesh& mesh, int symmetry, int renumber, const std::string& log)
      : m(mesh),
        elem(mesh.elem),
        y(mesh.y),
        z(mesh.z),
        record(25, kSentinel),
        stresses(27 * mesh.mat.size(), kSentinel),
        path(path_array(log)),
        nel(mesh.nel()),
        nnode(mesh.nnode()),
        nmat(mesh.nmat()),
        sym(symmetry),
        ren(renumber),
        len(static_cast<int32_t>(log.size())) {
    if (path.empty()) path.push_back(0);
  }
  void call() {
    MASSIVE_TARVEL(elem.data(), m.ids.data(), m.mat.data(), y.data(), z.data(), m.materials.data(), &nel, &nnode, &nmat,
                   &ncomp, &sym, &ren, record.data(), stresses.data(), path.data(), &len, error);
  }
};

}  // namespace

TEST(MassiveAllocation, EveryFailedAllocationGivesCode4AndNoPartialResults) {
  const tarvel_test::TempDir dir("tarvel_massive_alloc");
  // A quarter of a 4 x 2 rectangle, so that each symmetry code sees a mesh of its kind.
  const Mesh mesh = rectangle(0, 2, 0, 1, 2, 2, {Material{210000.0, 81000.0, 0.3, 7.85e-6}});
  struct Setting {
    int symmetry, renumber;
  };
  for (const Setting set : {Setting{1, 1}, Setting{2, 2}, Setting{4, 3}}) {
    // A run without failures gives the outputs that a failed run may hand back.
    Prepared plain(mesh, set.symmetry, set.renumber, "");
    plain.call();
    ASSERT_EQ(plain.error[0], 0);
    for (const std::string& path : {std::string(), dir.file("alloc.log")}) {
      for (bool rest : {false, true}) {
        SCOPED_TRACE("symmetry " + std::to_string(set.symmetry) + (path.empty() ? ", without log" : ", with log") +
                     (rest ? ", every allocation from the k-th on fails" : ", the k-th allocation fails"));
        long k = 0;
        for (;; ++k) {
          ASSERT_LT(k, 100000);
          Prepared p(mesh, set.symmetry, set.renumber, path);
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
            EXPECT_EQ(p.error[0], 0);  // the whole call ran without reaching the failing allocation
            EXPECT_EQ(p.record, plain.record);
            break;
          }
          ASSERT_EQ(p.error[0], TVL_MASS_PREASSEMBLY) << "allocation " << k;
          EXPECT_EQ(p.error[1], 0) << "allocation " << k;
          EXPECT_EQ(p.record, std::vector<double>(25, kSentinel)) << "allocation " << k;
          EXPECT_EQ(p.stresses, std::vector<double>(p.stresses.size(), kSentinel)) << "allocation " << k;
          EXPECT_TRUE(p.elem == mesh.elem || p.elem == plain.elem) << "allocation " << k;
          EXPECT_TRUE((p.y == mesh.y && p.z == mesh.z) || (p.y == plain.y && p.z == plain.z)) << "allocation " << k;
        }
        EXPECT_GT(k, 10);  // the call does allocate its work arrays
      }
    }
  }
}
