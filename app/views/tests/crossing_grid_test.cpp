// The crossing test of many edges at once (TvlAnyCrossing, through its grid of boxes) gives the
// answer of the edge-by-edge test on every kind of meeting, near the tolerance too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../src/crossing.h"
#include "netgeom/netgeom.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "view_support.h"

namespace {

class CrossingGridTest : public viewtest::ViewTest {};

TEST_F(CrossingGridTest, ManyEdgesMeetTheModelWhereOneByOneTheyDo) {
  // The model: a comb of 1,500 vertical walls 10 apart, 100 high, on a base wall 15,000 long.
  CTvlThinWalled* comp = doc->GetThinWalled();
  auto* section = new CTvlThSect(comp);
  comp->AddTail(section);
  CSNode* left = new CSNode(0.0, 0.0, 0.0, nullptr, 0);
  CSNode* right = new CSNode(15000.0, 0.0, 0.0, nullptr, 0);
  section->ConnectNodes(left, right, vhost.material, 2.0);
  for (int i = 0; i < 1500; ++i)
    section->ConnectNodes(new CSNode(10.0 * i + 5, 10.0, 0.0, nullptr, 0),
                          new CSNode(10.0 * i + 5, 110.0, 0.0, nullptr, 0), vhost.material, 2.0);
  // Probes (not in the model), each tested alone and among 80 edges that meet nothing.
  struct Probe {
    const char* what;
    double y1, z1, y2, z2;
    bool meets;
  };
  const double tiny = 1e-12, beyond = 1e-6;
  const Probe probes[] = {
      {"crossing a wall", 100, 50, 112, 50, true},
      {"ending on a wall", 100, 50, 105, 50, true},
      {"ending a hair short of a wall", 100, 50, 105 - beyond, 50, false},
      {"ending within the tolerance of a wall", 100, 50, 105 - tiny, 50, true},
      {"along a wall", 5, 20, 5, 200, true},
      {"parallel a hair beside a wall", 5 + beyond, 20, 5 + beyond, 200, false},
      {"between two walls", 6, 20, 14, 20, false},
      {"on the base", 200, 0, 300, 0, true},
      // The tolerance is 1e-9 of the longer edge: 1.5e-5 beside the base.
      {"within the base's tolerance above it", 200, beyond, 300, beyond, true},
      {"just above the base", 200, 1e-4, 300, 1e-4, false},
      {"long, over the whole comb", -10, 60, 15010, 60, true},
      {"long, above the comb", -10, 120, 15010, 120, false},
      {"far away", 1e6, 1e6, 1e6 + 1, 1e6, false},
  };
  std::vector<std::unique_ptr<CSNode>> nodes;
  std::vector<std::unique_ptr<CEdge>> edges;
  auto edge = [&](double y1, double z1, double y2, double z2) {
    nodes.push_back(std::make_unique<CSNode>(y1, z1, 0.0, nullptr, 0));
    CSNode* a = nodes.back().get();
    nodes.push_back(std::make_unique<CSNode>(y2, z2, 0.0, nullptr, 0));
    edges.push_back(std::make_unique<CEdge>(a, nodes.back().get()));
    return edges.back().get();
  };
  std::vector<CEdge*> quiet;
  for (int i = 0; i < 80; ++i) quiet.push_back(edge(10.0 * i + 6, 300, 10.0 * i + 14, 400));
  ASSERT_FALSE(TvlAnyCrossing(comp, quiet));
  for (const Probe& p : probes) {
    CEdge* e = edge(p.y1, p.z1, p.y2, p.z2);
    EXPECT_EQ(TvlSegmentCrossing(comp, e) != 0, p.meets) << p.what;
    EXPECT_EQ(TvlAnyCrossing(comp, {e}), p.meets) << p.what;
    std::vector<CEdge*> many = quiet;
    many.insert(many.begin() + 40, e);
    EXPECT_EQ(TvlAnyCrossing(comp, many), p.meets) << p.what << " among many";
  }
}

}  // namespace
