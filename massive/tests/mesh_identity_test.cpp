// The meshes and their deletion, against what the element-by-element construction and deletion
// give:
// - meshes of a rolled IPE and of a section with a hole and an inclusion (with the refined
//   mesh) list their nodes, edges and owners exactly as before the batched construction (the
//   fingerprints were taken from the build before it);
// - CTvlMeshOrg::DeleteAtOnce leaves the model around a mesh exactly as deleting the elements
//   one by one does (the same objects go, the lists that stay lose the same entries), also for
//   meshes that share nodes with other meshes, and refuses (changing nothing) meshes of
//   another form.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "calc_fixture.h"
#include "femcells/meshorganizer.h"
#include "massive/tvlelement.h"

namespace {

struct Fnv {
  unsigned long long h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    const auto* c = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) {
      h ^= c[i];
      h *= 1099511628211ull;
    }
  }
  void Add(const std::vector<BYTE>& bytes) {
    for (BYTE b : bytes) Add(b);
  }
};

// The names of the graphs: sections by their place, elements by section and place.
std::unordered_map<const CObject*, long> GraphNames(const CTvlMassive& comp) {
  std::unordered_map<const CObject*, long> name;
  CObList all;
  comp.CollectSections(all);
  long place = 0;
  for (POSITION pos = all.GetHeadPosition(); pos; ++place) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    name[s] = place * 1000000;
    long k = 1;
    if (CMeshOrganizer* org = s->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep; ++k) name[org->GetNext(ep)] = place * 1000000 + k;
  }
  return name;
}

// A fingerprint of a meshed compound: its stored bytes, then every element's nodes and every
// node (in the order the elements meet them) with its coordinates, identifier, flag word and
// spacing, its edges (identifier, other end, direction, sub-nodes) and owners.
std::string Fingerprint(CTvlMassive& comp) {
  Fnv bytes, lists;
  bytes.Add(StoreBytes([&](CArchive& ar) { comp.Serialize(ar); }));
  const auto name = GraphNames(comp);
  std::unordered_set<const CSNode*> seen;
  std::vector<const CSNode*> order;
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    if (CMeshOrganizer* org = s->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep;) {
        auto* el = static_cast<CElement*>(org->GetNext(ep));
        lists.Add(el->GetNodeCount());
        for (int i = 0; i < el->GetNodeCount(); ++i) {
          const CSNode* n = el->GetNodeAt(i);
          lists.Add((unsigned long)n->GetID());
          if (seen.insert(n).second) order.push_back(n);
        }
      }
  }
  for (const CSNode* n : order) {
    lists.Add(n->x);
    lists.Add(n->y);
    lists.Add(n->z);
    lists.Add((unsigned long)n->GetID());
    lists.Add((unsigned long)n->GetFlag());
    lists.Add(n->GetSNodSpace());
    for (int i = 0; i < n->GetEdgeCount(); ++i) {
      const CEdge* e = n->GetEdge(i);
      lists.Add((unsigned long)e->GetID());
      const CSNode* o = e->GetNode(n);
      lists.Add(o ? (unsigned long)o->GetID() : 0ul);
      lists.Add(e->GetNode1() == n);
      lists.Add(e->GetSubNodeCount());
      for (POSITION p = e->GetSubNodeList()->GetHeadPosition(); p;)
        lists.Add((unsigned long)static_cast<CSNode*>(e->GetSubNodeList()->GetNext(p))->GetID());
    }
    lists.Add(-1);
    if (const CObList* owners = n->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos;) {
        auto it = name.find(owners->GetNext(pos));
        lists.Add(it == name.end() ? -7L : it->second);
      }
    lists.Add(-2);
  }
  char text[80];
  std::snprintf(text, sizeof text, "%016llx %016llx", bytes.h, lists.h);
  return text;
}

// The model around the meshes as text: every node reachable from the sections' nodes through
// edges and sub-nodes, with its identifier, place, spacing, flag word, edges (identifier, flag
// word, other end, sub-nodes), owners, holder and copy link, and the published linked nodes.
std::vector<std::string> ModelText(const CTvlMassive& comp, const NODELIST* linked) {
  const auto name = GraphNames(comp);
  std::unordered_set<const CSNode*> seen;
  std::deque<const CSNode*> todo;
  auto meet = [&](const CSNode* n) {
    if (n && seen.insert(n).second) todo.push_back(n);
  };
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
    for (int i = 0; i < s->GetNodeCount(); ++i) meet(s->GetNodeAt(i));
  }
  std::vector<std::string> out;
  while (!todo.empty()) {
    const CSNode* n = todo.front();
    todo.pop_front();
    char head[160];
    std::snprintf(head, sizeof head, "node %lu (%.17g %.17g) space %.17g flag %lu held %d copy %d |",
                  (unsigned long)n->GetID(), n->x, n->y, n->GetSNodSpace(), (unsigned long)n->GetFlag(),
                  (int)n->IsHeld(), (int)(n->GetCopyNode() != nullptr));
    std::string s = head;
    for (int i = 0; i < n->GetEdgeCount(); ++i) {
      const CEdge* e = n->GetEdge(i);
      const CSNode* o = e->GetNode(n);
      s += " e" + std::to_string(e->GetID()) + "/" + std::to_string(e->GetFlag()) + (e->GetNode1() == n ? ">" : "<") +
           (o ? std::to_string(o->GetID()) : std::string("-")) + "[";
      meet(o);
      for (POSITION p = e->GetSubNodeList()->GetHeadPosition(); p;) {
        const auto* sub = static_cast<const CSNode*>(e->GetSubNodeList()->GetNext(p));
        s += std::to_string(sub->GetID()) + " ";
        meet(sub);
      }
      s += "]";
    }
    s += " |";
    if (const CObList* owners = n->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos;) {
        auto it = name.find(owners->GetNext(pos));
        s += " " + (it == name.end() ? std::string("?") : std::to_string(it->second));
      }
    out.push_back(s);
  }
  if (linked) {
    std::string s = "linked";
    for (int i = 0; i < linked->GetCount(); ++i) s += " " + std::to_string(linked->GetAt(i)->GetID());
    out.push_back(s);
  }
  return out;
}

class MeshIdentityTest : public CalcTest {
 public:
  // A fresh compound, with the statics of a fresh process (identifiers from the start).
  void Fresh() {
    comp.reset();
    ResetAll();
    TrigenResetStatics();
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddMaterial(hole);
  }
  void Ipe(int division) {
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8));
    comp->m_nEdgeDivisions = division;
  }
  void HoleAndInclusion(int division) {
    CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
    CTvlMSect* outer = Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-10, 30}}, steel);
    outer->InsertSubSect(Polygon({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, hole));
    outer->InsertSubSect(Polygon({{60, 15}, {85, 15}, {70, 45}}, alu));
    comp->AddTail(outer);
    comp->m_nEdgeDivisions = division;
  }
  void SharedEdge() {
    CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
    CSNode* a = new CSNode(0, 0, 0);
    CSNode* b = new CSNode(60, 0, 0);
    CSNode* c = new CSNode(60, 40, 0);
    CSNode* d = new CSNode(0, 40, 0);
    comp->AddTail(new CTvlMSect(a, b, c, d, steel));
    CObList nodes;
    for (CSNode* n : {b, new CSNode(100, 0, 0), new CSNode(110, 20, 0), new CSNode(100, 40, 0), c}) nodes.AddTail(n);
    auto* right = new CTvlMSect(&nodes, alu);
    right->InsertSubSect(Polygon({{75, 15}, {95, 15}, {95, 25}, {75, 25}}, steel));
    comp->AddTail(right);
  }
  // A fresh compound built by `build` and meshed; with `refine`, calculated and refined too.
  void Meshed(const std::function<void(MeshIdentityTest&)>& build, bool refine) {
    Fresh();
    build(*this);
    ASSERT_TRUE(Mesh()) << Errors().GetString();
    if (refine) {
      ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
      ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
    }
  }
  std::vector<CTvlMSect*> Sections() const {
    CObList all;
    comp->CollectSections(all);
    std::vector<CTvlMSect*> out;
    for (POSITION pos = all.GetHeadPosition(); pos;) out.push_back(static_cast<CTvlMSect*>(all.GetNext(pos)));
    return out;
  }
};

TEST_F(MeshIdentityTest, MeshesListTheirNodesEdgesAndOwnersAsBefore) {
  struct Case {
    const char* name;
    std::function<void(MeshIdentityTest&)> build;
    bool refine;
    const char* fingerprint;  // taken from the build before the batched construction
  } cases[] = {
      {"IPE, default mesh", [](MeshIdentityTest& t) { t.Ipe(0); }, false, "76f51d856c86c0b4 0496e21f0a87350e"},
      {"IPE, edge division 78", [](MeshIdentityTest& t) { t.Ipe(78); }, false, "5877087ef3338d61 629b4f837e887956"},
      {"hole and inclusion", [](MeshIdentityTest& t) { t.HoleAndInclusion(12); }, false,
       "e33c8feb293749d3 2d635cd3e7a38bf1"},
      {"hole and inclusion, refined", [](MeshIdentityTest& t) { t.HoleAndInclusion(12); }, true,
       "6c9a4b3c3e52ec6f 61325677ee21422e"},
      {"shared edge", [](MeshIdentityTest& t) { t.SharedEdge(); }, false, "57505c6fefa00651 00c7edf6c5b93845"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Meshed(c.build, c.refine));
    EXPECT_EQ(Fingerprint(*comp), c.fingerprint);
  }
}

// Builds the same model twice: the meshes of the sections chosen go once at once and once
// element by element; the models left must read the same.
TEST_F(MeshIdentityTest, DeletionAtOnceLeavesTheModelAsDeletionOneByOne) {
  struct Case {
    const char* name;
    std::function<void(MeshIdentityTest&)> build;
    bool refine;
    bool firstOnly;     // only the first section's mesh goes (the others keep theirs)
    bool linkMeshNode;  // a mesh node is in the published linked-node list
  } cases[] = {
      {"IPE", [](MeshIdentityTest& t) { t.Ipe(0); }, false, false, false},
      {"IPE refined", [](MeshIdentityTest& t) { t.Ipe(0); }, true, false, false},
      {"IPE with a linked mesh node", [](MeshIdentityTest& t) { t.Ipe(0); }, false, false, true},
      {"hole and inclusion", [](MeshIdentityTest& t) { t.HoleAndInclusion(0); }, false, false, false},
      {"hole and inclusion, outer mesh only", [](MeshIdentityTest& t) { t.HoleAndInclusion(0); }, false, true, false},
      {"hole and inclusion refined, outer only", [](MeshIdentityTest& t) { t.HoleAndInclusion(0); }, true, true, false},
      {"shared edge", [](MeshIdentityTest& t) { t.SharedEdge(); }, false, false, true},
      {"shared edge, first mesh only", [](MeshIdentityTest& t) { t.SharedEdge(); }, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> model[2];
    for (int way = 0; way < 2; ++way) {
      ASSERT_NO_FATAL_FAILURE(Meshed(c.build, c.refine));
      NODELIST linked;
      NODELIST* before = NetgeomPublishNodeList(&linked);
      if (c.linkMeshNode) {
        CMeshOrganizer* org = Sections().front()->GetMeshOrg();
        linked.AddNode(static_cast<CElement*>(org->GetHead())->GetNodeAt(0));
        linked.AddNode(static_cast<CElement*>(org->GetTail())->GetNodeAt(4));
        linked.AddNode(Sections().front()->GetNodeAt(0));
      }
      const std::vector<CTvlMSect*> sections = Sections();
      for (size_t i = 0; i < (c.firstOnly ? 1 : sections.size()); ++i) {
        auto* org = static_cast<CTvlMeshOrg*>(sections[i]->GetMeshOrg());
        if (!org) continue;
        if (way == 0)
          EXPECT_TRUE(org->DeleteAtOnce()) << i;
        else
          org->CMeshOrganizer::DeleteElements();
        EXPECT_TRUE(org->IsEmpty());
        sections[i]->DeleteMesh(true);
      }
      model[way] = ModelText(*comp, &linked);
      comp->DeleteMesh();
      NetgeomPublishNodeList(before);
    }
    ASSERT_EQ(model[0].size(), model[1].size());
    for (size_t i = 0; i < model[0].size(); ++i) EXPECT_EQ(model[0][i], model[1][i]) << i;
  }
}

// Meshes of another form are refused as they are: DeleteAtOnce changes nothing (no walk mark
// stays on an edge) and the elements go one by one.
TEST_F(MeshIdentityTest, DeletionAtOnceRefusesMeshesOfAnotherForm) {
  struct Case {
    const char* name;
    std::function<void(MeshIdentityTest&, CTvlMeshOrg&)> damage;
  } cases[] = {
      {"an element of another class",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* e = static_cast<CElement*>(org.GetHead());
         org.AddTail(new CTriElement(e->GetNodeAt(0), e->GetNodeAt(1), e->GetNodeAt(2)));
       }},
      {"an element with five nodes",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* e = static_cast<CElement*>(org.GetTail());
         e->RemoveNode(e->GetNodeAt(5));
       }},
      {"a middle node with an edge of its own",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* e = static_cast<CElement*>(org.GetHead());
         new CEdge(e->GetNodeAt(3), e->GetNodeAt(2));
       }},
      {"a second edge between two corners",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* e = static_cast<CElement*>(org.GetTail());
         new CEdge(e->GetNodeAt(1), e->GetNodeAt(0));
       }},
      {"an edge with the walk mark between corners of two elements",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* a = static_cast<CElement*>(org.GetHead());
         auto* b = static_cast<CElement*>(org.GetTail());
         CEdge* e = new CEdge(a->GetNodeAt(0), b->GetNodeAt(0));
         e->SetFlag(e->GetFlag() | CEdge::flagWalkMark);
       }},
      {"another edge at a corner that would go",
       [](MeshIdentityTest&, CTvlMeshOrg& org) {
         auto* a = static_cast<CElement*>(org.GetHead());
         auto* b = static_cast<CElement*>(org.GetTail());
         new CEdge(a->GetNodeAt(0), b->GetNodeAt(0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> model[2];
    for (int way = 0; way < 2; ++way) {
      Fresh();
      Ipe(0);
      ASSERT_TRUE(Mesh()) << Errors().GetString();
      CTvlMSect* s = Sections().front();
      auto* org = static_cast<CTvlMeshOrg*>(s->GetMeshOrg());
      c.damage(*this, *org);
      if (way == 0) {
        const std::vector<std::string> before = ModelText(*comp, nullptr);
        EXPECT_FALSE(org->DeleteAtOnce());
        EXPECT_EQ(ModelText(*comp, nullptr), before);
        EXPECT_FALSE(org->IsEmpty());
      }
      org->CMeshOrganizer::DeleteElements();
      s->DeleteMesh(true);
      model[way] = ModelText(*comp, nullptr);
    }
    EXPECT_EQ(model[0], model[1]);
  }
}

}  // namespace
