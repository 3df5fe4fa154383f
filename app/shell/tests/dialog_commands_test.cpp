// Each dialog opens from its command in the running program, and OK applies what it shows to
// the document or the settings; Cancel changes nothing.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "dialogs/qt/forces_wnd.h"
#include "dialogs/qt/materials_wnd.h"
#include "dialogs/qt/options_wnd.h"
#include "dialogs/qt/small_wnd.h"
#include "dialogs/qt/units_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/managerwnd.h"

namespace shelltest {
namespace {

// Runs the main window's dialog commands and checks what each leaves in the document, the settings
// or the files. A test first hands OnDialog a handler for the expected dialog class, then runs the
// command; the handler fills in the dialog and closes it. The order matters, because the handler
// has to be waiting when the command opens its dialog. Afterwards seen tells whether the handler
// ran, and the remaining checks compare the stored values with those entered. Before a command the
// tests often set a calculation state, a modified flag or an option directly, so that a change, or
// its absence, can be traced to that dialog.
class DialogCommandTest : public AppTest {
 protected:
  // Makes the first document window the active one before routing the command, so that a document
  // command acts on the file the test opened. Without a document the command goes straight to the
  // router, as the settings commands of the main frame need.
  bool Run(UINT id) {
    CChildFrame* f = Frames().empty() ? nullptr : Frames().front();
    if (f) Frame()->MdiArea()->setActiveSubWindow(f);
    return Frame()->Router()->Run(id);
  }
};

TEST_F(DialogCommandTest, MaterialsOkWritesBackCancelKeepsTheDocument) {
  MakeFixtures({Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("b.tvt"))}));
  CTarvelDoc* doc = Frames().at(0)->GetDocument();
  CMaterial* def = static_cast<CMaterial*>(doc->GetMaterialList()->GetHead());
  const double e = def->GetModOfElast();
  // Pretends that results exist. Cancel has to leave this 1 alone, while OK with a changed modulus
  // has to bring it to 0.
  doc->m_nCalcState = 1;
  OnDialog<CMaterialDialogWnd>([](CMaterialDialogWnd* w) {
    w->Field("E")->setText("123456");
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is sent by hand
    // to make the change look like a user's edit.
    emit w->Field("E")->textEdited("123456");
    w->reject();
  });
  Run(ID_MATERIALS);
  EXPECT_TRUE(seen);
  // An exact comparison is right here: after Cancel the number must be the very one read before,
  // not one converted to text and back.
  EXPECT_EQ(def->GetModOfElast(), e);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->m_nCalcState, 1);  // the results stay
  OnDialog<CMaterialDialogWnd>([](CMaterialDialogWnd* w) {
    EXPECT_EQ(w->windowTitle(), "Edit materials");
    w->Field("E")->setText("123456");
    emit w->Field("E")->textEdited("123456");
    w->Button("ok")->click();
  });
  Run(ID_MATERIALS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(def->GetModOfElast(), 123456.0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_nCalcState, 0);
}

// A double-click on "Materials" opens the materials dialog on the first material, one on a
// material under it on that material; other items open nothing. The tree is rebuilt after.
TEST_F(DialogCommandTest, ObjectsTreeOpensTheMaterialsDialogOnAChosenMaterial) {
  MakeFixtures({Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("b.tvt"))}));
  Frame()->MdiArea()->setActiveSubWindow(Frames().at(0));
  CTarvelDoc* doc = Frames().at(0)->GetDocument();
  // A second material, so that the position matters.
  doc->GetMaterialList()->AddTail(new CMaterial("Second", 7.85e-6, 210000.0, 0.0, 0.3, 0.0));
  CDockingWnd* manager = Frame()->GetManagerWnd();
  // The material went straight into the list, past any dialog, so the tree has to be rebuilt by
  // hand before it can show it.
  manager->RebuildObjectTree();
  QTreeWidget* tree = manager->ObjectsTree();
  ASSERT_EQ(tree->topLevelItemCount(), 3);  // the compound, "Materials", the forces
  QTreeWidgetItem* materials = tree->topLevelItem(1);
  ASSERT_EQ(materials->text(0), "Materials");
  const int count = (int)doc->GetMaterialList()->GetCount();
  ASSERT_EQ(materials->childCount(), count);
  // AddTail puts the new material last, and the tree keeps the order of the list.
  EXPECT_EQ(materials->child(count - 1)->text(0), "Second");

  // With two materials the cases are (-1, 0), (0, 0) and (1, 1): the heading and the first
  // material both lead to row 0.
  std::vector<std::pair<int, int>> cases = {{-1, 0}};  // (child, selected row); -1: "Materials"
  for (int k = 0; k < count; ++k) cases.push_back({k, k});
  for (auto [child, row] : cases) {
    // The item is fetched anew on each pass, because the double-click of the pass before rebuilt
    // the tree and items held from earlier may be gone.
    QTreeWidgetItem* item = manager->ObjectsTree()->topLevelItem(1);
    if (child >= 0) item = item->child(child);
    EXPECT_EQ(manager->MaterialPosition(item), row);
    const int rebuilds = manager->m_nObjectRebuilds;
    // -2 is neither a row nor the -1 that a list without a current row reports, so a handler that
    // never ran cannot pass for a result.
    int shown = -2;
    OnDialog<CMaterialDialogWnd>([&shown](CMaterialDialogWnd* w) {
      shown = w->List()->currentRow();
      w->reject();
    });
    emit manager->ObjectsTree()->itemDoubleClicked(item, 0);
    EXPECT_TRUE(seen) << child;
    EXPECT_EQ(shown, row) << child;
    EXPECT_GT(manager->m_nObjectRebuilds, rebuilds);
  }
  EXPECT_FALSE(doc->IsModified());
  // The compound and a section are no materials.
  QTreeWidgetItem* root = manager->ObjectsTree()->topLevelItem(0);
  EXPECT_EQ(manager->MaterialPosition(root), -1);
  if (root->childCount() > 0) {
    EXPECT_EQ(manager->MaterialPosition(root->child(0)), -1);
  }
  // A null item is allowed and counts as no material, like the compound above.
  EXPECT_EQ(manager->MaterialPosition(nullptr), -1);
}

TEST_F(DialogCommandTest, SectionForcesAndComment) {
  MakeFixtures({Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("b.tvt"))}));
  CTarvelDoc* doc = Frames().at(0)->GetDocument();
  OnDialog<CDlgForcesWnd>([](CDlgForcesWnd* w) {
    EXPECT_EQ(w->windowTitle(), "Section forces (Thin-Walled)");
    w->Field(0)->setText("7");  // N_x in kN
    w->accept();
  });
  Run(ID_SECTION_FORCES);
  EXPECT_TRUE(seen);
  // The dialog takes kN and the document keeps N: 7 becomes 7 * 1000 = 7000.
  EXPECT_DOUBLE_EQ(doc->GetCrSectComp()->GetForce(0), 7000.0);
  OnDialog<CDlgCommentWnd>([](CDlgCommentWnd* w) {
    w->Text()->setPlainText("Checked\nby hand   ");
    w->accept();
  });
  Run(ID_ADD_COMMENT);
  EXPECT_TRUE(seen);
  ASSERT_NE(doc->m_pComment, nullptr);
  // The comment is stored with CR LF line ends and without the blanks at its end.
  EXPECT_EQ(*doc->m_pComment, "Checked\r\nby hand");
}

TEST_F(DialogCommandTest, MassiveCommands) {
  MakeFixtures({Path("a.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("a.tvm"))}));
  auto* doc = dynamic_cast<CMTvlDoc*>(Frames().at(0)->GetDocument());
  ASSERT_NE(doc, nullptr);
  CTvlMassive* comp = doc->GetMassive();
  comp->m_nSymmetry = 4;
  OnDialog<CDlgSymmWnd>([](CDlgSymmWnd* w) {
    // The position of a button is not the stored number: symmetry 4 shows as the choice at index
    // 2, and the choice at index 0 stores 1.
    EXPECT_TRUE(w->Choice(2)->isChecked());
    w->Choice(0)->setChecked(true);
    w->accept();
  });
  Run(ID_SECTION_SYMMETRY);
  EXPECT_TRUE(seen);
  EXPECT_EQ(comp->m_nSymmetry, 1);
  EXPECT_TRUE(doc->IsModified());

  doc->m_nCalcState = 1;
  comp->m_nRenumbering = 1;
  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    EXPECT_EQ(s->windowTitle(), "Advanced Options");
    static_cast<CPPRenumPage*>(s->GetPage(0))->Choice(3)->click();
    s->accept();
  });
  Run(ID_ADVANCED_OPTIONS);
  EXPECT_TRUE(seen);
  // The choice at index 3 stores 0, so this page too maps its buttons to values of its own. The
  // new numbering also discards the results, which the next check shows.
  EXPECT_EQ(comp->m_nRenumbering, 0);
  EXPECT_EQ(doc->m_nCalcState, 0);

  comp->m_bAutoMeshSize = true;
  comp->m_nEdgeDivisions = 12;
  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    EXPECT_EQ(s->windowTitle(), "Advanced Mesh-control Options");
    auto* page = static_cast<CAdvancedVOptPage*>(s->GetPage(0));
    // Automatic mesh size takes precedence over the 12 edge divisions when the page picks its
    // starting mode; choosing the mode at index 1 switches the automatic size off.
    EXPECT_TRUE(page->Mode(2)->isChecked());
    page->Mode(1)->click();
    s->accept();
  });
  Run(ID_MESH_CONTROL);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(comp->m_bAutoMeshSize);
}

// The "Shear center" page of "Advanced Options": each button is labelled by what its shear type
// computes ("Shear analysis" the stress resultants of the shear-force problems, "Torsion
// analysis" the warping problem); OK hands the choice to the document, which sets the new
// shear type, marks itself modified, keeps its results and refreshes the parameter lines of
// the manager window; Cancel changes nothing.
TEST_F(DialogCommandTest, ShearCenterPageOfAdvancedOptions) {
  MakeFixtures({Path("a.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("a.tvm"))}));
  auto* doc = dynamic_cast<CMTvlDoc*>(Frames().at(0)->GetDocument());
  ASSERT_NE(doc, nullptr);
  CTvlMassive* comp = doc->GetMassive();
  ASSERT_EQ(comp->GetShearType(), kShearFromStressResultants);
  CDockingWnd* manager = Frame()->GetManagerWnd();
  ASSERT_NE(manager, nullptr);
  doc->m_nCalcState = 1;
  // Clears the flag so that a later TRUE can only come from the sheet.
  doc->SetModifiedFlag(FALSE);

  // Cancel after a click: the type stays, nothing is marked, the panes are not touched.
  manager->SetParameterValues(nullptr);
  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    ASSERT_EQ(s->Tabs()->count(), 3);
    EXPECT_EQ(s->Tabs()->tabText(2), "Shear center");
    auto* page = qobject_cast<CPPTwoRadPage*>(s->GetPage(2));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Choice(0)->isChecked());
    EXPECT_EQ(page->Choice(0)->text(), "Shear analysis");
    EXPECT_EQ(page->Choice(1)->text(), "Torsion analysis");
    page->Choice(1)->click();
    s->reject();
  });
  Run(ID_ADVANCED_OPTIONS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(comp->GetShearType(), kShearFromStressResultants);
  EXPECT_FALSE(doc->IsModified());
  // The parameter lines were emptied before the command, so a row still without children proves
  // that no refresh took place. After an OK that changes the type the same row has one child.
  EXPECT_EQ(manager->ParameterRow(0)->childCount(), 0);

  // OK with the button labelled "Torsion analysis": the warping estimate.
  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    auto* page = static_cast<CPPTwoRadPage*>(s->GetPage(2));
    // The button is found by its label, not its index, so the check ties the words the user reads
    // to the shear type that results.
    for (int i : {0, 1})
      if (page->Choice(i)->text() == "Torsion analysis") page->Choice(i)->click();
    s->accept();
  });
  Run(ID_ADVANCED_OPTIONS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(comp->GetShearType(), kShearFromWarping);
  EXPECT_TRUE(doc->IsModified());
  // Unlike the renumbering option, a new shear type keeps the calculated results.
  EXPECT_EQ(doc->m_nCalcState, 1);
  EXPECT_EQ(manager->ParameterRow(0)->childCount(), 1);

  // The sheet opens on the new type; OK without a change writes nothing new.
  doc->SetModifiedFlag(FALSE);
  // Emptied again, so that a refresh after an OK without a change would show up as a child of the
  // row.
  manager->SetParameterValues(nullptr);
  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    EXPECT_TRUE(static_cast<CPPTwoRadPage*>(s->GetPage(2))->Choice(1)->isChecked());
    s->accept();
  });
  Run(ID_ADVANCED_OPTIONS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(comp->GetShearType(), kShearFromWarping);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(manager->ParameterRow(0)->childCount(), 0);
}

TEST_F(DialogCommandTest, MainFrameSettings) {
  ASSERT_TRUE(Start());
  OnDialog<CPPSettingsWnd>([](CPPSettingsWnd* w) {
    w->SystemRadio(1)->click();
    w->accept();
  });
  Run(ID_UNITS_FORMATS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(iStandard, 1);
  OnDialog<CPPSettingsWnd>([](CPPSettingsWnd* w) {
    w->SystemRadio(0)->click();
    w->reject();
  });
  Run(ID_UNITS_FORMATS);
  // The click on the other system was followed by Cancel, so the unit system chosen before stays:
  // the radio button alone does not change the global value.
  EXPECT_EQ(iStandard, 1);

  OnDialog<CDLGLogfileWnd>([](CDLGLogfileWnd* w) {
    EXPECT_EQ(w->windowTitle(), "Logfile settings");
    w->NameMode(1)->click();
    w->Extension()->setText(".log");
    w->accept();
  });
  Run(ID_LOGFILE_SETTINGS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(Frame()->m_settings.m_nLogNameMode, 1);
  // The two entries of this dialog end up in different places: the name mode in the frame's
  // settings, the extension in a static member shared by all sections.
  EXPECT_EQ(CCrSectComp::m_strLFileEx, ".log");

  OnDialog<CTvlPropertySheet>([](CTvlPropertySheet* s) {
    EXPECT_EQ(s->windowTitle(), "View Options");
    static_cast<CDlgColorOptPage*>(s->GetPage(0))->RestoreButton()->click();
    s->accept();
  });
  Run(ID_VIEW_OPTIONS);
  EXPECT_TRUE(seen);
  // The restored defaults reach the global view settings once the sheet is accepted.
  EXPECT_EQ(uiFringeNum, 20u);
  EXPECT_EQ(ShellState::uiGridType, 1u);

  OnDialog<CIconSheet>([](CIconSheet* s) {
    EXPECT_EQ(s->windowTitle(), "Parameter Export Settings");
    EXPECT_EQ(s->GetPageCount(), 2);
    static_cast<CSelectPropPage*>(s->GetPage(0))->Radio(16145)->click();
    s->accept();
  });
  Run(ID_PARAM_EXPORT_SETTINGS);
  EXPECT_TRUE(seen);
  // The file is read as raw bytes, so the check covers the CR LF line end as well as the chosen
  // number format.
  const std::string written = tarvel_test::read_bytes(SettingsFolder() + "MassiveExp.wrk");
  EXPECT_NE(written.find("Number format = SCI\r\n"), std::string::npos);
}

}  // namespace
}  // namespace shelltest
