// Storage of the thin-walled model: golden bytes of a segment record and of a small
// compound, a store/load round trip of a hand-built IPE with its materials, names and linked
// nodes, the older class names, the reserved object of older segment records, and damaged
// and hostile archives.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using StorageTest = ThinTest;

bool Contains(const std::vector<BYTE>& bytes, const std::string& what) {
  return std::search(bytes.begin(), bytes.end(), what.begin(), what.end(),
                     [](BYTE b, char c) { return b == (BYTE)c; }) != bytes.end();
}

TEST_F(StorageTest, GoldenSegmentRecord) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  steel->SetColor(1.0, 0.0, 0.0);
  CTvlThSect section(nullptr);
  CSNode* a = section.NewNode(0.0, 0.0, 0.0);     // identifier 1
  CSNode* b = section.NewNode(100.0, 50.0, 0.0);  // identifier 2
  CThWSeg* seg = static_cast<CThWSeg*>(section.ConnectNodes(a, b, steel.get(), 8.5));
  seg->SetName(
      "Web \xA7"
      "1");  // code-page-1252 bytes as they are
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(seg); });

  Bytes x;
  x.newClass("CThWSeg");                      // index 1 class, 2 the segment
  x.u32(100000001).u32(CEdge::flagCellEdge);  // edge part: identifier, flag word
  x.newClass("CSNode").node(0.0, 0.0, 1);     // 3 class, 4 node 1
  x.u16(0x8003).node(100.0, 50.0, 2);         // 5 node 2, class seen before
  x.u32(0);                                   // no sub-nodes
  x.f64(8.5);                                 // thickness
  x.f64(0.0);                                 // reserved double
  x.u16(0);                                   // reserved object: null
  x.newClass("CMaterial");                    // 6 class, 7 the material
  x.material(*steel);
  x.str(
      "Web \xA7"
      "1");  // name
  EXPECT_EQ(bytes, x.b);

  // Loading it back counts one use of the (new) material and keeps everything.
  CSNode* n1 = nullptr;
  CThWSeg* loaded = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { loaded = static_cast<CThWSeg*>(ar.ReadObject(RUNTIME_CLASS(CThWSeg))); });
  ASSERT_NE(loaded, nullptr);
  std::unique_ptr<CMaterial> loadedMat(loaded->GetMaterial());
  EXPECT_EQ(loaded->GetHeight(), 8.5);
  EXPECT_EQ(loaded->GetName(),
            "Web \xA7"
            "1");
  EXPECT_EQ(loaded->GetID(), 100000001u);
  EXPECT_EQ(loadedMat->GetName(), "Default");
  EXPECT_EQ(loadedMat->GetElemCount(), 1);
  EXPECT_EQ(loaded->GetReservedObject(), nullptr);
  n1 = loaded->GetNode1();
  CSNode* n2 = loaded->GetNode2();
  delete n1;  // deletes the segment with it
  delete n2;
  EXPECT_EQ(loadedMat->GetElemCount(), 0);
}

// A small compound: one section, one segment, one material, no results.
struct SmallCompound {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  CTvlThinWalled comp;
  SmallCompound() {
    steel->SetColor(1.0, 0.0, 0.0);
    comp.AddMaterial(steel.get());
    CTvlThSect* s = new CTvlThSect(&comp);  // identifier 4000000001, "Section_1"
    comp.AddTail(s);
    s->ConnectNodes(0.0, 0.0, 0.0, 200.0, steel.get(), 5.6);  // nodes 1, 2; segment 100000001
    comp.m_dWarpStiff = 1.5;
    comp.m_dPolarStiff = 2.5;
  }
};

TEST_F(StorageTest, GoldenSmallCompound) {
  SmallCompound s;
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });

  Bytes x;
  x.str("Thin-Walled Cross Section").u32(5);  // name, active stress kind
  x.u16(1);                                   // section count (collection count word)
  x.newClass("CTvlThSect");                   // 1 class, 2 the section
  x.u32(4000000001u).str("Section_1");        // graph: identifier, name
  x.u32(2);                                   // nodes
  x.newClass("CSNode").node(0.0, 0.0, 1);     // 3, 4
  x.u16(0x8003).node(0.0, 200.0, 2);          // 5
  x.u32(1);                                   // edges
  x.newClass("CThWSeg");                      // 6, 7
  x.u32(100000001).u32(CEdge::flagCellEdge).u16(4).u16(5).u32(0);
  x.f64(5.6).f64(0.0).u16(0);
  x.newClass("CMaterial");  // 8, 9
  x.material(*s.steel);
  x.str("Seg. 1");
  x.u16(1).u16(9);                          // material list: count, back-reference
  for (int i = 0; i < 8; ++i) x.f64(0.0);   // forces
  x.f64(1.0);                               // stress scale
  x.f64(0.0);                               // area
  for (int i = 0; i < 15; ++i) x.f64(0.0);  // result fields
  for (int i = 0; i < 30; ++i) x.f64(0.0);  // maxima, minima
  x.u32(0).u32(1);                          // edge division, automatic mesh size
  x.u16(0).u16(0);                          // no shear-centre node, no axis
  x.f64(1.5).f64(2.5);                      // warping and polar stiffness
  EXPECT_EQ(bytes, x.b);
}

// An IPE 200 (h 200, b 100, t_w 5.6, t_f 8.5) on its centre lines, built by hand from
// segments: the top flange and the web in one section, the bottom flange in a second one that
// shares the web's foot node (a linked node). One web piece is "VOID".
struct HandIPE {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CMaterial> voidMat{NewVoidMaterial()};
  CTvlThinWalled comp;
  NODELIST linked;
  CSNode* foot = nullptr;
  HandIPE() {
    comp.AddMaterial(steel.get());
    comp.AddMaterial(voidMat.get());
    const double zf = (200.0 - 8.5) / 2.0;  // flange centre lines at +-95.75
    CTvlThSect* upper = new CTvlThSect(&comp);
    comp.AddTail(upper);
    CSNode* topMid = upper->NewNode(0.0, zf, 0.0);
    static_cast<CThWSeg*>(upper->ConnectNodes(topMid, -50.0, zf, steel.get(), 8.5))->SetName("Top flange L");
    static_cast<CThWSeg*>(upper->ConnectNodes(topMid, 50.0, zf, steel.get(), 8.5))->SetName("Top flange R");
    CSNode* webMid = upper->NewNode(0.0, 0.0, 0.0);
    foot = upper->NewNode(0.0, -zf, 0.0);
    static_cast<CThWSeg*>(upper->ConnectNodes(topMid, webMid, steel.get(), 5.6))
        ->SetName(
            "Web \xA7"
            "1");
    static_cast<CThWSeg*>(upper->ConnectNodes(webMid, foot, voidMat.get(), 5.6))
        ->SetName(
            "Web \xA7"
            "2");
    upper->SetName("Upper part");
    CTvlThSect* lower = new CTvlThSect(&comp);
    comp.AddTail(lower);
    lower->NewNode(foot);
    new CThWSeg(foot, lower->NewNode(-50.0, -zf, 0.0), steel.get(), 8.5);
    new CThWSeg(foot, lower->NewNode(50.0, -zf, 0.0), steel.get(), 8.5);
    linked.AddNode(foot);
    // Results as a calculation leaves them.
    comp.m_dEA = 210000.0 * 2772.4;
    comp.m_dAngle = 0.0;
    comp.m_dWarpStiff = 7.0;
    comp.m_dPolarStiff = 8.0;
    comp.SetForce(1, 1.0e6);
    CSNode::lIDnode = (ULONG)-11;
    comp.SetShearNode(new CSNode(0.0, 0.0, 0.0));
    CSNode::lIDnode = 100;
    comp.SetAxis(new CAxis(new CSNode(0, 0, 0), new CSNode(100, 0, 0), new CSNode(0, 0, 1)));
  }
  // The document's order: the compound, then the linked nodes.
  std::vector<BYTE> Store() {
    return StoreBytes([&](CArchive& ar) {
      comp.Serialize(ar);
      linked.Serialize(ar);
    });
  }
};

TEST_F(StorageTest, HandBuiltIpeRoundTrip) {
  HandIPE ipe;
  const std::vector<BYTE> bytes = ipe.Store();

  auto* loaded = new CTvlThinWalled;
  NODELIST loadedLinked;
  LoadBytes(bytes, [&](CArchive& ar) {
    loaded->Serialize(ar);
    loadedLinked.Serialize(ar);
  });
  // Materials: the stored two, in order, with their use counts from the loaded segments.
  ASSERT_EQ(loaded->GetMaterialList()->GetCount(), 2);
  CMaterial* steel = static_cast<CMaterial*>(loaded->GetMaterialList()->GetHead());
  CMaterial* voidMat = static_cast<CMaterial*>(loaded->GetMaterialList()->GetTail());
  EXPECT_EQ(steel->GetName(), "Default");
  EXPECT_EQ(voidMat->GetName(), "VOID");
  EXPECT_EQ(loaded->GetBaseMat(), steel);
  EXPECT_EQ(steel->GetElemCount(), 5);
  EXPECT_EQ(voidMat->GetElemCount(), 1);
  EXPECT_EQ(voidMat->GetRed(), 0.5);
  // Sections, their owner, names and segments.
  ASSERT_EQ(loaded->GetCount(), 2);
  CTvlThSect* upper = static_cast<CTvlThSect*>(loaded->GetHead());
  CTvlThSect* lower = static_cast<CTvlThSect*>(loaded->GetTail());
  EXPECT_EQ(upper->GetName(), "Upper part");
  EXPECT_EQ(lower->GetName(), "Section_2");
  EXPECT_EQ(upper->GetCrossSection(), loaded);
  EXPECT_EQ(lower->GetCrossSection(), loaded);
  EXPECT_EQ(upper->GetNodeCount(), 5);
  EXPECT_EQ(lower->GetNodeCount(), 3);
  std::vector<std::string> names;
  upper->ForEachSegment([&](CThWSeg* s) { names.push_back(s->GetName().str()); });
  EXPECT_EQ(names, (std::vector<std::string>{"Top flange L", "Top flange R",
                                             "Web \xA7"
                                             "1",
                                             "Web \xA7"
                                             "2"}));
  CObject* web2 = upper->GetObjectFromString(
      "Web \xA7"
      "2");
  ASSERT_NE(web2, nullptr);
  EXPECT_EQ(static_cast<CThWSeg*>(web2)->GetMaterial(), voidMat);
  EXPECT_EQ(static_cast<CThWSeg*>(web2)->GetHeight(), 5.6);
  // The linked node is one object in both sections and in the linked-node list.
  ASSERT_EQ(loadedLinked.GetCount(), 1);
  CSNode* foot = loadedLinked.GetAt(0);
  EXPECT_TRUE(upper->HasNode(foot));
  EXPECT_TRUE(lower->HasNode(foot));
  EXPECT_EQ(foot->GetID(), ipe.foot->GetID());
  EXPECT_DOUBLE_EQ(foot->y, -95.75);
  EXPECT_EQ(foot->GetEdgeCount(), 3);
  // Results, shear-centre node and axis; the results stay reset after loading.
  EXPECT_EQ(loaded->m_dEA, 210000.0 * 2772.4);
  EXPECT_EQ(loaded->m_dWarpStiff, 7.0);
  EXPECT_EQ(loaded->m_dPolarStiff, 8.0);
  EXPECT_EQ(loaded->GetForce(1), 1.0e6);
  ASSERT_NE(loaded->GetShearNode(), nullptr);
  EXPECT_EQ(loaded->GetShearNode()->GetID(), (ULONG)-11);
  ASSERT_NE(loaded->GetAxis(), nullptr);
  EXPECT_EQ(loaded->GetAxis()->GetDirNode()->x, 100.0);
  EXPECT_TRUE(loaded->IsParamReset());
  double mx, mn;
  EXPECT_FALSE(loaded->GetMaxMinStress(5, mx, mn));
  // Identifiers: the shear-centre node does not count.
  EXPECT_EQ(loaded->GetMaxID(kMaxIDNodes), ipe.comp.GetMaxID(kMaxIDNodes));
  EXPECT_LT(loaded->GetMaxID(kMaxIDNodes), 100u);
  // Storing the loaded model gives the same bytes.
  const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) {
    loaded->Serialize(ar);
    loadedLinked.Serialize(ar);
  });
  EXPECT_EQ(again, bytes);
  DeleteWithMaterials(loaded);
}

// Counts, cells, void edges and the guard are not stored: a compound that was calculated
// before it loads starts them afresh (its old cells would name segments of another model).
TEST_F(StorageTest, LoadingIntoACalculatedCompoundStartsItsStateAfresh) {
  SmallCompound s;
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  auto* target = new CTvlThinWalled;
  CMaterial* steel = NewDefaultMaterial();  // listed by the loading, freed with the others
  CTvlThSect* old = new CTvlThSect(target);
  target->AddTail(old);
  CEdge* wall = old->ConnectNodes(0, 0, 10, 0, steel, 1.0);
  // As PreCalc and Calculate leave it.
  target->m_bParamReset = false;
  target->m_bPreCalcOK = true;
  target->m_nNodes = target->m_nEdges = target->m_nSubNodes = target->m_nElems = 4;
  target->m_nCells = target->m_nCellEdges = target->m_nCellElems = 1;
  target->m_pCells = new CObList;
  CObList* cell = new CObList;
  cell->AddTail(wall);
  target->m_pCells->AddTail(static_cast<CObject*>(cell));
  target->m_VoidEdges.AddTail(wall);
  LoadBytes(bytes, [&](CArchive& ar) { target->Serialize(ar); });
  EXPECT_TRUE(target->IsParamReset());
  double mx = 0, mn = 0;
  EXPECT_FALSE(target->GetMaxMinStress(5, mx, mn));
  EXPECT_FALSE(target->m_bPreCalcOK);
  EXPECT_EQ(target->m_pCells, nullptr);
  EXPECT_TRUE(target->m_VoidEdges.IsEmpty());
  int info[4] = {-1, -1, -1, -1};
  target->GetModelInfo(info);
  for (int v : info) EXPECT_EQ(v, 0);
  EXPECT_EQ(target->m_nSubNodes + target->m_nElems + target->m_nCellElems, 0);
  EXPECT_EQ(target->m_dWarpStiff, 1.5);  // the stored stiffnesses
  EXPECT_EQ(target->m_dPolarStiff, 2.5);
  EXPECT_EQ(target->GetCount(), 2);  // loading appends
  EXPECT_TRUE(target->GetMaterialList()->Find(steel));
  DeleteWithMaterials(target);
}

TEST_F(StorageTest, OlderClassNamesLoadAndStoreUnderTheirOwnNames) {
  SmallCompound s;
  std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  bytes = ReplaceBytes(bytes, ClassRecordName("CTvlThSect"), ClassRecordName("CSectThinWalled"));
  bytes = ReplaceBytes(bytes, ClassRecordName("CThWSeg"), ClassRecordName("CBeam"));
  auto* loaded = new CTvlThinWalled;
  LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
  ASSERT_EQ(loaded->GetCount(), 1);
  CObject* section = loaded->GetHead();
  EXPECT_TRUE(section->IsKindOf(RUNTIME_CLASS(CSectThinWalled)));
  CTvlThSect* thin = static_cast<CTvlThSect*>(section);
  EXPECT_EQ(thin->GetCrossSection(), loaded);
  CThWSeg* seg = nullptr;
  thin->ForEachSegment([&](CThWSeg* x) { seg = x; });
  ASSERT_NE(seg, nullptr);
  EXPECT_TRUE(seg->IsKindOf(RUNTIME_CLASS(CBeam)));
  EXPECT_EQ(seg->GetHeight(), 5.6);
  EXPECT_EQ(seg->GetMaterial()->GetElemCount(), 1);
  // Stored again as loaded, both keep their older names.
  {
    const std::vector<BYTE> asLoaded = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_TRUE(Contains(asLoaded, ClassRecordName("CBeam")));
    EXPECT_TRUE(Contains(asLoaded, ClassRecordName("CSectThinWalled")));
    EXPECT_FALSE(Contains(asLoaded, ClassRecordName("CThWSeg")));
  }
  // It behaves as a segment: a split names the pieces after it.
  CSNode* mid = new CSNode(0.0, 100.0, 0.0);
  CEdge* first = nullptr;
  CEdge* second = nullptr;
  ASSERT_TRUE(seg->Split(mid, first, second, nullptr));
  EXPECT_EQ(static_cast<CThWSeg*>(first)->GetName(), "Seg. 1_1");
  const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
  EXPECT_TRUE(Contains(again, ClassRecordName("CSectThinWalled")));
  DeleteWithMaterials(loaded);
}

// A segment record with a reserved object (an axis) as older files may hold it.
std::vector<BYTE> SegmentWithReserved(bool axisOfWrongClass) {
  Bytes x;
  x.newClass("CThWSeg");  // 1, 2
  x.u32(100000005).u32(CEdge::flagCellEdge);
  x.newClass("CSNode").node(0.0, 0.0, 1);  // 3, 4
  x.u16(0x8003).node(10.0, 0.0, 2);        // 5
  x.u32(0);
  x.f64(2.0).f64(0.0);
  if (axisOfWrongClass) {
    x.u16(0x8003).node(5.0, 5.0, 9);  // a node where an axis belongs
  } else {
    x.newClass("CAxis");  // 6, 7
    x.u16(0x8003).node(0, 0, 7).u16(0x8003).node(1, 0, 8).u16(0x8003).node(0, 0, 9);
  }
  x.u16(0);  // no material
  x.str("Old");
  return x.b;
}

TEST_F(StorageTest, ReservedObjectOfOlderRecords) {
  CThWSeg* seg = nullptr;
  LoadBytes(SegmentWithReserved(false),
            [&](CArchive& ar) { seg = static_cast<CThWSeg*>(ar.ReadObject(RUNTIME_CLASS(CThWSeg))); });
  ASSERT_NE(seg, nullptr);
  ASSERT_NE(seg->GetReservedObject(), nullptr);
  EXPECT_TRUE(seg->GetReservedObject()->IsKindOf(RUNTIME_CLASS(CAxis)));
  EXPECT_EQ(seg->GetName(), "Old");
  EXPECT_EQ(seg->GetMaterial(), nullptr);
  // Stored again, the reserved reference is null.
  const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(seg); });
  EXPECT_FALSE(Contains(again, ClassRecordName("CAxis")));
  CSNode* a = seg->GetNode1();
  CSNode* b = seg->GetNode2();
  delete a;  // the segment (and its reserved axis) go with the node
  delete b;

  // Another class where the axis belongs: the archive's bad-class error.
  try {
    LoadBytes(SegmentWithReserved(true), [&](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CThWSeg)); });
    ADD_FAILURE() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

// Loads bytes into a fresh compound as the document does; true when it loaded, false on an
// archive exception. Anything else (a crash, another exception) fails the test.
bool LoadCompound(const std::vector<BYTE>& bytes) { return LoadWithLinkedNodes<CTvlThinWalled>(bytes); }

TEST_F(StorageTest, TruncatedFilesEndInAnArchiveException) {
  HandIPE ipe;
  const std::vector<BYTE> bytes = ipe.Store();
  EXPECT_TRUE(LoadCompound(bytes));
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + n);
    EXPECT_FALSE(LoadCompound(cut)) << "cut at " << n;
  }
}

TEST_F(StorageTest, HostileRecordsAreRefused) {
  SmallCompound s;
  const std::vector<BYTE> good = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  // The section listed twice: the second entry a back-reference to the first.
  {
    Bytes x;
    x.str("T").u32(5).u16(2);
    std::vector<BYTE> b = x.b;
    // Take the first section's record from the good bytes (after name, kind and count).
    const size_t start = 1 + 25 + 4 + 2;
    const size_t sectionEnd = good.size() - (2 + 2 + 8 * 8 + 8 + 8 + 15 * 8 + 30 * 8 + 8 + 4 + 16);
    b.insert(b.end(), good.begin() + start, good.begin() + sectionEnd);
    Bytes tail;
    tail.u16(2);  // back-reference to the section object
    b.insert(b.end(), tail.b.begin(), tail.b.end());
    b.insert(b.end(), good.begin() + sectionEnd, good.end());
    EXPECT_FALSE(LoadCompound(b));
  }
  // Counts beyond the bytes left, unknown class names, a section of the wrong class.
  {
    Bytes x;
    x.str("T").u32(5).u16(0xFFFF).u32(0x7FFFFFFF);
    EXPECT_FALSE(LoadCompound(x.b));
  }
  EXPECT_FALSE(LoadCompound(ReplaceBytes(good, ClassRecordName("CTvlThSect"), ClassRecordName("CTvlThSecX"))));
  EXPECT_FALSE(LoadCompound(ReplaceBytes(good, ClassRecordName("CTvlThSect"), ClassRecordName("CGraph"))));
  EXPECT_FALSE(LoadCompound(ReplaceBytes(good, ClassRecordName("CMaterial"), ClassRecordName("CSNode"))));
}

// A thickness or a coordinate the model may not hold is refused, and the refusal names the
// record and the value instead of a bare "invalid object reference".
TEST_F(StorageTest, OutOfRangeValuesAreRefusedNamingTheRecordAndTheValue) {
  SmallCompound s;
  const std::vector<BYTE> good = StoreBytes([&](CArchive& ar) { s.comp.Serialize(ar); });
  auto f64 = [](double v) { return std::string((const char*)Bytes().f64(v).b.data(), 8); };
  const struct {
    const char* what;
    std::string from, to;
    const char* said;
  } cases[] = {
      {"negative thickness", f64(5.6), f64(-1.0),
       "a segment of the thickness -1, which is not from 0 to 1000000000 mm"},
      {"thickness beyond the bound", f64(5.6), f64(2e9),
       "a segment of the thickness 2000000000, which is not from 0 to 1000000000 mm"},
      {"thickness that is no number", f64(5.6), f64(std::nan("")),
       "a segment of the thickness nan, which is not from 0 to 1000000000 mm"},
      {"largest negative thickness", f64(5.6), f64(-1.7976931348623157e308),
       "a segment of the thickness -1.7976931348623157e+308, which is not from 0 to 1000000000 mm"},
      {"coordinate that is no number", f64(200.0), f64(std::nan("")),
       "the node 2 at (0, nan, 0) with a coordinate that is not a finite number"},
      {"infinite coordinate", f64(200.0), f64(-HUGE_VAL),
       "the node 2 at (0, -inf, 0) with a coordinate that is not a finite number"},
  };
  // The refusal's text, empty when the bytes load.
  auto refusal = [](const std::vector<BYTE>& bytes) {
    auto* comp = new CTvlThinWalled;
    CString said;
    try {
      LoadBytes(bytes, [&](CArchive& ar) { comp->Serialize(ar); });
    } catch (CArchiveException& e) {
      said = e.GetErrorText();
    }
    DeleteWithMaterials(comp);
    return said.str();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BYTE> hostile = ReplaceBytes(good, c.from, c.to);
    ASSERT_NE(hostile, good);
    EXPECT_EQ(refusal(hostile), std::string("The archive holds ") + c.said);
  }
  // The bounds themselves load.
  for (double t : {0.0, 1e9}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(refusal(ReplaceBytes(good, f64(5.6), f64(t))), "");
  }
}

TEST_F(StorageTest, SectionEdgesMustBeSegments) {
  // A plain geometry edge in a thin-walled section would be skipped by every segment walk.
  std::vector<BYTE> bytes;
  {
    CTvlThSect section(nullptr);
    CSNode* a = section.NewNode(0.0, 0.0, 0.0);
    CSNode* b = section.NewNode(0.0, 100.0, 0.0);
    new CEdge(a, b);  // goes with its nodes
    bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&section); });
  }
  try {
    LoadBytes(bytes, [&](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTvlThSect)); });
    ADD_FAILURE() << "a section with a plain edge loaded";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

TEST_F(StorageTest, MutatedFilesLoadOrEndInAnArchiveException) {
  HandIPE ipe;
  const std::vector<BYTE> bytes = ipe.Store();
  std::mt19937 rng(20261219);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<BYTE> b = Mutated(bytes, rng);
    if (!LoadCompound(b)) ++refused;
  }
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// Writes the seed files of the compound-loading fuzz target into the folder named by
// TARVEL_THIN_SEED_DIR (nothing happens without it): a small compound, the hand-built IPE
// with linked nodes, and the IPE under the older class names.
TEST_F(StorageTest, FuzzSeedsLoad) {
  // The seeds of the compound fuzz target: a small compound, the hand-built IPE with linked
  // nodes, and the IPE under the older class names. Each must load; with TARVEL_THIN_SEED_DIR
  // set they are also written there (fuzz/corpus/thin_compound/).
  SmallCompound small;
  HandIPE ipe;
  const std::vector<BYTE> ipeBytes = ipe.Store();
  const std::vector<BYTE> legacy =
      ReplaceBytes(ReplaceBytes(ipeBytes, ClassRecordName("CTvlThSect"), ClassRecordName("CSectThinWalled")),
                   ClassRecordName("CThWSeg"), ClassRecordName("CBeam"));
  const std::vector<std::pair<const char*, std::vector<BYTE>>> seeds = {
      {"small.bin", StoreBytes([&](CArchive& ar) {
         small.comp.Serialize(ar);
         NODELIST none;
         none.Serialize(ar);
       })},
      {"ipe_linked.bin", ipeBytes},
      {"ipe_legacy.bin", legacy},
  };
  const char* dir = std::getenv("TARVEL_THIN_SEED_DIR");
  for (const auto& [name, bytes] : seeds) {
    EXPECT_TRUE(LoadCompound(bytes)) << name;
    if (!dir) continue;
    CFile f((std::string(dir) + "/" + name).c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write(bytes.data(), (UINT)bytes.size());
  }
}

}  // namespace
