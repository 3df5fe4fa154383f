// Storage of the massive model: golden bytes of an element record and of a small compound,
// a store/load/store round trip of a hand-built compound with a hole, a meshed insert of
// another material and names with "§", the older compound layout, the reserved reference of
// the section record, and damaged and hostile archives.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "massive/tvlqmesher.h"
#include "netgeom/axis.h"
#include "test_support.h"

namespace {

using StorageTest = MassTest;

constexpr double kPi6 = 0.5235987755982988;

TEST_F(StorageTest, GoldenElementRecord) {
  CTvlMeshOrg org;
  const Three t(0, 0, 2, 0, 0, 2);
  auto* e = new CTVLElement(t.a, t.b, t.c, nullptr, nullptr, nullptr);
  org.AddElement(e);
  e->SetName("St\xA7");
  double rows[3][9];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 9; ++k) rows[r][k] = r * 10 + k + 0.5;
  int row = 0;
  e->SetStresses(rows, row);
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(e); });

  Bytes x;
  x.newClass("CTVLElement");           // 1 class, 2 the element
  x.u32(0).str("St\xA7");              // graph: identifier 0 (no section number), name
  x.u32(6);                            // nodes: corners, then mid-side nodes
  x.newClass("CSNode").node(0, 0, 1);  // 3, 4
  x.u16(0x8003).node(2, 0, 2);         // 5
  x.u16(0x8003).node(0, 2, 3);         // 6
  x.u16(0x8003).node(1, 0, 4);         // 7: middle of 1-2
  x.u16(0x8003).node(1, 1, 5);         // 8: middle of 2-3
  x.u16(0x8003).node(0, 1, 6);         // 9: middle of 3-1
  x.u32(3);                            // the three sides, each holding its middle node
  x.newClass("CEdge");                 // 10, 11
  x.u32(100000001).u32(CEdge::flagCellEdge).u16(4).u16(5).u32(1).u16(7);
  x.u16(0x800A).u32(100000002).u32(CEdge::flagCellEdge).u16(5).u16(6).u32(1).u16(8);
  x.u16(0x800A).u32(100000003).u32(CEdge::flagCellEdge).u16(6).u16(4).u32(1).u16(9);
  x.u32(3);  // corner vectors
  for (int r = 0; r < 3; ++r) {
    x.u32(9);
    for (int k = 0; k < 9; ++k) x.f64(rows[r][k]);
  }
  EXPECT_EQ(bytes, x.b) << FirstDifference(bytes, x.b);
}

// A small compound: one triangle section with its material, no mesh, no results.
struct SmallCompound {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  CTvlMassive comp;
  SmallCompound() {
    comp.AddMaterial(steel.get());
    const Three t(0, 0, 30, 0, 30, 20);
    comp.AddTail(new CTvlMSect(t.a, t.b, t.c, steel.get()));
  }
};

TEST_F(StorageTest, GoldenSmallCompound) {
  SmallCompound s;
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });

  Bytes x;
  x.str("Massive Cross section").u32(9);   // name, active stress kind (Tau_r due to M_x)
  x.u16(1);                                // section count
  x.newClass("CTvlMSect");                 // 1 class, 2 the section
  x.u32(4000000001u).str("Triangle (1)");  // graph: identifier, name
  x.u32(3);
  x.newClass("CSNode").node(0, 0, 1);  // 3, 4
  x.u16(0x8003).node(30, 0, 2);        // 5
  x.u16(0x8003).node(30, 20, 3);       // 6
  x.u32(3);                            // edges 1-2, 1-3, 2-3 in walking order
  x.newClass("CEdge");                 // 7, 8
  x.u32(100000001).u32(CEdge::flagCellEdge).u16(4).u16(5).u32(0);
  x.u16(0x8007).u32(100000002).u32(CEdge::flagCellEdge).u16(4).u16(6).u32(0);
  x.u16(0x8007).u32(100000003).u32(CEdge::flagCellEdge).u16(5).u16(6).u32(0);
  x.newClass("CMaterial").material(*s.steel);  // 11, 12: the area's material
  x.u32(0);                                    // no inner sections
  x.u16(0);                                    // no mesh
  x.u16(0);                                    // reserved reference
  x.u16(1).u16(12);                            // material list: count, back-reference
  for (int i = 0; i < 8; ++i) x.f64(0.0);      // forces
  x.f64(1.0).f64(0.0);                         // stress scale, area
  for (int i = 0; i < 45; ++i) x.f64(0.0);     // results, maxima, minima
  x.u32(0).u32(1);                             // edge divisions, automatic mesh size
  x.u16(0).u16(0);                             // shear-centre node, axis
  x.u32(1).u32(11).u32(0).u16(0);              // symmetry, renumbering + 10, shear type, second node
  EXPECT_EQ(bytes, x.b) << FirstDifference(bytes, x.b);
}

// A hand-built compound: a steel plate with a hole and a meshed aluminium insert, names with
// "§" (0xA7), results with both shear-centre estimates and the principal axis.
struct HandCompound {
  std::unique_ptr<CMaterial> steel{
      new CMaterial("Stahl \xA7"
                    "235",
                    7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05)};
  std::unique_ptr<CMaterial> alu{
      new CMaterial("Alu \xA7"
                    "6",
                    2.7e-06, 70000.0, 26000.0, 0.33, 2.3e-05)};
  std::unique_ptr<CMaterial> hole{NewVoidMaterial()};
  CTvlMassive comp;
  CTvlMSect* plate = nullptr;
  CTvlMSect* insert = nullptr;
  HandCompound() {
    steel->AddFlagBit(CMaterial::kBaseMaterialBit);
    for (CMaterial* m : {steel.get(), alu.get(), hole.get()}) comp.AddMaterial(m);
    plate = NewRectSection(0, 0, 100, 60, steel.get());
    plate->SetName(
        "Plate \xA7"
        "1");
    plate->InsertSubSect(NewRectSection(10, 10, 30, 30, hole.get()));
    insert = NewRectSection(50, 10, 90, 50, alu.get());
    insert->SetName(
        "Insert \xA7"
        "2");
    plate->InsertSubSect(insert);
    comp.AddTail(plate);
    // The insert is meshed on a 3 x 4 grid.
    for (int i = 0; i < 4; ++i) insert->GetOutlineEdge(i)->SubDivideSeg(i % 2 == 0 ? 2 : 3, false);
    auto* org = new CTvlMeshOrg;
    CTvlQMesher mesher(insert, org,
                       "Alu \xA7"
                       "6");
    EXPECT_TRUE(mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6));
    insert->SetMeshOrg(org);
    double rows[36][9];
    for (int r = 0; r < 36; ++r)
      for (int k = 0; k < 9; ++k) rows[r][k] = std::sin(r * 9 + k);
    int row = 0;
    for (POSITION pos = org->GetHeadPosition(); pos;)
      static_cast<CTVLElement*>(org->GetNext(pos))->SetStresses(rows, row);
    comp.m_nSymmetry = 2;
    comp.m_nRenumbering = 3;
    comp.m_nShearType = kShearFromWarping;
    comp.m_dEA = 1.25e9;
    comp.m_dGIt = 3.5e11;
    comp.m_dMaxStress[14] = 12.5;
    comp.m_dMinStress[3] = -4.0;
    comp.m_nEdgeDivisions = 16;
    auto* sc = new CSNode(41.0, 29.5, 0.0);
    sc->SetID((ULONG)-11);
    comp.SetShearNode(sc);
    auto* sc2 = new CSNode(41.5, 29.0, 0.0);
    sc2->SetID((ULONG)-11);
    comp.SetShearNode2(sc2);
    comp.SetAxis(new CAxis(new CSNode(40, 30, 0), new CSNode(100, 30, 0), new CSNode(40, 30, 1)));
  }
  std::vector<BYTE> Store() {
    return StoreBytes([&](CArchive& ar) { comp.Serialize(ar); });
  }
};

TEST_F(StorageTest, RoundTripKeepsEveryRecordByteForByte) {
  HandCompound hand;
  const std::vector<BYTE> first = hand.Store();
  CTvlMassive* loaded = nullptr;
  ASSERT_TRUE(LoadCompound(first, &loaded));
  const std::vector<BYTE> second = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
  EXPECT_EQ(first, second);

  // What came back: the plate with its hole and its meshed insert, the materials listed.
  ASSERT_EQ(loaded->GetCount(), 1);
  auto* plate = DYNAMIC_DOWNCAST(CTvlMSect, loaded->GetHead());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetName(),
            "Plate \xA7"
            "1");
  ASSERT_EQ(plate->GetInnerCount(), 2);
  auto* hole = DYNAMIC_DOWNCAST(CTvlMSect, plate->GetInnerSects()->GetHead());
  auto* insert = DYNAMIC_DOWNCAST(CTvlMSect, plate->GetInnerSects()->GetTail());
  ASSERT_TRUE(hole && insert);
  EXPECT_TRUE(hole->IsVoid());
  EXPECT_EQ(hole->GetOuterSect(), plate);
  EXPECT_EQ(insert->GetName(),
            "Insert \xA7"
            "2");
  EXPECT_EQ(insert->GetMaterial()->GetName(),
            "Alu \xA7"
            "6");
  ASSERT_NE(insert->GetTvlMeshOrg(), nullptr);
  EXPECT_EQ(insert->GetTvlMeshOrg()->GetCount(), 12);
  // Net area: plate minus hole (the insert keeps its area).
  EXPECT_DOUBLE_EQ(plate->SumArea(), 6000.0 - 400.0);
  EXPECT_EQ(loaded->GetMaterialList()->GetCount(), 3);
  EXPECT_EQ(loaded->m_nSymmetry, 2);
  EXPECT_EQ(loaded->m_nRenumbering, 3);
  EXPECT_EQ(loaded->GetShearType(), kShearFromWarping);
  ASSERT_NE(loaded->GetShearNode2(), nullptr);
  EXPECT_EQ(loaded->GetShearNode2()->x, 41.5);
  EXPECT_EQ(loaded->GetShearNode()->x, 41.0);
  // The element results and the mesh nodes survive: the mid-side nodes are the midpoints.
  const auto* e = static_cast<const CTVLElement*>(insert->GetTvlMeshOrg()->GetHead());
  EXPECT_EQ(e->GetRes(1)->Get(2), std::sin(9 + 2));
  for (int k = 0; k < 3; ++k) {
    const CSNode* a = e->GetNodeAt(k);
    const CSNode* b = e->GetNodeAt((k + 1) % 3);
    EXPECT_DOUBLE_EQ(e->GetMidNode(k)->x, 0.5 * (a->x + b->x));
    EXPECT_DOUBLE_EQ(e->GetMidNode(k)->y, 0.5 * (a->y + b->y));
  }
  DeleteWithMaterials(loaded);
}

TEST_F(StorageTest, OlderLayoutEndsAfterTheRenumbering) {
  // A stored renumbering below 10 is an older file: no shear type, no second node follow.
  SmallCompound s;
  std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  bytes.resize(bytes.size() - 10);  // drop renumbering + 10, shear type and the null reference
  Bytes tail;
  tail.u32(3);
  bytes.insert(bytes.end(), tail.b.begin(), tail.b.end());
  CTvlMassive* loaded = nullptr;
  ASSERT_TRUE(LoadCompound(bytes, &loaded));
  EXPECT_EQ(loaded->m_nRenumbering, 3);
  EXPECT_EQ(loaded->GetShearType(), kShearFromStressResultants);
  EXPECT_EQ(loaded->GetShearNode2(), nullptr);
  const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
  Bytes newTail;
  newTail.u32(1).u32(13).u32(0).u16(0);
  EXPECT_TRUE(std::equal(newTail.b.rbegin(), newTail.b.rend(), again.rbegin()));
  DeleteWithMaterials(loaded);
}

TEST_F(StorageTest, RenumberingOutsideTheMethodsLoadsAsNone) {
  // A negative stored value (older layout) or one beyond the methods loads as 0, so that
  // storing it again gives 10 and the full layout, and a second round gives the same bytes.
  for (long stored : {-10L, (long)0xF6FF000Au, 9L, 17L}) {
    SmallCompound s;
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
    bytes.resize(bytes.size() - 10);
    Bytes tail;
    tail.u32((unsigned long)stored & 0xFFFFFFFFul).u32(0).u16(0);
    bytes.insert(bytes.end(), tail.b.begin(), tail.b.end());
    CTvlMassive* loaded = nullptr;
    ASSERT_TRUE(LoadCompound(bytes, &loaded)) << stored;
    EXPECT_EQ(loaded->m_nRenumbering, 0) << stored;
    const std::vector<BYTE> once = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
    DeleteWithMaterials(loaded);
    ASSERT_TRUE(LoadCompound(once, &loaded));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), once) << stored;
    DeleteWithMaterials(loaded);
  }
}

TEST_F(StorageTest, ReservedReferenceIsReadAndChecked) {
  SmallCompound s;
  const std::vector<BYTE> good = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  CTvlMassive* loaded = nullptr;
  ASSERT_TRUE(LoadCompound(good, &loaded));
  EXPECT_FALSE(static_cast<CTvlMSect*>(loaded->GetHead())->HasReserved());
  DeleteWithMaterials(loaded);

  // The reserved reference (the null word after the null mesh) names a new node, or refers
  // back to a node of the section: both load, and the section's own nodes stay intact.
  Bytes material;
  material.newClass("CMaterial").material(*s.steel).u32(0).u16(0);
  const std::string before(material.b.begin(), material.b.end());
  for (const std::vector<BYTE>& reserved : {Bytes().u16(0x8003).node(5, 5, 77).b, Bytes().u16(4).b}) {
    Bytes patched;
    patched.b = material.b;
    patched.b.insert(patched.b.end(), reserved.begin(), reserved.end());
    const std::vector<BYTE> hostile =
        ReplaceBytes(good, before + std::string(2, '\0'), std::string(patched.b.begin(), patched.b.end()));
    ASSERT_NE(hostile, good);
    ASSERT_TRUE(LoadCompound(hostile, &loaded));
    auto* section = static_cast<CTvlMSect*>(loaded->GetHead());
    EXPECT_EQ(section->GetNodeCount(), 3);
    EXPECT_FALSE(section->HasReserved());  // released once the compound was loaded
    CString why;
    EXPECT_TRUE(section->IsValid(&why)) << why;
    DeleteWithMaterials(loaded);
  }
  // Plain lists nested in one another there: class 13 is the list's class, 0x800D a new list.
  // `depth` lists, each holding the next (and a new node when `nodes`), the innermost empty.
  auto nestedLists = [](int depth, bool nodes) {
    Bytes b;
    for (int level = 0; level < depth; ++level) {
      if (level == 0)
        b.newClass("CObList");
      else
        b.u16(0x800D);
      const bool last = level + 1 == depth;
      b.u16((last ? 0 : 1) + (nodes ? 1 : 0));
      if (nodes) b.u16(0x8003).node(5 + level, 5, 77 + level);
    }
    return b.b;
  };
  // A list holding a complete list of two lists, then a chain too deep: the first goes too.
  Bytes siblingThenTooDeep;
  siblingThenTooDeep.newClass("CObList").u16(2).u16(0x800D).u16(2).u16(0x800D).u16(0).u16(0x800D).u16(0);
  for (int level = 0; level < CArchive::kMaxPlainCollectionDepth; ++level) siblingThenTooDeep.u16(0x800D).u16(1);
  siblingThenTooDeep.u16(0);
  // A list of new nodes there loads, and its nodes go with it (nothing leaks), also from lists
  // nested in it; lists nested deeper than the archive takes (250, as a hostile file had) are
  // refused, and what they made goes (the leak checker of the sanitizer build sees it). An edge
  // there whose sub-node is a corner of the section would free the corner when it goes: refused.
  const struct {
    const char* what;
    std::vector<BYTE> reserved;
    bool loads;
  } cases[] = {
      {"lists nested three deep, each with a new node", nestedLists(3, true), true},
      {"lists nested as deep as the archive takes", nestedLists(CArchive::kMaxPlainCollectionDepth, false), true},
      {"lists nested one deeper than the archive takes", nestedLists(CArchive::kMaxPlainCollectionDepth + 1, false),
       false},
      {"lists nested 250 deep", nestedLists(250, false), false},
      {"a complete list of lists, then lists nested too deep", siblingThenTooDeep.b, false},
      {"list of new nodes", Bytes().newClass("CObList").u16(2).u16(0x8003).node(5, 5, 77).u16(0x8003).node(6, 6, 78).b,
       true},
      // A list cut short (a reference that names nothing follows) after a new node, and one
      // that holds a complete list of a new node: the nodes go with the lists (the leak checker
      // of the sanitizer build sees any that stays).
      {"a new node in a list cut short", Bytes().newClass("CObList").u16(2).u16(0x8003).node(5, 5, 77).u16(0x7FF0).b,
       false},
      {"a list of a new node in a list cut short",
       Bytes().newClass("CObList").u16(2).u16(0x800D).u16(1).u16(0x8003).node(5, 5, 77).u16(0x7FF0).b, false},
      {"edge holding a corner", Bytes().u16(0x8007).u32(100000009).u32(0).u16(5).u16(6).u32(1).u16(4).b, false},
      {"edge holding new nodes",
       Bytes().u16(0x8007).u32(100000009).u32(0).u16(5).u16(6).u32(1).u16(0x8003).node(5, 1, 79).b, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes patched;
    patched.b = material.b;
    patched.b.insert(patched.b.end(), c.reserved.begin(), c.reserved.end());
    const std::vector<BYTE> hostile =
        ReplaceBytes(good, before + std::string(2, '\0'), std::string(patched.b.begin(), patched.b.end()));
    ASSERT_NE(hostile, good);
    ASSERT_EQ(LoadCompound(hostile, &loaded), c.loads);
    if (!c.loads) continue;
    auto* section = static_cast<CTvlMSect*>(loaded->GetHead());
    EXPECT_EQ(section->GetNodeCount(), 3);
    CString why;
    EXPECT_TRUE(section->IsValid(&why)) << why;
    DeleteWithMaterials(loaded);
  }
}

TEST_F(StorageTest, LegacySectionClassLoadsAndKeepsItsName) {
  HandCompound hand;
  const std::vector<BYTE> legacy =
      ReplaceBytes(hand.Store(), ClassRecordName("CTvlMSect"), ClassRecordName("CSectMassive"));
  CTvlMassive* loaded = nullptr;
  ASSERT_TRUE(LoadCompound(legacy, &loaded));
  EXPECT_TRUE(loaded->GetHead()->IsKindOf(RUNTIME_CLASS(CSectMassive)));
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), legacy);
  DeleteWithMaterials(loaded);
}

TEST_F(StorageTest, EveryTruncationEndsInAnArchiveException) {
  HandCompound hand;
  const std::vector<BYTE> bytes = hand.Store();
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (std::ptrdiff_t)n);
    EXPECT_FALSE(LoadCompound(cut)) << "cut at " << n;
  }
}

TEST_F(StorageTest, HostileRecordsEndInAnArchiveException) {
  HandCompound hand;
  const std::vector<BYTE> good = hand.Store();
  ASSERT_TRUE(LoadCompound(good));
  // The second shear-centre node as a back-reference to a node of the model (index 4, the
  // plate's first node): it would have two owners.
  std::vector<BYTE> backRef(good.begin(), good.end() - 30);  // its new-object record: tag + 28 bytes
  backRef.push_back(4);
  backRef.push_back(0);
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"second shear centre bound to a model node", backRef},
      {"section of a plain graph class", ReplaceBytes(good, ClassRecordName("CTvlMSect"), ClassRecordName("CGraph"))},
      {"section of an unknown class", ReplaceBytes(good, ClassRecordName("CTvlMSect"), ClassRecordName("CTvlMSecX"))},
      {"mesh of the plain organizer",
       ReplaceBytes(good, ClassRecordName("CTvlMeshOrg"), ClassRecordName("CMeshOrganizer"))},
      {"elements of the plain triangle",
       ReplaceBytes(good, ClassRecordName("CTVLElement"), ClassRecordName("CTriElement"))},
      {"material of another class", ReplaceBytes(good, ClassRecordName("CMaterial"), ClassRecordName("CSNode"))},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.bytes, good) << c.what;
    EXPECT_FALSE(LoadCompound(c.bytes)) << c.what;
  }
}

TEST_F(StorageTest, MutatedFilesLoadOrEndInAnArchiveException) {
  HandCompound hand;
  const std::vector<BYTE> bytes = hand.Store();
  std::mt19937 rng(20261219);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    const std::vector<BYTE> b = Mutated(bytes, rng);
    CTvlMassive* loaded = nullptr;
    if (!LoadCompound(b, &loaded)) {
      ++refused;
      continue;
    }
    // What loads is a consistent model that stores again.
    CObList all;
    loaded->CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;) {
      CString why;
      auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
      EXPECT_TRUE(s->IsValid(&why)) << why;
    }
    StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
    DeleteWithMaterials(loaded);
  }
  EXPECT_GT(refused, 0);
}

// Loads the massive part of a document file as the fuzz target does: the compound, then the
// linked-node list; false when loading ended in an archive exception.
bool LoadDocumentPart(const std::vector<BYTE>& bytes) { return LoadWithLinkedNodes<CTvlMassive>(bytes); }

// The seeds of the compound fuzz target (the compound and the linked-node list): each must
// load; with TARVEL_MASS_SEED_DIR set they are also written there
// (fuzz/corpus/massive_compound/), and the seeds kept in the source tree must load too.
TEST_F(StorageTest, FuzzSeedsLoad) {
  SmallCompound small;
  HandCompound hand;
  NODELIST none, linked;
  linked.AddNode(hand.plate->GetNodeAt(0));
  const std::vector<std::pair<std::string, std::vector<BYTE>>> seeds = {
      {"small.bin", StoreBytes([&](CArchive& ar) {
         small.comp.Serialize(ar);
         none.Serialize(ar);
       })},
      {"plate_hole_insert.bin", StoreBytes([&](CArchive& ar) {
         hand.comp.Serialize(ar);
         linked.Serialize(ar);
       })},
  };
  const char* dir = std::getenv("TARVEL_MASS_SEED_DIR");
  for (const auto& [name, bytes] : seeds) {
    EXPECT_TRUE(LoadDocumentPart(bytes)) << name;
    if (!dir) continue;
    CFile f((std::string(dir) + "/" + name).c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write(bytes.data(), (UINT)bytes.size());
  }
  const std::string corpus = std::string(TARVEL_SOURCE_DIR) + "/fuzz/corpus/massive_compound/";
  for (const auto& [name, bytes] : seeds) {
    CFile f;
    ASSERT_TRUE(f.Open((corpus + name).c_str(), CFile::modeRead)) << corpus + name;
    std::vector<BYTE> kept((size_t)f.GetLength());
    f.Read(kept.data(), (UINT)kept.size());
    EXPECT_TRUE(LoadDocumentPart(kept)) << name;
  }
}

}  // namespace
