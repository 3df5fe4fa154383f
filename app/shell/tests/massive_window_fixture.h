#pragma once
// A new massive document in the shown main window with its modelling view over the model
// window of centre (100, 50) and half extent 160 mm, clicks at model points, and the area
// inside an outline.
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "shell/modelviews.h"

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
  void ClickAt(double y, double z, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(view, Qt::LeftButton, mods, ScreenPoint(view, y, z));
    Pump();
  }
  static double OutlineArea(const CTvlMSect* s) { return std::fabs(s->GetOutlineArea()); }
};

}  // namespace shelltest
