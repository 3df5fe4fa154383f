#pragma once
// A new massive document in the shown main window with its modelling view over the model
// window of centre (100, 50) and half extent 160 mm, clicks at model points, the area inside an
// outline and the active material chosen in its combo.
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "shell/modelviews.h"
#include "ui_driver.h"

namespace shelltest {

class MassiveWindowTest : public AppTest {
 protected:
  CMModelWidget* view = nullptr;

  bool NewMassive() {
    view = dynamic_cast<CMModelWidget*>(NewDocumentView(DocTypeChoice::Massive));
    if (view) ShowModelWindow(view, 100, 50, 160);
    return view != nullptr;
  }
  CTvlMassive* Comp() const { return dynamic_cast<CMTvlDoc*>(Frames()[0]->GetDocument())->GetMassive(); }
  void ClickAt(double y, double z, Qt::KeyboardModifiers mods = {}) { ClickModel(view, y, z, mods); }
  static double OutlineArea(const CTvlMSect* s) { return std::fabs(s->GetOutlineArea()); }
  // The material chosen in the toolbar's combo, by name.
  CMaterial* ChooseMaterial(const char* name) {
    QComboBox* combo = Frame()->Combos(ID_BUTTON_MATERIAL).at(0);
    const int index = combo->findText(name);
    EXPECT_GE(index, 0) << name;
    if (index < 0) return nullptr;
    ChooseInCombo(combo, index);
    view->setFocus();
    Pump();
    return Frames()[0]->m_pActiveMaterial;
  }
};

}  // namespace shelltest
