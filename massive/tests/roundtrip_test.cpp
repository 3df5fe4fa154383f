// Store, load and store again of meshed, calculated and refined compounds: the second record
// equals the first byte for byte, the loaded compound carries the same parameters, and every
// node of the loaded model lists its edges in the order the stored model listed them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc_fixture.h"

namespace {

// The nodes of a compound numbered in an order that does not depend on the edge lists: the
// section outlines, the sub-nodes of each outline edge, the element node lists.
std::vector<const CSNode*> NumberedNodes(const CTvlMassive& comp) {
  std::vector<const CSNode*> order;
  std::unordered_map<const CSNode*, int> seen;
  auto add = [&](const CSNode* n) {
    if (n && seen.emplace(n, (int)order.size()).second) order.push_back(n);
  };
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    for (int i = 0; i < s->GetNodeCount(); ++i) add(s->GetNodeAt(i));
    for (int i = 0; i < s->GetNodeCount(); ++i)
      if (CEdge* e = s->GetOutlineEdge(i))
        for (POSITION p = e->GetSubNodeList()->GetHeadPosition(); p;)
          add(static_cast<CSNode*>(e->GetSubNodeList()->GetNext(p)));
    if (CMeshOrganizer* org = s->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep;) {
        auto* el = static_cast<CElement*>(org->GetNext(ep));
        for (int i = 0; i < el->GetNodeCount(); ++i) add(el->GetNodeAt(i));
      }
  }
  return order;
}

// Each numbered node's edges and owners, in list order, as text: for an edge the other end's
// number, whether the node is the edge's node 1 and the edge's identifier; for an owner the
// section's place in the walk and, for an element, its place in the section's mesh.
std::vector<std::string> NodeLists(const CTvlMassive& comp) {
  const std::vector<const CSNode*> nodes = NumberedNodes(comp);
  std::unordered_map<const CSNode*, int> number;
  for (size_t i = 0; i < nodes.size(); ++i) number[nodes[i]] = (int)i;
  std::unordered_map<const CObject*, std::string> graphName;
  CObList all;
  comp.CollectSections(all);
  int place = 0;
  for (POSITION pos = all.GetHeadPosition(); pos; ++place) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    graphName[s] = "s" + std::to_string(place);
    int k = 0;
    if (CMeshOrganizer* org = s->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep; ++k)
        graphName[org->GetNext(ep)] = "s" + std::to_string(place) + "e" + std::to_string(k);
  }
  std::vector<std::string> out;
  for (const CSNode* n : nodes) {
    std::string s;
    for (int i = 0; i < n->GetEdgeCount(); ++i) {
      const CEdge* e = n->GetEdge(i);
      auto it = number.find(e->GetNode(n));
      s += " " + std::to_string(it == number.end() ? -1 : it->second) + (e->GetNode1() == n ? ">" : "<") +
           std::to_string(e->GetID());
    }
    s += " |";
    if (const CObList* owners = n->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos;) {
        auto it = graphName.find(owners->GetNext(pos));
        s += " " + (it == graphName.end() ? std::string("?") : it->second);
      }
    out.push_back(s);
  }
  return out;
}

// Number of nodes whose edge or owner lists differ, and the first of them.
std::string CompareNodeLists(const CTvlMassive& a, const CTvlMassive& b) {
  const std::vector<std::string> x = NodeLists(a), y = NodeLists(b);
  if (x.size() != y.size()) return "node counts differ";
  int differ = 0;
  std::string first;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i]) {
      if (!differ++) first = "node " + std::to_string(i) + ":" + x[i] + " /" + y[i];
    }
  return differ ? std::to_string(differ) + " nodes differ, " + first : "equal";
}

class RoundTripTest : public CalcTest {};

struct RoundTripCase {
  const char* name;
  std::function<void(CalcTest&)> build;
  int refinements;    // RefineCalc and Calculate after the first calculation
  int edgeDivisions;  // 0: automatic
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

void HoleAndInclusion(CalcTest& t) {
  CMaterial* alu = t.NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
  CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-10, 30}}, t.steel);
  outer->InsertSubSect(CalcTest::Polygon({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, t.hole));
  outer->InsertSubSect(CalcTest::Polygon({{60, 15}, {85, 15}, {70, 45}}, alu));
  t.comp->AddTail(outer);
}

void NestedInclusions(CalcTest& t) {
  CMaterial* alu = t.NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
  CMaterial* brass = t.NewMaterial("Brass", 100000.0, 0.34, 8.5e-06);
  CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {120, 0}, {120, 80}, {0, 80}}, t.steel);
  CTvlMSect* middle = CalcTest::Polygon({{20, 10}, {100, 10}, {100, 70}, {20, 70}}, alu);
  middle->InsertSubSect(CalcTest::Polygon({{40, 25}, {80, 25}, {60, 55}}, brass));
  middle->InsertSubSect(CalcTest::Polygon({{85, 20}, {95, 20}, {95, 30}, {85, 30}}, t.hole));
  outer->InsertSubSect(middle);
  t.comp->AddTail(outer);
}

void SharedEdgeWithInclusion(CalcTest& t) {
  CMaterial* alu = t.NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
  CSNode* a = new CSNode(0, 0, 0);
  CSNode* b = new CSNode(60, 0, 0);
  CSNode* c = new CSNode(60, 40, 0);
  CSNode* d = new CSNode(0, 40, 0);
  auto* left = new CTvlMSect(a, b, c, d, t.steel);
  left->InsertSubSect(CalcTest::Polygon({{15, 10}, {35, 10}, {25, 30}}, t.hole));
  t.comp->AddTail(left);
  CObList nodes;
  for (CSNode* n : {b, new CSNode(100, 0, 0), new CSNode(110, 20, 0), new CSNode(100, 40, 0), c}) nodes.AddTail(n);
  auto* right = new CTvlMSect(&nodes, alu);
  right->InsertSubSect(CalcTest::Polygon({{75, 15}, {95, 15}, {95, 25}, {75, 25}}, t.steel));
  t.comp->AddTail(right);
}

class RoundTripTable : public RoundTripTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTable, ReloadedModelStoresTheSameBytesAndListsTheSameEdgeOrders) {
  const RoundTripCase& c = GetParam();
  c.build(*this);
  comp->m_nEdgeDivisions = c.edgeDivisions;
  ASSERT_TRUE(Run()) << Errors().GetString();
  for (int i = 0; i < c.refinements; ++i) {
    ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
    ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
  }
  ASSERT_GT(comp->m_nElems, 0);
  const std::vector<BYTE> first = StoreBytes([&](CArchive& ar) { comp->Serialize(ar); });
  CTvlMassive* loaded = nullptr;
  ASSERT_TRUE(LoadCompound(first, &loaded));
  const std::vector<BYTE> second = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
  EXPECT_EQ(FirstDifference(first, second), "equal");
  EXPECT_EQ(CompareNodeLists(*comp, *loaded), "equal");
  for (unsigned i = 0; i < 39; ++i) EXPECT_EQ(loaded->GetParam(i), comp->GetParam(i)) << "parameter " << i;
  DeleteWithMaterials(loaded);
}

INSTANTIATE_TEST_SUITE_P(Meshes, RoundTripTable,
                         ::testing::Values(RoundTripCase{"HoleAndInclusion", HoleAndInclusion, 0, 0},
                                           RoundTripCase{"HoleAndInclusionRefined", HoleAndInclusion, 1, 0},
                                           RoundTripCase{"HoleAndInclusionRefinedTwice", HoleAndInclusion, 2, 0},
                                           RoundTripCase{"HoleAndInclusionFine", HoleAndInclusion, 0, 12},
                                           RoundTripCase{"NestedInclusions", NestedInclusions, 0, 0},
                                           RoundTripCase{"NestedInclusionsRefined", NestedInclusions, 1, 0},
                                           RoundTripCase{"SharedEdgeWithInclusions", SharedEdgeWithInclusion, 0, 0},
                                           RoundTripCase{"SharedEdgeWithInclusionsRefined", SharedEdgeWithInclusion, 1,
                                                         0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The compound and the linked-node list, as the document stores and loads them.
std::vector<BYTE> StoreDocumentPart(CTvlMassive& comp, NODELIST& linked) {
  return StoreBytes([&](CArchive& ar) {
    comp.Serialize(ar);
    linked.Serialize(ar);
  });
}

// Loads bytes as the massive part of a document and stores what was loaded again; empty when
// the load ends in an archive exception.
std::vector<BYTE> ReloadDocumentPart(const std::vector<BYTE>& bytes) {
  auto* comp = new CTvlMassive;
  NODELIST linked;
  NODELIST* before = NetgeomPublishNodeList(&linked);
  std::vector<BYTE> again;
  try {
    LoadBytes(bytes, [&](CArchive& ar) {
      comp->Serialize(ar);
      linked.Serialize(ar);
    });
    again = StoreDocumentPart(*comp, linked);
  } catch (CArchiveException&) {
  }
  DeleteWithMaterials(comp);
  NetgeomPublishNodeList(before);
  return again;
}

}  // namespace

// A small meshed, calculated and then refined compound with a hole and an area of another
// material is a seed of the compound fuzz target (with TARVEL_MASS_SEED_DIR set it is written there).
// The seed kept in the source tree, stored by an earlier build, loads and stores its own bytes.
TEST_F(RoundTripTest, KeptMeshedSeedStoresItsOwnBytes) {
  const char* name = "meshed-hole-inclusion-refined";
  CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
  CTvlMSect* outer = Polygon({{0, 0}, {60, 0}, {60, 40}, {0, 40}}, steel);
  outer->InsertSubSect(Polygon({{10, 10}, {25, 10}, {15, 30}}, hole));
  outer->InsertSubSect(Polygon({{35, 10}, {50, 10}, {45, 30}}, alu));
  comp->AddTail(outer);
  comp->m_bAutoMeshSize = false;
  ASSERT_TRUE(Run()) << Errors().GetString();
  ASSERT_TRUE(comp->RefineCalc(&messages, &errors));  // not calculated again: a smaller seed
  NODELIST linked;
  linked.AddNode(static_cast<CTvlMSect*>(comp->GetHead())->GetNodeAt(0));
  const std::vector<BYTE> made = StoreDocumentPart(*comp, linked);
  EXPECT_EQ(FirstDifference(ReloadDocumentPart(made), made), "equal");
  if (const char* dir = std::getenv("TARVEL_MASS_SEED_DIR")) {
    CFile f((std::string(dir) + "/" + name).c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write(made.data(), (UINT)made.size());
  }
  CFile f;
  const std::string kept = std::string(TARVEL_SOURCE_DIR) + "/fuzz/corpus/massive_compound/" + name;
  ASSERT_TRUE(f.Open(kept.c_str(), CFile::modeRead)) << kept;
  std::vector<BYTE> bytes((size_t)f.GetLength());
  f.Read(bytes.data(), (UINT)bytes.size());
  EXPECT_EQ(FirstDifference(ReloadDocumentPart(bytes), bytes), "equal");
}
