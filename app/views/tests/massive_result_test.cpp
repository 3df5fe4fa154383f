// The massive result view's plain steps on calculated rectangles: contour bands, the result
// node behind a picked name, the stress and label of a node's bar against beam theory, the
// hovered node's status texts, the shear arrow under torsion, and the pick list in order.
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <numbers>

#include "../../doc/tests/doc_support.h"
#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "glrecord.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "profilelib/contour.h"
#include "profilelib/resultpick.h"
#include "profilelib/stresskind.h"
#include "views/mresultlogic.h"
#include "views/mresultpicks.h"
#include "views/mresultview.h"

namespace {

TEST(ContourBands, CutTheRangeIntoOddSlices) {
  struct Case {
    double max, min, scale;
    unsigned n;
    std::vector<std::pair<double, double>> bands;
  } cases[] = {
      // Five bands over [0, 90]: nine slices of 10, the odd ones drawn.
      {90, 0, 1, 5, {{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}}},
      // The stress scale stretches the heights.
      {90, 0, 2, 5, {{0, 20}, {40, 60}, {80, 100}, {120, 140}, {160, 180}}},
      // A range about zero: three slices of 30.
      {45, -45, 1, 2, {{-45, -15}, {15, 45}}},
      // One band is the whole range.
      {7, 3, 1, 1, {{3, 7}}},
      // No stress: every band is the one height.
      {0, 0, 1, 3, {{0, 0}, {0, 0}, {0, 0}}},
      // No band at all: nothing is drawn, nothing divided by 2 n - 1 = -1.
      {90, 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " bands over [" << c.min << ", " << c.max << "] x " << c.scale);
    const auto bands = ContourBands(c.max, c.min, c.scale, c.n);
    ASSERT_EQ(bands.size(), c.bands.size());
    for (size_t k = 0; k < bands.size(); ++k) {
      EXPECT_NEAR(bands[k].lower, c.bands[k].first, 1e-12);
      EXPECT_NEAR(bands[k].upper, c.bands[k].second, 1e-12);
    }
  }
  // An absurd count from the options (up to 2^32 - 1) is cut to the ramp's steps; the bands
  // still start at the minimum and end at the maximum.
  const auto many = ContourBands(90, 0, 1, UINT_MAX);
  ASSERT_EQ(many.size(), kMaxContourBands);
  EXPECT_NEAR(many.front().lower, 0.0, 1e-12);
  EXPECT_NEAR(many.back().upper, 90.0, 1e-9);
}

class MassiveResultTest : public doctest::DocTest {
 protected:
  CMTvlDoc doc;
  // A rectangle a wide (y') and b high (z'), or the same turned by angle about the origin.
  void Calculate(double a, double b, int force, double value, double angle = 0.0) {
    ASSERT_TRUE(doc.OnNewDocument());
    CMaterial* steel = Material(doc, "Default");
    if (angle == 0.0) {
      doc.GetMassive()->AddTail(CTvlMSect::CreateRect(a, b, steel));
    } else {
      CObList nodes;
      const double c = std::cos(angle), s = std::sin(angle);
      for (auto [y, z] :
           std::vector<std::pair<double, double>>{{-a / 2, -b / 2}, {a / 2, -b / 2}, {a / 2, b / 2}, {-a / 2, b / 2}})
        nodes.AddTail(new CSNode(c * y - s * z, s * y + c * z, 0.0));
      doc.GetMassive()->AddTail(new CTvlMSect(&nodes, steel));
    }
    doc.GetMassive()->SetForce(force, value);
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc.RunCalculation());
    ASSERT_EQ(doc.m_nCalcState, 1);
  }
  CCrSectComp& Comp() { return *doc.GetCrSectComp(); }
  std::vector<CSNode*> MeshNodes() {
    std::vector<CSNode*> out;
    std::unordered_set<const CSNode*> seen;
    auto* area = static_cast<CTvlMSect*>(doc.GetMassive()->CObList::GetHead());
    for (POSITION pos = area->GetMeshOrg()->GetHeadPosition(); pos;) {
      auto* e = static_cast<CElement*>(area->GetMeshOrg()->GetNext(pos));
      for (int i = 0; i < e->GetNodeCount(); ++i)
        if (seen.insert(e->GetNodeAt(i)).second) out.push_back(e->GetNodeAt(i));
    }
    return out;
  }
  // The mesh node nearest (y, z).
  CSNode* Nearest(double y, double z) {
    CSNode* best = nullptr;
    for (CSNode* n : MeshNodes())
      if (!best || std::hypot(n->x - y, n->y - z) < std::hypot(best->x - y, best->y - z)) best = n;
    return best;
  }
};

TEST_F(MassiveResultTest, PickedNamesLeadToMeshNodesByIdentifierWithinBounds) {
  Calculate(200, 100, 1, 1.0e6);
  CResultNodeIndex index;
  const auto nodes = MeshNodes();
  ASSERT_GT(nodes.size(), 100u);
  // Every mesh node, outline or interior, is found again from its name, at any area index.
  for (CSNode* n : nodes) {
    std::uint32_t name = 0;
    ASSERT_TRUE(EncodeResultPickName(2, n->GetID(), name));
    int area = -1;
    EXPECT_EQ(ResultPickNode(Comp(), index, name, area), n);
    EXPECT_EQ(area, 2);
  }
  // Names that name no node: none, an identifier at the base, an unknown identifier.
  ULONG largest = 0;
  for (CSNode* n : nodes) largest = std::max(largest, n->GetID());
  for (std::uint32_t name : {0u, 100000000u, 200000000u, (std::uint32_t)(largest + 1), 4294967295u}) {
    SCOPED_TRACE(name);
    int area = 7;
    EXPECT_EQ(ResultPickNode(Comp(), index, name, area), nullptr);
    EXPECT_EQ(area, 7);
  }
  // After the mesh went, the index built afresh knows none of its nodes.
  doc.GetMassive()->DeleteMesh();
  index.Clear();
  int area = 0;
  EXPECT_EQ(ResultPickNode(Comp(), index, 1, area), nullptr);
}

TEST_F(MassiveResultTest, BarsShowTheBendingStressOfBeamTheory) {
  // sigma_x = M_y z / I_y with I_y = a b^3 / 12: a rectangle 100 wide and 200 high (so that
  // y' is its principal y-axis) under 1e6 N mm has 1.5 N/mm^2 at its top fibre and -1.5 at
  // its bottom one; the field is linear, so six-node triangles hold it exactly at every node.
  const double a = 100, b = 200, M = 1.0e6, I = a * b * b * b / 12;
  Calculate(a, b, 1, M);
  for (CSNode* n : MeshNodes()) {
    double v = 0;
    ASSERT_TRUE(NodeStress(Comp(), n, 0, kMassSigmaMy, v));
    EXPECT_NEAR(v, M * n->y / I, 1e-6);
  }
  // On the neutral axis (z' = 0) sigma = 0: the bar, its label and the hover read 0, not the
  // rounding noise of the solution.
  int onAxis = 0;
  for (CSNode* n : MeshNodes()) {
    if (std::fabs(n->y) > 1e-9) continue;
    ++onAxis;
    double v = 1;
    ASSERT_TRUE(NodeStress(Comp(), n, 0, kMassSigmaMy, v));
    EXPECT_EQ(v, 0.0) << "at y' = " << n->x;
    EXPECT_EQ(NodeStressLabel(0, 0, v, CUnitSettings::Current()), " 0.000e+000");
  }
  EXPECT_GE(onAxis, 3);
  double top = 0, bottom = 0;
  ASSERT_TRUE(NodeStress(Comp(), Nearest(50, 100), 0, kMassSigmaMy, top));
  ASSERT_TRUE(NodeStress(Comp(), Nearest(-50, -100), 0, kMassSigmaMy, bottom));
  EXPECT_NEAR(top, 1.5, 1e-6);
  EXPECT_NEAR(bottom, -1.5, 1e-6);
  // A node that belongs to no mesh has no bar value.
  CSNode loose(0, 0, 0);
  double v = 1;
  EXPECT_FALSE(NodeStress(Comp(), &loose, 0, kMassSigmaMy, v));
  EXPECT_EQ(v, 0.0);

  // The bar's label: the value in display stress units (the program's exponents have three
  // digits), or the pick number.
  struct Label {
    int system, drawSelNum;
    unsigned number;
    double value;
    const char* text;
  } labels[] = {
      {kUnitSystemSI, 0, 4, 3.0, " 3.000e+000"},  // N/mm^2
      {kUnitSystemSI, 0, 4, -3.0, " -3.000e+000"},
      {kUnitSystemUS, 0, 4, 3.0, " 4.351e+002"},  // 3 N/mm^2 = 435.11 psi
      {kUnitSystemSI, 1, 0, 3.0, "0"},            // the hovered node
      {kUnitSystemSI, 1, 12, 3.0, "12"},          // the twelfth pick
      {kUnitSystemSI, 2, 12, 3.0, ""},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    CUnitSettings units;
    units.m_iStandard = l.system;
    EXPECT_EQ(NodeStressLabel(l.drawSelNum, l.number, l.value, units), CString(l.text));
  }
}

TEST(HoverCoordText, PanesInTheDisplayLengthUnit) {
  struct Case {
    int system, unit, format, decimals, pane;
    double value;
    const char* text;
  } cases[] = {
      {kUnitSystemSI, 0, kFormatF, 2, 1, 50.0, "Y':  50.00 mm"},
      {kUnitSystemSI, 0, kFormatF, 2, 2, -12.5, "Z': -12.50 mm"},
      {kUnitSystemSI, 1, kFormatF, 3, 1, 50.0, "Y':  0.050 m"},
      {kUnitSystemSI, 0, kFormatE, 3, 1, 50.0, "Y':  5.000e+001 mm"},
      {kUnitSystemSI, 0, kFormatE, 3, 2, 50.0, "Z' 5.000e+001 mm"},
      {kUnitSystemUS, 0, kFormatF, 3, 1, 25.4, "Y':  1.000 in"},
      {kUnitSystemSI, 0, kFormatG, 4, 2, 50.0, "Z': 50.0000 mm"},  // g reads as f here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CUnitSettings units;
    units.m_iStandard = c.system;
    units.m_iConv[c.system][kSlotLength][kConvUnit] = c.unit;
    units.m_iConv[c.system][kSlotLength][kConvFormat] = c.format;
    units.m_iConv[c.system][kSlotLength][kConvDecimals] = c.decimals;
    EXPECT_EQ(HoverCoordText(c.pane, c.value, units), CString(c.text));
  }
}

TEST_F(MassiveResultTest, ShearArrowsFollowTheOutlineUnderTorsion) {
  // St. Venant torsion of a 200 x 100 rectangle: the largest shear stress, at the middle of
  // the long sides, is T / (k2 a b^2) with k2 = 0.246 for a / b = 2 (Timoshenko and Goodier,
  // Theory of Elasticity, table of the rectangle), and it runs along the side.
  const double a = 200, b = 100, T = 1.0e6;
  for (double angle : {0.0, std::numbers::pi / 6}) {
    SCOPED_TRACE(angle);
    Calculate(a, b, 5, T, angle);
    const double c = std::cos(angle), s = std::sin(angle);
    struct Side {
      double y, z;    // the middle of a side before turning
      double ty, tz;  // the side's direction before turning
    } sides[] = {{0, b / 2, 1, 0}, {a / 2, 0, 0, 1}};
    for (const Side& side : sides) {
      CSNode* n = Nearest(c * side.y - s * side.z, s * side.y + c * side.z);
      ASSERT_NE(n, nullptr);
      CShearArrow arrow;
      ASSERT_TRUE(ShearArrow(Comp(), n, 0, kMassTauRMx, 0.5, arrow));
      const double dy = arrow.direction[0], dz = arrow.direction[1];
      const double ty = c * side.ty - s * side.tz, tz = s * side.ty + c * side.tz;
      const double length = std::hypot(dy, dz);
      ASSERT_GT(length, 0.0);
      // Along the side: the part across it is small.
      EXPECT_LT(std::fabs(dy * tz - dz * ty), 0.05 * length);
      // The bar's value is the resultant of its two components (a mean of resultants over the
      // node's elements, so a little above the resultant of the means), and the arrow starts
      // at the bar's top and is as long as the bar.
      double v = 0;
      ASSERT_TRUE(NodeStress(Comp(), n, 0, kMassTauRMx, v));
      EXPECT_NEAR(v, length, 1e-3 * length);
      EXPECT_GE(v, length * (1 - 1e-12));
      EXPECT_DOUBLE_EQ(arrow.origin[0], n->x);
      EXPECT_DOUBLE_EQ(arrow.origin[1], n->y);
      EXPECT_DOUBLE_EQ(arrow.origin[2], 0.5 * v);
      EXPECT_DOUBLE_EQ(arrow.length, 0.5 * v);
      if (side.z != 0) {
        EXPECT_NEAR(v, T / (0.246 * a * b * b), 0.05 * T / (0.246 * a * b * b));
      }
    }
    // Resulting Tau adds the shear-force parts, none here: the same arrow.
    CSNode* n = Nearest(c * 0 - s * b / 2, s * 0 + c * b / 2);
    CShearArrow r9, r13;
    ASSERT_TRUE(ShearArrow(Comp(), n, 0, kMassTauRMx, 1, r9));
    ASSERT_TRUE(ShearArrow(Comp(), n, 0, kMassTauRes, 1, r13));
    EXPECT_NEAR(r13.direction[0], r9.direction[0], 1e-9 * r9.length);
    EXPECT_NEAR(r13.direction[1], r9.direction[1], 1e-9 * r9.length);
    // Other kinds draw no arrow.
    CShearArrow none;
    EXPECT_FALSE(ShearArrow(Comp(), n, 0, kMassSigmaMy, 1, none));
    EXPECT_FALSE(ShearArrow(Comp(), n, 0, kMassTauXyMx, 1, none));
  }
}

TEST_F(MassiveResultTest, PickListKeepsThePickOrder) {
  Calculate(200, 100, 1, 1.0e6);
  CSNode* n1 = Nearest(100, 50);
  CSNode* n2 = Nearest(-100, -50);
  CSNode* n3 = Nearest(0, 0);
  CMResultPicks picks;
  auto order = [&] {
    std::vector<CSNode*> v;
    if (CObList* l = picks.GetPickList())
      for (POSITION pos = l->GetHeadPosition(); pos;) v.push_back(static_cast<CSNode*>(l->GetNext(pos)));
    return v;
  };
  // Without a hovered node a click picks nothing.
  EXPECT_FALSE(picks.TogglePickedNode());
  EXPECT_EQ(picks.GetPickList(), nullptr);
  // Hovering: a new node changes the hover, the same one or none does not.
  EXPECT_TRUE(picks.Hover(n1, 0));
  EXPECT_FALSE(picks.Hover(n1, 0));
  EXPECT_FALSE(picks.Hover(nullptr, 0));
  EXPECT_EQ(picks.GetHoverNode(), n1);
  // Clicks append in order and forget the hovered node.
  picks.TogglePickedNode();
  EXPECT_EQ(picks.GetHoverNode(), nullptr);
  picks.Hover(n2, 0);
  picks.TogglePickedNode();
  picks.Hover(n3, 0);
  picks.TogglePickedNode();
  EXPECT_EQ(order(), (std::vector<CSNode*>{n1, n2, n3}));
  // A second click on a picked node unpicks it; the later picks move up.
  picks.Hover(n2, 0);
  picks.TogglePickedNode();
  EXPECT_EQ(order(), (std::vector<CSNode*>{n1, n3}));
  // The right button forgets a hovered node first, then drops the last pick.
  picks.Hover(n2, 0);
  EXPECT_TRUE(picks.DropLastPick());
  EXPECT_EQ(order(), (std::vector<CSNode*>{n1, n3}));
  EXPECT_TRUE(picks.DropLastPick());
  EXPECT_EQ(order(), (std::vector<CSNode*>{n1}));
  EXPECT_TRUE(picks.DropLastPick());
  EXPECT_EQ(picks.GetPickList(), nullptr);
  EXPECT_FALSE(picks.DropLastPick());
  // Unpicking the only pick with the left button leaves an empty list.
  picks.Hover(n1, 0);
  picks.TogglePickedNode();
  picks.Hover(n1, 0);
  picks.TogglePickedNode();
  ASSERT_NE(picks.GetPickList(), nullptr);
  EXPECT_EQ(picks.PickCount(), 0);
  // A right double click drops everything, a hovered node too.
  for (CSNode* n : {n3, n1, n2}) {
    picks.Hover(n, 0);
    picks.TogglePickedNode();
  }
  picks.Hover(n3, 0);
  picks.DropAllPicks();
  EXPECT_EQ(picks.GetPickList(), nullptr);
  EXPECT_EQ(picks.GetHoverNode(), nullptr);
  // The document's drop of one object and of everything.
  for (CSNode* n : {n1, n2}) {
    picks.Hover(n, 0);
    picks.TogglePickedNode();
  }
  picks.Hover(n3, 0);
  picks.RemoveSelected(n3);
  EXPECT_EQ(picks.GetHoverNode(), nullptr);
  picks.RemoveSelected(n1);
  EXPECT_EQ(order(), (std::vector<CSNode*>{n2}));
  picks.RemoveSelected(n2);
  EXPECT_EQ(picks.GetPickList(), nullptr);
  picks.Hover(n1, 0);
  picks.TogglePickedNode();
  picks.Hover(n2, 0);
  picks.RemoveSelected(nullptr);
  EXPECT_EQ(picks.GetPickList(), nullptr);
  EXPECT_EQ(picks.GetHoverNode(), nullptr);
}

TEST_F(MassiveResultTest, PicksAreFoundAgainByIdentifierAfterTheModelChanged) {
  Calculate(200, 100, 1, 1.0e6);
  CSNode* n1 = Nearest(100, 50);
  CSNode* n2 = Nearest(0, 0);
  const unsigned long id1 = n1->GetID(), id2 = n2->GetID();
  CMResultPicks picks;
  for (CSNode* n : {n2, n1}) {
    picks.Hover(n, 0);
    picks.TogglePickedNode();
  }
  CResultNodeIndex index;
  // The same mesh: both stay, in their order.
  picks.Revalidate(&Comp(), index);
  ASSERT_EQ(picks.PickCount(), 2);
  EXPECT_EQ(picks.GetPickList()->GetHead(), n2);
  EXPECT_EQ(picks.GetPickList()->GetTail(), n1);
  // Undo replaces the compound: the old nodes are gone, and the picks are looked up in the
  // new one by identifier, never through the old addresses.
  doc.UpdateUndo(true);
  ASSERT_TRUE(doc.Undo());
  index.Clear();
  picks.Revalidate(&Comp(), index);
  CObList* list = picks.GetPickList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
    auto* n = static_cast<CSNode*>(list->GetNext(pos));
    EXPECT_TRUE(n->GetID() == id1 || n->GetID() == id2);
    EXPECT_EQ(index.Find(Comp(), n->GetID()), n);
  }
  // Without a mesh no pick remains.
  doc.GetMassive()->DeleteMesh();
  index.Clear();
  picks.Revalidate(&Comp(), index);
  EXPECT_EQ(picks.GetPickList(), nullptr);
}

// The widget's side of the massive result view, scripted: the pick answers a name, the turns
// and redraws are counted.
struct FakeMassiveHost : IResViewHost, IMResultViewHost {
  std::uint32_t name = 0;
  bool pointer = true;
  int redraws = 0, lists = 0, picks = 0;
  std::vector<std::pair<int, double>> turns;
  std::vector<std::pair<std::string, int>> status;
  void InvalidateList() override { ++lists; }
  void Redraw(bool) override { ++redraws; }
  void ZoomToFit() override {}
  void ZoomBy(double) override {}
  void WindowHalfExtents(double& w, double& h) const override { w = h = 100; }
  void SetRotCent(double, double) override {}
  bool lighting = true;
  bool LightingFlag() const override { return lighting; }
  CResClipPlanes* ClipPlanes() override { return nullptr; }
  unsigned FrameSettings() const override { return 0; }
  void ShowStatusText(const CString& text, int pane) override { status.emplace_back(text.GetString(), pane); }
  std::uint32_t PickResultName(double, double, int aperture) override {
    ++picks;
    EXPECT_EQ(aperture, 10);
    return name;
  }
  void Rotate(int axis, double degrees) override { turns.emplace_back(axis, degrees); }
  bool PointerMode() const override { return pointer; }
};

TEST_F(MassiveResultTest, TheViewHoversPicksAndSwitchesItsDisplay) {
  FakeMassiveHost host;
  CMResultView view(&doc, &host, &host);
  ASSERT_TRUE(doc.OnNewDocument());
  // Before a calculation the contour plot shows the indeterminate state.
  EXPECT_EQ(view.ContourCheck(), 2);
  Calculate(100, 200, 1, 1.0e6);
  EXPECT_EQ(view.ContourCheck(), 0);
  CSNode* n = Nearest(25, 50);
  std::uint32_t name = 0;
  ASSERT_TRUE(EncodeResultPickName(0, n->GetID(), name));

  // The mouse over the node: hovered, the status bar shows its coordinates (default unit mm,
  // one decimal), a redraw is asked for. Moving on over nothing keeps the node and clears the
  // texts.
  host.name = name;
  EXPECT_TRUE(view.MouseMove(10, 20, false, false));
  EXPECT_EQ(view.GetHoverNode(), n);
  ASSERT_EQ(host.status.size(), 2u);
  EXPECT_EQ(host.status[0], std::make_pair(std::string(TvlFormat("Y':  %.1f mm", n->x).GetString()), 1));
  EXPECT_EQ(host.status[1], std::make_pair(std::string(TvlFormat("Z': %.1f mm", n->y).GetString()), 2));
  host.status.clear();
  host.name = 0;
  EXPECT_FALSE(view.MouseMove(30, 40, false, false));
  EXPECT_EQ(view.GetHoverNode(), n);
  EXPECT_TRUE(host.status.empty());  // the empty texts are dropped by the filter
  // While the left button drags (a turn) or outside the pointer mode nothing is picked.
  const int picks = host.picks;
  view.MouseMove(30, 40, true, false);
  host.pointer = false;
  view.MouseMove(30, 40, false, false);
  EXPECT_EQ(host.picks, picks);
  // The right button outside the pointer mode drops nothing; in it, the hovered node first.
  view.OnRButtonDown();
  EXPECT_EQ(view.GetHoverNode(), n);
  host.pointer = true;
  view.OnLButtonDown();
  ASSERT_NE(view.GetPickList(), nullptr);
  EXPECT_EQ(view.GetPickList()->GetHead(), n);
  view.OnRButtonDblClk();
  EXPECT_EQ(view.GetPickList(), nullptr);

  // Solid and contour plot: toggled, the list stale; greyed in perspective.
  const bool solid = view.m_bSolid;
  const int lists = host.lists;
  view.OnSolid();
  EXPECT_NE(view.m_bSolid, solid);
  view.OnContourPlot();
  EXPECT_EQ(view.ContourCheck(), 1);
  EXPECT_EQ(host.lists, lists + 2);
  EXPECT_TRUE(view.CanSolid() && view.CanContourPlot());
  view.OnExtrude();
  EXPECT_FALSE(view.CanSolid() || view.CanContourPlot());
  view.OnExtrude();
  // "Two-dimensional" turns the view (axis code 3, 720 degrees) and keeps the style.
  const unsigned style = view.m_uiStyle;
  view.OnTwoDimensional();
  EXPECT_EQ(host.turns, (std::vector<std::pair<int, double>>{{3, 720.0}}));
  EXPECT_EQ(view.m_uiStyle, style);
}

TEST_F(MassiveResultTest, ExtentsHoldTheStressHeightsWhateverTheStyle) {
  // A rectangle 100 wide and 200 high under M_y: stresses +-1.5 N/mm^2, at the stress scale 10
  // heights +-15 mm. Margins of 5 %: the largest y' 50 + 5 = 55, z' 100 + 10 = 110; the
  // smallest from the new largest: y' -50 - 0.05 (55 + 50) = -55.25, z' -100 - 0.05 (110 + 100)
  // = -110.5.
  FakeMassiveHost host;
  CMResultView view(&doc, &host, &host);
  Calculate(100, 200, 1, 1.0e6);
  doc.SetStressKind(kMassSigmaMy);
  view.SetStressScale(10.0);
  struct Case {
    unsigned style;
    const char* what;
  } cases[] = {{kResColorPlot | kResLighting, "colour plot"},
               {kResLighting, "neither colour plot nor wireframe"},
               {kResColorPlot | kResTwoDimensional, "the plane bit does not grow them"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.m_uiStyle = c.style;
    view.CalcModelExtents();
    EXPECT_NEAR(view.m_dMaxStressHeight, 15.0, 1e-6);
    EXPECT_NEAR(view.m_dMinStressHeight, -15.0, 1e-6);
    EXPECT_NEAR(view.m_dMaxY, 55.0, 1e-9);
    EXPECT_NEAR(view.m_dMaxZ, 110.0, 1e-9);
    EXPECT_NEAR(view.m_dMinY, -55.25, 1e-9);
    EXPECT_NEAR(view.m_dMinZ, -110.5, 1e-9);
  }
  // Without the lighting flag the heights are 0.
  host.lighting = false;
  view.CalcModelExtents();
  EXPECT_EQ(view.m_dMaxStressHeight, 0.0);
  EXPECT_EQ(view.m_dMinStressHeight, 0.0);
}

TEST_F(MassiveResultTest, HoverFindsThePointsThatTheDrawingNamesForPicking) {
  // The result view draws every result node under its pick name at its height, and the hover
  // looks for the node under the pointer among the result points: both must name the same
  // nodes at the same places. A rectangle turned by 30 degrees under M_y and V_z, at the stress
  // scale 4, shown as sigma_x and as the resulting shear stress.
  Calculate(100, 200, 1, 1.0e6, 0.5235987755982988);
  Comp().SetForce(4, 5.0e4);
  ASSERT_TRUE(doc.RunCalculation());
  CResultScales scales;
  scales.stress = 4.0;
  for (int kind : {kMassSigmaMy, kMassTauRes}) {
    SCOPED_TRACE(kind);
    glrec::Reset();
    Comp().PickDrawResGL(kind, 8, true, scales);
    std::map<std::uint32_t, std::array<double, 3>> drawn;
    for (const glrec::Vertex& v : glrec::Vertices()) {
      ASSERT_FALSE(v.names.empty());
      EXPECT_TRUE(drawn.emplace(v.names.back(), std::array<double, 3>{v.x, v.y, v.z}).second) << v.names.back();
    }
    const std::vector<CResultPoint> points = ResultPoints(Comp(), kind, scales.stress);
    ASSERT_EQ(points.size(), MeshNodes().size());
    ASSERT_EQ(points.size(), drawn.size());
    double dMax = 0.0, dMin = 0.0;
    ASSERT_TRUE(Comp().GetMaxMinStress(kind, dMax, dMin));
    const double largest = std::max(std::fabs(dMax), std::fabs(dMin));
    CResultNodeIndex index;
    for (const CResultPoint& p : points) {
      const auto it = drawn.find(p.name);
      ASSERT_NE(it, drawn.end()) << p.name;
      EXPECT_DOUBLE_EQ(it->second[0], p.y);
      EXPECT_DOUBLE_EQ(it->second[1], p.z);
      EXPECT_DOUBLE_EQ(it->second[2], p.h);
      // The height is the node's stress as its label says it, times the stress scale.
      int at = -1;
      double value = 0.0;
      const CSNode* node = ResultPickNode(Comp(), index, p.name, at);
      ASSERT_TRUE(NodeStress(Comp(), node, at, kind, value));
      // (the label reads rounding noise as 0, the drawing keeps it)
      EXPECT_NEAR(p.h, 4.0 * value, 1e-12 * 4.0 * largest);
    }
  }
}

TEST_F(MassiveResultTest, ThePickPointsAreTheResultNodesAtTheirHeights) {
  // A rectangle 100 wide and 200 high under M_y at the stress scale 10: every mesh node once,
  // at the height 10 M z' / I, named so that it leads back to its node and area.
  const double M = 1.0e6, I = 100.0 * 200.0 * 200.0 * 200.0 / 12.0;
  Calculate(100, 200, 1, M);
  int shownKind = kMassSigmaMy;
  const double scale = 10.0;
  const std::vector<CResultPoint> points = ResultPoints(Comp(), shownKind, scale);
  ASSERT_EQ(points.size(), MeshNodes().size());
  CResultNodeIndex index;
  auto* area = static_cast<CTvlMSect*>(doc.GetMassive()->CObList::GetHead());
  for (const CResultPoint& p : points) {
    int at = -1;
    CSNode* n = ResultPickNode(Comp(), index, p.name, at);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(ResultPickArea(n, at, Comp()), area);
    EXPECT_DOUBLE_EQ(p.y, n->x);
    EXPECT_DOUBLE_EQ(p.z, n->y);
    EXPECT_NEAR(p.h, 10.0 * M * n->y / I, 1e-6);
    EXPECT_DOUBLE_EQ(p.h, 10.0 * area->RetAddMeanStress(n, kMassSigmaMy));
  }

  // Within the square the node under the pointer wins; nothing outside it. Seen from above at
  // 1 pixel per mm (window y down), the depth is minus the height.
  auto plan = [](const CResultPoint& p, double& wx, double& wy, double& depth) {
    wx = 500 + p.y;
    wy = 500 - p.z;
    depth = -p.h / 1000.0;
    return true;
  };
  const CSNode* top = Nearest(0, 100);
  const std::uint32_t picked = NearestResultName(points, 500 + top->x - 0.5, 500 - top->y - 0.5, 10, plan);
  int at = 0;
  CSNode* found = ResultPickNode(Comp(), index, picked, at);
  ASSERT_NE(found, nullptr);
  // Within 10 pixels of the top fibre's middle: a node of the top fibre (the highest there).
  EXPECT_NEAR(found->y, 100.0, 1e-9);
  EXPECT_LE(std::fabs(found->x - top->x), 10.5);
  // The node under the pointer wins over its neighbours in the square, also where they stand
  // higher (nearer the viewer) than it: the bottom corner (the lowest of all), a node on the
  // neutral axis, one in the compressed half; the pointer half a pixel off the node's window
  // point, as a pointer on the pixel of the node is.
  for (const CSNode* n : {Nearest(-50, -100), Nearest(0, 0), Nearest(20, -60)}) {
    SCOPED_TRACE(n->y);
    const std::uint32_t name = NearestResultName(points, 500 + n->x - 0.5, 500 - n->y - 0.5, 10, plan);
    EXPECT_EQ(ResultPickNode(Comp(), index, name, at), n);
  }
  // Of two points drawn on the same pixel the one nearer the viewer.
  const std::vector<CResultPoint> stacked = {{0, 0, 1.0, 7}, {0, 0, 2.0, 8}, {0, 0, -1.0, 9}};
  EXPECT_EQ(NearestResultName(stacked, 499.5, 499.5, 10, plan), 8u);
  EXPECT_EQ(NearestResultName(points, 500 + 80, 500, 10, plan), 0u);  // beside the section
  EXPECT_EQ(NearestResultName({}, 500, 500, 10, plan), 0u);
  // A point that is not shown, or beyond the depth range, is not picked.
  EXPECT_EQ(NearestResultName(points, 500 + top->x - 0.5, 500 - top->y - 0.5, 10,
                              [](const CResultPoint&, double&, double&, double&) { return false; }),
            0u);
  // While the compound is busy there are no points.
  Comp().SetBusy(true);
  EXPECT_TRUE(ResultPoints(Comp(), shownKind, scale).empty());
  Comp().SetBusy(false);
}

}  // namespace
