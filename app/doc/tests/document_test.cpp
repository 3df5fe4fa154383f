// The document classes: a new document, the identifier counters, the command enable table,
// the destruction, the statics and the comment command.
#include "doc_support.h"

namespace doctest {
namespace {

using DocumentTest = DocTest;

// A new document already owns an empty compound whose material list runs base material first,
// "VOID" last. Later tests rely on that order.
TEST_F(DocumentTest, NewDocumentHoldsTheTwoMaterialsAndNothingElse) {
  CThTvlDoc doc;
  CCrSectComp* comp = doc.GetCrSectComp();
  ASSERT_NE(comp, nullptr);
  EXPECT_TRUE(comp->IsKindOf(RUNTIME_CLASS(CTvlThinWalled)));
  EXPECT_EQ(comp->GetCount(), 0);
  ASSERT_EQ(comp->GetMaterialList()->GetCount(), 2);
  CMaterial* base = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  CMaterial* hole = static_cast<CMaterial*>(comp->GetMaterialList()->GetTail());
  EXPECT_EQ(base->GetName(), "Default");
  EXPECT_TRUE(base->IsFlagBit(CMaterial::kBaseMaterialBit));
  EXPECT_EQ(base->GetModOfElast(), 210000.0);
  EXPECT_EQ(base->GetRho(), 7.85e-06);
  EXPECT_EQ(comp->GetBaseMat(), base);
  EXPECT_EQ(hole->GetName(), "VOID");
  EXPECT_FALSE(hole->IsFlagBit(CMaterial::kBaseMaterialBit));
  EXPECT_EQ(hole->GetRed(), 0.5);
  EXPECT_EQ(hole->GetGreen(), 0.5);
  EXPECT_EQ(hole->GetBlue(), 0.5);
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_EQ(doc.m_pComment, nullptr);
  EXPECT_TRUE(doc.m_bSubmitComment);
  EXPECT_TRUE(doc.m_pNodes->IsEmpty());
  // m_ppSectComp points to the slot that holds the compound, so one dereference must give the same
  // object as the getter.
  EXPECT_EQ(*doc.m_ppSectComp, doc.GetSectComp());
}

// SetModifiedFlag sets the three static counters from the document's compound, even when the flag
// is only being cleared. Each goes to one above the largest identifier in use, or to its start
// value when the compound is empty.
TEST_F(DocumentTest, ModifiedFlagReseedsTheCounters) {
  struct Case {
    const char* name;
    bool ipe;                               // an IPE in the document
    ULONG edgeNext, nodeNext, sectionNext;  // expected, 0: one above the largest in use
  };
  const Case cases[] = {
      {"empty", false, 100000001u, 1u, 4000000001u},
      {"ipe", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters are statics shared by all documents, so each case starts from the reset state
    // and does not depend on the one before.
    NetgeomResetStatics();
    CThTvlDoc doc;
    if (c.ipe) AddIPE(doc);
    // Counters far off, to see them set.
    CEdge::lIDedge = 5;
    // This one starts too high and the other two too low, so reseeding has to work in both
    // directions: in the empty case it comes down from 999999 to 1.
    CSNode::lIDnode = 999999;
    CGraph::lIDGraph = 7;
    doc.SetModifiedFlag(FALSE);
    CCrSectComp* comp = doc.GetCrSectComp();
    EXPECT_EQ(CEdge::lIDedge, c.edgeNext ? c.edgeNext : comp->GetMaxID(kMaxIDEdges) + 1);
    EXPECT_EQ(CSNode::lIDnode, c.nodeNext ? c.nodeNext : comp->GetMaxID(kMaxIDNodes) + 1);
    EXPECT_EQ(CGraph::lIDGraph, c.sectionNext ? c.sectionNext : comp->GetMaxID(kMaxIDSections) + 1);
    if (c.ipe) {
      // The expectations above are computed with GetMaxID itself, so a wrong maximum could slip
      // through. These two tie it to the ranges for edges and sections. 4000000000 exceeds a
      // signed 32-bit integer, hence the unsigned type.
      EXPECT_GT(comp->GetMaxID(kMaxIDEdges), 100000000u);
      EXPECT_GT(comp->GetMaxID(kMaxIDSections), 4000000000u);
    }
  }
}

// Setting the flag puts the state to 0 before the views are updated, so a view already sees 0 in
// its single update. Clearing the flag changes neither the state nor the views.
TEST_F(DocumentTest, SettingTheFlagResetsTheStateClearingKeepsIt) {
  CThTvlDoc doc;
  RecordingView view;
  doc.AddView(&view);
  for (short state : {1, 2}) {
    doc.m_nCalcState = state;
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(doc.m_nCalcState, state);
    EXPECT_TRUE(view.seen.empty());
    doc.SetModifiedFlag(TRUE);
    EXPECT_EQ(doc.m_nCalcState, 0);
    ASSERT_EQ(view.seen.size(), 1u);
    EXPECT_EQ(view.seen[0].state, 0);
    view.seen.clear();
  }
}

TEST_F(DocumentTest, DestructionKeepsTheSectionCounterAndWithdrawsTheNodeList) {
  auto doc = std::make_unique<CThTvlDoc>();
  AddIPE(*doc);
  // Publishes the document's node list in the static CGraph::m_pNodeList, which the destruction
  // then has to withdraw.
  doc->UpdateStatics(true);
  EXPECT_EQ(CGraph::m_pNodeList, doc->m_pNodes);
  const ULONG before = CGraph::lIDGraph;
  doc.reset();
  EXPECT_EQ(CGraph::lIDGraph, before);
  // The pointer would dangle if it outlived the document that published it.
  EXPECT_EQ(CGraph::m_pNodeList, nullptr);
}

TEST_F(DocumentTest, DeleteSectCompFreesTheCompoundAndAcceptsNull) {
  CThTvlDoc doc;
  AddIPE(doc);
  CSectComp** further = doc.GetFurtherSectCompPtr(0);
  // A further compound with a material of its own, as the framework keeps one.
  CTvlThinWalled* other = new CTvlThinWalled;
  CMaterial* own = new CMaterial("Other", 1.0, 2.0, 0.0, 0.3, 0.0);
  other->AddMaterial(own);
  tvlthin::CreateIPE(kH, kB, kTw, kTf, own, other);
  *further = other;
  // Taken after the second IPE was made, so any change seen below comes from the deletion alone.
  const ULONG before = CGraph::lIDGraph;
  // The function takes the address of the slot, not the compound, which lets it set the slot to
  // null. The calls below cover an empty slot and no slot at all.
  doc.DeleteSectComp(further);
  EXPECT_EQ(*further, nullptr);
  EXPECT_EQ(CGraph::lIDGraph, before);
  doc.DeleteSectComp(further);  // null: nothing
  doc.DeleteSectComp(nullptr);
  EXPECT_EQ(doc.GetCrSectComp()->GetCount(), 1);  // the document's own stays
}

TEST_F(DocumentTest, CommentCommand) {
  struct Case {
    const char* name;
    const char* before;  // null: no comment
    int answer;
    const char* typed;
    int submit;
    const char* after;  // null: no comment
    bool submitted;
  };
  const Case cases[] = {
      {"cancel keeps", "Old", IDCANCEL, "New", 0, "Old", true},
      {"trailing blanks and line breaks go", nullptr, IDOK,
       "Web \xA7"
       "1\r\n  line 2 \r\n \r\n",
       1,
       "Web \xA7"
       "1\r\n  line 2",
       true},
      {"blank text removes", "Old", IDOK, " \r\n\t ", 1, nullptr, true},
      {"unchecked keeps the text", "Old", IDOK, "Old", 0, "Old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CThTvlDoc doc;
    if (c.before) doc.m_pComment = new CString(c.before);
    doc.m_nCalcState = 1;
    // Written directly because SetModifiedFlag would also reseed the edge counter.
    doc.m_bModified = FALSE;
    CEdge::lIDedge = 12345;
    host.commentAnswer = c.answer;
    host.commentTyped = c.typed;
    host.submitTyped = c.submit;
    doc.OnAddComment();
    EXPECT_EQ(host.commentShown, c.before ? c.before : "");
    EXPECT_EQ(host.submitShown, 1);
    if (c.after) {
      ASSERT_NE(doc.m_pComment, nullptr);
      EXPECT_EQ(*doc.m_pComment, c.after);
    } else {
      EXPECT_EQ(doc.m_pComment, nullptr);
    }
    EXPECT_EQ(doc.m_bSubmitComment, c.submitted);
    // OK marks the document even if the text is unchanged, but not through SetModifiedFlag(TRUE),
    // which would drop the state to 0 and overwrite the 12345 checked below.
    EXPECT_EQ(doc.m_bModified != FALSE, c.answer == IDOK);
    // Results, state and counters stay.
    EXPECT_EQ(doc.m_nCalcState, 1);
    EXPECT_EQ(CEdge::lIDedge, 12345u);
  }
}

// A view that hands out its volume (or not) for the report image.
struct VolumeView : COGLView {
  bool give = true;
  int GetViewVolume(double*& bounds) override {
    // On refusal bounds is left untouched, so a caller must test the result before reading it.
    if (!give) return 0;
    // The view keeps no pointer to the array, so releasing it with delete[] falls to the caller.
    bounds = new double[6]{-10, 10, -5, 5, -1, 1};
    return 1;
  }
  unsigned GetDisplayMode() const override { return 0x80; }
};

// The image is gathered from several places: bounds and display mode from the view, stress kind
// from the document, scale from the compound and background from a static. A view that refuses its
// volume leaves the document without an image.
TEST_F(DocumentTest, ReportImageOfTheFirstView) {
  CThTvlDoc doc;
  VolumeView view;
  doc.AddView(&view);
  view.give = false;
  doc.OnAddImage();
  EXPECT_FALSE(doc.HasTmpImage());
  view.give = true;
  doc.SetStressKind(3);
  doc.GetCrSectComp()->SetStressScale(4.0);
  CTarvelDoc::m_fResultBackground[1] = 0.25f;
  doc.OnAddImage();
  ASSERT_TRUE(doc.HasTmpImage());
  const COGLReportImage& image = doc.GetTmpImage();
  EXPECT_EQ(image.bounds[1], 10.0);
  EXPECT_EQ(image.bounds[2], -5.0);
  EXPECT_EQ(image.stressComponent, 3);
  EXPECT_EQ(image.stressScale, 4.0);
  EXPECT_EQ(image.background[1], 0.25);
  EXPECT_EQ(image.transform[0], 1.0);
  EXPECT_EQ(image.viewMode, 0x80u);
}

TEST_F(DocumentTest, ActiveMaterialFollowsAReplacedCompound) {
  // The previous compound lists a, b, c; the new one x, y (two materials only).
  struct Mats {
    // Owns the materials; the compounds' lists hold plain pointers to them.
    std::vector<std::unique_ptr<CMaterial>> own;
    CMaterial* Add(CTvlThinWalled& comp, const char* name) {
      own.push_back(std::make_unique<CMaterial>(name, 1.0, 1.0, 0.0, 0.3, 0.0));
      comp.GetMaterialList()->AddTail(own.back().get());
      return own.back().get();
    }
  } mats;
  CTvlThinWalled prev;
  CMaterial* a = mats.Add(prev, "a");
  CMaterial* b = mats.Add(prev, "b");
  CMaterial* c = mats.Add(prev, "c");
  CMaterial* stray = mats.own.emplace_back(std::make_unique<CMaterial>("s", 1.0, 1.0, 0.0, 0.3, 0.0)).get();
  (void)a;
  struct Case {
    const char* name;
    CMaterial* active;
    bool withPrevious;
    int expected;  // index into the new list, -1: the stray one, -2: the kept new one
  };
  // Position decides: b has index 1 in the previous list and maps to "VOID" at index 1, while c
  // has index 2, past the end of the two new materials, and falls back to "Default" at index 0.
  const Case cases[] = {
      {"at the same place", b, true, 1},
      {"the new list ends first", c, true, 0},
      {"no active material", nullptr, true, 0},
      {"no previous compound", b, false, 0},
      {"in neither list it stays", stray, true, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CThTvlDoc doc;
    CObList* list = doc.GetCrSectComp()->GetMaterialList();  // "Default", "VOID"
    FakeFrame childFrame;
    RecordingView view;
    // The active material is kept in the frame, which the document reaches through its view.
    view.SetParentFrame(&childFrame);
    doc.AddView(&view);
    childFrame.m_pActiveMaterial = k.active;
    host.combos.clear();
    doc.OnSectCompReplaced(k.withPrevious ? &prev : nullptr);
    CMaterial* want = k.expected == -1 ? stray : static_cast<CMaterial*>(list->GetAt(list->FindIndex(k.expected)));
    EXPECT_EQ(childFrame.m_pActiveMaterial, want);
    ASSERT_EQ(host.combos.size(), 1u);
    EXPECT_EQ(host.combos[0].first, list);
    EXPECT_EQ(host.combos[0].second, want);
    EXPECT_EQ(host.manager.comps.back(), *doc.m_ppSectComp);
  }
  // A material of the new list is kept.
  CThTvlDoc doc;
  FakeFrame childFrame;
  RecordingView view;
  view.SetParentFrame(&childFrame);
  doc.AddView(&view);
  // "VOID" is second in the list, so a wrong fallback to the first material would show.
  CMaterial* hole = Material(doc, "VOID");
  childFrame.m_pActiveMaterial = hole;
  doc.OnSectCompReplaced(&prev);
  EXPECT_EQ(childFrame.m_pActiveMaterial, hole);
  // Emptied before prev is destroyed, because the materials belong to mats, which deletes them
  // itself.
  prev.GetMaterialList()->RemoveAll();
}

TEST_F(DocumentTest, ResultViewsAreNormalisedAllOrTheFirst) {
  CThTvlDoc doc;
  RecordingView plain;
  FakeResultView a, b;
  // Added first so that the first result view is not the first view of the document.
  doc.AddView(&plain);
  doc.AddView(&a);
  doc.AddView(&b);
  doc.UpdateResultViews(false);
  EXPECT_EQ(a.normalized, 1);
  EXPECT_EQ(b.normalized, 0);
  // The counts add up over both calls: a goes from 1 to 2, b from 0 to 1.
  doc.UpdateResultViews(true);
  EXPECT_EQ(a.normalized, 2);
  EXPECT_EQ(b.normalized, 1);
}

}  // namespace
}  // namespace doctest
