// Selection editing of the thin-walled view: delete, copy, cut, paste, move and their undo.
#include <algorithm>
#include "view_support.h"

using viewtest::ViewTest;

namespace {
CObList* ListOf(std::initializer_list<CObject*> obs) {
  CObList* l = new CObList;
  for (CObject* o : obs) l->AddTail(o);
  return l;
}
}  // namespace

TEST_F(ViewTest, DeletionCases) {
  // The middle segment of a chain of three: two sections, no node deleted.
  Polyline({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
  const size_t undo0 = doc->GetUndoCount();
  view->SelectEdges(ListOf({CEdge::GetComEdge(NodeAt(100, 0), NodeAt(200, 0))}));
  view->OnKeyUp(kVkDelete);
  EXPECT_EQ(Sections(), 2);
  EXPECT_EQ(Nodes(), 4);
  EXPECT_EQ(Segs().size(), 2u);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // The only segment of a section: both its nodes go, and the section.
  view->SelectEdges(ListOf({CEdge::GetComEdge(NodeAt(200, 0), NodeAt(300, 0))}));
  view->OnEditDelete();
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(NodeAt(300, 0), nullptr);
  EXPECT_EQ(NodeAt(200, 0), nullptr);
  // Undo brings the last deletion back.
  view->OnEditUndo();
  EXPECT_EQ(Segs().size(), 2u);
}

TEST_F(ViewTest, DeletingANodeTakesItsSegmentsAlong) {
  Polyline({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
  view->SelectNodes(ListOf({NodeAt(100, 0)}));
  view->OnEditDelete();
  EXPECT_EQ(NodeAt(100, 0), nullptr);
  EXPECT_EQ(NodeAt(0, 0), nullptr);  // left without a segment
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Nodes(), 2);
}

TEST_F(ViewTest, ADeleteThatDeletesNothingLeavesTheDocumentAlone) {
  Polyline({{0, 0}, {100, 0}});
  doc->SetModifiedFlag(FALSE);
  const size_t undo0 = doc->GetUndoCount();
  // Nothing selected, and a selection of an object no longer in the model.
  view->OnEditDelete();
  CSNode stray(5, 5, 0);
  view->SelectNodes(ListOf({&stray}));
  view->OnEditDelete();
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(Segs().size(), 1u);
}

TEST_F(ViewTest, CopyAndPasteTwice) {
  Polyline({{0, 0}, {100, 0}, {100, 100}});
  SelectAllSections();
  const ULONG nodeId = CSNode::lIDnode, edgeId = CEdge::lIDedge, graphId = CGraph::lIDGraph;
  Log().clear();
  view->OnEditCopy();
  EXPECT_EQ(view->EditMode(), (UINT)kEditCopy);
  Click(0, 0);
  EXPECT_EQ(view->EditMode(), 0u);
  // The clipboard took no identifier from the model and belongs to no compound.
  EXPECT_EQ(CSNode::lIDnode, nodeId);
  EXPECT_EQ(CEdge::lIDedge, edgeId);
  EXPECT_EQ(CGraph::lIDGraph, graphId);
  ASSERT_NE(CThModelView::m_pClipSections, nullptr);
  EXPECT_EQ(static_cast<CTvlThSect*>(CThModelView::m_pClipSections->GetHead())->GetCrossSection(), nullptr);
  const size_t undo0 = doc->GetUndoCount();
  view->OnEditPaste();
  Click(500, 0);
  view->OnEditPaste();
  Click(1000, 0);
  const std::vector<std::string> expected = {"Select base point\r\n", "Base point selected\r\n",
                                             "Insert base point\r\n", "Section is pasted\r\n",
                                             "Insert base point\r\n", "Section is pasted\r\n"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 2);
  EXPECT_EQ(Sections(), 3);
  EXPECT_NE(NodeAt(600, 100), nullptr);
  EXPECT_NE(NodeAt(1100, 100), nullptr);
  // Every pasted segment uses the document's own material.
  for (CThWSeg* s : Segs()) EXPECT_EQ(s->GetMaterial(), vhost.material);
  EXPECT_EQ(vhost.material->GetElemCount(), 6);
  // Clearing the clipboard leaves the counters as they are.
  const ULONG afterNode = CSNode::lIDnode;
  view->ClearClipboard();
  EXPECT_EQ(CSNode::lIDnode, afterNode);
}

TEST_F(ViewTest, PasteRefusedForCrossingLeavesTheModel) {
  Polyline({{0, 0}, {100, 0}, {100, 100}});
  SelectAllSections();
  view->OnEditCopy();
  Click(0, 0);
  const size_t undo0 = doc->GetUndoCount();
  Log().clear();
  view->OnEditPaste();
  Click(-50, -50);  // the copy's upright would cross the original's base
  EXPECT_EQ(Log().back(), "Section is not pasted due to intersection\r\n");
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Segs().size(), 2u);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  // The clipboard stays for a later paste.
  view->OnEditPaste();
  Click(500, 500);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
}

TEST_F(ViewTest, ClipboardMaterialsMatchByPropertiesElseTheyAreAdded) {
  // One segment of "Steel" (used once, of properties no material of a new document has) beside
  // one of "Default".
  CMaterial* steel = new CMaterial("Steel", 7.85e-9, 205000, 0, 0.3, 0);
  Comp()->GetMaterialList()->AddTail(steel);
  Polyline({{0, 0}, {100, 0}});
  vhost.material = steel;
  Polyline({{100, 0}, {100, 100}});
  ASSERT_EQ(steel->GetElemCount(), 1);
  SelectAllSections();
  view->OnEditCopy();
  Click(0, 0);
  // Every material the copies use is on the clipboard, also the one used once.
  ASSERT_NE(CThModelView::m_pClipMaterials, nullptr);
  EXPECT_EQ(CThModelView::m_pClipMaterials->GetCount(), 2);
  // Another document: "Default" is found, "Steel" is added to it (and the log says so); the
  // active material is not taken for it.
  CThTvlDoc other;
  viewtest::FakeViewHost otherHost;
  otherHost.material = Material(other, "VOID");
  CThModelView otherView(&other, &otherHost);
  const INT_PTR materials = other.GetCrSectComp()->GetMaterialList()->GetCount();
  otherView.OnEditPaste();
  otherView.SnapLeftButtonDown(0, 0, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  EXPECT_NE(std::find(Log().begin(), Log().end(), "Material \"Steel\" is added to the model\r\n"), Log().end());
  EXPECT_EQ(other.GetCrSectComp()->GetMaterialList()->GetCount(), materials + 1);
  EXPECT_EQ(Material(other, "Default")->GetElemCount(), 1);
  ASSERT_NE(Material(other, "Steel"), nullptr);
  EXPECT_EQ(Material(other, "Steel")->GetElemCount(), 1);
  EXPECT_DOUBLE_EQ(Material(other, "Steel")->GetModOfElast(), 205000.0);
  EXPECT_EQ(Material(other, "VOID")->GetElemCount(), 0);
  // The source document closes; the clipboard never pointed into it. The second paste finds
  // the material the first one added.
  view.reset();
  doc.reset();
  otherView.OnEditPaste();
  otherView.SnapLeftButtonDown(0, 500, 500);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  EXPECT_EQ(Material(other, "Default")->GetElemCount(), 2);
  EXPECT_EQ(Material(other, "Steel")->GetElemCount(), 2);
  EXPECT_EQ(other.GetCrSectComp()->GetMaterialList()->GetCount(), materials + 1);
  otherView.ResetTmpNodes();
}

TEST_F(ViewTest, CutIsOneUndoStep) {
  Polyline({{0, 0}, {100, 0}});
  Polyline({{0, 200}, {100, 200}});
  view->SelectSections(ListOf({Comp()->GetHead()}));
  const size_t undo0 = doc->GetUndoCount();
  view->OnEditCut();
  EXPECT_EQ(view->EditMode(), (UINT)kEditCut);
  Click(0, 0);
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  view->OnEditUndo();
  EXPECT_EQ(Sections(), 2);
  // The cut sections are on the clipboard.
  view->OnEditPaste();
  Click(0, -300);
  EXPECT_EQ(Sections(), 3);
}

TEST_F(ViewTest, CopyEdgeCasesAndBreakEdit) {
  Polyline({{0, 0}, {100, 0}});
  // Only segments selected: the clipboard stays empty and the view idle.
  view->SelectEdges(ListOf({Segs()[0]}));
  view->OnEditCopy();
  EXPECT_EQ(view->EditMode(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  EXPECT_EQ(CThModelView::m_pClipSections, nullptr);
  // A copy broken before its base point is discarded.
  SelectAllSections();
  view->OnEditCopy();
  view->OnRepeatQuit();
  EXPECT_EQ(CThModelView::m_pClipSections, nullptr);
  Log().clear();
  view->OnEditPaste();
  EXPECT_EQ(Log().back(), "Nothing to paste\r\n");
  // The selection outlives the broken copy; without one, Move has nothing to do.
  view->SelectSections(nullptr);
  view->SelectEdges(nullptr);
  view->OnEditMove();
  EXPECT_EQ(Log().back(), "Nothing selected\r\n");
  EXPECT_EQ(view->EditMode(), 0u);
}

TEST_F(ViewTest, MoveWithBasePoints) {
  Polyline({{0, 0}, {100, 0}});
  Polyline({{0, 200}, {100, 200}});
  view->SelectSections(ListOf({Comp()->GetHead()}));
  const size_t undo0 = doc->GetUndoCount();
  Log().clear();
  view->OnEditMove();
  Click(0, 0);
  Click(30, 40);
  const std::vector<std::string> expected = {"Select base point\r\n", "Insert base point\r\n",
                                             "Selected elements are moved\r\n"};
  EXPECT_EQ(Log(), expected);
  EXPECT_NE(NodeAt(30, 40), nullptr);
  EXPECT_NE(NodeAt(130, 40), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // A move onto the other section's line is refused and changes nothing.
  view->SelectSections(ListOf({Comp()->GetHead()}));
  view->OnEditMove();
  Click(30, 40);
  Click(80, 200);
  EXPECT_EQ(Log().back(), "Selected elements are not moved due to intersection\r\n");
  EXPECT_NE(NodeAt(30, 40), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // A Shift-click while the move pends snaps about the base point.
  view->SelectSections(ListOf({Comp()->GetHead()}));
  view->OnEditMove();
  Click(30, 40);
  Click(80, 42, kMkShift);
  EXPECT_NE(NodeAt(80, 40), nullptr);
}

TEST_F(ViewTest, ANodeOfTwoSectionsLeavesBoth) {
  Polyline({{0, 0}, {100, 0}});
  Polyline({{0, 200}, {100, 200}});
  ASSERT_EQ(Sections(), 2);
  // The end node of the first section is listed by the second one as well.
  CSNode* shared = NodeAt(100, 0);
  POSITION pos = Comp()->GetHeadPosition();
  Comp()->GetNext(pos);
  CSection* other = Comp()->GetNext(pos);
  other->NewNode(shared);
  ASSERT_EQ(shared->GetGraphCount(), 2);
  view->SelectNodes(ListOf({shared}));
  view->OnEditDelete();
  EXPECT_EQ(NodeAt(100, 0), nullptr);
  EXPECT_EQ(NodeAt(0, 0), nullptr);
  for (POSITION p = Comp()->GetHeadPosition(); p;) {
    CSection* s = Comp()->GetNext(p);
    for (POSITION np = s->GetHeadPosition(); np;) EXPECT_NE(s->CObList::GetNext(np), static_cast<CObject*>(shared));
  }
  EXPECT_EQ(Segs().size(), 1u);
}

TEST_F(ViewTest, PointerClicksSelectByTheFilter) {
  Polyline({{0, 0}, {100, 0}});
  struct Case {
    int filterIndex;
    double y, z;
    int kind;
  };
  const Case cases[] = {{0, 0, 1, kSelNodes}, {1, 50, 1, kSelEdges}, {2, 50, 1, kSelSections}, {3, 1, 0, kSelNodes}};
  for (const Case& c : cases) {
    CTarvelView::OnSelectFilter(c.filterIndex);
    Click(c.y, c.z);
    CObList* l = view->GetInterfHandler()->GetSelList(c.kind);
    ASSERT_NE(l, nullptr) << c.filterIndex;
    EXPECT_EQ(l->GetCount(), 1) << c.filterIndex;
  }
  // Copy and Delete follow the selection's kind.
  EXPECT_FALSE(view->CanCopy());  // a node is selected, no section
  EXPECT_TRUE(view->CanDelete());
}

TEST_F(ViewTest, RightButtonPicksByTheFilterAndShiftAddsOfTheSelectedKind) {
  Polyline({{0, 0}, {100, 0}});
  Polyline({{0, 200}, {100, 200}});
  CTarvelView::OnSelectFilter(2);  // sections
  EXPECT_TRUE(view->RightButtonDown(0, 50, 1));
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelSections), nullptr);
  // Shift adds a section (the kind already selected), although the filter says all.
  CTarvelView::OnSelectFilter(3);
  EXPECT_TRUE(view->RightButtonDown(kMkShift, 50, 199));
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelSections)->GetCount(), 2);
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelEdges), nullptr);
  // Without Shift the object found replaces the selection; nothing hit changes nothing; the
  // left button held or a running tool leave the selection alone.
  EXPECT_TRUE(view->RightButtonDown(0, 1, 0));
  EXPECT_EQ(view->GetInterfHandler()->SelCount(), 1);
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelNodes), nullptr);
  EXPECT_FALSE(view->RightButtonDown(0, 500, 500));
  EXPECT_FALSE(view->RightButtonDown(kMkLButton, 50, 1));
  view->OnPolyline();
  EXPECT_FALSE(view->RightButtonDown(0, 50, 1));
  view->OnPolyline();
  EXPECT_EQ(view->GetInterfHandler()->SelCount(), 0);  // starting the tool dropped it
}

namespace {
// A thin-walled document that records its statics bracket and undo calls.
struct BracketDoc : CThTvlDoc {
  int depth = 0, taken = 0, dropped = 0;
  bool published = false;
  void UpdateStatics(bool bActivate) override {
    published = bActivate;
    CThTvlDoc::UpdateStatics(bActivate);
  }
  void UpdateUndo(bool bTake) override {
    ++(bTake ? taken : dropped);
    CThTvlDoc::UpdateUndo(bTake);
  }
};
}  // namespace

TEST_F(ViewTest, EveryEditEndsWithTheStaticsWithdrawnAndItsUndoStepResolved) {
  BracketDoc bdoc;
  bdoc.SetModifiedFlag(FALSE);
  viewtest::FakeViewHost host;
  host.material = Material(bdoc, "Default");
  CThModelView v(&bdoc, &host);
  auto click = [&](double y, double z) {
    v.SnapLeftButtonDown(0, y, z);
    v.LeftButtonUp(0, y, z);
  };
  auto selectAll = [&]() {
    CObList* list = new CObList;
    for (POSITION pos = bdoc.GetThinWalled()->GetHeadPosition(); pos;)
      list->AddTail(bdoc.GetThinWalled()->GetNext(pos));
    v.SelectSections(list);
  };
  // Each step, and whether it leaves a step of its own (kept) or nothing.
  struct Step {
    const char* what;
    std::function<void()> run;
    int kept;
  };
  const std::vector<Step> steps = {
      {"polyline",
       [&] {
         v.OnPolyline();
         click(0, 0);
         click(100, 0);
         click(100, 100);
         v.OnPolyline();
       },
       1},
      {"polyline cancelled",
       [&] {
         v.OnPolyline();
         click(300, 300);
         v.OnPolyline();
       },
       0},
      {"rectangle refused then cancelled",
       [&] {
         v.OnToolCommand(kToolRectangle);
         click(200, 0);
         click(201, 1);
         v.OnPointer();
       },
       0},
      {"new node off a segment",
       [&] {
         v.OnToolCommand(kToolNewNode);
         click(50, 50);
         v.OnPointer();
       },
       0},
      {"copy",
       [&] {
         selectAll();
         v.OnEditCopy();
         click(0, 0);
       },
       0},
      {"paste refused",
       [&] {
         v.OnEditPaste();
         click(-50, -50);
       },
       0},
      {"paste",
       [&] {
         v.OnEditPaste();
         click(500, 0);
       },
       1},
      // The first section onto the pasted one's base line.
      {"move refused",
       [&] {
         CObList* first = new CObList;
         first->AddTail(bdoc.GetThinWalled()->GetHead());
         v.SelectSections(first);
         v.OnEditMove();
         click(0, 0);
         click(450, 0);
       },
       0},
      {"move",
       [&] {
         selectAll();
         v.OnEditMove();
         click(0, 0);
         click(0, 1000);
       },
       1},
      {"cut",
       [&] {
         selectAll();
         v.OnEditCut();
         click(0, 0);
       },
       1},
      {"delete of nothing", [&] { v.OnEditDelete(); }, 0},
  };
  for (const Step& s : steps) {
    const size_t undo0 = bdoc.GetUndoCount();
    const int taken0 = bdoc.taken, dropped0 = bdoc.dropped;
    s.run();
    EXPECT_FALSE(bdoc.published) << s.what;
    EXPECT_EQ(bdoc.GetUndoCount(), undo0 + s.kept) << s.what;
    EXPECT_EQ((bdoc.taken - taken0) - (bdoc.dropped - dropped0), s.kept) << s.what;
  }
}
