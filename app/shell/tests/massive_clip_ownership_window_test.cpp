// The massive clipboard through the main window as a user works it: a plate with a hole drawn
// with the mouse, copied, its document closed without saving, pasted into a new document and
// calculated: the same area and second moments as the original and as the closed forms.
#include <QComboBox>
#include <QTest>

#include "doc/commands.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_window_fixture.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/modelviews.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class MassiveClipOwnershipWindowTest : public MassiveWindowTest {
 protected:
  void Choose(UINT comboId, const char* text) {
    QComboBox* combo = Frame()->Combos(comboId).at(0);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text;
    ChooseInCombo(combo, index);
    view->setFocus();
    Pump();
  }
  auto* Document() const { return Frames()[0]->GetDocument(); }
  QString Log() const { return Frame()->LogWindow()->LogText(); }
};

TEST_F(MassiveClipOwnershipWindowTest, APlateWithAHoleCopiedFromAClosedDocumentCalculatesAsTheOriginal) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  // The plate 100 x 100 by two clicks, its 20 x 20 hole in "VOID" by clicks closed with Ctrl.
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(0, 0);
  ClickAt(100, 100);
  ASSERT_EQ(Comp()->GetCount(), 1);
  Choose(ID_BUTTON_MATERIAL, "VOID");
  Trigger(ID_TOOL_POLYGON);
  for (auto [y, z] : {std::pair{40.0, 40.0}, {60.0, 40.0}, {60.0, 60.0}, {40.0, 60.0}}) ClickAt(y, z);
  ClickAt(40, 60, Qt::ControlModifier);
  auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
  ASSERT_EQ(plate->GetInnerCount(), 1);
  ASSERT_DOUBLE_EQ(plate->SumArea(), 100.0 * 100.0 - 20.0 * 20.0);

  // Copied with the "Sections" filter and the base point at its corner.
  Choose(ID_COMBO_SELECT_FILTER, "Sections");
  ClickAt(10, 10);
  Trigger(ID_EDIT_COPY_SEL);
  ClickAt(0, 0);
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Document()->m_nCalcState, 1);
  // A = 100^2 - 20^2, I_y' = I_z' = (100^4 - 20^4) / 12 about the centre.
  const double area = 100.0 * 100.0 - 20.0 * 20.0, second = (1e8 - 160000.0) / 12.0;
  const double original[3] = {Comp()->GetParam(0), Comp()->GetParam(18), Comp()->GetParam(19)};
  EXPECT_NEAR(original[0], area, 1e-9 * area);
  EXPECT_NEAR(original[1], second, 1e-6 * second);
  EXPECT_NEAR(original[2], second, 1e-6 * second);

  // Closed without saving.
  ui.boxAnswers = {IDNO};
  Trigger(ID_FILE_CLOSE);
  ASSERT_TRUE(Frames().empty());

  // A new massive document through File New receives the paste.
  ui.docTypeAnswers = {DocTypeChoice::Massive};
  Trigger(ID_FILE_NEW);
  ASSERT_EQ(Frames().size(), 1u);
  view = dynamic_cast<CMModelWidget*>(Frames()[0]->GetActiveView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ShowModelWindow(view, 100, 50, 160);
  view->setFocus();
  Pump();
  ASSERT_EQ(Comp()->GetCount(), 0);
  Trigger(ID_EDIT_PASTE_SEL);
  ClickAt(0, 0);
  EXPECT_TRUE(Log().contains("Section is pasted")) << Log().toStdString();
  ASSERT_EQ(Comp()->GetCount(), 1);
  auto* pasted = static_cast<CTvlMSect*>(Comp()->GetHead());
  ASSERT_EQ(pasted->GetInnerCount(), 1);
  for (CSectArea* a : {static_cast<CSectArea*>(pasted), static_cast<CSectArea*>(pasted->GetInnerSects()->GetHead())})
    EXPECT_NE(Comp()->GetMaterialList()->Find(a->GetMaterial()), nullptr) << a->GetMaterial()->GetName().str();
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Document()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), original[0], 1e-9 * area);
  EXPECT_NEAR(Comp()->GetParam(18), original[1], 1e-9 * second);
  EXPECT_NEAR(Comp()->GetParam(19), original[2], 1e-9 * second);
  Document()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
