#pragma once
// A new massive document with its modelling view's logic over a host of the test's kind, and
// what its tests share: rectangular areas, the area inside an outline, the top-level areas.
#include <cmath>
#include <memory>
#include <vector>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "statics_support.h"
#include "views/mmodelview.h"

namespace viewtest {

// The area of the rectangle between two corners, of the material.
inline CTvlMSect* RectArea(double y0, double z0, double y1, double z1, CMaterial* m) {
  return new CTvlMSect(new CSNode(y0, z0, 0.0), new CSNode(y1, z0, 0.0), new CSNode(y1, z1, 0.0),
                       new CSNode(y0, z1, 0.0), m);
}

// The area inside the polygon through the section's nodes.
inline double OutlineArea(const CTvlMSect* s) { return std::fabs(s->GetOutlineArea()); }

// Host: an IModelViewHost with a `material` member, which starts as the document's "Default".
template <class Host>
class MassiveViewTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc;
  Host host;
  std::unique_ptr<CMModelView> view;

  void SetUp() override {
    DocTest::SetUp();
    viewtest::ResetToolStatics();
    CCrSectComp::m_lWriteLogFile = 0;
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    host.material = Material(*doc, "Default");
    view = std::make_unique<CMModelView>(doc.get(), &host);
  }
  void TearDown() override {
    view.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    DocTest::TearDown();
  }
  CTvlMassive* Comp() const { return doc->GetMassive(); }
  void Click(double y, double z, UINT flags = 0) { view->SnapLeftButtonDown(flags, y, z); }
  // The i-th top-level area, or null.
  CTvlMSect* Top(int i) const {
    POSITION pos = Comp()->FindIndex(i);
    return pos ? DYNAMIC_DOWNCAST(CTvlMSect, Comp()->GetAt(pos)) : nullptr;
  }
};

}  // namespace viewtest
