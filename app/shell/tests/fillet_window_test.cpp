// Fillet, flips, viewing limits and the popup menu in the shown main window, driven as a user
// drives them: a channel drawn by clicks, its corner rounded through the real fillet dialog, the
// section mirrored by its key, the limits typed into their dialog, and the right button's menu.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app_fixture.h"
#include "appshell/dlgfillet.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/filletdialog.h"
#include "shell/ids.h"
#include "shell/limitsdialog.h"
#include "shell/modelviews.h"
#include "shell/popupmenu.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class FilletWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  void SetUp() override {
    AppTest::SetUp();
    APSDlgFillet::m_dStatFilletRad = 10.0;
    APSDlgFillet::m_dStatNumEdes = 4.0;
  }
  bool NewDocument(DocTypeChoice kind) {
    view = NewDocumentView(kind);
    return view != nullptr;
  }
  QPoint At(double y, double z) const { return ScreenPoint(view, y, z); }
  void ClickAt(double y, double z) { ClickModel(view, y, z); }
  // When a modal dialog of class D opens: act(dialog) types into it and closes it.
  template <class D>
  void WhenModalOpens(std::function<void(D*)> act, bool* seen) {
    PollFor([] { return static_cast<QWidget*>(qobject_cast<D*>(QApplication::activeModalWidget())); },
            [act, seen](QWidget* w) {
              *seen = true;
              act(static_cast<D*>(w));
            });
  }
  // When the popup menu opens: act(menu) chooses in it.
  void WhenPopupOpens(std::function<void(QMenu*)> act, bool* seen) {
    PollFor([] { return static_cast<QWidget*>(qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
            [act, seen](QWidget* w) {
              *seen = true;
              act(static_cast<QMenu*>(w));
            });
  }
  CCrSectComp* Comp() const { return Frames()[0]->GetDocument()->GetCrSectComp(); }
  std::vector<CThWSeg*> Segs() const {
    std::vector<CThWSeg*> v;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;)
      static_cast<CTvlThSect*>(Comp()->GetNext(pos))->ForEachSegment([&](CThWSeg* s) { v.push_back(s); });
    return v;
  }
  bool NodeNear(double y, double z) const {
    for (CThWSeg* s : Segs())
      for (CSNode* n : {s->GetNode1(), s->GetNode2()})
        if (std::hypot(n->x - y, n->y - z) < 1e-6) return true;
    return false;
  }
  // The channel (0, 60) - (0, 0) - (60, 0) - (60, 60) by clicks with the polyline tool.
  void DrawChannel() {
    Trigger(ID_TOOL_POLYLINE);
    for (auto [y, z] : {std::pair{0.0, 60.0}, {0.0, 0.0}, {60.0, 0.0}, {60.0, 60.0}}) ClickAt(y, z);
    Trigger(ID_TOOL_POLYLINE);
    ASSERT_EQ(Segs().size(), 3u);
  }
};

TEST_F(FilletWindowTest, ChannelCornerIsRoundedThroughTheFilletDialogAndTheSectionFlips) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  DrawChannel();
  QAction* fillet = Frame()->FindAction(ID_TOOL_FILLET);
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->shortcut(), QKeySequence("Ctrl+F"));
  EXPECT_EQ(Frame()->FindAction(ID_FLIP_HORIZONTAL)->shortcut(), QKeySequence("Ctrl+Shift+H"));
  EXPECT_EQ(Frame()->FindAction(ID_FLIP_VERTICAL)->shortcut(), QKeySequence("Ctrl+Shift+V"));
  PressKey(view, Qt::Key_F, Qt::ControlModifier, ID_TOOL_FILLET);
  ASSERT_TRUE(view->ViewLogic().IsToolRunning(kToolFillet));
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(fillet->isChecked());
  ClickAt(0, 30);
  // The first edge is shown while the tool waits for the second.
  EXPECT_EQ(view->ViewLogic().GetToolBand().strips.size(), 1u);
  // The second edge opens the dialog: a radius that is no number is refused and the dialog
  // stays; then radius 12 in 3 edges of the active width.
  bool seen = false, stayed = false;
  QString unit;
  WhenModalOpens<CFilletDialog>(
      [&](CFilletDialog* d) {
        unit = d->findChild<QLabel*>("RadiusUnit")->text();
        TypeInto(d, "EditRadius", "1x");
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        stayed = d->isVisible();
        TypeInto(d, "EditRadius", "12");
        TypeInto(d, "EditEdges", "3");
        QTest::mouseClick(d->findChild<QRadioButton*>("Option2"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      },
      &seen);
  ClickAt(30, 0);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(ui.Said("Please enter a number."));
  EXPECT_EQ(unit, "(mm)");
  EXPECT_FALSE(view->ViewLogic().IsToolRunning(kToolFillet));
  // The corner went; the legs end at (0, 12) and (12, 0); three segments on the arc about
  // (12, 12) of radius 12 join them.
  EXPECT_FALSE(NodeNear(0, 0));
  EXPECT_TRUE(NodeNear(0, 12));
  EXPECT_TRUE(NodeNear(12, 0));
  int arc = 0;
  for (CThWSeg* s : Segs())
    if (std::fabs(std::hypot(s->GetNode1()->x - 12, s->GetNode1()->y - 12) - 12) < 1e-9 &&
        std::fabs(std::hypot(s->GetNode2()->x - 12, s->GetNode2()->y - 12) - 12) < 1e-9) {
      ++arc;
      EXPECT_DOUBLE_EQ(s->GetHeight(), Frame()->m_settings.m_dActiveWidth);
    }
  EXPECT_EQ(arc, 3);
  EXPECT_EQ(Segs().size(), 6u);
  EXPECT_DOUBLE_EQ(APSDlgFillet::m_dStatFilletRad, 12.0);

  // Ctrl+Shift+H mirrors the section about the vertical axis.
  // The key reaches the frame's shortcut only while the frame is the active window (a closed
  // dialog may leave none active on a display without a window manager).
  PressKey(view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, ID_FLIP_HORIZONTAL);
  EXPECT_TRUE(NodeNear(-60, 60));
  EXPECT_TRUE(NodeNear(-12, 0));
  EXPECT_FALSE(NodeNear(60, 60));
  // Undo takes the flip back.
  Trigger(ID_EDIT_UNDO_SEL);
  EXPECT_TRUE(NodeNear(60, 60));
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FilletWindowTest, LimitsTypedIntoTheirDialogAreTheWindowShown) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  // The dialog starts with the window shown.
  double left, right, bottom, top;
  view->m_projection.Volume(left, right, bottom, top);
  bool seen = false;
  double shownMinY = 0, shownMaxZ = 0;
  WhenModalOpens<CDlgLimits>(
      [&](CDlgLimits* d) {
        EXPECT_EQ(d->windowTitle(), "Viewing-limits");
        shownMinY = d->findChild<QLineEdit*>("EditMinY")->text().toDouble();
        shownMaxZ = d->findChild<QLineEdit*>("EditMaxZ")->text().toDouble();
        EXPECT_EQ(d->findChild<QLabel*>("EditMaxYUnit")->text(), "mm");
        // A minimum above its maximum: the two are swapped.
        TypeInto(d, "EditMinY", "150");
        TypeInto(d, "EditMaxY", "-50");
        TypeInto(d, "EditMinZ", "-20");
        TypeInto(d, "EditMaxZ", "20");
        PressButton(d, "&OK");
      },
      &seen);
  Trigger(ID_SET_LIMITS);
  ASSERT_TRUE(seen);
  EXPECT_NEAR(shownMinY, left, 1e-6 * (1 + std::fabs(left)));
  EXPECT_NEAR(shownMaxZ, top, 1e-6 * (1 + std::fabs(top)));
  // The window -50 .. 150 by -20 .. 20 fills the view along one side, centred.
  view->m_projection.Volume(left, right, bottom, top);
  EXPECT_NEAR(0.5 * (left + right), 50.0, 1e-6);
  EXPECT_NEAR(0.5 * (bottom + top), 0.0, 1e-6);
  EXPECT_LE(left, -50.0 + 1e-6);
  EXPECT_GE(right, 150.0 - 1e-6);
  EXPECT_LE(bottom, -20.0 + 1e-6);
  EXPECT_GE(top, 20.0 - 1e-6);
  EXPECT_TRUE(std::fabs(right - left - 200.0) < 1e-6 || std::fabs(top - bottom - 40.0) < 1e-6);
  // Cancel changes nothing.
  const C2DProjection before = view->m_projection;
  seen = false;
  WhenModalOpens<CDlgLimits>(
      [&](CDlgLimits* d) {
        TypeInto(d, "EditMinY", "-1000");
        PressButton(d, "&Cancel");
      },
      &seen);
  Trigger(ID_SET_LIMITS);
  ASSERT_TRUE(seen);
  EXPECT_EQ(view->m_projection.halfExtent, before.halfExtent);
  EXPECT_EQ(view->m_projection.centreY, before.centreY);
}

TEST(LimitsTest, MinimumAboveItsMaximumIsSwappedAndDisplayUnitsBecomeMillimetres) {
  struct Case {
    CViewLimits shown;
    double factor;
    CViewLimits mm;
  };
  const Case cases[] = {
      {{-10, 30, -5, 5}, 1.0, {-10, 30, -5, 5}},
      {{30, -10, 5, -5}, 1.0, {-10, 30, -5, 5}},           // both directions entered the wrong way
      {{2, 1, 0, 4}, 1.0 / 25.4, {25.4, 50.8, 0, 101.6}},  // inches
  };
  for (const Case& c : cases) {
    const CViewLimits got = LimitsFromDisplay(c.shown, c.factor);
    EXPECT_NEAR(got.minY, c.mm.minY, 1e-9);
    EXPECT_NEAR(got.maxY, c.mm.maxY, 1e-9);
    EXPECT_NEAR(got.minZ, c.mm.minZ, 1e-9);
    EXPECT_NEAR(got.maxZ, c.mm.maxZ, 1e-9);
  }
}

TEST_F(FilletWindowTest, RightClickShowsThePopupAndItsChoiceRuns) {
  if (!NewDocument(DocTypeChoice::ThinWalled)) GTEST_SKIP() << "no OpenGL window on this display";
  DrawChannel();
  const QStringList expected = {
      "Repeat Polyline", "Edit",     "Delete",    "Cut",           "Copy",     "Paste",  "Move",   "Pointer",
      "Polyline",        "New node", "Rectangle", "Quadrilateral", "Triangle", "Circle", "Fillet", "Taper"};
  bool seen = false;
  QStringList texts;
  int separators = 0;
  QPoint menuPos;
  bool deleteEnabled = false, pasteEnabled = true;
  WhenPopupOpens(
      [&](QMenu* m) {
        EXPECT_EQ(m->title(), "Thin-Walled Popup");
        menuPos = m->pos();
        QAction* choice = nullptr;
        for (QAction* a : m->actions()) {
          if (a->isSeparator()) {
            ++separators;
            continue;
          }
          texts << a->text();
          if (a->text() == "Delete") deleteEnabled = a->isEnabled();
          if (a->text() == "Paste") pasteEnabled = a->isEnabled();
          if (a->text() == "Fillet") choice = a;
        }
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(choice).center());
      },
      &seen);
  // The right button picks the web under the cursor, then the menu opens beside it.
  const QPoint at = At(0, 30);
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, at);
  Pump();
  ASSERT_TRUE(seen);
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(separators, 4);
  EXPECT_TRUE(deleteEnabled);  // the web is selected
  EXPECT_FALSE(pasteEnabled);  // nothing copied
  EXPECT_EQ(menuPos, view->mapToGlobal(at) - QPoint(30, 10));
  // "Fillet" ran: the tool waits for its first edge.
  EXPECT_TRUE(view->ViewLogic().IsToolRunning(kToolFillet));
  EXPECT_EQ(app->Router().m_history.back(), (UINT)ID_TOOL_FILLET);
  // While it runs, the first entry ends it.
  seen = false;
  texts.clear();
  WhenPopupOpens(
      [&](QMenu* m) {
        QAction* first = m->actions().front();
        texts << first->text();
        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(first).center());
      },
      &seen);
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, At(30, 30));
  Pump();
  ASSERT_TRUE(seen);
  EXPECT_EQ(texts, QStringList{"Break Geometry"});
  EXPECT_FALSE(view->ViewLogic().IsToolRunning(kToolFillet));
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FilletWindowTest, ThePopupsListTheirEntriesAndOfferTheFillet) {
  struct PopupCase {
    DocTypeChoice kind;
    const char* title;
    QStringList texts;
  } cases[] = {
      {DocTypeChoice::Massive,
       "Massive Popup",
       {"&Edit", "&Delete", "Cu&t", "&Copy", "&Paste", "&Move", "P&ointer", "&New node", "&Rectangle", "&Quadrilateral",
        "Tri&angle", "Po&lygon", "C&ircle", "&Union", "Di&vide", "&Fillet"}},
      {DocTypeChoice::ThinWalled,
       "Thin-Walled Popup",
       {"Edit", "Delete", "Cut", "Copy", "Paste", "Move", "Pointer", "Polyline", "New node", "Rectangle",
        "Quadrilateral", "Triangle", "Circle", "Fillet", "Taper"}},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.title);
    if (!NewDocument(c.kind)) GTEST_SKIP() << "no OpenGL window on this display";
    bool seen = false;
    QStringList texts;
    bool filletEnabled = false;
    WhenPopupOpens(
        [&](QMenu* m) {
          EXPECT_EQ(m->title(), c.title);
          for (QAction* a : m->actions())
            if (!a->isSeparator()) {
              texts << a->text();
              if (a->text().remove('&') == "Fillet") filletEnabled = a->isEnabled();
            }
          m->close();
        },
        &seen);
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(view->width() / 2, view->height() / 2));
    Pump();
    ASSERT_TRUE(seen);
    // The first entry reads as its rule says (the last tool); the others as the popup names them.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.mid(1), c.texts);
    EXPECT_TRUE(filletEnabled);
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Frame()->FindAction(ID_TOOL_FILLET)->isEnabled());
    app.reset();
    Pump();
  }
}

}  // namespace
}  // namespace shelltest
