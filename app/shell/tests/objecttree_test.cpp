// The Objects tree of the manager window and the editors it and the modelling views open,
// driven in the shown main window: the tree's texts for a small thin-walled and a massive
// fixture, the selection from the tree to the view and back (by the items' objects, whatever
// their names), and each edit dialog opened from its command (a double-click on the view, the
// Edit menu, a double-click in the tree, the tree's context menu) with its OK typed into the
// real dialog and applied to the model in one undo step.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "app_fixture.h"
#include "dialogs/qt/edit_wnd.h"
#include "dialogs/qt/forces_wnd.h"
#include "dialogs/qt/materials_wnd.h"
#include "dimconv/slots.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/param_units.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

// Builds small models in code, then works the tree, the view and the real dialogs with simulated
// mouse and key events and compares the model, the selection and the undo count with what was
// typed. A test starts with NewDocument(), which sets the three pointers the helpers rely on, adds
// its sections to Comp() and calls Shown(), so that the panes match the model and the undo count
// starts at zero. Find() and the click helpers then lead from an item's text to a mouse position.
// A WhenShown() watch has to be in place before the action that opens a dialog or menu, since its
// callback is what answers that window. Selected() and Segment() read the outcome back as object
// pointers, so equal names cannot hide a mix-up.
class ObjectTreeTest : public AppTest {
 protected:
  // Null until NewDocument() has succeeded, and the helpers use these pointers without a check.
  // They are borrowed from the shown window, so nothing here deletes them.
  CModelWidget* view = nullptr;
  CDockingWnd* manager = nullptr;
  QTreeWidget* tree = nullptr;

  // A new document of the kind, shown; false (the case is skipped) without OpenGL.
  bool NewDocument(DocTypeChoice kind) {
    view = NewDocumentView(kind);
    if (!view) return false;
    manager = Frame()->GetManagerWnd();
    tree = manager->ObjectsTree();
    // Makes the first frame the active one, the same frame from which Doc() and Comp() read, so
    // that commands and checks concern one document.
    Frame()->MdiArea()->setActiveSubWindow(Frames()[0]);
    return true;
  }
  // Looked up from the first frame at each call instead of being stored. The helpers therefore
  // assume that the test's own document is in Frames()[0].
  CTarvelDoc* Doc() const { return Frames()[0]->GetDocument(); }
  CCrSectComp* Comp() const { return Doc()->GetCrSectComp(); }
  // The first material of the name, or null if the list has none. The tests ask for "Default" and
  // "VOID" and mostly hand the result on unchecked.
  CMaterial* Material(const char* name) const {
    for (POSITION pos = Comp()->GetMaterialList()->GetHeadPosition(); pos;) {
      auto* m = static_cast<CMaterial*>(Comp()->GetMaterialList()->GetNext(pos));
      if (m->GetName() == name) return m;
    }
    return nullptr;
  }
  // A thin-walled section through the points (closed when asked), wall 5 mm, its segments named.
  CTvlThSect* Section(const char* name, std::vector<std::pair<double, double>> points, bool closed,
                      std::vector<const char*> segNames) {
    // An unchecked cast: this helper may only be used after NewDocument() with the thin-walled
    // kind.
    auto* comp = static_cast<CTvlThinWalled*>(Comp());
    auto* s = new CTvlThSect(comp);
    s->SetName(name);
    comp->AddTail(s);
    std::vector<CSNode*> nodes;
    // The section's y and z go into the node's x and y. That is why later checks compare a typed
    // "y" with corner->x and a typed "z" with corner->y.
    for (auto [y, z] : points) nodes.push_back(new CSNode(y, z, 0.0, nullptr, 0));
    // The number of walls: four points make 4 walls when closed and 3 when open. At least one
    // point is needed, because size() - 1 is unsigned and would wrap for an empty list.
    const size_t n = closed ? nodes.size() : nodes.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      // The modulo closes the outline: with four points the last wall, i = 3, runs from node 3 to
      // node (3 + 1) % 4 = 0. An open section never gets that far, so its index stays below the
      // size.
      auto* seg =
          static_cast<CThWSeg*>(s->ConnectNodes(nodes[i], nodes[(i + 1) % nodes.size()], Material("Default"), 5.0));
      // Fewer names than walls are allowed; the walls beyond the list keep the name they were
      // created with.
      if (i < segNames.size()) seg->SetName(segNames[i]);
    }
    return s;
  }
  // The index counts in the order of ForEachSegment, which the tests expect to be the order of the
  // points given to Section(). The visit is not broken off at the hit, and an index out of range
  // gives null.
  CThWSeg* Segment(CTvlThSect* s, int index) const {
    int i = 0;
    CThWSeg* found = nullptr;
    s->ForEachSegment([&](CThWSeg* seg) {
      if (i++ == index) found = seg;
    });
    return found;
  }
  // The model was built in code: the document as stored, the panes and the view follow it.
  void Shown() {
    // The flag and the undo steps are cleared so that later checks such as GetUndoCount() == 1 or
    // IsModified() count only what was done through the window, not the building of the model.
    Doc()->SetModifiedFlag(FALSE);
    Doc()->ClearUndo();
    manager->RebuildObjectTree();
    view->InvalidateList();
    view->update();
    Pump();
  }
  // The first item (depth first) whose text is text and, when given, whose parent's is parent.
  QTreeWidgetItem* Find(const QString& text, const QString& parent = QString(), int nth = 0) const {
    // nth counts matches from 0. Find("Web", "Flange", 1) meets the first Web with nth at 1,
    // lowers it to 0 and goes on, then takes the second. Without a match the result is null.
    QTreeWidgetItem* found = nullptr;
    // A std::function because the lambda calls itself by name, which a plain auto variable could
    // not do in its own initializer.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
      if (found) return;
      // The order of the conditions matters: nth is lowered only once text and parent both fit. A
      // null parent accepts every item, whereas a given one rules out top-level items, since they
      // have no parent.
      if (item->text(0) == text && (parent.isNull() || (item->parent() && item->parent()->text(0) == parent)) &&
          nth-- == 0) {
        found = item;
        return;
      }
      for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return found;
  }
  QStringList Children(const QTreeWidgetItem* item) const {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
  }
  // The item shown, then clicked (with modifiers) or double-clicked as a user does.
  QPoint Reveal(QTreeWidgetItem* item) {
    // An item below a collapsed parent has no usable rectangle, so the ancestors are opened first,
    // then the tree scrolls and pending events run, and only then is the position read. It is in
    // viewport coordinates, which is why the clicks go to tree->viewport().
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(item);
    Pump();
    return tree->visualItemRect(item).center();
  }
  void Click(QTreeWidgetItem* item, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, mods, Reveal(item));
    Pump();
  }
  void DoubleClick(QTreeWidgetItem* item) {
    // The position is taken once and no events are pumped between the two calls, so the click that
    // selects and the double-click that opens hit the same spot.
    const QPoint at = Reveal(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    Pump();
  }
  QPoint At(double y, double z) const {
    // GetScreenCoord writes the screen position back into y and z, which is why both are passed by
    // value here: the caller's model coordinates stay as they are.
    view->GetScreenCoord(y, z);
    // Taking off half a pixel before rounding picks the pixel that contains the point: 120.7
    // becomes lround(120.2) = 120, the pixel that spans 120 to 121.
    return QPoint((int)std::lround(y - 0.5), (int)std::lround(z - 0.5));
  }
  // Null, not an empty list, when nothing of the kind is selected, so the tests check the pointer
  // before GetHead(). In these tests kind 2 holds nodes and kind 4 segments. Ask again after each
  // click instead of keeping the pointer.
  const CObList* Selected(int kind) const { return view->ViewLogic().GetInterfHandler()->GetSelList(kind); }
};

// ---- the tree's texts ----

TEST_F(ObjectTreeTest, ThinWalledTreeShowsSectionsSegmentsNodesMaterialsAndForces) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CMaterial* steel = Material("Default");
  ASSERT_NE(steel, nullptr);
  // Known values from which the expected texts are worked out. The three colour parts differ, so
  // exchanged channels would show up as 50, 25 and 100 percent in the wrong rows.
  steel->SetModOfElast(210000.0);
  steel->SetModOfShear(0.0);
  steel->SetNu(0.3);
  steel->SetColor(0.5, 0.25, 1.0);
  // E/G in the unit of index 0 with two decimals in f-format.
  iConv[iStandard][kSlotModulus][kConvUnit] = 0;
  // Fixed before Shown() builds the tree, because the expected texts below are formatted with
  // "%.2f " and compared character by character.
  iConv[iStandard][kSlotModulus][kConvFormat] = kFormatF;
  iConv[iStandard][kSlotModulus][kConvDecimals] = 2;
  CTvlThSect* a = Section("Flange", {{0, 0}, {100, 0}, {100, 50}}, false, {"Web", "Lip"});
  // This section and its segment have names close to the tree's own captions "Nodes" and
  // "Materials"; they must still be listed as an ordinary section and segment.
  Section("Nodes", {{0, 200}, {100, 200}}, false, {"Material"});
  Comp()->SetForce(0, 1000.0);
  Shown();

  ASSERT_EQ(tree->topLevelItemCount(), 3);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), FromCp1252(Comp()->GetName()));
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(Children(root), QStringList({"Flange", "Nodes"}));
  // A section's segments in the turn of their first nodes, each with its nodes and material.
  QTreeWidgetItem* flange = root->child(0);
  EXPECT_EQ(Children(flange), QStringList({"Web", "Lip"}));
  CThWSeg* web = Segment(a, 0);
  // Node items show the node's ID. The IDs are read from the model because they are given out when
  // the nodes are made, so fixed numbers would depend on what was created before.
  EXPECT_EQ(Children(flange->child(0)), QStringList({QString::number(web->GetNode1()->GetID()),
                                                     QString::number(web->GetNode2()->GetID()), "Default"}));

  QTreeWidgetItem* materials = tree->topLevelItem(1);
  EXPECT_EQ(materials->text(0), "Materials");
  EXPECT_TRUE(materials->isExpanded());
  QTreeWidgetItem* def = Find("Default", "Materials");
  ASSERT_NE(def, nullptr);
  // The order counts as well as the texts: the checks below reach each value by its row, child(0)
  // to child(7), and the value itself is the single child looked at under that row.
  EXPECT_EQ(Children(def), QStringList({"Modulus of Elastity (E)", "Modulus of Shear (G)", "Poisson's Ratio (Nu)",
                                        "Mass Density (Rho)", "Number of associated elements", "Red color",
                                        "Green color", "Blue color"}));
  const CUnitSettings units = CUnitSettings::Current();
  // The expected number is converted with the same current settings the program shows values in,
  // so the check holds for whatever label and factor belong to unit index 0.
  const double fE = units.Factor(kQuantityStress, 0);
  const QString eUnit = FromCp1252(units.Label(kQuantityStress, 0));
  EXPECT_EQ(def->child(0)->child(0)->text(0), QString::asprintf("%.2f ", 210000.0 * fE) + eUnit);
  // A stored G of 0 shows E / (2 (1 + nu)).
  EXPECT_EQ(def->child(1)->child(0)->text(0), QString::asprintf("%.2f ", 210000.0 / 2.6 * fE) + eUnit);
  // Poisson's ratio as every value is shown: 0.3, not 3.000000e-001.
  EXPECT_EQ(def->child(2)->child(0)->text(0), "0.3");
  EXPECT_EQ(def->child(4)->child(0)->text(0), "3");  // the three segments use it
  EXPECT_EQ(def->child(5)->child(0)->text(0), "50.000%");
  EXPECT_EQ(def->child(6)->child(0)->text(0), "25.000%");
  EXPECT_EQ(def->child(7)->child(0)->text(0), "100.000%");

  QTreeWidgetItem* forces = tree->topLevelItem(2);
  EXPECT_EQ(forces->text(0), "Cross-sectional forces");
  EXPECT_FALSE(forces->isExpanded());
  const char* labels[] = {"Axial force = ", "Y-shear = ", "Z-shear = ",        "Y-Moment = ",
                          "Z-Moment = ",    "Torsion = ", "Warping-Moment = ", "Bi-Moment = "};
  // An ASSERT, because the loop below would dereference a null child if a row were absent. The
  // loop compares only the beginning of each text, as value and unit follow it.
  ASSERT_EQ(forces->childCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(forces->child(i)->text(0).startsWith(labels[i])) << i;
  CString unit;
  // The call returns the force as displayed and fills in its unit. The 1000 set above is in the
  // stored unit, so multiplying it by the factor of the chosen force unit must give the same
  // number.
  const double nx = GetDispAxialForce(*Comp(), unit);
  EXPECT_NEAR(nx, 1000.0 * units.Factor(kQuantityForce, units.Unit(kSlotForce)), 1e-9);
  EXPECT_TRUE(forces->child(0)->text(0).endsWith(" " + FromCp1252(unit)));
}

TEST_F(ObjectTreeTest, MassiveTreeShowsMaterialNodesAndInnerSections) {
  if (!NewDocument(DocTypeChoice::Massive)) GTEST_SKIP() << "no OpenGL window on this display";
  auto* comp = static_cast<CTvlMassive*>(Comp());
  // The corners go round the outline: (y0, z0), (y1, z0), (y1, z1), (y0, z1). Index 2 is therefore
  // the corner opposite the first one, which the node selection below relies on.
  auto square = [](double y0, double z0, double y1, double z1, CMaterial* m) {
    return new CTvlMSect(new CSNode(y0, z0, 0.0), new CSNode(y1, z0, 0.0), new CSNode(y1, z1, 0.0),
                         new CSNode(y0, z1, 0.0), m);
  };
  CTvlMSect* outer = square(0, 0, 200, 200, Material("Default"));
  outer->SetName("Outer");
  CTvlMSect* hole = square(20, 20, 60, 60, Material("VOID"));
  hole->SetName("Hole");
  // The hole is handed to the outer section and not to the compound, so the tree has to show it
  // under "Internal sections" and not beside "Outer".
  outer->InsertSubSect(hole);
  comp->AddTail(outer);
  Shown();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  QTreeWidgetItem* o = tree->topLevelItem(0)->child(0);
  EXPECT_EQ(Children(o), QStringList({"Default", "Nodes", "Internal sections"}));
  QStringList ids;
  for (POSITION pos = outer->GetHeadPosition(); pos;)
    ids << QString::number(static_cast<CSNode*>(outer->CObList::GetNext(pos))->GetID());
  EXPECT_EQ(Children(o->child(1)), ids);
  QTreeWidgetItem* inner = o->child(2)->child(0);
  EXPECT_EQ(inner->text(0), "Hole");
  EXPECT_EQ(Children(inner), QStringList({"VOID", "Nodes"}));  // it has no inner sections
  // A massive compound has no warping moment and no bimoment.
  EXPECT_EQ(tree->topLevelItem(2)->childCount(), 6);

  // Selecting a node item selects that node in the view; two areas of different outer
  // sections select only the first one met.
  Click(o->child(1)->child(2));
  ASSERT_NE(Selected(2), nullptr);
  // Row 2 under "Nodes" and index 2 of the section's node list must be the same object, here the
  // corner (200, 200).
  EXPECT_EQ(Selected(2)->GetHead(), outer->CObList::GetAt(outer->CObList::FindIndex(2)));
  Click(o);
  Click(inner, Qt::ControlModifier);
  ASSERT_NE(Selected(kSelSections), nullptr);
  EXPECT_EQ(Selected(kSelSections)->GetCount(), 1);
  EXPECT_EQ(Selected(kSelSections)->GetHead(), outer);
  // Only "Materials": the node selection is emptied.
  Click(o->child(1)->child(0));
  Click(tree->topLevelItem(1));
  EXPECT_EQ(Selected(2), nullptr);
}

// ---- selection both ways, by identity ----

TEST_F(ObjectTreeTest, SelectionFollowsTheItemsObjectsWhateverTheirNames) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  // Two sections of one name, each with a segment named "Web"; a section named "Nodes" whose
  // segment is named "Width".
  CTvlThSect* first = Section("Flange", {{0, 0}, {100, 0}}, false, {"Web"});
  CTvlThSect* second = Section("Flange", {{0, 100}, {100, 100}}, false, {"Web"});
  CTvlThSect* nodes = Section("Nodes", {{0, 200}, {100, 200}}, false, {"Width"});
  Shown();

  // The null parent accepts a Flange anywhere, and nth = 1 passes over the first section, so this
  // is the second one although both texts are equal.
  Click(Find("Flange", QString(), 1));
  ASSERT_NE(Selected(kSelSections), nullptr);
  EXPECT_EQ(Selected(kSelSections)->GetCount(), 1);
  EXPECT_EQ(Selected(kSelSections)->GetHead(), second);
  Click(Find("Web", "Flange", 1));
  ASSERT_NE(Selected(4), nullptr);
  EXPECT_EQ(Selected(4)->GetHead(), Segment(second, 0));
  // Choosing a segment replaces the earlier section selection instead of adding to it.
  EXPECT_EQ(Selected(kSelSections), nullptr);
  Click(Find("Nodes"));
  EXPECT_EQ(Selected(kSelSections)->GetHead(), nodes);
  Click(Find("Width"));
  EXPECT_EQ(Selected(4)->GetHead(), Segment(nodes, 0));
  // A section and a node together: the section only.
  Click(Find("Flange"));
  CThWSeg* web = Segment(first, 0);
  Click(Find("Web", "Flange")->child(0), Qt::ControlModifier);
  ASSERT_NE(Selected(kSelSections), nullptr);
  EXPECT_EQ(Selected(kSelSections)->GetHead(), first);
  EXPECT_EQ(Selected(2), nullptr);
  // The root stands for every section.
  Click(tree->topLevelItem(0));
  EXPECT_EQ(Selected(kSelSections)->GetCount(), 3);

  // From the view to the tree: a click on the second section's segment shows its item, and
  // only that one, as selected.
  view->setFocus();
  // The middle of the second section's wall, which runs from (0, 100) to (100, 100). It is far
  // from both end nodes, so the click picks the segment and not a node.
  QTest::mouseClick(view, Qt::LeftButton, {}, At(50, 100));
  Pump();
  ASSERT_NE(Selected(4), nullptr);
  EXPECT_EQ(Selected(4)->GetHead(), Segment(second, 0));
  QList<QTreeWidgetItem*> shown = tree->selectedItems();
  ASSERT_EQ(shown.size(), 1);
  // Items are compared as pointers, because both segments read "Web" and a comparison of texts
  // would accept the wrong one.
  EXPECT_EQ(shown[0], Find("Web", "Flange", 1));
  EXPECT_NE(shown[0], Find("Web", "Flange"));
  (void)web;
}

// ---- the editors through their commands ----

// A closed box 400 x 200 of walls 5 mm: A = 5 * 1200. The top wall made 8 mm by a double-click
// on it and the segment dialog: A = 8 * 400 + 5 * 800.
TEST_F(ObjectTreeTest, DoubleClickOnASegmentEditsItsWidthAndTheAreaFollows) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  // The names follow the points, so index 2 is the top wall from (400, 200) to (0, 200). The walls
  // measure 2 * (400 + 200) = 1200 in length.
  CTvlThSect* box = Section("Box", {{0, 0}, {400, 0}, {400, 200}, {0, 200}}, true, {"Bottom", "Right", "Top", "Left"});
  Shown();
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Doc()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), 5.0 * 1200.0, 1e-6);
  CThWSeg* top = Segment(box, 2);
  ASSERT_EQ(top->GetName(), CString("Top"));

  bool seen = false;
  QString unit, title;
  // The callback runs while the dialog is open, inside the double-click further down. What it
  // records in the local variables is checked after the dialog has closed.
  ShownWatch watch = WhenShown([&](QWidget* d) {
    seen = qobject_cast<CDlgEditBeamWnd*>(d) != nullptr;
    title = d->windowTitle();
    unit = d->findChild<QLineEdit*>("unit")->text();
    EXPECT_EQ(d->findChild<QLineEdit*>("name")->text(), "Top");
    EXPECT_EQ(d->findChild<QLineEdit*>("width")->text(), "5");
    EXPECT_EQ(d->findChild<QComboBox*>("material")->currentText(), "Default");
    TypeInto(d, "width", "8");
    ClickOk(d);
  });
  view->setFocus();
  // Halfway along the top wall, so the cursor is on the segment and away from the corner nodes.
  QTest::mouseClick(view, Qt::LeftButton, {}, At(200, 200));
  QTest::mouseDClick(view, Qt::LeftButton, {}, At(200, 200));
  Pump();
  ASSERT_TRUE(seen);
  EXPECT_EQ(title, "Edit Element");
  EXPECT_EQ(unit, "(mm)");
  // The dialog's field "width" is the value the segment returns from GetHeight(). The bottom wall
  // is checked too, to show that the edit reached one segment only.
  EXPECT_EQ(top->GetHeight(), 8.0);
  EXPECT_EQ(Segment(box, 0)->GetHeight(), 5.0);
  EXPECT_TRUE(Doc()->IsModified());
  // The edit resets the calculation, so the area can be trusted again only after the next
  // ID_CALCULATE: 3200 + 4000 = 7200 instead of the earlier 6000.
  EXPECT_EQ(Doc()->m_nCalcState, 0);
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
  Trigger(ID_CALCULATE);
  EXPECT_NEAR(Comp()->GetParam(0), 8.0 * 400.0 + 5.0 * 800.0, 1e-6);
  // Undo brings the 5 mm wall back.
  Trigger(ID_EDIT_UNDO_SEL);
  // The section is fetched again from the compound because undo may put other objects in place of
  // the old ones; box and top from before must not be relied on here.
  box = dynamic_cast<CTvlThSect*>(Comp()->GetHead());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Segment(box, 2)->GetHeight(), 5.0);
}

TEST_F(ObjectTreeTest, SegmentDialogRefusesDuplicateAndEmptyNamesAndReopens) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  // Renamed to the other segment's name, then to blanks, then cancelled: nothing changes.
  ui.boxAnswers = {IDOK, IDOK};
  int opened = 0;
  QStringList names;
  // A std::function declared before its body, since the callback registers itself again for the
  // reopened dialog. The watch it sets is kept outside the callback, so it still exists when the
  // callback has returned.
  std::function<void(QWidget*)> step;
  ShownWatch again;
  step = [&](QWidget* d) {
    names << d->findChild<QLineEdit*>("name")->text();
    ++opened;
    if (opened == 1) TypeInto(d, "name", "Lip");
    if (opened == 2) TypeInto(d, "name", "   ");
    if (opened <= 2) {
      // Set before OK is clicked: the refused name brings the dialog back as a result of that
      // click, and a watch registered afterwards could come too late.
      again = WhenShown(step);
      ClickOk(d);
    } else {
      ClickCancel(d);
    }
  };
  ShownWatch watch = WhenShown(step);
  DoubleClick(Find("Leg"));
  EXPECT_EQ(opened, 3);
  // Each opening starts from the stored name, not from the refused text, so the list holds "Leg"
  // three times.
  EXPECT_EQ(names, QStringList({"Leg", "Leg", "Leg"}));
  ASSERT_EQ(ui.boxTexts.size(), 2u);
  EXPECT_EQ(ui.boxTexts[0], "The name is allready used");
  EXPECT_EQ(ui.boxTexts[1], "Please enter name");
  EXPECT_EQ(Segment(s, 0)->GetName(), CString("Leg"));
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetUndoCount(), 0u);
}

TEST_F(ObjectTreeTest, EditMenuMovesASelectedNodeAndRefusesACrossing) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Channel", {{0, 0}, {100, 0}, {100, 100}}, false, {"Base", "Side"});
  Section("Bar", {{50, 40}, {50, 60}}, false, {"Stub"});
  Shown();
  // The free end of the channel. Only "Side" meets it, which is why the dialog is expected to show
  // 1 associated element.
  CSNode* corner = Segment(s, 1)->GetNode2();  // (100, 100)
  Click(Find(QString::number(corner->GetID()), "Side"));
  ASSERT_NE(Selected(2), nullptr);
  // Moved to (0, 100) its wall would cross the bar: refused, the dialog again; then (120, 90).
  ui.boxAnswers = {IDOK};
  int opened = 0;
  QString title, associated;
  ShownWatch again;
  std::function<void(QWidget*)> step = [&](QWidget* d) {
    ++opened;
    title = d->windowTitle();
    associated = d->findChild<QLineEdit*>("associated")->text();
    EXPECT_FALSE(d->findChild<QWidget*>("spacingGroup")->isVisible());
    if (opened == 1) {
      // With the corner at (0, 100) the wall from (100, 0) passes through (50, 50), which lies on
      // the bar between z = 40 and z = 60. At (120, 90) the wall stays at y of 100 or more and
      // clears it.
      TypeInto(d, "y", "0");
      again = WhenShown(step);
    } else {
      // The refused 0 is gone: the reopened dialog shows the node's unchanged coordinate.
      EXPECT_EQ(d->findChild<QLineEdit*>("y")->text(), "100");
      TypeInto(d, "y", "120");
      TypeInto(d, "z", "90");
    }
    ClickOk(d);
  };
  ShownWatch watch = WhenShown(step);
  Trigger(ID_EDIT_SELECTED_OBJECT);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(title, "Edit Node");
  EXPECT_EQ(associated, "1");
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_EQ(ui.boxTexts[0], "Elements conected to node can not intersect with other edges");
  EXPECT_EQ(corner->x, 120.0);
  EXPECT_EQ(corner->y, 90.0);
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(ObjectTreeTest, RefusedListOfNodesSaysSoAndLeavesTheDocumentUnmodified) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Channel", {{0, 0}, {100, 0}, {100, 100}}, false, {"Base", "Side"});
  Section("Bar", {{130, 50}, {170, 50}}, false, {"Stub"});
  Shown();
  CSNode* a = Segment(s, 1)->GetNode1();
  CSNode* b = Segment(s, 1)->GetNode2();
  // The corner (100, 0) belongs to both walls and so appears under "Base" and under "Side"; naming
  // the parent decides which of the two items is clicked.
  Click(Find(QString::number(a->GetID()), "Side"));
  Click(Find(QString::number(b->GetID()), "Side"), Qt::ControlModifier);
  ASSERT_NE(Selected(2), nullptr);
  ASSERT_EQ(Selected(2)->GetCount(), 2);
  // The side moved 50 to the right would cross the bar.
  ui.boxAnswers = {IDOK};
  bool offsets = false;
  ShownWatch watch = WhenShown([&](QWidget* d) {
    // With two nodes selected the fields are offsets, not positions. The typed 50 takes the side
    // from y = 100 to y = 150, across the bar that runs from 130 to 170 at z = 50.
    offsets = d->findChild<QWidget*>("offsetCoordinates") != nullptr;
    TypeInto(d, "y", "50");
    ClickOk(d);
  });
  Trigger(ID_EDIT_SELECTED_OBJECT);
  EXPECT_TRUE(offsets);
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_EQ(ui.boxTexts[0], "Elements conected to node can not intersect with other edges");
  // The refusal holds for the whole list: neither node may be left moved.
  EXPECT_EQ(a->x, 100.0);
  EXPECT_EQ(b->x, 100.0);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetUndoCount(), 0u);
  // 20 up is fine: both move, the results are reset.
  Click(Find(QString::number(a->GetID()), "Side"));
  Click(Find(QString::number(b->GetID()), "Side"), Qt::ControlModifier);
  ShownWatch watch2 = WhenShown([&](QWidget* d) {
    // Raised by 20, the side runs from (100, 20) to (100, 120), still 30 short of the bar. The z
    // values become 0 + 20 and 100 + 20, while y keeps its value.
    TypeInto(d, "z", "20");
    ClickOk(d);
  });
  Trigger(ID_EDIT_SELECTED_OBJECT);
  EXPECT_EQ(a->y, 20.0);
  EXPECT_EQ(b->y, 120.0);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
}

TEST_F(ObjectTreeTest, TreeDoubleClickEditsASectionWithADecimalComma) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  bool seen = false;
  ShownWatch watch = WhenShown([&](QWidget* d) {
    seen = qobject_cast<CDlgEditSectionWnd*>(d) != nullptr;
    EXPECT_EQ(d->windowTitle(), "Edit Section");
    // Blanks around the name are dropped, so "Corner" is what the section and the tree must show.
    TypeInto(d, "name", "  Corner ");
    TypeInto(d, "width", "7,5");
    ChooseInCombo(d->findChild<QComboBox*>("material"), d->findChild<QComboBox*>("material")->findText("VOID"));
    ClickOk(d);
  });
  DoubleClick(Find("Angle"));
  ASSERT_TRUE(seen);
  EXPECT_EQ(s->GetName(), CString("Corner"));
  // A width given for the section goes to both of its segments, and 7,5 is read as 7.5. Name,
  // width and material together make a single undo step.
  EXPECT_EQ(Segment(s, 0)->GetHeight(), 7.5);
  EXPECT_EQ(Segment(s, 1)->GetHeight(), 7.5);
  EXPECT_EQ(Segment(s, 1)->GetMaterial(), Material("VOID"));
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
  EXPECT_NE(Find("Corner"), nullptr);
}

TEST_F(ObjectTreeTest, ContextMenuEditOfTheCompoundRefusesAnEmptyNameThenAppliesAWidth) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  // Kept for the comparison after the refused empty name, when the dialog and the compound must
  // still have it.
  const CString name = Comp()->GetName();
  Click(tree->topLevelItem(0));
  ui.boxAnswers = {IDOK};
  int opened = 0;
  QString filtered;
  ShownWatch dialog;
  std::function<void(QWidget*)> step = [&](QWidget* d) {
    ++opened;
    EXPECT_EQ(d->windowTitle(), "Edit thinwalled cross section");
    if (opened == 1) {
      // A minus sign typed into the width turns it into "No change".
      auto* width = d->findChild<QLineEdit*>("width");
      width->setFocus();
      width->selectAll();
      // A single typed character replaces the whole selected text here, so the field's content is
      // read at once, before the name is emptied and OK is clicked.
      QTest::keyClick(width, Qt::Key_Minus);
      filtered = width->text();
      TypeInto(d, "name", "");
      dialog = WhenShown(step);
    } else {
      EXPECT_EQ(d->findChild<QLineEdit*>("name")->text(), FromCp1252(name));
      TypeInto(d, "width", "6");
    }
    ClickOk(d);
  };
  ShownWatch menu = WhenShown(
      [&](QWidget* w) {
        auto* m = qobject_cast<QMenu*>(w);
        ASSERT_NE(m, nullptr);
        // The dialog's watch is set before the menu entry is triggered, since that key press is
        // what leads to the dialog. The variable is declared outside both callbacks and therefore
        // outlives the menu.
        dialog = WhenShown(step);
        for (QAction* a : m->actions())
          if (a->text() == "Edit") m->setActiveAction(a);
        QTest::keyClick(m, Qt::Key_Return);
      },
      true);
  // Reveal() is not needed again: the Click() on the root above has already scrolled it into view.
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
  Pump();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(filtered, "No change");
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_EQ(ui.boxTexts[0], "Please enter name");
  EXPECT_EQ(Comp()->GetName(), name);
  EXPECT_EQ(Segment(s, 0)->GetHeight(), 6.0);
  EXPECT_EQ(Segment(s, 1)->GetHeight(), 6.0);
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
}

TEST_F(ObjectTreeTest, AMaterialShownUnderASegmentOpensThatMaterial) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  // Only "Lip" gets the other material, and it does so before Shown(), so exactly one segment has
  // a VOID item below it.
  Segment(s, 1)->SetMaterial(Material("VOID"));
  Shown();
  // The material's place in the compound's list, found by pointer; the dialog's list is expected
  // to have the same order. The start values -1 here and -2 for row differ, so a material not
  // found and a dialog not opened cannot pass as equal.
  int voidRow = -1, k = 0;
  for (POSITION pos = Comp()->GetMaterialList()->GetHeadPosition(); pos; ++k)
    if (Comp()->GetMaterialList()->GetNext(pos) == Material("VOID")) voidRow = k;
  int row = -2;
  ShownWatch watch = WhenShown([&](QWidget* d) {
    if (auto* m = qobject_cast<CMaterialDialogWnd*>(d)) row = m->List()->currentRow();
    // Whatever dialog appears is closed, so a wrong one fails the comparison of rows instead of
    // blocking the test.
    qobject_cast<QDialog*>(d)->reject();
  });
  DoubleClick(Find("VOID", "Lip"));
  EXPECT_EQ(row, voidRow);
}

TEST_F(ObjectTreeTest, LabelEditsAreAppliedOrRefusedWithAMessage) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  // F2 opens the tree's in-place editor, a line edit inside the viewport, and Return commits it.
  // The ASSERTs in here leave only the lambda, so the test itself runs on to its next check.
  auto rename = [&](const QString& text, const QString& to) {
    QTreeWidgetItem* item = Find(text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    Click(item);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    Pump();
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, to);
    QTest::keyClick(editor, Qt::Key_Return);
    Pump();
  };
  rename("Leg", "Lip");
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_EQ(ui.boxTexts[0], "The name is allready used");
  EXPECT_EQ(Segment(s, 0)->GetName(), CString("Leg"));
  // After the refusal the item has its old label again and not the text typed into the editor.
  EXPECT_NE(Find("Leg"), nullptr);
  EXPECT_FALSE(Doc()->IsModified());
  rename("Leg", "Flange");
  EXPECT_EQ(Segment(s, 0)->GetName(), CString("Flange"));
  EXPECT_NE(Find("Flange"), nullptr);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
}

TEST_F(ObjectTreeTest, ForcesItemOpensTheForcesDialogWhoseOtherRefusesText) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  Trigger(ID_CALCULATE);  // the principal axis enables "&Other"
  // Read as late as possible, because Shown() has already rebuilt the tree; only rebuilds after
  // this point should count.
  const int rebuilds = manager->m_nObjectRebuilds;
  bool seen = false;
  QString kept;
  ShownWatch watch = WhenShown([&](QWidget* d) {
    auto* f = qobject_cast<CDlgForcesWnd*>(d);
    seen = f != nullptr;
    if (!f) return qobject_cast<QDialog*>(d)->reject();
    TypeInto(d, "force0", "12x");
    // Leaving for the other dialog has to read the fields first, and "12x" is no number, so a
    // message appears and the text stays in the field for the user to correct.
    if (f->OtherButton()->isEnabled()) QTest::mouseClick(f->OtherButton(), Qt::LeftButton);
    kept = f->Field(0)->text();
    ClickCancel(d);
  });
  DoubleClick(tree->topLevelItem(2));
  ASSERT_TRUE(seen);
  EXPECT_EQ(kept, "12x");
  EXPECT_TRUE(ui.Said("Please enter a number."));
  // The tree is rebuilt after the dialog closes even though it was cancelled.
  EXPECT_GT(manager->m_nObjectRebuilds, rebuilds);
}

TEST_F(ObjectTreeTest, MassiveSectionFromTheTreeTakesTheChosenMaterial) {
  if (!NewDocument(DocTypeChoice::Massive)) GTEST_SKIP() << "no OpenGL window on this display";
  auto* comp = static_cast<CTvlMassive*>(Comp());
  CTvlMSect* area = new CTvlMSect(new CSNode(0, 0, 0.0), new CSNode(100, 0, 0.0), new CSNode(100, 50, 0.0),
                                  new CSNode(0, 50, 0.0), Material("Default"));
  area->SetName("Plate");
  comp->AddTail(area);
  Shown();
  QStringList entries;
  ShownWatch watch = WhenShown([&](QWidget* d) {
    auto* combo = d->findChild<QComboBox*>("material");
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    ChooseInCombo(combo, combo->findText("VOID"));
    ClickOk(d);
  });
  DoubleClick(Find("Plate"));
  // The list offers every material of the compound, one entry for each, VOID included.
  EXPECT_EQ(entries.size(), Comp()->GetMaterialList()->GetCount());
  EXPECT_EQ(area->GetMaterial(), Material("VOID"));
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
  // The massive view's Edit on the selected area opens the same dialog.
  Click(Find("Plate"));
  bool again = false;
  ShownWatch watch2 = WhenShown([&](QWidget* d) {
    again = qobject_cast<CMassSectEditDlgWnd*>(d) != nullptr;
    ClickCancel(d);
  });
  Trigger(ID_EDIT_SELECTED_OBJECT);
  EXPECT_TRUE(again);
  // Cancelling adds no undo step; the one counted is still that of the change of material.
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// A massive node's mesh spacing (user-defined mesh size): a move that would make the outline
// cross itself is refused with the spacing left as it was; the spacing alone is then applied in
// one undo step and resets the results.
TEST_F(ObjectTreeTest, MassiveNodeSpacingChangesOnlyAfterTheCrossingCheck) {
  if (!NewDocument(DocTypeChoice::Massive)) GTEST_SKIP() << "no OpenGL window on this display";
  auto* comp = static_cast<CTvlMassive*>(Comp());
  // With automatic mesh size off the dialog's spacing field can be written, which the test checks
  // through editable. It has to be set before the dialog opens.
  comp->m_bAutoMeshSize = false;
  // Kept as a pointer for the checks. It is passed as the third corner, so after undo its
  // counterpart is found at index 2.
  CSNode* corner = new CSNode(100, 100, 0.0);
  auto* area = new CTvlMSect(new CSNode(0, 0, 0.0), new CSNode(100, 0, 0.0), corner, new CSNode(0, 100, 0.0),
                             Material("Default"));
  area->SetName("Plate");
  comp->AddTail(area);
  Shown();
  const double spacing = corner->GetSNodSpace();
  Click(Find(QString::number(corner->GetID()), "Nodes"));
  ASSERT_NE(Selected(2), nullptr);
  ui.boxAnswers = {IDOK};
  int opened = 0;
  bool editable = false;
  ShownWatch again;
  std::function<void(QWidget*)> step = [&](QWidget* d) {
    ++opened;
    editable = !d->findChild<QLineEdit*>("spacing")->isReadOnly();
    if (opened == 2) {
      // Refused: the dialog is back with the spacing and the undo steps as they were.
      EXPECT_EQ(corner->GetSNodSpace(), spacing);
      EXPECT_EQ(Doc()->GetUndoCount(), 0u);
    }
    // Typed in both rounds, because the refused dialog comes back with the stored spacing.
    TypeInto(d, "spacing", "3");
    if (opened == 1) {
      // The corner moved to (-50, 50): its edge from (100, 0) would meet y = 0 at z = 50 * 100 /
      // 150, about 33, and so cut the left side between (0, 0) and (0, 100).
      TypeInto(d, "y", "-50");
      TypeInto(d, "z", "50");
      again = WhenShown(step);
    }
    ClickOk(d);
  };
  ShownWatch watch = WhenShown(step);
  Trigger(ID_EDIT_SELECTED_OBJECT);
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(editable);
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_EQ(ui.boxTexts[0], "Elements conected to node can not intersect with other edges");
  EXPECT_EQ(corner->x, 100.0);
  EXPECT_EQ(corner->GetSNodSpace(), 3.0);
  // Makes sure that 3 was a change at all; with an equal starting value the check above would
  // prove nothing.
  EXPECT_NE(spacing, 3.0);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
  // Undo brings the old spacing back.
  Trigger(ID_EDIT_UNDO_SEL);
  auto* back = dynamic_cast<CTvlMSect*>(Comp()->GetHead());
  ASSERT_NE(back, nullptr);
  auto* n = static_cast<CSNode*>(back->CObList::GetAt(back->CObList::FindIndex(2)));
  EXPECT_EQ(n->GetSNodSpace(), spacing);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// The right-button menu of the view: its "Edit" opens the dialog of the segment the right
// click picked, and the dialog's OK renames it.
TEST_F(ObjectTreeTest, PopupEditOpensTheDialogOfTheSegmentUnderTheCursor) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CTvlThSect* s = Section("Angle", {{0, 0}, {100, 0}, {100, 50}}, false, {"Leg", "Lip"});
  Shown();
  bool enabled = false;
  QString title;
  // Declared outside the menu's callback so that the watch for the dialog is still there once that
  // callback has returned.
  ShownWatch dialog;
  ShownWatch menu = WhenShown(
      [&](QWidget* w) {
        auto* m = qobject_cast<QMenu*>(w);
        ASSERT_NE(m, nullptr);
        QAction* edit = nullptr;
        for (QAction* a : m->actions())
          if (a->text() == "Edit") edit = a;
        // Leaves the callback if the entry is absent; edit is dereferenced right below.
        ASSERT_NE(edit, nullptr);
        enabled = edit->isEnabled();
        dialog = WhenShown([&](QWidget* d) {
          title = d->windowTitle();
          TypeInto(d, "name", "Flange");
          ClickOk(d);
        });
        // Here the entry is chosen with the mouse, at the middle of its own rectangle in menu
        // coordinates. The dialog's watch above is already set when the click lands.
        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(edit).center());
      },
      true);
  view->setFocus();
  // Halfway along "Leg", which runs from (0, 0) to (100, 0). Nothing was selected beforehand, so
  // the right click itself has to pick the segment that Edit then opens.
  QTest::mouseClick(view, Qt::RightButton, {}, At(50, 0));
  Pump();
  EXPECT_TRUE(enabled);
  EXPECT_EQ(title, "Edit Element");
  EXPECT_EQ(Segment(s, 0)->GetName(), CString("Flange"));
  EXPECT_NE(Find("Flange"), nullptr);
  EXPECT_EQ(Doc()->GetUndoCount(), 1u);
}

}  // namespace
}  // namespace shelltest
