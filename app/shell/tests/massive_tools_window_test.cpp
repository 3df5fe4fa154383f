// The massive drawing tools in the shown main window, driven as a user drives them: a new
// massive document, the tools' actions, a plate by typed corners through "Enter coordinates",
// a "VOID" hole of clicks closed with Ctrl, a circle of another material through the real
// circle dialog, Backspace over the view; then "Calculate" against the closed forms.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <numbers>

#include "dialogs/qt/tooldlgs_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_window_fixture.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class MassiveToolWindowTest : public MassiveWindowTest {
 protected:
  // A point typed into the real "Enter coordinates" dialog of the Edit menu.
  void TypePoint(const QString& y, const QString& z) {
    bool seen = false;
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CCoordInputDialog*>(QApplication::activeModalWidget())); },
            [&](QWidget* w) {
              seen = true;
              TypeText(w->findChild<QLineEdit*>("EditY"), y);
              TypeText(w->findChild<QLineEdit*>("EditZ"), z);
              ClickOk(w);
            });
    Trigger(ID_EDIT_ENTER_COORD);
    Pump();
    EXPECT_TRUE(seen);
  }
};

TEST_F(MassiveToolWindowTest, APlateWithAHoleAndAnInsertCalculatesToTheClosedForms) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  CObList* materials = Comp()->GetMaterialList();
  ASSERT_GE(materials->GetCount(), 2);
  // The plate in the first material, the insert in another one that is not "VOID".
  auto* base = static_cast<CMaterial*>(materials->GetHead());
  CMaterial* other = nullptr;
  for (POSITION pos = materials->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(materials->GetNext(pos));
    if (m != base && m->GetName() != "VOID" && m->GetModOfElast() != base->GetModOfElast()) other = m;
  }
  if (!other) {
    other = new CMaterial("Insert", 1.0, 2 * base->GetModOfElast(), base->GetModOfElast() / 2, 0.3, 1e-5);
    Comp()->AddMaterial(other);
    Frame()->UpdateMaterialCombo(materials, base);
  }
  // The combo shows the first material: the plate is drawn in it.
  EXPECT_EQ(Frame()->Combos(ID_BUTTON_MATERIAL).at(0)->currentText(), QString(base->GetName().str().c_str()));

  // The polygon and rectangle tools are offered in the massive view.
  Frame()->UpdateCommandUI();
  for (UINT id : {(UINT)ID_TOOL_RECTANGLE, (UINT)ID_TOOL_POLYGON, (UINT)ID_TOOL_CIRCLE, (UINT)ID_TOOL_QUAD,
                  (UINT)ID_TOOL_TRIANGLE})
    EXPECT_TRUE(Frame()->FindAction(id)->isEnabled()) << id;

  // The plate 200 x 100 by typed corners.
  Trigger(ID_TOOL_RECTANGLE);
  TypePoint("0", "0");
  TypePoint("200", "100");
  ASSERT_EQ(Comp()->GetCount(), 1);
  auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 200.0 * 100.0);
  EXPECT_EQ(plate->GetMaterial(), base);

  // The hole 40 x 60 of "VOID" by clicks on the grid; a stray point is taken back with
  // Backspace; the Ctrl+click closes the polygon.
  ASSERT_NE(ChooseMaterial("VOID"), nullptr);
  Trigger(ID_TOOL_POLYGON);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_TOOL_POLYGON)->isChecked());
  ClickAt(20, 20);
  ClickAt(60, 20);
  ClickAt(90, 90);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Backspace);
  Pump();
  ClickAt(60, 80);
  ClickAt(20, 80);
  ClickAt(20, 80, Qt::ControlModifier);
  ASSERT_EQ(plate->GetInnerCount(), 1);
  auto* hole = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetHead());
  EXPECT_EQ(hole->GetMaterial()->GetName(), "VOID");
  EXPECT_DOUBLE_EQ(OutlineArea(hole), 40.0 * 60.0);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_TOOL_POLYGON)->isChecked());

  // The insert: a circle of radius 20 around (140, 50), 24 nodes typed into the real dialog.
  ASSERT_EQ(ChooseMaterial(other->GetName().str().c_str()), other);
  Trigger(ID_TOOL_CIRCLE);
  ClickAt(140, 50);
  bool seen = false;
  auto watch = WhenShown([&](QWidget* w) {
    auto* d = qobject_cast<APSDlgCircleWnd*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    TypeText(d->Nodes(), "24");
    ClickOk(d);
  });
  ClickAt(160, 50);
  ASSERT_TRUE(seen);
  ASSERT_EQ(plate->GetInnerCount(), 2);
  auto* circle = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetTail());
  EXPECT_EQ(circle->GetMaterial(), other);
  EXPECT_EQ(circle->GetNodeCount(), 24);
  EXPECT_NE(circle->GetName(), hole->GetName());
  EXPECT_NE(plate->GetName(), hole->GetName());

  // A new node on the plate's top edge.
  Trigger(ID_TOOL_NEWNODE);
  ClickAt(100, 100);
  EXPECT_EQ(plate->GetNodeCount(), 5);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 200.0 * 100.0);

  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  // The regular 24-gon on R = 20: A = n R^2 sin(2 pi / n) / 2, I = A R^2 (2 + cos(2 pi / n)) / 12.
  const double pi = std::numbers::pi, n = 24, r = 20;
  const double e1 = base->GetModOfElast(), e2 = other->GetModOfElast();
  const double ac = n * r * r * std::sin(2 * pi / n) / 2, ic = ac * r * r * (2 + std::cos(2 * pi / n)) / 12;
  const double ap = 200.0 * 100.0, ah = 40.0 * 60.0;
  const double ea = e1 * (ap - ah - ac) + e2 * ac;
  const double yc = (e1 * (ap * 100 - ah * 40 - ac * 140) + e2 * ac * 140) / ea;
  const double eiy = e1 * (200.0 * 1e6 / 12 - 40.0 * 216000.0 / 12 - ic) + e2 * ic;
  const double ecz = ic + ac * (140 - yc) * (140 - yc);
  const double eiz =
      e1 * (100.0 * 8e6 / 12 + ap * (100 - yc) * (100 - yc) - 60.0 * 64000.0 / 12 - ah * (40 - yc) * (40 - yc) - ecz) +
      e2 * ecz;
  EXPECT_NEAR(Comp()->GetParam(0), ap - ah, 1e-9 * ap);          // A
  EXPECT_NEAR(Comp()->GetParam(18), eiy / e1, 1e-9 * eiy / e1);  // I_y'
  EXPECT_NEAR(Comp()->GetParam(19), eiz / e1, 1e-9 * eiz / e1);  // I_z'
  EXPECT_NEAR(Comp()->GetParam(21), ea, 1e-9 * ea);              // EA

  // Saved under a name the user types, closed, reopened and calculated again: the same numbers.
  double before[39];
  for (unsigned i = 0; i < 39; ++i) before[i] = Comp()->GetParam(i);
  ui.saveAnswers = {QString::fromStdString(Path("plate"))};
  Trigger(ID_FILE_SAVE_AS);
  ASSERT_FALSE(Frames()[0]->GetDocument()->IsModified());
  Trigger(ID_FILE_CLOSE);
  ASSERT_TRUE(Frames().empty());
  ASSERT_NE(app->OpenDocumentFile(QString::fromStdString(Path("plate.tvm"))), nullptr);
  Pump();
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  for (unsigned i = 0; i < 39; ++i) EXPECT_DOUBLE_EQ(Comp()->GetParam(i), before[i]) << i;
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
