// The massive drawing tools in the shown main window, driven as a user drives them: a new
// massive document, the tools' actions, a plate by typed corners through "Enter coordinates",
// a "VOID" hole of clicks closed with Ctrl, a circle of another material through the real
// circle dialog, Backspace over the view; then "Calculate" against the closed forms. A circle
// through a plate's corner node, a move held by shared nodes, the status bar's latest line and
// the logged calculation time with a question answered on the way.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <cmath>
#include <numbers>
#include <regex>
#include <set>
#include <string>

#include "dialogs/qt/tooldlgs_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_window_fixture.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/managerwnd.h"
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
  void DrawRectangle(const QString& y0, const QString& z0, const QString& y1, const QString& z1) {
    Trigger(ID_TOOL_RECTANGLE);
    TypePoint(y0, z0);
    TypePoint(y1, z1);
  }
  QString Log() const { return Frame()->LogWindow()->LogText(); }
  QString Status() const { return Frame()->statusBar()->currentMessage(); }
  // The node of the area's outline at the point, or null.
  static CSNode* NodeAt(const CTvlMSect* s, double y, double z) {
    for (POSITION pos = s->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(s->CObList::GetNext(pos));
      if (std::hypot(n->x - y, n->y - z) < 1e-9) return n;
    }
    return nullptr;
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

// A circle whose radius point is a corner node of a plate (corner (50, -100), centre (80, -130))
// goes through that node: it touches the plate there and the two calculate to the sum of their
// areas. With a typed radius the question whether to distort the model, answered OK, moves the
// corner onto the ring, and the plate calculates as the quadrilateral it has become.
TEST_F(MassiveToolWindowTest, ACircleThroughAPlateCornerTouchesItThereAndCalculatesToTheSumOfTheAreas) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  ShowModelWindow(view, 0, -50, 200);
  DrawRectangle("-50", "-100", "50", "100");
  ASSERT_EQ(Comp()->GetCount(), 1);
  struct Case {
    const char* what;
    const char* typedRadius;  // null: the radius is the picked point's
    double radius;            // of the ring, mm
  };
  const Case cases[] = {
      {"the radius point on the corner", nullptr, 30 * std::numbers::sqrt2},
      {"a typed radius of 50 for it, the distortion allowed", "50", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.boxTexts.clear();
    if (c.typedRadius) ui.boxAnswers = {IDOK};
    Trigger(ID_TOOL_CIRCLE);
    TypePoint("80", "-130");
    bool seen = false;
    {
      auto watch = WhenShown([&](QWidget* w) {
        auto* d = qobject_cast<APSDlgCircleWnd*>(w);
        ASSERT_NE(d, nullptr);
        seen = true;
        TypeText(d->Nodes(), "24");
        if (c.typedRadius) {
          ClickBox(d->SetRadius());
          TypeText(d->Radius(), c.typedRadius);
        }
        ClickOk(d);
      });
      ClickAt(50, -100);  // on the corner node
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(ui.Said("This action will distort the model"), c.typedRadius != nullptr);
    EXPECT_FALSE(Log().contains("would cross")) << Log().toStdString();
    ASSERT_EQ(Comp()->GetCount(), 2);
    auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
    auto* circle = static_cast<CTvlMSect*>(Comp()->GetTail());
    // The corner where the ring put it: on the ray from the centre through (50, -100).
    const double cy = 80 - c.radius / std::numbers::sqrt2, cz = -130 + c.radius / std::numbers::sqrt2;
    CSNode* corner = NodeAt(plate, cy, cz);
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(circle->HasNode(corner));
    EXPECT_EQ(plate->GetNodeCount(), 4);
    EXPECT_EQ(circle->GetNodeCount(), 24);
    Trigger(ID_CALCULATE);
    ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
    // The plate (-50, -100), corner, (50, 100), (-50, 100) by the shoelace formula; the ring a
    // regular 24-gon: A = n R^2 sin(2 pi / n) / 2.
    const double plateArea = 0.5 * std::fabs((-50 * cz - cy * -100) + (cy * 100 - 50 * cz) + (50 * 100 - -50 * 100) +
                                             (-50 * -100 - -50 * 100));
    const double n = 24, ringArea = n * c.radius * c.radius * std::sin(2 * std::numbers::pi / n) / 2;
    EXPECT_NEAR(Comp()->GetParam(0), plateArea + ringArea, 1e-9 * (plateArea + ringArea));
    // The circle goes again (the corner back where it was) for the next case.
    Trigger(ID_EDIT_UNDO_SEL);
    ASSERT_EQ(Comp()->GetCount(), 1);
    ASSERT_NE(NodeAt(static_cast<CTvlMSect*>(Comp()->GetHead()), 50, -100), nullptr);
  }
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A ring that runs along the plate (0, 0)-(100, 100) joins it: a ring node on a plate node is
// that node, one inside a plate edge splits it, a plate node on a ring edge comes into the ring,
// so that the edge the two share is one edge; the Objects tree shows the circle at once, and
// the two calculate to the sum of their areas (a ring inside the plate on its edge goes into it
// and adds nothing). A ring that crosses the plate is refused.
// The centre and the radius point are typed; the four-node rings are squares.
TEST_F(MassiveToolWindowTest, ACircleAlongThePlatesEdgesJoinsThemAndOneThatCrossesIsRefused) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  ShowModelWindow(view, 100, -50, 200);
  DrawRectangle("0", "0", "100", "100");
  ASSERT_EQ(Comp()->GetCount(), 1);
  QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
  ASSERT_NE(tree, nullptr);
  struct Case {
    const char* what;
    const char* centre[2];
    const char* point[2];
    bool made, inner;                               // inner: the circle goes inside the plate
    int plateNodes, ringNodes, edges;               // after the circle; edges of the whole model
    double added;                                   // to the plate's area: the square ring's, 0 inside the plate
    std::vector<std::pair<double, double>> shared;  // plate nodes on the ring, along one edge first
  };
  const Case cases[] = {
      {"a ring edge on the plate's bottom edge",
       {"50", "-50"},
       {"0", "0"},
       true,
       false,
       4,
       4,
       7,
       100.0 * 100.0,
       {{0, 0}, {100, 0}}},
      {"a ring edge on a piece of the bottom edge",
       {"50", "-20"},
       {"30", "0"},
       true,
       false,
       6,
       4,
       9,
       40.0 * 40.0,
       {{30, 0}, {70, 0}}},
      {"a ring edge over the bottom edge and beyond",
       {"100", "-100"},
       {"0", "0"},
       true,
       false,
       4,
       5,
       8,
       200.0 * 200.0,
       {{0, 0}, {100, 0}}},
      {"a ring through the plate's corner only",
       {"150", "-50"},
       {"200", "0"},
       true,
       false,
       4,
       4,
       8,
       100.0 * 100.0,
       {{100, 0}}},
      {"a ring inside the plate on a piece of its edge",
       {"50", "20"},
       {"30", "0"},
       true,
       true,
       6,
       4,
       9,
       0.0,
       {{30, 0}, {70, 0}}},
      {"a ring across the bottom edge", {"50", "-15"}, {"50", "-45"}, false, false, 4, 0, 4, 0.0, {}},
  };
  auto modelEdges = [&] {
    std::set<CEdge*> edges;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      auto* area = static_cast<CTvlMSect*>(Comp()->GetNext(pos));
      area->ForEachEdge([&](CEdge* e) { edges.insert(e); });
      for (int i = 0; i < area->GetInnerCount(); ++i)
        static_cast<CTvlMSect*>(area->GetInnerSects()->GetAt(area->GetInnerSects()->FindIndex(i)))
            ->ForEachEdge([&](CEdge* e) { edges.insert(e); });
    }
    return (int)edges.size();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype logged = Log().size();
    auto said = [&] { return Log().mid(logged); };
    Trigger(ID_TOOL_CIRCLE);
    TypePoint(c.centre[0], c.centre[1]);
    bool seen = false;
    {
      auto watch = WhenShown([&](QWidget* w) {
        auto* d = qobject_cast<APSDlgCircleWnd*>(w);
        ASSERT_NE(d, nullptr);
        seen = true;
        TypeText(d->Nodes(), "4");
        ClickOk(d);
      });
      TypePoint(c.point[0], c.point[1]);
    }
    ASSERT_TRUE(seen);
    auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
    EXPECT_EQ(plate->GetNodeCount(), c.plateNodes);
    EXPECT_EQ(modelEdges(), c.edges);
    if (!c.made) {
      EXPECT_TRUE(said().contains("The circle is refused: its ring would cross the model")) << said().toStdString();
      EXPECT_EQ(Comp()->GetCount(), 1);
      EXPECT_EQ(plate->GetInnerCount(), 0);
      EXPECT_DOUBLE_EQ(OutlineArea(plate), 100.0 * 100.0);
      Frame()->UpdateCommandUI();
      EXPECT_TRUE(Frame()->FindAction(ID_TOOL_CIRCLE)->isChecked());  // the tool stays
      Trigger(ID_TOOL_CIRCLE);
      continue;
    }
    EXPECT_FALSE(said().contains("refused")) << said().toStdString();
    ASSERT_EQ(Comp()->GetCount(), c.inner ? 1 : 2);
    ASSERT_EQ(plate->GetInnerCount(), c.inner ? 1 : 0);
    auto* circle = static_cast<CTvlMSect*>(c.inner ? plate->GetInnerSects()->GetHead() : Comp()->GetTail());
    EXPECT_EQ(circle->GetNodeCount(), c.ringNodes);
    // The tree shows the circle without a further click.
    EXPECT_EQ(
        tree->findItems(QString::fromStdString(circle->GetName().str()), Qt::MatchExactly | Qt::MatchRecursive).size(),
        1)
        << circle->GetName().str();
    // The shared nodes are the plate's, and two of them are joined by one edge only.
    std::vector<CSNode*> shared;
    for (auto [y, z] : c.shared) {
      CSNode* n = NodeAt(plate, y, z);
      ASSERT_NE(n, nullptr) << y << ", " << z;
      EXPECT_TRUE(circle->HasNode(n)) << y << ", " << z;
      shared.push_back(n);
    }
    if (shared.size() == 2) {
      int joining = 0;
      for (POSITION pos = shared[0]->GetEdgeList()->GetHeadPosition(); pos;)
        joining += static_cast<CEdge*>(shared[0]->GetEdgeList()->GetNext(pos))->GetNode(shared[0]) == shared[1];
      EXPECT_EQ(joining, 1);
    }
    Trigger(ID_CALCULATE);
    ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
    const double area = 100.0 * 100.0 + c.added;
    EXPECT_NEAR(Comp()->GetParam(0), area, 1e-9 * area);
    // The circle goes again, the plate as it was, for the next case.
    Trigger(ID_EDIT_UNDO_SEL);
    ASSERT_EQ(Comp()->GetCount(), 1);
    EXPECT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetNodeCount(), 4);
    EXPECT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetInnerCount(), 0);
    EXPECT_EQ(modelEdges(), 4);
  }
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// The Objects tree shows a circle once its dialog is answered: the button pressed on the view
// for the radius point is let go over the dialog, so the view sees no release.
TEST_F(MassiveToolWindowTest, TheObjectsTreeShowsACircleAsSoonAsItIsMade) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
  ASSERT_NE(tree, nullptr);
  auto circles = [&] { return tree->findItems("Circle", Qt::MatchStartsWith | Qt::MatchRecursive).size(); };
  ASSERT_EQ(circles(), 0);
  Trigger(ID_TOOL_CIRCLE);
  ClickAt(100, 50);
  bool seen = false;
  {
    auto watch = WhenShown([&](QWidget* w) {
      auto* d = qobject_cast<APSDlgCircleWnd*>(w);
      ASSERT_NE(d, nullptr);
      seen = true;
      QTest::mouseRelease(d, Qt::LeftButton);
      TypeText(d->Nodes(), "12");
      ClickOk(d);
    });
    QTest::mousePress(view, Qt::LeftButton, {}, ScreenPoint(view, 140, 50));
    Pump();
  }
  ASSERT_TRUE(seen);
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(circles(), 1);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A move refused for crossing says when the nodes the selection shares with the rest of the
// model hold it: an area attached to a plate's edge moved into free space drags the plate's
// nodes along; a free area moved onto the plate is refused for its own edges.
TEST_F(MassiveToolWindowTest, AMoveRefusedForCrossingSaysWhenSharedNodesHoldTheSelection) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle("0", "0", "100", "100");
  DrawRectangle("100", "20", "160", "60");  // attached to the plate's right edge
  DrawRectangle("200", "20", "240", "60");  // free
  ASSERT_EQ(Comp()->GetCount(), 3);
  ASSERT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetNodeCount(), 6);
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"
  const char* const kHeld = "the nodes they share with the rest of the model hold them";
  struct Case {
    const char* what;
    double y, z;    // inside the area: its pick and the base point
    double ty, tz;  // the target point
    bool held;
  };
  const Case cases[] = {
      {"the attached area into free space", 130, 40, 130, 190, true},
      {"the free area onto the plate", 220, 40, 90, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t steps = Frames()[0]->GetDocument()->GetUndoCount();
    ClickAt(c.y, c.z);
    Trigger(ID_EDIT_MOVE_SEL);
    ClickAt(c.y, c.z);
    ClickAt(c.ty, c.tz);
    const QStringList lines = Log().split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("Selected elements are not moved due to intersection"))
        << lines.last().toStdString();
    EXPECT_EQ(lines.last().contains(kHeld), c.held) << lines.last().toStdString();
    EXPECT_EQ(Status(), lines.last().trimmed());
    EXPECT_EQ(Frames()[0]->GetDocument()->GetUndoCount(), steps);
    EXPECT_NE(NodeAt(static_cast<CTvlMSect*>(Comp()->GetHead()), 100, 20), nullptr);
  }
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// An area that is not selected keeps its outline: a small area on the plate's right edge,
// selected alone and moved to the right with Ctrl+M and typed points, would take the plate's
// corner and edge node along; the move is refused, saying that the shared nodes hold it, and
// the plate keeps its 100 x 200 = 20,000 mm^2 (the model 20,000 + 40 x 40 = 21,600 mm^2).
TEST_F(MassiveToolWindowTest, AMoveThatWouldReshapeAnUnselectedAreaIsRefused) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  DrawRectangle("-50", "-100", "50", "100");
  DrawRectangle("50", "60", "90", "100");
  ASSERT_EQ(Comp()->GetCount(), 2);
  auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
  auto* small = static_cast<CTvlMSect*>(Comp()->GetTail());
  ASSERT_NE(NodeAt(plate, 50, 60), nullptr);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 20000.0);
  EXPECT_DOUBLE_EQ(Comp()->CalcArea(), 21600.0);
  const int plateNodes = plate->GetNodeCount();
  const size_t steps = Frames()[0]->GetDocument()->GetUndoCount();
  ChooseInCombo(Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0), 2);  // "Sections"
  ClickAt(70, 80);
  PressKey(view, Qt::Key_M, Qt::ControlModifier, ID_EDIT_MOVE_SEL);
  TypePoint("50", "60");
  TypePoint("200", "60");
  const QStringList lines = Log().split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last().trimmed(),
            "Selected elements are not moved due to intersection: the nodes they share with the rest of the model "
            "hold them, and those nodes' edges would cross the model");
  ASSERT_EQ(Comp()->GetCount(), 2);
  plate = static_cast<CTvlMSect*>(Comp()->GetHead());
  small = static_cast<CTvlMSect*>(Comp()->GetTail());
  EXPECT_EQ(plate->GetNodeCount(), plateNodes);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 20000.0);
  EXPECT_DOUBLE_EQ(OutlineArea(small), 1600.0);
  EXPECT_NE(NodeAt(plate, 50, 100), nullptr);
  EXPECT_NE(NodeAt(small, 90, 60), nullptr);
  EXPECT_DOUBLE_EQ(Comp()->CalcArea(), 21600.0);
  EXPECT_EQ(Frames()[0]->GetDocument()->GetUndoCount(), steps);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// The status bar shows the log's latest line: a refusal gives way to the lines that follow it.
TEST_F(MassiveToolWindowTest, TheStatusBarShowsTheLatestLineOfTheLog) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  auto lastLine = [&] {
    QString last;
    for (const QString& line : Log().split('\n'))
      if (!line.trimmed().isEmpty()) last = line.trimmed();
    return last;
  };
  DrawRectangle("0", "0", "100", "100");
  // A rectangle across the plate's edge is refused: the reason in the log and the status bar.
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(50, 50);
  ClickAt(150, 150);
  EXPECT_TRUE(lastLine().contains("would cross")) << lastLine().toStdString();
  EXPECT_EQ(Status(), lastLine());
  // The corner placed again inside the plate: the rectangle goes into it.
  ClickAt(80, 80);
  ASSERT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetInnerCount(), 1);
  EXPECT_EQ(Status(), lastLine());
  // The calculation's lines follow: the status bar shows the last of them.
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_FALSE(lastLine().contains("would cross"));
  EXPECT_EQ(Status(), lastLine());
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// The logged calculation time is the calculation's own: a question answered during the run
// (the base material unused, answered after 3 s) adds nothing to it.
TEST_F(MassiveToolWindowTest, TheLoggedCalculationTimeLeavesOutAQuestionsTime) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  CObList* materials = Comp()->GetMaterialList();
  auto* base = static_cast<CMaterial*>(materials->GetHead());
  auto* other = new CMaterial("Insert", 1.0, 2 * base->GetModOfElast(), base->GetModOfElast() / 2, 0.3, 1e-5);
  Comp()->AddMaterial(other);
  Frame()->UpdateMaterialCombo(materials, base);
  ASSERT_EQ(ChooseMaterial("Insert"), other);
  DrawRectangle("0", "0", "100", "100");
  ui.boxAnswers = {IDYES};
  ui.boxAnswerDelayMs = 3000;
  const auto start = std::chrono::steady_clock::now();
  Trigger(ID_CALCULATE);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ui.boxAnswerDelayMs = 0;
  ASSERT_TRUE(ui.Said("base material is not part of your model"));
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  std::smatch m;
  const std::string log = Log().toStdString();
  ASSERT_TRUE(std::regex_search(log, m, std::regex("Used time Calculating: +([0-9.]+) seconds"))) << log;
  const double used = std::stod(m[1].str());
  EXPECT_GE(wall, 3.0);
  EXPECT_LE(used, wall - 3.0) << log;
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest
