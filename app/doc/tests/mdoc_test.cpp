// The massive document: a new document, its file, its per-node groups, its command enabling,
// and the massive driver's failed-meshing path and stop.
#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "profilelib/section.h"

namespace doctest {
namespace {

class MassiveDocTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    MassiveResetStatics();
  }
  void TearDown() override {
    MassiveResetStatics();
    DocTest::TearDown();
  }
  static CTvlMSect* AddRect(CMTvlDoc& doc, double a, double b) {
    CTvlMSect* s = CTvlMSect::CreateRect(a, b, Material(doc, "Default"));
    doc.GetMassive()->AddTail(s);
    return s;
  }
};

TEST_F(MassiveDocTest, NewDocumentHoldsTheTwoMaterials) {
  CMTvlDoc doc;
  ASSERT_NE(doc.GetMassive(), nullptr);
  CObList* mats = doc.GetCrSectComp()->GetMaterialList();
  ASSERT_EQ(mats->GetCount(), 2);
  EXPECT_EQ(static_cast<CMaterial*>(mats->GetHead())->GetName(), "Default");
  EXPECT_TRUE(static_cast<CMaterial*>(mats->GetHead())->IsFlagBit(CMaterial::kBaseMaterialBit));
  EXPECT_EQ(static_cast<CMaterial*>(mats->GetTail())->GetName(), "VOID");
  EXPECT_EQ(static_cast<CMaterial*>(mats->GetTail())->GetRed(), 0.5);
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_EQ(doc.m_pNodeGroups, nullptr);
  EXPECT_TRUE(doc.m_bSubmitComment);
  EXPECT_EQ(doc.GetSectKind(), TvlSectKind::Massive);
}

TEST_F(MassiveDocTest, FileRoundTripAndTruncations) {
  CMTvlDoc doc;
  CTvlMSect* rect = AddRect(doc, 100, 50);
  doc.m_pComment = new CString("\xA7 note");
  doc.m_bSubmitComment = false;
  doc.AddNode(rect->GetNodeAt(0), new CObList);
  const std::vector<BYTE> first = Store(doc);
  CMTvlDoc loaded;
  Load(loaded, first);
  loaded.SetModifiedFlag(FALSE);
  EXPECT_EQ(loaded.GetCrSectComp()->GetMaterialList()->GetCount(), 2);
  EXPECT_EQ(loaded.GetMassive()->GetCount(), 1);
  ASSERT_NE(loaded.m_pComment, nullptr);
  EXPECT_EQ(*loaded.m_pComment, "\xA7 note");
  EXPECT_FALSE(loaded.m_bSubmitComment);
  ASSERT_EQ(loaded.m_pNodes->GetCount(), 1);
  EXPECT_EQ(Store(loaded), first);
  EXPECT_NEAR(loaded.GetCrSectComp()->CalcArea(), 5000.0, 1e-9);
  for (size_t n = 0; n < first.size(); ++n) {
    CMTvlDoc cut;
    EXPECT_THROW(Load(cut, std::vector<BYTE>(first.begin(), first.begin() + (long)n)), CArchiveException) << n;
  }
  // A thin-walled file is not a massive one.
  CThTvlDoc thin;
  AddIPE(thin);
  CMTvlDoc wrong;
  EXPECT_THROW(Load(wrong, Store(thin)), CArchiveException);
}

TEST_F(MassiveDocTest, NodeGroups) {
  CMTvlDoc doc;
  CTvlMSect* rect = AddRect(doc, 100, 50);
  CSNode* a = rect->GetNodeAt(0);
  CSNode* b = rect->GetNodeAt(1);
  CObList* ga = new CObList;
  ga->AddTail(static_cast<CObject*>(new CMaterial));  // a group object the document frees
  EXPECT_EQ(doc.AddNode(a, ga), 0);
  ASSERT_NE(doc.m_pNodeGroups, nullptr);
  EXPECT_EQ(doc.m_pNodeGroups[0], ga);
  EXPECT_EQ(CSectMeshArea::m_pSepNodeGraphGroups, doc.m_pNodeGroups);
  CObList* gb = new CObList;
  EXPECT_EQ(doc.AddNode(b, gb), 1);
  EXPECT_EQ(doc.m_pNodeGroups[0], ga);
  EXPECT_EQ(doc.m_pNodeGroups[1], gb);
  // A listed node: its old group goes (the sanitizers see a leak otherwise).
  CObList* ga2 = new CObList;
  EXPECT_EQ(doc.AddNode(a, ga2), 0);
  EXPECT_EQ(doc.m_pNodeGroups[0], ga2);
  // A refused node: the group stays the caller's.
  auto refused = std::make_unique<CObList>();
  EXPECT_EQ(doc.AddNode(nullptr, refused.get()), -1);
  EXPECT_EQ(doc.m_pNodes->GetCount(), 2);
}

TEST_F(MassiveDocTest, OpeningIntoAUsedDocumentFreesItsGroups) {
  CMTvlDoc doc;
  CTvlMSect* rect = AddRect(doc, 100, 50);
  CObList* group = new CObList;
  group->AddTail(static_cast<CObject*>(new CMaterial));
  doc.AddNode(rect->GetNodeAt(0), group);
  const std::string path = Path("block.tvm");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  // Opening again into the same document: the model, the nodes and their groups are replaced
  // (the sanitizers see a leak or a double free otherwise).
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(doc.GetMassive()->GetCount(), 1);
  EXPECT_EQ(doc.m_pNodes->GetCount(), 1);
  EXPECT_EQ(doc.m_pNodeGroups, nullptr);
  EXPECT_EQ(doc.GetCrSectComp()->GetMaterialList()->GetCount(), 2);
}

TEST_F(MassiveDocTest, GroupsOfAnotherDocumentAreNeverTaken) {
  auto one = std::make_unique<CMTvlDoc>();
  CMTvlDoc two;
  CTvlMSect* rect = AddRect(*one, 10, 10);
  one->AddNode(rect->GetNodeAt(0), new CObList);
  // The other document's flag changes while the first one's groups are published.
  two.SetModifiedFlag(TRUE);
  EXPECT_EQ(two.m_pNodeGroups, nullptr);
  one->UpdateStatics(false);
  EXPECT_NE(one->m_pNodeGroups, nullptr);
  one.reset();
  EXPECT_EQ(CSectMeshArea::m_pSepNodeGraphGroups, nullptr);
}

// Two blocks that do not touch: the mesh generation refuses the model with its error lines.
TEST_F(MassiveDocTest, FailedMeshing) {
  {
    const bool stopped = false;
    ui.boxes.clear();
    frame.log.calls.clear();
    CMTvlDoc doc;
    // Two areas without a common node: the meshing refuses the model.
    AddRect(doc, 100, 50);
    AddRect(doc, 100, 50);
    CTvlMSect* apart = AddRect(doc, 20, 20);
    apart->Translate(500.0, 500.0, 0.0, false);
    RecordingView view;
    doc.AddView(&view);
    doc.m_bModified = FALSE;
    host.logSettings.m_nLogNameMode = 1;
    CCrSectComp::m_strLFileEx = ".txt";
    doc.SetTitle("block.tvm");
    const CString massiveLog = CTvlMassive::m_strLogFile;
    EXPECT_FALSE(doc.RunCalculation());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "An error occurred while generating mesh\nThe model is not fully connected\n"
              "Please make sure all top-level sections are interconnected");
    EXPECT_EQ(std::count(frame.log.calls.begin(), frame.log.calls.end(), "tab 1"), stopped ? 0 : 1);
    EXPECT_EQ(doc.m_nCalcState, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_EQ(CTvlMassive::m_strLogFile, massiveLog);
    // Views: the selection dropped, then updated with the state at 0, then marked modified.
    ASSERT_EQ(view.seen.size(), 3u);
    EXPECT_FALSE(view.seen[1].modified);
    EXPECT_TRUE(view.seen[2].modified);
  }
}

}  // namespace
}  // namespace doctest
