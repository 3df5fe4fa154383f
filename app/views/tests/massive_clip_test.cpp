// Copy, cut, paste and move of massive areas: pasting repeats the clipboard content, a paste
// inside an area becomes its inner section, a paste into another document takes that
// document's materials of equal properties (else adds copies and says so), the clipboard owns
// what it holds (closing, undoing or freeing on either side leaves the other whole), and a move
// that would cross the model is refused with the model and the undo history as they were.
#include <algorithm>
#include <cmath>
#include <set>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_view_support.h"
#include "statics_support.h"
#include "view_support.h"
#include "views/mmodelview.h"

namespace {

CTvlMSect* Square(double y0, double z0, double y1, double z1, CMaterial* m) {
  return new CTvlMSect(new CSNode(y0, z0, 0.0), new CSNode(y1, z0, 0.0), new CSNode(y1, z1, 0.0),
                       new CSNode(y0, z1, 0.0), m);
}

struct MassiveSheet {
  std::unique_ptr<CMTvlDoc> doc;
  viewtest::FakeViewHost host;
  std::unique_ptr<CMModelView> view;
  CTvlMassive* Comp() const { return doc->GetMassive(); }
  int Areas() const {
    CObList all;
    Comp()->CollectSections(all);
    return (int)all.GetCount();
  }
  void Click(double y, double z, UINT flags = 0) {
    view->SnapLeftButtonDown(flags, y, z);
    view->LeftButtonUp(flags, y, z);
  }
  bool OwnsMaterial(CMaterial* m) const { return Comp()->GetMaterialList()->Find(m) != nullptr; }
};

// A document with a 100 x 100 area A of the material "Steel" (used twice: A and its 20 x 20
// inner area at (40, 40)), and an empty second document with the materials "Default", "VOID"
// and its own "Steel".
class MassiveClipTest : public doctest::DocTest {
 protected:
  MassiveSheet src, dst;
  CTvlMSect *area = nullptr, *core = nullptr;
  CMaterial *steel = nullptr, *dstSteel = nullptr;

  void Open(MassiveSheet& s) {
    s.doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(s.doc->OnNewDocument());
    s.host.material = Material(*s.doc, "Default");
    s.view = std::make_unique<CMModelView>(s.doc.get(), &s.host);
  }
  static CMaterial* AddMaterial(MassiveSheet& s, const char* name, double e) {
    CMaterial* m = static_cast<CMaterial*>(s.Comp()->GetMaterialList()->GetHead())->Copy();
    m->SetName(name);
    m->SetModOfElast(e);
    s.Comp()->GetMaterialList()->AddTail(m);
    return m;
  }
  void SetUp() override {
    DocTest::SetUp();
    viewtest::SetLastGeomTool(kToolNone);
    Open(src);
    Open(dst);
    steel = AddMaterial(src, "Steel", 210000.0);
    area = Square(0, 0, 100, 100, steel);
    core = Square(40, 40, 60, 60, steel);
    area->InsertSubSect(core);
    src.Comp()->AddTail(area);
    dstSteel = AddMaterial(dst, "Steel", 200000.0);
    CTarvelView::OnSelectFilter(2);
  }
  void TearDown() override {
    src.view.reset();
    dst.view.reset();
    CMModelView::FreeClipboard();
    for (MassiveSheet* s : {&src, &dst}) s->doc.reset();
    DocTest::TearDown();
  }
  std::vector<std::string>& Log() { return frame.log.logLines; }
  // Picks the area at (y, z) and copies it with the base point (by, bz).
  void CopyAt(double y, double z, double by, double bz) {
    src.Click(y, z);
    src.view->OnEditCopy();
    ASSERT_EQ(src.view->EditMode(), (UINT)kEditCopy);
    src.Click(by, bz);
    ASSERT_EQ(src.view->EditMode(), 0u);
  }
  static void PasteAt(MassiveSheet& s, double y, double z) {
    s.view->OnEditPaste();
    ASSERT_EQ(s.view->EditMode(), (UINT)kEditPaste);
    s.Click(y, z);
  }
};

TEST_F(MassiveClipTest, PastingTwiceGivesTwoCopiesAtTheClickedPoints) {
  CopyAt(10, 10, 0, 0);
  // Every material the copy uses is copied with it.
  ASSERT_NE(CMModelView::m_pClipMaterials, nullptr);
  EXPECT_EQ(CMModelView::m_pClipMaterials->GetCount(), 1);
  PasteAt(src, 200, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  PasteAt(src, 400, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  ASSERT_EQ(src.Comp()->GetCount(), 3);
  // Each copy keeps its inner area; the net area is three times (100^2), all of it steel.
  EXPECT_EQ(src.Areas(), 6);
  EXPECT_DOUBLE_EQ(src.Comp()->CalcArea(), 3 * 100.0 * 100.0);
  const double lefts[] = {0, 200, 400};
  int i = 0;
  for (POSITION pos = src.Comp()->GetHeadPosition(); pos; ++i) {
    CTvlMSect* s = static_cast<CTvlMSect*>(src.Comp()->GetNext(pos));
    double ymin = 1e9, zmin = 1e9;
    for (POSITION np = s->GetHeadPosition(); np;) {
      CSNode* n = static_cast<CSNode*>(s->CObList::GetNext(np));
      ymin = std::min(ymin, n->x);
      zmin = std::min(zmin, n->y);
    }
    EXPECT_DOUBLE_EQ(ymin, lefts[i]);
    EXPECT_DOUBLE_EQ(zmin, 0.0);
    EXPECT_EQ(s->GetMaterial(), steel);
    EXPECT_EQ(s->GetInnerCount(), 1);
  }
  // Identifiers stay unique.
  CObList all;
  src.Comp()->CollectSections(all);
  std::set<ULONG> ids;
  for (POSITION pos = all.GetHeadPosition(); pos;) ids.insert(static_cast<CGraph*>(all.GetNext(pos))->GetID());
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(MassiveClipTest, APasteInsideAnAreaBecomesItsInnerSection) {
  // The 20 x 20 core, copied with its corner as base point and pasted at (10, 10) inside A.
  CopyAt(50, 50, 40, 40);
  PasteAt(src, 10, 10);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  EXPECT_EQ(src.Comp()->GetCount(), 1);
  EXPECT_EQ(area->GetInnerCount(), 2);
  EXPECT_EQ(src.Areas(), 3);
}

TEST_F(MassiveClipTest, APasteIntoAnotherDocumentKeepsTheMaterialsProperties) {
  // A steel no material of the second document matches, and a 30 x 30 area of "Brass", a material the second document
  // has under another name.
  CMaterial* brass = AddMaterial(src, "Brass", 100000.0);
  CMaterial* bronze = AddMaterial(dst, "Bronze", 100000.0);
  steel->SetModOfElast(205000.0);
  src.Comp()->AddTail(Square(200, 0, 230, 30, brass));
  src.Comp()->AddTail(Square(300, 0, 330, 30, brass));
  // Both areas of A's and one brass area.
  src.Click(10, 10);
  src.view->GetInterfHandler()->AddSelect(src.Comp()->GetAt(src.Comp()->FindIndex(1)), kSelSections);
  src.view->OnEditCopy();
  src.Click(0, 0);
  ASSERT_EQ(CMModelView::m_pClipMaterials->GetCount(), 2);
  const INT_PTR materials = dst.Comp()->GetMaterialList()->GetCount();
  PasteAt(dst, 1000, 1000);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  // The second document's "Steel" is another steel: the pasted one comes in beside it, and the
  // log says so; the brass areas take "Bronze", of the same properties.
  EXPECT_NE(std::find(Log().begin(), Log().end(), "Material \"Steel (2)\" is added to the model\r\n"), Log().end());
  EXPECT_EQ(dst.Comp()->GetMaterialList()->GetCount(), materials + 1);
  CObList all;
  dst.Comp()->CollectSections(all);
  ASSERT_EQ(all.GetCount(), 3);
  int steelAreas = 0, bronzeAreas = 0;
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CSectArea*>(all.GetNext(pos))->GetMaterial();
    EXPECT_TRUE(dst.OwnsMaterial(m)) << m->GetName().GetString();
    if (m->GetName() == "Steel (2)" && m->GetModOfElast() == 205000.0) ++steelAreas;
    if (m == bronze) ++bronzeAreas;
  }
  EXPECT_EQ(steelAreas, 2);
  EXPECT_EQ(bronzeAreas, 1);
  EXPECT_DOUBLE_EQ(dstSteel->GetModOfElast(), 200000.0);
  // A second paste finds the material the first one added.
  PasteAt(dst, 2000, 2000);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  EXPECT_EQ(dst.Comp()->GetMaterialList()->GetCount(), materials + 1);
  // The pasted areas survive the source document with their properties.
  src.view.reset();
  src.doc.reset();
  EXPECT_DOUBLE_EQ(dst.Comp()->CalcArea(), 2 * (100.0 * 100.0 + 30.0 * 30.0));
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CSectArea*>(all.GetNext(pos))->GetMaterial();
    EXPECT_DOUBLE_EQ(m->GetModOfElast(), m == bronze ? 100000.0 : 205000.0);
  }
}

// A plate with a hole and its closed forms: A = 100^2 - 20^2, I_y' = I_z' = (100^4 - 20^4) / 12.
class MassiveClipOwnershipTest : public MassiveClipTest {
 protected:
  static constexpr double kArea = 100.0 * 100.0 - 20.0 * 20.0;
  static constexpr double kSecondMoment = (1e8 - 160000.0) / 12.0;
  CTvlMSect* plate = nullptr;
  CMaterial* srcVoid = nullptr;

  // The plate 200 .. 300 x 0 .. 100 with its "VOID" hole 240 .. 260 x 40 .. 60, beside A.
  void Plate() {
    srcVoid = Material(*src.doc, "VOID");
    plate = Square(200, 0, 300, 100, steel);
    plate->InsertSubSect(Square(240, 40, 260, 60, srcVoid));
    src.Comp()->AddTail(plate);
  }
  // Every material a clipboard area uses, its inner sections' too, is the clipboard's own.
  static void ExpectClipboardOwnsItsMaterials() {
    ASSERT_NE(CMModelView::m_pClipSections, nullptr);
    CObList areas;
    for (POSITION pos = CMModelView::m_pClipSections->GetHeadPosition(); pos;) {
      auto* s = static_cast<CTvlMSect*>(CMModelView::m_pClipSections->GetNext(pos));
      areas.AddTail(s);
      if (CObList* inner = s->GetInnerSects()) areas.AddTail(inner);
    }
    ASSERT_GE(areas.GetCount(), 2);
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
      CMaterial* m = static_cast<CSectArea*>(areas.GetNext(pos))->GetMaterial();
      EXPECT_NE(CMModelView::m_pClipMaterials->Find(m), nullptr) << m->GetName().str();
    }
  }
  // The one area of the document calculates to the closed forms; its hole has the document's
  // "VOID".
  static void ExpectCalculatesAsTheOriginal(MassiveSheet& s) {
    ASSERT_EQ(s.Comp()->GetCount(), 1);
    auto* pasted = static_cast<CTvlMSect*>(s.Comp()->GetHead());
    ASSERT_EQ(pasted->GetInnerCount(), 1);
    EXPECT_EQ(static_cast<CTvlMSect*>(pasted->GetInnerSects()->GetHead())->GetMaterial(), Material(*s.doc, "VOID"));
    ASSERT_TRUE(s.doc->RunCalculation());
    EXPECT_NEAR(s.Comp()->GetParam(0), kArea, 1e-9 * kArea);
    EXPECT_NEAR(s.Comp()->GetParam(18), kSecondMoment, 1e-6 * kSecondMoment);
    EXPECT_NEAR(s.Comp()->GetParam(19), kSecondMoment, 1e-6 * kSecondMoment);
  }
};

TEST_F(MassiveClipOwnershipTest, CopyCloseTheSourcePasteAndCalculate) {
  Plate();
  CopyAt(210, 10, 200, 0);
  ExpectClipboardOwnsItsMaterials();
  src.view.reset();
  src.doc.reset();
  PasteAt(dst, 0, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  ExpectCalculatesAsTheOriginal(dst);
}

TEST_F(MassiveClipOwnershipTest, FreeingTheClipboardTouchesNoDocument) {
  Plate();
  const int steelUsers = steel->GetElemCount(), voidUsers = srcVoid->GetElemCount();
  CopyAt(210, 10, 200, 0);
  EXPECT_EQ(steel->GetElemCount(), steelUsers);
  EXPECT_EQ(srcVoid->GetElemCount(), voidUsers);
  CMModelView::FreeClipboard();
  EXPECT_EQ(steel->GetElemCount(), steelUsers);
  EXPECT_EQ(srcVoid->GetElemCount(), voidUsers);
  EXPECT_DOUBLE_EQ(src.Comp()->CalcArea(), 100.0 * 100.0 + kArea);
  // Copied again, the source closed first: the clipboard goes on its own.
  CopyAt(210, 10, 200, 0);
  src.view.reset();
  src.doc.reset();
  CMModelView::FreeClipboard();
  EXPECT_EQ(CMModelView::m_pClipSections, nullptr);
  EXPECT_EQ(CMModelView::m_pClipMaterials, nullptr);
}

TEST_F(MassiveClipOwnershipTest, UndoingTheSourcesDrawingLeavesTheClipboardWhole) {
  // The plate drawn with the rectangle tool, its hole with the polygon tool in "VOID".
  src.view->OnToolCommand(kToolRectangle);
  src.Click(200, 0);
  src.Click(300, 100);
  src.host.material = Material(*src.doc, "VOID");
  src.view->OnToolCommand(kToolPolygon);
  for (auto [y, z] : {std::pair{240.0, 40.0}, {260.0, 40.0}, {260.0, 60.0}, {240.0, 60.0}}) src.Click(y, z);
  src.Click(240, 40, kMkControl);
  ASSERT_EQ(src.Comp()->GetCount(), 2);
  ASSERT_EQ(static_cast<CTvlMSect*>(src.Comp()->GetTail())->GetInnerCount(), 1);
  src.host.material = Material(*src.doc, "Default");
  CopyAt(210, 10, 200, 0);
  // Both drawing steps undone: the compound and its materials are replaced.
  src.view->OnEditUndo();
  src.view->OnEditUndo();
  ASSERT_EQ(src.Comp()->GetCount(), 1);
  ExpectClipboardOwnsItsMaterials();
  PasteAt(dst, 0, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  ExpectCalculatesAsTheOriginal(dst);
  // And back into the source, on its new compound's materials.
  PasteAt(src, 200, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  ASSERT_EQ(src.Comp()->GetCount(), 2);
  auto* back = static_cast<CTvlMSect*>(src.Comp()->GetTail());
  EXPECT_TRUE(src.OwnsMaterial(back->GetMaterial()));
  EXPECT_TRUE(src.OwnsMaterial(static_cast<CTvlMSect*>(back->GetInnerSects()->GetHead())->GetMaterial()));
  EXPECT_DOUBLE_EQ(back->SumArea(), kArea);
}

TEST_F(MassiveClipTest, AMoveThatWouldCrossTheModelIsRefused) {
  src.Comp()->AddTail(Square(200, 0, 300, 100, steel));
  const double before = src.Comp()->CalcArea();
  const size_t undo0 = src.doc->GetUndoCount();
  src.Click(250, 50);
  src.view->OnEditMove();
  ASSERT_EQ(src.view->EditMode(), (UINT)kEditMove);
  src.Click(250, 50);
  EXPECT_EQ(Log().back(), "Insert base point\r\n");
  // 150 to the left: the square would overlap A's right half.
  src.Click(100, 50);
  EXPECT_EQ(Log().back(), "Selected elements are not moved due to intersection\r\n");
  EXPECT_EQ(src.doc->GetUndoCount(), undo0);
  EXPECT_EQ(src.view->EditMode(), 0u);
  EXPECT_DOUBLE_EQ(src.Comp()->CalcArea(), before);
  CTvlMSect* moved = static_cast<CTvlMSect*>(src.Comp()->GetTail());
  EXPECT_DOUBLE_EQ(static_cast<CSNode*>(moved->CObList::GetHead())->x, 200.0);
  // 300 to the right is free: moved, one undo step.
  src.Click(250, 50);
  src.view->OnEditMove();
  src.Click(250, 50);
  src.Click(550, 50);
  EXPECT_EQ(Log().back(), "Selected elements are moved\r\n");
  EXPECT_EQ(src.doc->GetUndoCount(), undo0 + 1);
  EXPECT_DOUBLE_EQ(static_cast<CSNode*>(moved->CObList::GetHead())->x, 500.0);
  EXPECT_DOUBLE_EQ(src.Comp()->CalcArea(), before);
}

TEST_F(MassiveClipTest, AMoveOntoAnotherInnerAreaIsRefused) {
  // A second inner area of A, 10 x 10 at (10, 10): moved by 30 it would overlap the core.
  CTvlMSect* spot = Square(10, 10, 20, 20, steel);
  area->InsertSubSect(spot);
  const size_t undo0 = src.doc->GetUndoCount();
  src.Click(15, 15);
  src.view->OnEditMove();
  src.Click(15, 15);
  src.Click(45, 45);
  EXPECT_EQ(Log().back(), "Selected elements are not moved due to intersection\r\n");
  EXPECT_EQ(src.doc->GetUndoCount(), undo0);
  EXPECT_DOUBLE_EQ(static_cast<CSNode*>(spot->CObList::GetHead())->x, 10.0);
  // Moved by 20 the other way it stays clear of everything.
  src.Click(15, 15);
  src.view->OnEditMove();
  src.Click(15, 15);
  src.Click(15, 75);
  EXPECT_EQ(Log().back(), "Selected elements are moved\r\n");
  EXPECT_DOUBLE_EQ(static_cast<CSNode*>(spot->CObList::GetHead())->y, 70.0);
}

TEST_F(MassiveClipTest, APasteAcrossAnAreaIsRefused) {
  CopyAt(10, 10, 0, 0);
  const size_t undo0 = src.doc->GetUndoCount();
  PasteAt(src, 50, 0);
  EXPECT_EQ(Log().back(), "Section is not pasted due to intersection\r\n");
  EXPECT_EQ(src.Comp()->GetCount(), 1);
  EXPECT_EQ(src.Areas(), 2);
  EXPECT_EQ(src.doc->GetUndoCount(), undo0);
  // The clipboard stays for a later paste.
  EXPECT_TRUE(src.view->CanPaste());
}

TEST_F(MassiveClipTest, ACutGoesWithOneUndoStepAndDropsTheResults) {
  ASSERT_TRUE(src.doc->RunCalculation());
  ASSERT_EQ(src.doc->m_nCalcState, 1);
  const size_t undo0 = src.doc->GetUndoCount();
  src.Click(10, 10);
  src.view->OnEditCut();
  EXPECT_EQ(src.doc->m_nCalcState, 0);
  src.Click(0, 0);
  EXPECT_EQ(src.Comp()->GetCount(), 0);
  EXPECT_EQ(src.doc->GetUndoCount(), undo0 + 1);
  src.view->OnEditUndo();
  EXPECT_EQ(src.Areas(), 2);
  // The cut content pastes again beside the restored area.
  PasteAt(src, 200, 0);
  EXPECT_EQ(Log().back(), "Section is pasted\r\n");
  EXPECT_EQ(src.Areas(), 4);
}

TEST_F(MassiveClipTest, RepeatTextsOfTheMassiveTools) {
  struct Case {
    UINT last;
    const char* text;
    UINT id;
  };
  const Case cases[] = {{kToolPolygon, "Repeat Polygon", 32813},
                        {kToolPolyline, "Repeat Polygon", 32813},
                        {kToolDivide, "Repeat Divide", 33012},
                        {kToolRectangle, "Repeat Rectangle", ID_TOOL_RECTANGLE}};
  for (const Case& c : cases) {
    viewtest::SetLastGeomTool(c.last);
    const CRepeatQuitText r = src.view->GetRepeatQuitText();
    EXPECT_EQ(std::string(r.text.GetString()), c.text) << c.last;
    EXPECT_EQ(r.nID, c.id) << c.last;
  }
  // An edit mode runs: the base's text.
  viewtest::SetLastGeomTool(kToolPolygon);
  src.Click(10, 10);
  src.view->OnEditMove();
  EXPECT_EQ(std::string(src.view->GetRepeatQuitText().text.GetString()), "Break Edit");
}

// One rule for every layout: an area that is not selected keeps its outline. The plate
// (-50, -100)-(50, 100) of 100 x 200 = 20,000 mm^2 and one more area drawn with the rectangle
// tool; the areas clicked are selected (Ctrl adds), then moved from the base to the target. A
// move that would take a node the plate shares with the selection is refused, saying that the
// shared nodes hold the selection, whether or not the dragged edges would cross; a hole inside
// the plate, or the plate selected with its neighbour, moves.
using viewtest::OutlineArea;

class MassiveMoveLayoutTest : public viewtest::MassiveViewTest<viewtest::FakeViewHost> {
 protected:
  void Press(double y, double z, UINT flags = 0) {
    view->SnapLeftButtonDown(flags, y, z);
    view->LeftButtonUp(flags, y, z);
  }
  void Rectangle(double y0, double z0, double y1, double z1) {
    view->OnToolCommand(kToolRectangle);
    Press(y0, z0);
    Press(y1, z1);
  }
  std::vector<std::string>& Log() { return frame.log.logLines; }
};

TEST_F(MassiveMoveLayoutTest, AnAreaThatIsNotSelectedKeepsItsOutline) {
  const std::string kHeld =
      "Selected elements are not moved due to intersection: the nodes they share with the rest of the model hold "
      "them, and those nodes' edges would cross the model\r\n";
  struct Pick {
    double y, z;
  };
  struct Row {
    const char* layout;
    double y0, z0, y1, z1;  // the second rectangle
    bool hole;              // drawn in "VOID" inside the plate
    std::vector<Pick> picks;
    double by, bz, ty, tz;  // base and target
    bool moved;
  } rows[] = {
      {"an area on the plate's right edge", 50, 60, 90, 100, false, {{70, 80}}, 50, 60, 200, 60, false},
      {"an area on the plate's edge moved up", 50, 60, 90, 100, false, {{70, 80}}, 50, 60, 50, 160, false},
      {"an area at the plate's corner", 50, 100, 90, 140, false, {{70, 120}}, 50, 100, 200, 100, false},
      {"a stem under the plate", -10, -160, 10, -100, false, {{0, -130}}, 0, -100, 150, -100, false},
      {"a hole in the plate", -20, -20, 20, 20, true, {{0, 0}}, 0, 0, 0, 40, true},
      {"the plate with the area on its edge", 50, 60, 90, 100, false, {{0, 0}, {70, 80}}, 50, 60, 200, 60, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.layout);
    view.reset();
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    view = std::make_unique<CMModelView>(doc.get(), &host);
    host.material = Material(*doc, "Default");
    Rectangle(-50, -100, 50, 100);
    if (r.hole) host.material = Material(*doc, "VOID");
    Rectangle(r.y0, r.z0, r.y1, r.z1);
    host.material = Material(*doc, "Default");
    CTvlMSect* plate = Top(0);
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(Comp()->GetCount(), r.hole ? 1 : 2);
    CTvlMSect* other = r.hole ? static_cast<CTvlMSect*>(plate->GetInnerSects()->GetHead()) : Top(1);
    const double otherArea = OutlineArea(other);
    const double total = Comp()->CalcArea();
    const int plateNodes = plate->GetNodeCount();
    ASSERT_DOUBLE_EQ(OutlineArea(plate), 20000.0);
    const size_t undo0 = doc->GetUndoCount();
    CTarvelView::OnSelectFilter(2);
    for (size_t i = 0; i < r.picks.size(); ++i) Press(r.picks[i].y, r.picks[i].z, i ? kMkControl : 0);
    view->OnEditMove();
    ASSERT_EQ(view->EditMode(), (UINT)kEditMove);
    Press(r.by, r.bz);
    Press(r.ty, r.tz);
    EXPECT_EQ(view->EditMode(), 0u);
    EXPECT_EQ(Log().back(), r.moved ? "Selected elements are moved\r\n" : kHeld);
    EXPECT_EQ(doc->GetUndoCount(), undo0 + (r.moved ? 1 : 0));
    // Moved or not, every area has its outline and its size, the plate its nodes.
    plate = Top(0);
    ASSERT_NE(plate, nullptr);
    EXPECT_DOUBLE_EQ(OutlineArea(plate), 20000.0);
    EXPECT_EQ(plate->GetNodeCount(), plateNodes);
    EXPECT_DOUBLE_EQ(OutlineArea(other), otherArea);
    EXPECT_DOUBLE_EQ(Comp()->CalcArea(), total);
    // The area moved goes by the displacement, one that stays keeps its corner.
    double ymin = 1e300, zmin = 1e300;
    for (POSITION pos = other->GetHeadPosition(); pos;) {
      const CSNode* n = static_cast<const CSNode*>(other->CObList::GetNext(pos));
      ymin = std::min(ymin, n->x);
      zmin = std::min(zmin, n->y);
    }
    EXPECT_DOUBLE_EQ(ymin, r.y0 + (r.moved ? r.ty - r.by : 0.0));
    EXPECT_DOUBLE_EQ(zmin, r.z0 + (r.moved ? r.tz - r.bz : 0.0));
    CTarvelView::OnSelectFilter(3);
  }
}

}  // namespace
