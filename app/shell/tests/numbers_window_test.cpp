// The numbers a user meets in the shown window: the materials dialog shows its values as the
// calculation takes them (7850 kg/m^3, a G of its own or the one derived from E and nu), a
// material made in the dialog is in the Objects tree at once, and the Parameters tab shows the
// values only while they belong to the model.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "app_fixture.h"
#include "dialogs/ddx.h"
#include "dialogs/qt/forces_wnd.h"
#include "dialogs/qt/materials_wnd.h"
#include "dialogs/qt/stsect_wnd.h"
#include "dialogs/qt/tooldlgs_wnd.h"
#include "dimconv/slots.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"
#include "shell/ids.h"
#include "shell/managerwnd.h"
#include "thinwall/tvlthinwalled.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class NumbersWindowTest : public AppTest {
 protected:
  // The IPE 200 of the delivered database, through "Standard sections".
  void InsertIpe200() {
    std::filesystem::create_directories(Path("bin"));
    ASSERT_TRUE(std::filesystem::copy_file((QCoreApplication::applicationDirPath() + "/StSect.cdb").toStdString(),
                                           Path("bin/StSect.cdb"), std::filesystem::copy_options::overwrite_existing));
    app->m_strAppDir = QString::fromStdString(Path("bin/"));
    ShownWatch watch = WhenShown([](QWidget* w) {
      auto* dialog = qobject_cast<CDlgStandardSectWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      QListWidget* list = dialog->Entries();
      const QList<QListWidgetItem*> items = list->findItems("IPE 200", Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1);
      list->scrollToItem(items[0]);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
      ClickOk(dialog);
    });
    Trigger(ID_STANDARD_SECTIONS);
  }
  int ParameterLines() const {
    int n = 0;
    for (int r = 0; r < 16; ++r) n += Frame()->GetManagerWnd()->ParameterRow(r)->childCount();
    return n;
  }
  QTreeWidgetItem* MaterialsItem() const {
    QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == "Materials") return tree->topLevelItem(i);
    return nullptr;
  }
};

TEST_F(NumbersWindowTest, MaterialsShowWhatTheCalculationTakesAndEditsClearTheParameters) {
  if (!NewDocumentView(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  InsertIpe200();
  CThTvlDoc* doc = dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->GetThinWalled()->IsEmpty());
  Trigger(ID_CALCULATE);
  ASSERT_EQ(doc->m_nCalcState, 1);
  EXPECT_EQ(ParameterLines(), 25);
  // The default steel keeps no G of its own: the calculation takes 210000 / 2.6.
  EXPECT_DOUBLE_EQ(doc->GetThinWalled()->GetParam(34), 210000 / 2.6);

  // The dialog shows the density and the derived G as they are taken; G 81000 is typed.
  CString shownE, shownG, shownDensity;
  bool wholeG = false;
  {
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CMaterialDialogWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      shownE = ToCp1252(dialog->Field("E")->text());
      shownG = ToCp1252(dialog->Field("G")->text());
      shownDensity = ToCp1252(dialog->Field("density")->text());
      // The 16 digits of G are all in view, from the first.
      QLineEdit* g = dialog->Field("G");
      wholeG = g->cursorPosition() == 0 && g->width() >= g->fontMetrics().horizontalAdvance(g->text()) + 8;
      TypeText(dialog->Field("G"), "81000");
      QTest::mouseClick(dialog->Button("ok"), Qt::LeftButton);
    });
    Trigger(ID_MATERIALS);
  }
  EXPECT_EQ(shownE, "210000");
  // G in ten significant digits; what the calculation takes stays as it is (below).
  EXPECT_EQ(shownG, "80769.23077");
  EXPECT_EQ(shownDensity, "7850");
  EXPECT_TRUE(wholeG);
  // The edit took the results away: the Parameters tab shows none of the old values.
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_EQ(ParameterLines(), 0);
  EXPECT_EQ(Frame()->GetManagerWnd()->StiffnessRow(0)->child(0)->text(0), kNotCalculated);

  // Opened again: 81000 and 7850. A new material of the steel type is in the tree at once.
  ShownWatch typeWatch, newWatch;
  {
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CMaterialDialogWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      shownG = ToCp1252(dialog->Field("G")->text());
      shownDensity = ToCp1252(dialog->Field("density")->text());
      typeWatch = WhenShown([&](QWidget* t) {
        auto* type = qobject_cast<CDlgMatTypeWnd*>(t);
        if (!type) {
          t->close();
          return;
        }
        newWatch = WhenShown([&](QWidget* n) {
          auto* made = qobject_cast<CNewMaterialDlgWnd*>(n);
          if (!made) {
            n->close();
            return;
          }
          TypeText(made->Field("name"), "S355");
          ClickOk(made);
        });
        ClickBox(type->Choice(1));
        ClickOk(type);
      });
      QTest::mouseClick(dialog->Button("new"), Qt::LeftButton);
      QTest::mouseClick(dialog->Button("ok"), Qt::LeftButton);
    });
    Trigger(ID_MATERIALS);
  }
  EXPECT_EQ(shownG, "81000");
  EXPECT_EQ(shownDensity, "7850");
  QTreeWidgetItem* materials = MaterialsItem();
  ASSERT_NE(materials, nullptr);
  bool listed = false;
  for (int i = 0; i < materials->childCount(); ++i) listed = listed || materials->child(i)->text(0) == "S355";
  EXPECT_TRUE(listed);

  // Calculated again: the values are back, with the G typed.
  Trigger(ID_CALCULATE);
  ASSERT_EQ(doc->m_nCalcState, 1);
  EXPECT_EQ(ParameterLines(), 25);
  EXPECT_EQ(doc->GetThinWalled()->GetParam(34), 81000.0);
  // Deleting the section (a rectangle dragged around it, Ctrl+Del) leaves none of its values.
  auto* view = dynamic_cast<CModelWidget*>(Frames()[0]->GetActiveView());
  ASSERT_NE(view, nullptr);
  const QPoint from = ScreenPoint(view->View2D(), -60, -110), to = ScreenPoint(view->View2D(), 60, 110);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  QTest::mouseMove(view, (from + to) / 2);
  QTest::mouseMove(view, to);
  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  Pump();
  PressKey(view, Qt::Key_Delete, Qt::ControlModifier, ID_EDIT_DELETE_SEL);
  EXPECT_TRUE(doc->GetThinWalled()->IsEmpty());
  EXPECT_EQ(ParameterLines(), 0);
  doc->SetModifiedFlag(FALSE);
}

// A modulus typed in kN/cm^2 (the unit chosen in the settings) whose value in N/mm^2 is beyond
// the largest double: OK refuses it with a message and the material keeps its modulus, so that
// no document is saved with a material it could not be opened with again.
TEST_F(NumbersWindowTest, AModulusBeyondWhatTheMaterialHoldsIsRefusedInTheDialog) {
  struct Unit {
    Unit() { iConv[0][kSlotModulus][kConvUnit] = 1; }  // kN/cm^2
    ~Unit() { iConv[0][kSlotModulus][kConvUnit] = 0; }
  } unit;
  if (!NewDocumentView(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  CThTvlDoc* doc = dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument());
  ASSERT_NE(doc, nullptr);
  CMaterial* steel = nullptr;
  CObList* materials = doc->GetCrSectComp()->GetMaterialList();
  for (POSITION pos = materials->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(materials->GetNext(pos));
    if (m->GetName() == "Default") steel = m;
  }
  ASSERT_NE(steel, nullptr);
  ui.boxTexts.clear();
  bool stillOpen = false;
  {
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CMaterialDialogWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      TypeText(dialog->Field("E"), "1e308");
      QTest::mouseClick(dialog->Button("ok"), Qt::LeftButton);
      stillOpen = dialog->isVisible();
      QTest::mouseClick(dialog->Button("cancel"), Qt::LeftButton);
    });
    Trigger(ID_MATERIALS);
  }
  EXPECT_TRUE(stillOpen);
  ASSERT_FALSE(ui.boxTexts.empty());
  EXPECT_EQ(ui.boxTexts.back(), kDdxNotNumber);
  EXPECT_EQ(steel->GetModOfElast(), 210000.0);
}

// Forces as a turn from reference axes leaves them (3.2972284706021697 kN m, -99.94562663975172
// kN): the section-forces dialog of the menu shows them in ten significant digits, OK with the
// fields as they are leaves every stored force as it was, bit for bit, and a typed value is
// taken.
TEST_F(NumbersWindowTest, SectionForcesShowTenDigitsAndOkKeepsTheStoredForces) {
  CChildFrame* frame = OpenFixture("ipe.tvt");
  ASSERT_NE(frame, nullptr);
  CCrSectComp* comp = frame->GetDocument()->GetCrSectComp();
  ASSERT_NE(comp, nullptr);
  // Stored in N and mm; shown in kN and kN m.
  const double stored[8] = {
      0.0, 3.2972284706021697e6, -1.2500000000000027e6, -99945.62663975172, 22480.89430997105, 0.0, 0.0, 0.0};
  for (int i = 0; i < 8; ++i) comp->SetForce(i, stored[i]);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "left as shown" : "N_x typed");
    QStringList shown;
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CDlgForcesWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->objectName().startsWith("force")) shown << e->text();
      if (round == 1) TypeText(dialog->findChild<QLineEdit*>("force0"), "1.5");
      ClickOk(dialog);
    });
    Trigger(ID_SECTION_FORCES);
    for (const char* text : {"3.297228471", "-1.25", "-99.94562664", "22.48089431"})
      EXPECT_TRUE(shown.contains(text)) << text << " in " << shown.join(" ").toStdString();
    for (const QString& t : shown) EXPECT_LE(t.size(), 12) << t.toStdString();
    EXPECT_EQ(comp->GetForce(0), round == 0 ? 0.0 : 1500.0);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(comp->GetForce(i), stored[i]) << i;
  }
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

// The circle through a radius point clicked at (30, 30) about (0, 0): its dialog shows the
// radius 30 sqrt 2 as 42.42640687, not 42.42640687119285; with "set the radius" checked and the
// field as shown, OK takes the radius as clicked: no node moves, no question is asked, and the
// ring lies on the circle to the last digits (the shown ten digits would move it by 8e-10).
TEST_F(NumbersWindowTest, TheCircleDialogShowsTheClickedRadiusAndKeepsIt) {
  CModelWidget* view = NewDocumentView(DocTypeChoice::ThinWalled);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_TOOL_CIRCLE);
  ClickModel(view, 0, 0);
  QString shown;
  bool seen = false;
  {
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<APSDlgCircleWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      seen = true;
      shown = dialog->Radius()->text();
      ClickBox(dialog->SetRadius());
      ClickOk(dialog);
    });
    ClickModel(view, 30, 30);
  }
  ASSERT_TRUE(seen);
  EXPECT_EQ(shown, "42.42640687");
  EXPECT_TRUE(ui.boxTexts.empty()) << ui.boxTexts.front();
  CCrSectComp* comp = Frames()[0]->GetDocument()->GetCrSectComp();
  ASSERT_EQ(comp->GetCount(), 1);
  const double r = 30.0 * std::sqrt(2.0);
  int nodes = 0;
  bool radiusPoint = false;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* s = comp->GetNext(pos);
    for (POSITION np = s->GetHeadPosition(); np;) {
      auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
      ++nodes;
      EXPECT_NEAR(std::hypot(n->x, n->y), r, 1e-12) << n->x << " " << n->y;
      radiusPoint = radiusPoint || (std::fabs(n->x - 30.0) < 1e-12 && std::fabs(n->y - 30.0) < 1e-12);
    }
  }
  EXPECT_EQ(nodes, 16);
  EXPECT_TRUE(radiusPoint);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
