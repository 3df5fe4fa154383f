// Massive drawing against the recording OpenGL layer: the colour plot and its range, the
// passes, the contour bands, the mesh, result picking names and their bounds, the extruded
// section and the member between placements.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "../test_support.h"
#include "glrecord.h"
#include "huetable/huetable.h"
#include "linalg/linalg.h"
#include "profilelib/contour.h"
#include "profilelib/resultpick.h"
#include "sceneview/drawcommand.h"

namespace {

constexpr unsigned kLine = 6913, kFill = 6914;

// A square section 0 .. 100 meshed into two six-node triangles (n0 n1 n2) and (n0 n2 n3), whose
// corners carry the unit sigma per N given per node.
struct Model {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CMaterial> voidMat{NewVoidMaterial()};
  std::unique_ptr<CTvlMassive> comp{new CTvlMassive};
  int kind = kMassSigmaN;  // the stress component drawn
  CTvlMSect* sect = nullptr;
  CSNode* n[4] = {};

  // bSecondClockwise: the second element as (n0 n3 n2), turning clockwise.
  explicit Model(const double unitSigma[4], bool bSecondClockwise = false) {
    n[0] = new CSNode(0, 0, 0);
    n[1] = new CSNode(100, 0, 0);
    n[2] = new CSNode(100, 100, 0);
    n[3] = new CSNode(0, 100, 0);
    sect = new CTvlMSect(n[0], n[1], n[2], n[3], steel.get());
    comp->AddTail(sect);
    comp->AddMaterial(steel.get());
    auto* org = new CTvlMeshOrg;
    org->AddElement(new CTVLElement(n[0], n[1], n[2], nullptr, nullptr, nullptr));
    if (bSecondClockwise)
      org->AddElement(new CTVLElement(n[0], n[3], n[2], nullptr, nullptr, nullptr));
    else
      org->AddElement(new CTVLElement(n[0], n[2], n[3], nullptr, nullptr, nullptr));
    sect->SetMeshOrg(org);
    double stress[6][9] = {};
    const int corner[6] = {0, 1, 2, 0, 2, 3};
    for (int r = 0; r < 6; ++r) stress[r][0] = unitSigma[corner[r]];
    int row = 0;
    sect->SetStresses(stress, row);
    for (int i = 0; i < 8; ++i) comp->SetForce(i, 0.0);
    comp->SetForce(0, 1.0);
    comp->CalcMaxMinStress();
  }
  ~Model() { comp.reset(); }
};

class MassDrawTest : public MassTest {
 protected:
  void SetUp() override {
    MassTest::SetUp();
    HueResetStatics();
    glrec::Reset();
  }
  void TearDown() override {
    HueResetStatics();
    MassTest::TearDown();
  }
  // The ramp index of a recorded colour, -1 when it is none.
  static int RampOf(const glrec::Vertex& v) {
    for (int i = 0; i < kHueRampSize; ++i)
      if (v.rgba[0] == dColorIndex[i][0] && v.rgba[1] == dColorIndex[i][1] && v.rgba[2] == dColorIndex[i][2]) return i;
    return -1;
  }
  // Ramp index by node position (x, y) over the recorded vertices.
  static std::map<std::pair<double, double>, std::set<int>> RampByNode() {
    std::map<std::pair<double, double>, std::set<int>> out;
    for (const auto& v : glrec::Vertices()) out[{v.x, v.y}].insert(RampOf(v));
    return out;
  }
};

std::pair<double, double> Key(double x, double y) { return {x, y}; }

const double kValues[4] = {5.0, -2.0, 0.0, 1.0};

TEST_F(MassDrawTest, ColourPlotRangeIsSymmetricForSingleKinds) {
  Model m(kValues);
  CResultScales scales;
  scales.stress = 2.0;
  m.comp->DrawResGL(m.kind, 0x2, scales);
  EXPECT_EQ(CElement::m_nNodeVal, 15);
  auto ramp = RampByNode();
  // Range -5 .. 5: 5 -> 255, -2 -> floor(0.3 * 255 + 0.5) = 77, 0 -> 128, 1 -> floor(153.5) = 153.
  EXPECT_EQ(ramp[Key(0, 0)], std::set<int>{255});
  EXPECT_EQ(ramp[Key(100, 0)], std::set<int>{77});
  EXPECT_EQ(ramp[Key(100, 100)], std::set<int>{128});
  EXPECT_EQ(ramp[Key(0, 100)], std::set<int>{153});
  // Heights are value times the stress scale.
  for (const auto& v : glrec::Vertices()) {
    if (v.x == 0 && v.y == 0) {
      EXPECT_DOUBLE_EQ(v.z, 10.0);
    }
  }
  EXPECT_EQ(glrec::Vertices().size(), 6u);
}

TEST_F(MassDrawTest, CombinedKindsAreColouredOverTheLegendsRange) {
  // The legend runs from -5 to +5 for the one-sided range 0 .. 5 too: zero is the ramp's
  // middle, not its bottom end.
  Model m(kValues);
  m.kind = kMassEffective;  // |sigma| here: 5, 2, 0, 1
  m.comp->DrawResGL(m.kind, 0x2, CResultScales{});
  auto ramp = RampByNode();
  EXPECT_EQ(ramp[Key(0, 0)], std::set<int>{255});
  EXPECT_EQ(ramp[Key(100, 100)], std::set<int>{128});  // floor((0 / 5 + 1) 127.5 + 0.5)
  EXPECT_EQ(ramp[Key(100, 0)], std::set<int>{179});    // floor((2 / 5 + 1) 127.5 + 0.5)
}

TEST_F(MassDrawTest, PassesFollowTheDisplayFlagsInOnePrimitiveEach) {
  Model m(kValues);
  struct Case {
    unsigned flags;
    std::vector<unsigned> modes;  // polygon mode of each pass
    std::vector<bool> ramp;       // whether the pass is in ramp colours
    bool offset;
  };
  const Case cases[] = {
      {0x00, {kFill}, {false}, false},
      {0x02, {kFill}, {true}, false},
      {0x10, {kLine}, {true}, false},
      {0x12, {kLine, kFill}, {false, true}, true},
  };
  for (const Case& c : cases) {
    glrec::Reset();
    m.comp->DrawResGL(m.kind, c.flags, CResultScales{});
    const auto begins = glrec::CallsNamed("glBegin");
    ASSERT_EQ(begins.size(), c.modes.size()) << c.flags;
    const auto& v = glrec::Vertices();
    for (size_t p = 0; p < c.modes.size(); ++p) {
      const auto& first = v[p * 6];
      EXPECT_EQ(first.polygonMode, c.modes[p]) << c.flags;
      EXPECT_EQ(RampOf(first) >= 0, c.ramp[p]) << c.flags;
      EXPECT_EQ(first.offsetFill, c.offset) << c.flags;
    }
    EXPECT_TRUE(glrec::Balanced());
  }
  // Busy: nothing drawn.
  glrec::Reset();
  CElement::m_nNodeVal = 0;
  m.comp->SetBusy(true);
  m.comp->DrawResGL(m.kind, 0x2, CResultScales{});
  EXPECT_TRUE(glrec::Calls().empty());
  EXPECT_EQ(CElement::m_nNodeVal, 15);
}

TEST_F(MassDrawTest, ContourBandsCutTheRangeIntoAlternateSlices) {
  const auto bands = ContourBands(90.0, 0.0, 1.0, 5);
  const std::vector<std::pair<double, double>> expected = {{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}};
  ASSERT_EQ(bands.size(), expected.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_NEAR(bands[i].lower, expected[i].first, 1e-12);
    EXPECT_NEAR(bands[i].upper, expected[i].second, 1e-12);
  }
  EXPECT_TRUE(ContourBands(90.0, 0.0, 1.0, 0).empty());
  // A range of zero: bands of no width, no division by zero.
  for (const auto& b : ContourBands(3.0, 3.0, 1.0, 4)) EXPECT_EQ(b.lower, b.upper);

  // Drawn: one colour plot per band between the two clip planes.
  const double values[4] = {90.0, 0.0, 30.0, 60.0};
  Model m(values);
  DrawContourBandsGL(*m.comp, m.kind, 0x2, CResultScales{}, bands);
  const auto planes = glrec::CallsNamed("glClipPlane");
  ASSERT_EQ(planes.size(), 10u);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(planes[2 * k].a[0], (double)GL_CLIP_PLANE0);
    EXPECT_NEAR(planes[2 * k].a[4], expected[k].second, 1e-12);      // -z + upper >= 0
    EXPECT_NEAR(-planes[2 * k + 1].a[4], expected[k].first, 1e-12);  // z - lower >= 0
  }
  EXPECT_EQ(glrec::Count("glBegin"), 5);
  EXPECT_EQ(glrec::CallsNamed("glDisable").back().a[0], (double)GL_CLIP_PLANE1);
}

// The mesh is one triangle primitive. Without the flag it holds the corner triangles; with it,
// the area the six-node elements cover: the corner triangle of an element with straight sides,
// the four sub-triangles through the mid-side nodes of one with a curved side. Either way the
// filled triangles add up to the elements' area, the mid-side nodes taken into account.
TEST_F(MassDrawTest, MeshIsOnePrimitiveOfCornerOrSubTriangles) {
  struct Case {
    const char* what;
    bool curve;           // the first element's mid-side node of n0-n1 moved off the side
    size_t fillVertices;  // with the flag
    double fillArea;
  };
  // The square 0 .. 100 of two elements; the moved node (50, -10) adds the triangle
  // n0 (50, -10) n1 of area 500 to the first element.
  const Case cases[] = {
      {"straight sides", false, 6u, 10000.0},
      {"a curved side", true, 15u, 10500.0},
  };
  for (const Case& c : cases) {
    Model m(kValues);
    auto* first = static_cast<CElement*>(m.sect->GetMeshOrg()->GetHead());
    if (c.curve) first->GetNodeAt(3)->y = -10.0;
    glrec::Reset();
    m.comp->DrawMeshGL(false);
    EXPECT_EQ(glrec::Count("glBegin"), 1) << c.what;
    EXPECT_EQ(glrec::Vertices().size(), 6u) << c.what;
    glrec::Reset();
    m.comp->DrawMeshGL(true);
    EXPECT_EQ(glrec::Count("glBegin"), 1) << c.what;
    const auto& v = glrec::Vertices();
    ASSERT_EQ(v.size(), c.fillVertices) << c.what;
    double area = 0.0;
    for (size_t i = 0; i < v.size(); i += 3)
      area += 0.5 * ((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 1].y - v[i].y) * (v[i + 2].x - v[i].x));
    EXPECT_NEAR(area, c.fillArea, 1e-9) << c.what;
    if (c.curve) {
      // The first sub-triangle: corner 1, the middle of side 1-2, the middle of side 3-1.
      EXPECT_DOUBLE_EQ(v[1].x, 50.0);
      EXPECT_DOUBLE_EQ(v[1].y, -10.0);
      EXPECT_DOUBLE_EQ(v[2].x, 50.0);
      EXPECT_DOUBLE_EQ(v[2].y, 50.0);
    }
  }
}

// Whether a mesh shows its back in the section plane: every triangle the mesh drawing sends
// (with the flag the elements' covered area, corner triangles without) must turn anticlockwise
// with an area.
TEST_F(MassDrawTest, MeshIsAnticlockwiseWhenEveryTriangleItDrawsIs) {
  struct Case {
    const char* what;
    bool secondClockwise;
    int edit;          // 0 none; 1 the first element's mid-side node of n0-n1 to (75, 60); 2 n1 to (50, 50)
    bool sub, corner;  // expected with and without the flag
  };
  const Case cases[] = {
      {"both elements anticlockwise", false, 0, true, true},
      {"the second element clockwise", true, 0, false, false},
      // Corners anticlockwise, but the middle sub-triangle (m12 m23 m31) turned over.
      {"a mid-side node across the middle", false, 1, false, true},
      // The first element's corners on one line: no area.
      {"an element of no area", false, 2, false, false},
  };
  for (const Case& c : cases) {
    Model m(kValues, c.secondClockwise);
    auto* first = static_cast<CElement*>(m.sect->GetMeshOrg()->GetHead());
    if (c.edit == 1) {
      first->GetNodeAt(3)->x = 75.0;
      first->GetNodeAt(3)->y = 60.0;
    } else if (c.edit == 2) {
      m.n[1]->x = 50.0;
      m.n[1]->y = 50.0;
    }
    for (bool flag : {true, false}) {
      const bool expected = flag ? c.sub : c.corner;
      EXPECT_EQ(m.comp->IsMeshAnticlockwise(flag), expected) << c.what << " flag " << flag;
      // The answer is about the very triangles the drawing sends.
      glrec::Reset();
      m.comp->DrawMeshGL(flag);
      const auto& v = glrec::Vertices();
      ASSERT_EQ(v.size() % 3, 0u);
      bool all = true;
      for (size_t i = 0; i < v.size(); i += 3)
        all = all && (v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 1].y - v[i].y) * (v[i + 2].x - v[i].x) > 0;
      EXPECT_EQ(all, expected) << c.what << " flag " << flag;
    }
  }
  // Nothing meshed shows no back.
  CTvlMassive empty;
  EXPECT_TRUE(empty.IsMeshAnticlockwise(true));
}

TEST_F(MassDrawTest, ResultPickingNamesEveryNodeOnceWithinBounds) {
  Model m(kValues);
  m.comp->PickDrawResGL(m.kind, 0, false, CResultScales{});
  const auto names = glrec::NamesPushed();
  // Four corners and five mid-side nodes, each once.
  ASSERT_EQ(names.size(), 9u);
  std::map<unsigned long, CSNode*> meshNodes;
  for (POSITION pos = m.sect->GetMeshOrg()->GetHeadPosition(); pos;) {
    auto* e = static_cast<CElement*>(m.sect->GetMeshOrg()->GetNext(pos));
    for (int i = 0; i < e->GetNodeCount(); ++i) meshNodes[e->GetNodeAt(i)->GetID()] = e->GetNodeAt(i);
  }
  std::set<CSNode*> nodes;
  for (unsigned name : names) {
    int index = -1;
    unsigned long id = 0;
    ASSERT_TRUE(DecodeResultPickName(name, index, id));
    CSNode* node = meshNodes[id];
    ASSERT_NE(node, nullptr) << id;
    nodes.insert(node);
    // The index leads to an element of the section's mesh, hence to the section.
    EXPECT_EQ(ResultPickArea(node, index, *m.comp), m.sect);
  }
  EXPECT_EQ(nodes.size(), 9u);
  // A corner's outline node is listed first by the section: its index is past it.
  unsigned long id0 = m.n[0]->GetID();
  bool found = false;
  for (unsigned name : names) {
    if (name % kResultPickBase == id0) {
      EXPECT_GE(name, kResultPickBase);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(MassDrawTest, PickNameBoundsAndPickedNodesOfEveryOwnerKind) {
  std::uint32_t name = 0;
  EXPECT_TRUE(EncodeResultPickName(2, 17, name));
  EXPECT_EQ(name, 200000017u);
  EXPECT_TRUE(EncodeResultPickName(42, 94967295, name));  // 2^32 - 1 exactly
  EXPECT_EQ(name, 4294967295u);
  EXPECT_FALSE(EncodeResultPickName(42, 94967296, name));  // one past 32 bits
  EXPECT_FALSE(EncodeResultPickName(0, 100000000, name));  // an identifier that would alias
  EXPECT_FALSE(EncodeResultPickName(0, 0, name));
  EXPECT_FALSE(EncodeResultPickName(-1, 5, name));
  int index = 0;
  unsigned long id = 0;
  EXPECT_FALSE(DecodeResultPickName(0, index, id));
  ASSERT_TRUE(DecodeResultPickName(100000000u, index, id));  // not above the base: an identifier
  EXPECT_EQ(index, 0);
  EXPECT_EQ(id, 100000000ul);
  ASSERT_TRUE(DecodeResultPickName(4294967295u, index, id));
  EXPECT_EQ(index, 42);
  EXPECT_EQ(id, 94967295ul);

  Model m(kValues);
  // The first owner of an outline node is the section, not an element: the section answers.
  ASSERT_EQ(m.n[0]->GetGraph(), m.sect);
  EXPECT_EQ(ResultPickArea(m.n[0], 0, *m.comp), m.sect);
  EXPECT_EQ(ResultPickArea(m.n[0], 99, *m.comp), m.sect);  // past the end: the last owner
  CSNode loose(1, 1, 0);
  EXPECT_EQ(ResultPickArea(&loose, 0, *m.comp), nullptr);
  EXPECT_EQ(ResultPickArea(nullptr, 0, *m.comp), nullptr);
  // The mean at a corner shared by both elements, and at a mid-side node.
  EXPECT_DOUBLE_EQ(m.sect->RetAddMeanStress(m.n[0], kMassSigmaN), 5.0);
  CSNode* mid = static_cast<CTVLElement*>(m.sect->GetMeshOrg()->GetHeadElement())->GetMidNode(0);
  EXPECT_DOUBLE_EQ(m.sect->RetAddMeanStress(mid, kMassSigmaN), 1.5);
}

TEST_F(MassDrawTest, ExtrudedSectionCutsTheHoleOutOfItsFaces) {
  Model m(kValues);
  auto* hole = new CTvlMSect(new CSNode(40, 40, 0), new CSNode(60, 40, 0), new CSNode(60, 60, 0), new CSNode(40, 60, 0),
                             m.voidMat.get());
  m.sect->InsertSubSect(hole);
  m.comp->ExtrudeDrawGL(true, false, 0.0, -200.0, nullptr);
  // Side walls: four of the outline and four of the hole.
  int quads = 0;
  for (const auto& c : glrec::CallsNamed("glBegin")) quads += c.a[0] == GL_QUADS;
  EXPECT_EQ(quads, 2);
  EXPECT_EQ(glrec::Vertices().size(), 32u);
  // Faces only for the outer section, each with two contours (outline and hole).
  EXPECT_EQ(glrec::Count("gluTessBeginPolygon"), 2);
  EXPECT_EQ(glrec::Count("gluTessBeginContour"), 4);
  EXPECT_EQ(glrec::Count("gluTessVertex"), 16);
  // The hidden-line pass in the given colour with lighting off and back on.
  glrec::Reset();
  glrec::SetEnabled(GL_LIGHTING, true);
  float background[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  m.comp->ExtrudeDrawGL(false, false, 0.0, -200.0, background);
  EXPECT_EQ(glrec::CallsNamed("glDisable")[0].a[0], (double)GL_LIGHTING);
  EXPECT_EQ(glrec::CallsNamed("glEnable").back().a[0], (double)GL_LIGHTING);
  EXPECT_FLOAT_EQ((float)glrec::Vertices().back().rgba[2], 0.3f);
}

// The solid model drawing fills the outer face in the material colour with the void hole cut
// out, behind the outlines; both outlines are lines in the inverse background colour. The
// wire drawing keeps only the outlines.
TEST_F(MassDrawTest, ModelDrawingFillsTheFaceAroundItsHoleBehindTheOutlines) {
  Model m(kValues);
  auto* hole = new CTvlMSect(new CSNode(40, 40, 0), new CSNode(60, 40, 0), new CSNode(60, 60, 0), new CSNode(40, 60, 0),
                             m.voidMat.get());
  m.sect->InsertSubSect(hole);
  struct Case {
    bool solid;
    int faces, contours;
  };
  for (const Case c : {Case{true, 1, 2}, Case{false, 0, 0}}) {
    SCOPED_TRACE(c.solid);
    glrec::Reset();
    m.comp->DrawModelGL(c.solid, 0.0f, false);
    EXPECT_EQ(glrec::Count("gluTessBeginPolygon"), c.faces);
    EXPECT_EQ(glrec::Count("gluTessBeginContour"), c.contours);
    EXPECT_EQ(glrec::Count("gluTessVertex"), 4 * c.contours);
    if (c.solid) {
      const auto colours = glrec::CallsNamed("glColor4d");
      ASSERT_FALSE(colours.empty());
      EXPECT_EQ(colours[0].a[0], m.steel->GetRed());
      EXPECT_EQ(colours[0].a[1], m.steel->GetGreen());
      EXPECT_EQ(colours[0].a[2], m.steel->GetBlue());
      EXPECT_EQ(glrec::CallsNamed("glEnable")[0].a[0], (double)GL_POLYGON_OFFSET_FILL);
      EXPECT_EQ(glrec::CallsNamed("glDisable").back().a[0], (double)GL_POLYGON_OFFSET_FILL);
    }
    // Outline and hole: one line primitive each, four edges of two ends.
    int lines = 0;
    for (const auto& b : glrec::CallsNamed("glBegin")) lines += b.a[0] == GL_LINES;
    EXPECT_EQ(lines, 2);
    int outlineEnds = 0;
    for (const auto& v : glrec::Vertices()) {
      if (v.primitive != GL_LINES) continue;
      ++outlineEnds;
      EXPECT_FLOAT_EQ((float)v.rgba[0], glcInvBckGrnd[0]);
      EXPECT_FLOAT_EQ((float)v.rgba[2], glcInvBckGrnd[2]);
    }
    EXPECT_EQ(outlineEnds, 16);
  }
}

TEST_F(MassDrawTest, BeamGivesTheVoidInnerSectionWallsButNoFaces) {
  Model m(kValues);
  auto* hole = new CTvlMSect(new CSNode(40, 40, 0), new CSNode(60, 40, 0), new CSNode(60, 60, 0), new CSNode(40, 60, 0),
                             m.voidMat.get());
  m.sect->InsertSubSect(hole);
  CMatrix R(3, 3);
  R(0, 2) = -1.0;
  R(1, 0) = 1.0;
  R(2, 1) = 1.0;
  CVector p1(0, 0, 0), p2(0, 0, -300);
  CMatrix R1 = R, R2 = R;
  COGLDrawCommand cmd(kFill, kDrawCmdMaterialColor | kDrawCmdAxes);
  m.comp->DrawBeamGL(cmd, p1, p2, R1, R2, false, true, true);
  EXPECT_TRUE(glrec::Balanced());
  EXPECT_TRUE(cmd.NoActive());
  // Two faces of the outer section, each with the hole as a second contour.
  EXPECT_EQ(glrec::Count("gluTessBeginPolygon"), 2);
  EXPECT_EQ(glrec::Count("gluTessBeginContour"), 4);
  const auto tess = glrec::CallsNamed("gluTessVertex");
  ASSERT_EQ(tess.size(), 16u);
  EXPECT_DOUBLE_EQ(tess[8].a[2], -300.0);  // the end face at the end placement
  // Side walls of both outlines between the placements.
  int quadVertices = 0;
  for (const auto& v : glrec::Vertices()) quadVertices += v.primitive == GL_QUADS;
  EXPECT_EQ(quadVertices, 32);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(R1(i, j), R(i, j));
  // The colour-plotted member: faces and wall ends in the two colours.
  glrec::Reset();
  double c1[3] = {1, 0, 0}, c2[3] = {0, 0, 1};
  COGLDrawCommand plain(kFill, 0);
  m.comp->ColorPlotBeamGL(plain, p1, p2, R1, R2, false, true, true, c1, c2);
  EXPECT_TRUE(glrec::Balanced());
  for (const auto& v : glrec::Vertices()) {
    if (v.primitive == GL_QUADS) {
      EXPECT_DOUBLE_EQ(v.z == 0.0 ? v.rgba[0] : v.rgba[2], 1.0);
    }
  }
}

}  // namespace

namespace {

TEST_F(MassDrawTest, RangeOfZeroAndModelOfNoExtentDrawWithoutDivisions) {
  const double zeros[4] = {0.0, 0.0, 0.0, 0.0};
  Model m(zeros);
  m.comp->DrawResGL(m.kind, 0x2, CResultScales{});
  ASSERT_EQ(glrec::Vertices().size(), 6u);
  for (const auto& v : glrec::Vertices()) EXPECT_EQ(RampOf(v), 127);
  glrec::Reset();
  DrawContourBandsGL(*m.comp, m.kind, 0x2, CResultScales{}, ContourBands(0.0, 0.0, 1.0, 5));  // bands of no width
  for (const auto& c : glrec::CallsNamed("glClipPlane")) EXPECT_TRUE(std::isfinite(c.a[4]));

  // A section whose nodes lie on one place: no axes of zero length, no non-finite vertex.
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  CTvlMassive comp;
  comp.AddTail(new CTvlMSect(new CSNode(5, 5, 0), new CSNode(5, 5, 0), new CSNode(5, 5, 0), steel.get()));
  CMatrix R(3, 3);
  R(0, 2) = -1.0;
  R(1, 0) = 1.0;
  R(2, 1) = 1.0;
  CVector p1(0, 0, 0), p2(0, 0, -100);
  COGLDrawCommand cmd(kFill, kDrawCmdAxes);
  glrec::Reset();
  comp.DrawBeamGL(cmd, p1, p2, R, R, true, true, true);
  EXPECT_TRUE(glrec::Balanced());
  EXPECT_EQ(glrec::Count("glBegin"), 1);  // the side walls only, no axes
  for (const auto& v : glrec::Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

}  // namespace
