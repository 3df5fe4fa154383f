// Damaged copies of documents the program saved itself: each is refused with the damaged-file
// message and nothing opened; loaded documents keep their two materials; saving through a
// symbolic link and a failed write.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "tarvel/hostile_targets.h"

namespace doctest {
namespace {

class HostileDocTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    MassiveResetStatics();
  }
  void TearDown() override {
    MassiveResetStatics();
    DocTest::TearDown();
  }

  // The bytes of a document damaged by damage() while it is stored; repair() puts the model
  // back so that the document is freed as it was made.
  static std::vector<BYTE> StoreDamaged(CTarvelDoc& doc, const std::function<void()>& damage,
                                        const std::function<void()>& repair) {
    damage();
    std::vector<BYTE> bytes = Store(doc);
    repair();
    return bytes;
  }
  static CSNode* NodeAt(CSectComp* comp, int section, int node) {
    POSITION pos = comp->FindIndex(section);
    return static_cast<CGraph*>(comp->CObList::GetAt(pos))->GetNodeAt(node);
  }
  // The first edge at node 1 of the section's first node.
  static CEdge* FirstEdge(CSectComp* comp, int section) {
    CSNode* n = NodeAt(comp, section, 0);
    return static_cast<CEdge*>(n->GetEdgeList()->GetHead());
  }
  // Makes edge hold node as a sub-node (what a damaged file says), and undoes it.
  static void Hold(CEdge* edge, CSNode* node) { ASSERT_TRUE(edge->AddSubNode(node)); }
  static void Release(CEdge* edge, CSNode* node) {
    node->SetHolder(nullptr);
    edge->GetSubNodeList()->RemoveAll();
  }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(HostileDocTest, DamagedCopiesOfSavedDocumentsAreRefused) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    bool massive;
    const char* said = nullptr;  // what the refusal's second line names, where it is known
  };
  std::vector<Case> cases;
  CThTvlDoc thin;
  AddIPE(thin);
  CTvlThinWalled* tc = thin.GetThinWalled();
  const std::vector<BYTE> goodThin = Store(thin);
  CMTvlDoc mass;
  CTvlMSect* ipe = CTvlMSect::CreateIPE(kH, kB, kTw, kTf, 0.0, Material(mass, "Default"), 1);
  ASSERT_NE(ipe, nullptr);
  mass.GetMassive()->AddTail(ipe);
  CTvlMassive* mc = mass.GetMassive();
  const std::vector<BYTE> goodMass = Store(mass);

  {  // a segment holding a corner of other segments as its sub-node
    CEdge* seg = FirstEdge(tc, 0);
    CSNode* corner = nullptr;
    for (int i = 0; i < static_cast<CGraph*>(tc->CObList::GetHead())->GetNodeCount() && !corner; ++i) {
      CSNode* n = NodeAt(tc, 0, i);
      if (!seg->HasNode(n) && n->GetEdgeCount() > 0) corner = n;
    }
    ASSERT_NE(corner, nullptr);
    cases.push_back({"segment sub-node is a corner",
                     StoreDamaged(
                         thin, [&] { Hold(seg, corner); }, [&] { Release(seg, corner); }),
                     false});
  }
  {  // a massive outline edge holding a corner of the outline
    CEdge* edge = ipe->GetOutlineEdge(0);
    CSNode* corner = ipe->GetNodeAt(5);
    ASSERT_FALSE(edge->HasNode(corner));
    cases.push_back({"outline sub-node is a corner",
                     StoreDamaged(
                         mass, [&] { Hold(edge, corner); }, [&] { Release(edge, corner); }),
                     true});
  }
  {  // a later section's corner first stored as the sub-node of an earlier section's edge
    CMTvlDoc two;
    CTvlMSect* a = CTvlMSect::CreateRect(10, 10, Material(two, "Default"));
    CTvlMSect* b = CTvlMSect::CreateRect(10, 10, Material(two, "Default"));
    b->Translate(0, 10, 0);
    two.GetMassive()->AddTail(a);
    two.GetMassive()->AddTail(b);
    CEdge* edge = a->GetOutlineEdge(0);
    CSNode* corner = b->GetNodeAt(0);
    cases.push_back({"corner stored first as a sub-node",
                     StoreDamaged(
                         two, [&] { Hold(edge, corner); }, [&] { Release(edge, corner); }),
                     true});
  }
  // Values that are not numbers or beyond any section.
  auto withNode = [&](double CSNode::*coord, double value) {
    CSNode* n = NodeAt(tc, 0, 1);
    const double keep = n->*coord;
    return StoreDamaged(
        thin, [&] { n->*coord = value; }, [&] { n->*coord = keep; });
  };
  cases.push_back({"coordinate not a number", withNode(&CSNode::x, kNaN), false,
                   "the node 2 at (nan, 95.75, 0) with a coordinate that is not a finite number"});
  cases.push_back({"infinite coordinate", withNode(&CSNode::y, -kInf), false,
                   "the node 2 at (0, -inf, 0) with a coordinate that is not a finite number"});
  cases.push_back({"unused coordinate not a number", withNode(&CSNode::z, kNaN), false,
                   "the node 2 at (0, 95.75, nan) with a coordinate that is not a finite number"});
  cases.push_back({"coordinate beyond 1e9 mm", withNode(&CSNode::x, 5e9), false,
                   "the node 2 at (5000000000, 95.75, 0), a coordinate beyond 1000000000 mm"});
  auto withForce = [&](CTarvelDoc& doc, CCrSectComp* comp, int i, double value) {
    return StoreDamaged(
        doc, [&] { comp->m_dForces[i] = value; }, [&] { comp->m_dForces[i] = 0.0; });
  };
  using Get = double (CMaterial::*)() const;
  using Set = void (CMaterial::*)(double);
  auto withMaterial = [&](CTarvelDoc& doc, Get get, Set set, double value) {
    CMaterial* m = Material(doc, "Default");
    const double keep = (m->*get)();
    return StoreDamaged(
        doc, [&] { (m->*set)(value); }, [&] { (m->*set)(keep); });
  };
  cases.push_back({"modulus of elasticity not a number",
                   withMaterial(thin, &CMaterial::GetModOfElast, &CMaterial::SetModOfElast, kNaN), false});
  cases.push_back(
      {"infinite shear modulus", withMaterial(mass, &CMaterial::GetModOfShear, &CMaterial::SetModOfShear, kInf), true});
  cases.push_back({"density not a number", withMaterial(mass, &CMaterial::GetRho, &CMaterial::SetRho, kNaN), true});
  cases.push_back({"section force not a number", withForce(thin, tc, 3, kNaN), false});
  cases.push_back({"infinite section force", withForce(mass, mc, 7, kInf), true});
  auto withDivisions = [&](int n) {
    return StoreDamaged(
        mass, [&] { mc->m_nEdgeDivisions = n; }, [&] { mc->m_nEdgeDivisions = 0; });
  };
  cases.push_back({"edge divisions beyond the bound", withDivisions(2000000000), true});
  cases.push_back({"negative edge divisions beyond the bound", withDivisions(-100001), true});
  {  // a top-level massive section stored twice on the same nodes
    CMTvlDoc twice;
    CMaterial* m = Material(twice, "Default");
    auto *a = new CSNode(0, 0, 0), *b = new CSNode(30, 0, 0), *c = new CSNode(0, 20, 0);
    twice.GetMassive()->AddTail(new CTvlMSect(a, b, c, m));
    twice.GetMassive()->AddTail(new CTvlMSect(a, b, c, m));
    cases.push_back({"section stored twice", Store(twice), true, "on the nodes of another section"});
  }
  // Bytes after the document, and files of zeros.
  {
    std::vector<BYTE> b = goodThin;
    b.push_back(0);
    cases.push_back({"one byte after the document", b, false});
    b = goodMass;
    b.insert(b.end(), {'j', 'u', 'n', 'k'});
    cases.push_back({"bytes after the document", b, true});
  }
  cases.push_back({"zeros of the document's length", std::vector<BYTE>(goodThin.size(), 0), false});
  cases.push_back({"zeros", std::vector<BYTE>(4096, 0), true});
  for (size_t n = 40; n < 200; n += 8) cases.push_back({"short run of zeros", std::vector<BYTE>(n, 0), n % 16 == 0});

  // With TARVEL_DOC_SEED_DIR set, the first case of each kind of damage is also written as a
  // seed of the document fuzz targets (thin_document/ and massive_document/ below it).
  if (const char* dir = std::getenv("TARVEL_DOC_SEED_DIR")) {
    std::set<std::string> written;
    for (const Case& c : cases) {
      std::string name = c.what;
      for (char& ch : name)
        if (!std::isalnum((unsigned char)ch)) ch = '-';
      if (!written.insert(name).second) continue;
      WriteFile(std::string(dir) + (c.massive ? "/massive_document/" : "/thin_document/") + name +
                    (c.massive ? ".tvm" : ".tvt"),
                c.bytes);
    }
    WriteFile(std::string(dir) + "/massive_document/divisions-at-the-bound.tvm",
              withDivisions(CCrSectComp::kMaxEdgeDivisions));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.bytes, c.massive ? goodMass : goodThin);
    const std::string path = Path(c.massive ? "damaged.tvm" : "damaged.tvt");
    WriteFile(path, c.bytes);
    ui.boxes.clear();
    std::unique_ptr<CTarvelDoc> opened;
    if (c.massive)
      opened = std::make_unique<CMTvlDoc>();
    else
      opened = std::make_unique<CThTvlDoc>();
    EXPECT_FALSE(opened->OnOpenDocument(path.c_str()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("is damaged and cannot be opened"), std::string::npos) << ui.boxes[0].text;
    if (c.said) {
      EXPECT_NE(ui.boxes[0].text.find(c.said), std::string::npos) << ui.boxes[0].text;
    }
    EXPECT_TRUE(opened->GetPathName().IsEmpty());
  }
  // The good documents and the largest stored division count still open.
  for (const auto& [bytes, massive] : {std::pair{goodThin, false}, std::pair{goodMass, true},
                                       std::pair{withDivisions(CCrSectComp::kMaxEdgeDivisions), true}}) {
    std::unique_ptr<CTarvelDoc> loaded;
    if (massive)
      loaded = std::make_unique<CMTvlDoc>();
    else
      loaded = std::make_unique<CThTvlDoc>();
    EXPECT_NO_THROW(Load(*loaded, bytes));
  }
}

TEST_F(HostileDocTest, LoadedDocumentsHaveTheirDefaultAndVoidMaterials) {
  // A document whose "Default" was renamed (it stays the base material) and whose "VOID" is
  // gone: loading adds both, the new "Default" without the base-material bit.
  CThTvlDoc doc;
  AddIPE(doc);
  Material(doc, "Default")->SetName("Steel");
  CMaterial* hole = Material(doc, "VOID");
  doc.GetCrSectComp()->GetMaterialList()->RemoveAt(doc.GetCrSectComp()->GetMaterialList()->Find(hole));
  delete hole;
  CThTvlDoc loaded;
  Load(loaded, Store(doc));
  ASSERT_NE(Material(loaded, "Steel"), nullptr);
  ASSERT_NE(Material(loaded, "Default"), nullptr);
  ASSERT_NE(Material(loaded, "VOID"), nullptr);
  EXPECT_TRUE(Material(loaded, "Steel")->IsFlagBit(CMaterial::kBaseMaterialBit));
  EXPECT_FALSE(Material(loaded, "Default")->IsFlagBit(CMaterial::kBaseMaterialBit));
  EXPECT_EQ(loaded.GetCrSectComp()->GetMaterialList()->GetCount(), 3);
  // A document that has both keeps exactly its materials.
  CThTvlDoc plain;
  AddIPE(plain);
  CThTvlDoc again;
  Load(again, Store(plain));
  EXPECT_EQ(again.GetCrSectComp()->GetMaterialList()->GetCount(), 2);
  EXPECT_TRUE(Material(again, "Default")->IsFlagBit(CMaterial::kBaseMaterialBit));
}

TEST_F(HostileDocTest, SavingThroughASymbolicLinkWritesTheFileItPointsTo) {
  CThTvlDoc doc;
  AddIPE(doc);
  const std::vector<BYTE> bytes = Store(doc);
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0755), 0);
  WriteFile(Path("real/beam.tvt"), {1, 2, 3});
  ASSERT_EQ(::symlink("real/beam.tvt", Path("link.tvt").c_str()), 0);            // relative
  ASSERT_EQ(::symlink(Path("link.tvt").c_str(), Path("chain.tvt").c_str()), 0);  // a link to a link
  ASSERT_EQ(::symlink("real/new.tvt", Path("dangling.tvt").c_str()), 0);         // to a file not there yet
  const struct {
    const char* link;
    const char* file;
  } cases[] = {{"link.tvt", "real/beam.tvt"}, {"chain.tvt", "real/beam.tvt"}, {"dangling.tvt", "real/new.tvt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    WriteFile(Path("real/beam.tvt"), {1, 2, 3});
    ASSERT_TRUE(doc.OnSaveDocument(Path(c.link).c_str()));
    struct stat st;
    ASSERT_EQ(::lstat(Path(c.link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(Path(c.file)), bytes);
    EXPECT_EQ(doc.GetPathName(), Path(c.link).c_str());
  }
  // No temporary file is left in either folder.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(Path("real"))) (void)e, ++files;
  EXPECT_EQ(files, 2);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(HostileDocTest, AFailedWriteNamesTheDocumentAndKeepsTheOriginal) {
  CThTvlDoc doc;
  AddIPE(doc);
  const std::string path = Path("keep.tvt");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  const std::vector<BYTE> original = ReadFile(path);
  // A read-only document is not saved over; once writable again, it is, and keeps its mode.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  doc.m_pComment = new CString("second");
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The document could not be saved to " + path + ".\nThe file \"" + path +
                                  "\" was not written: it is read-only.\nThe file on disk is unchanged.");
  EXPECT_EQ(ReadFile(path), original);
  ui.boxes.clear();
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const std::vector<BYTE> saved = ReadFile(path);
  // The file system takes no more than a few bytes: writing fails.
  doc.m_pComment->Empty();
  *doc.m_pComment = "third";
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
  struct rlimit small = before;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const BOOL ok = doc.OnSaveDocument(path.c_str());
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_FALSE(ok);
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string& text = ui.boxes[0].text;
  EXPECT_NE(text.find("could not be saved to " + path), std::string::npos) << text;
  EXPECT_EQ(text.find(".keep.tvt."), std::string::npos) << text;  // not the temporary file
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_NE(saved, original);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp)) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

// A save onto a FIFO, a device node or a read-only document (by name or through a link) is
// refused with the file and the reason and changes nothing; on a full disk the former document
// stays whole and no part of the new one is left.
TEST_F(HostileDocTest, ASaveOntoWhatIsNoWritableDocumentIsRefusedWithItsReason) {
  CThTvlDoc doc;
  AddIPE(doc);
  tarvel_test::TempDir targets("tarvel_doc_targets");
  for (const auto& row : tarvel_test::hostile_targets(targets, "beam.tvt", "former")) {
    SCOPED_TRACE(row.what);
    const auto names = tarvel_test::names_in(targets.path().string());
    ui.boxes.clear();
    EXPECT_FALSE(doc.OnSaveDocument(row.path.c_str()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The document could not be saved to " + row.path + ".\nThe file \"" + row.path +
                                    "\" was not written: " + row.reason + ".\nThe file on disk is unchanged.");
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
  }
  tarvel_test::FullDisk disk;
  if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
  const std::string path = disk.file("beam.tvt");
  CThTvlDoc empty;
  ASSERT_TRUE(empty.OnSaveDocument(path.c_str()));
  const std::vector<BYTE> former = ReadFile(path);
  ASSERT_TRUE(disk.fill());
  const auto names = tarvel_test::names_in(disk.folder());
  ui.boxes.clear();
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The document could not be saved to " + path +
                                  ".\nThe disk is full: No space left on device (" + path +
                                  ")\nThe file on disk is unchanged.");
  EXPECT_EQ(ReadFile(path), former);
  EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
}

}  // namespace
}  // namespace doctest
