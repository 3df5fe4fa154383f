#pragma once
// A thin-walled document with its modelling view's logic, a host with an active width and
// material, and helpers that click and count.
#include <cmath>

#include "../../doc/tests/doc_support.h"
#include "statics_support.h"
#include "views/thmodelview.h"

namespace viewtest {

struct FakeViewHost : IModelViewHost {
  double width = 2.0;
  CMaterial* material = nullptr;
  int invalidations = 0, listInvalidations = 0, rebuilds = 0;
  double ActiveWidth() const override { return width; }
  CMaterial* ActiveMaterial() const override { return material; }
  void SetActiveMaterial(CMaterial* m) override { material = m; }
  void Invalidate(bool) override { ++invalidations; }
  void InvalidateList() override { ++listInvalidations; }
  void RebuildObjectTree() override { ++rebuilds; }
};

class ViewTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CThTvlDoc> doc;
  FakeViewHost vhost;
  std::unique_ptr<CThModelView> view;

  void SetUp() override {
    DocTest::SetUp();
    ResetToolStatics();
    doc = std::make_unique<CThTvlDoc>();
    doc->SetModifiedFlag(FALSE);
    // Only the material is renewed here; the host's counters run on when a test calls SetUp again.
    vhost.material = Material(*doc, "Default");
    view = std::make_unique<CThModelView>(doc.get(), &vhost);
  }
  void TearDown() override {
    // The view holds a raw pointer to the document, so it goes first. The clipboard is freed
    // through a static call, as no view is left by then.
    view.reset();
    CThModelView::FreeClipboard();
    doc.reset();
    DocTest::TearDown();
  }
  // With kMkShift the press may be snapped, while the release still gets the raw point: from (0,
  // 0), a click at (40, 3) lands on (40, 0), since 40 >= 2.5 * 3.
  void Click(double y, double z, UINT flags = 0) {
    view->SnapLeftButtonDown(flags, y, z);
    view->LeftButtonUp(flags, y, z);
  }
  // Draws a polyline through the points and ends the tool.
  void Polyline(std::initializer_list<std::pair<double, double>> pts) {
    view->OnPolyline();
    for (auto& p : pts) Click(p.first, p.second);
    // The same command again stops the running tool.
    view->OnPolyline();
  }
  CTvlThinWalled* Comp() const { return doc->GetThinWalled(); }
  int Sections() const { return (int)Comp()->GetCount(); }
  int Nodes() const {
    int n = 0;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) n += (int)Comp()->GetNext(pos)->GetCount();
    return n;
  }
  std::vector<CThWSeg*> Segs() const {
    std::vector<CThWSeg*> v;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;)
      static_cast<CTvlThSect*>(Comp()->GetNext(pos))->ForEachSegment([&](CThWSeg* s) { v.push_back(s); });
    return v;
  }
  std::vector<std::string>& Log() { return frame.log.logLines; }
  // The node's x is compared with y and its y with z, each within 1e-9; the first match wins, null
  // if there is none.
  CSNode* NodeAt(double y, double z) const {
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      CSection* s = Comp()->GetNext(pos);
      for (POSITION np = s->GetHeadPosition(); np;) {
        CSNode* n = static_cast<CSNode*>(s->CObList::GetNext(np));
        if (std::fabs(n->x - y) < 1e-9 && std::fabs(n->y - z) < 1e-9) return n;
      }
    }
    return nullptr;
  }
  void SelectAllSections() {
    CObList* list = new CObList;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) list->AddTail(Comp()->GetNext(pos));
    view->SelectSections(list);
  }
};

}  // namespace viewtest
