// Section and compound drawing against the recording OpenGL layer: the passes of the stress
// diagrams, the shear arrows, picking names, the result range of a calculated section, the
// member between placements and the linked-node markers.
#include <set>

#include "draw_fixture.h"
#include "linalg/linalg.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "sceneview/drawcommand.h"
#include "tarvel/test_support.h"
#include "thinwall/calc/calculate.h"

namespace {

constexpr unsigned kLine = 6913, kFill = 6914;

// The filled / outline passes of one Draw3DGL: the polygon mode of each quad primitive.
std::vector<unsigned> QuadPasses() {
  std::vector<unsigned> modes;
  int last = -1;
  for (const auto& v : glrec::Vertices())
    if (v.primitive == GL_QUADS && v.primitiveIndex != last) {
      modes.push_back(v.polygonMode);
      last = v.primitiveIndex;
    }
  return modes;
}

TEST_F(DrawTest, DiagramPassesFollowTheDisplayFlags) {
  CalcModel m;
  StressedSegment(m, 100, 10, 1, -1, 0, 1, 3);
  const auto f = Force(1, 100);
  CTvlThSect* s = m.Section();
  struct Case {
    int flags;
    std::vector<unsigned> passes;
    bool offset;  // the filled pass lies behind the outlines
  };
  const Case cases[] = {
      {0x00, {kFill}, true},         // the colour band
      {0x02, {kFill}, true},         // filled standing diagram
      {0x10, {kLine}, false},        // outline only
      {0x12, {kFill, kLine}, true},  // filled, then outlines
      {0x16, {kFill, kLine}, true},  // with the edges
      {0x96, {}, false},             // flat with the edges: no diagram
  };
  for (const Case& c : cases) {
    glrec::Reset();
    s->Draw3DGL(kStressSigmaMy, f.data(), c.flags, 1.0f, 100.0, -100.0);
    EXPECT_EQ(QuadPasses(), c.passes) << "flags " << c.flags;
    bool offset = false;
    for (const auto& v : glrec::Vertices()) offset = offset || v.offsetFill;
    EXPECT_EQ(offset, c.offset) << "flags " << c.flags;
    EXPECT_TRUE(glrec::Balanced());
  }
  // Without the offset switch the filled pass is not pushed back.
  bOffsetPolygon = false;
  glrec::Reset();
  s->Draw3DGL(kStressSigmaMy, f.data(), 0x02, 1.0f, 100.0, -100.0);
  EXPECT_EQ(glrec::Count("glPolygonOffset"), 0);
}

TEST_F(DrawTest, ShearArrowsOfASectionAreAThirtiethOfItsExtent) {
  CalcModel m;
  // A section spanning 300 by 400 (a diagonal of 500); one wall carries constant shear.
  CThWSeg* seg = StressedSegment(m, 300, 10, 5, 1, 1, 1, 3);
  m.Seg(seg->GetNode2(), CalcModel::Node(300, 400), 10.0);
  const auto f = Force(5, 1);
  // Edges and arrows, no diagram (flat with edges).
  m.Section()->Draw3DGL(kStressTauVz, f.data(), 0x04 | 0x02 | 0x80, 1.0f, 1.0, -1.0);
  std::vector<glrec::Vertex> tri;
  for (const auto& v : glrec::Vertices())
    if (v.primitive == GL_TRIANGLES) tri.push_back(v);
  ASSERT_EQ(tri.size(), 3u);
  EXPECT_NEAR(tri[0].y - tri[2].y, 2 * 500.0 / 30.0, 1e-9);
  EXPECT_EQ(QuadPasses().size(), 0u);
  EXPECT_EQ(glrec::CallsNamed("glBegin")[0].a[0], (double)GL_LINES);  // the edges first
  // A section of no extent draws no arrows.
  CalcModel point;
  CThWSeg* zero = StressedSegment(point, 0.0, 10, 5, 1, 1, 1, 3);
  (void)zero;
  glrec::Reset();
  point.Section()->Draw3DGL(kStressTauVz, f.data(), 0x04 | 0x02 | 0x80, 1.0f, 1.0, -1.0);
  EXPECT_EQ(glrec::Count("glVertex3d") + glrec::Count("glVertex2d"), 2);  // the edge only
}

TEST_F(DrawTest, PickDrawingNamesEveryObjectOnce) {
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* b = CalcModel::Node(100, 0);
  CSNode* c = CalcModel::Node(100, 200);
  CSNode* d = CalcModel::Node(0, 200);
  CThWSeg* s1 = m.Seg(a, b, 10);
  CThWSeg* s2 = m.Seg(b, c, 10);
  CThWSeg* s3 = m.Seg(c, d, 10);
  CTvlThSect* sect = m.Section();
  struct Case {
    int mode;
    std::multiset<unsigned> names;
  };
  const unsigned sid = (unsigned)sect->GetID();
  const std::multiset<unsigned> nodes = {(unsigned)a->GetID(), (unsigned)b->GetID(), (unsigned)c->GetID(),
                                         (unsigned)d->GetID()};
  const std::multiset<unsigned> segs = {(unsigned)s1->GetID(), (unsigned)s2->GetID(), (unsigned)s3->GetID()};
  auto join = [](std::multiset<unsigned> x, const std::multiset<unsigned>& y) {
    x.insert(y.begin(), y.end());
    return x;
  };
  const Case cases[] = {
      {1, {sid}}, {2, nodes}, {3, join({sid}, nodes)}, {4, segs}, {7, join(join({sid}, nodes), segs)}, {0, {}},
  };
  for (const Case& k : cases) {
    glrec::Reset();
    sect->PickDrawGL(false, k.mode);
    const auto pushed = glrec::NamesPushed();
    EXPECT_EQ(std::multiset<unsigned>(pushed.begin(), pushed.end()), k.names) << "mode " << k.mode;
    EXPECT_TRUE(glrec::Balanced());
  }
  // The hull polygon: the four corners.
  glrec::Reset();
  sect->PickDrawGL(false, 1);
  EXPECT_EQ(glrec::Vertices().size(), 4u);
  EXPECT_EQ(glrec::Vertices()[0].primitive, (unsigned)GL_POLYGON);
  EXPECT_EQ(glrec::Vertices()[0].names, std::vector<unsigned>{sid});

  // By address: pick handles that lead back to each object, one each.
  glrec::Reset();
  COGLPickNames::Begin();
  m.comp->PickDrawAddressGL(7);
  const auto handles = glrec::NamesPushed();
  std::set<const void*> objects;
  for (unsigned h : handles) objects.insert(COGLPickNames::Object(h));
  EXPECT_EQ(handles.size(), 8u);
  EXPECT_EQ(objects.size(), 8u);
  for (const void* o : {(const void*)sect, (const void*)a, (const void*)d, (const void*)s1, (const void*)s3})
    EXPECT_EQ(objects.count(o), 1u);
  for (unsigned h : handles) EXPECT_LE(h, 8u);
}

class CalculatedIPE : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
  }
  bool Calculate(CalcModel& m) {
    CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
    bool ok = false;
    tarvel_test::capture_stderr(
        [&] { ok = m.comp->PreCalc(&m.messages, &m.errors, 0) && m.comp->Calculate(&m.messages, &m.errors); });
    return ok;
  }
};

TEST_F(CalculatedIPE, ResultRangeIsCentredOnZeroAndReachesBothEnds) {
  CalcModel m;
  ASSERT_TRUE(Calculate(m));
  // Bending about y: sigma from -M/S to +M/S; the band reaches ramp entries 0 and 255.
  m.comp->SetForce(1, 1.0e6);
  int shownKind = kStressSigmaMy;
  m.comp->PostCalc();
  glrec::Reset();
  m.comp->DrawResGL(shownKind, 0, CResultScales{});
  std::set<int> ramp;
  for (const auto& v : glrec::Vertices())
    for (int i = 0; i < kHueRampSize; ++i)
      if (v.rgba[0] == dColorIndex[i][0] && v.rgba[1] == dColorIndex[i][1] && v.rgba[2] == dColorIndex[i][2]) {
        ramp.insert(i);
        break;
      }
  ASSERT_FALSE(ramp.empty());
  EXPECT_EQ(*ramp.begin(), 0);
  EXPECT_EQ(*ramp.rbegin(), 255);
  EXPECT_TRUE(glrec::Balanced());
  // With the principal axes (flag 0x04) the axis is drawn as well.
  glrec::Reset();
  m.comp->DrawResGL(shownKind, 0x04 | 0x02, CResultScales{});
  EXPECT_GT(glrec::Count("glBegin"), 2);
}

TEST_F(CalculatedIPE, BeamDrawingLeavesThePlacementsOrTurnsThemIntoPrincipalAxes) {
  CalcModel m;
  ASSERT_TRUE(Calculate(m));
  CMatrix R(3, 3);
  R(0, 2) = -1.0;
  R(1, 0) = 1.0 / 3.0;  // entries whose hundredfold and back would not round-trip exactly
  R(1, 1) = 0.1;
  R(2, 1) = 0.7;
  CVector p(0.1, 0.2, 0.3);
  CMatrix R1 = R, R2 = R;
  CVector p1 = p, p2 = p;
  COGLDrawCommand cmd(kFill, kDrawCmdMaterialColor | kDrawCmdAxes);
  m.comp->DrawBeamGL(cmd, p1, p2, R1, R2, false, true, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p1[i], p[i]);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(R1(i, j), R(i, j));
  }
  EXPECT_TRUE(glrec::Balanced());
  EXPECT_TRUE(cmd.NoActive());
  // The axes: lines a hundred times the frame's rows long.
  const auto lines = glrec::Vertices();
  EXPECT_NEAR(lines.back().x - p[0], 100.0 * R(2, 0), 1e-9);
  // Principal: the IPE's principal angle is 0 and its centroid the origin.
  glrec::Reset();
  m.comp->DrawBeamGL(cmd, p1, p2, R1, R2, true, false, false);
  EXPECT_NEAR(R1(1, 0), R(1, 0), 1e-12);
  EXPECT_NEAR(p1[0], p[0], 1e-9);
}

TEST_F(DrawTest, LinkedNodeMarkersSwitchPointSmoothingOffAndBackOn) {
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  m.Seg(a, CalcModel::Node(100, 0), 10);
  NODELIST linked;
  linked.AddNode(a);
  NetgeomPublishNodeList(&linked);
  glrec::SetEnabled(GL_POINT_SMOOTH, true);
  m.comp->DrawModelGL(false, 0.0f, false);
  const auto points = glrec::CallsNamed("glPointSize");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].a[0], LARGE_POINT + 1.0);
  EXPECT_DOUBLE_EQ(points[1].a[0], MEDIUM_L_POINT + 1.0);
  EXPECT_EQ(glrec::CallsNamed("glDisable")[0].a[0], (double)GL_POINT_SMOOTH);
  EXPECT_EQ(glrec::CallsNamed("glEnable").back().a[0], (double)GL_POINT_SMOOTH);
  EXPECT_EQ(glrec::CallsNamed("glHint")[0].a[1], (double)GL_NICEST);
  // The yellow marker comes last.
  const auto& last = glrec::Vertices().back();
  EXPECT_DOUBLE_EQ(last.rgba[0], 1.0);
  EXPECT_DOUBLE_EQ(last.rgba[2], 0.0);
  NetgeomPublishNodeList(nullptr);
  linked.RemoveAll();
}

}  // namespace

namespace {

TEST_F(DrawTest, NamesOfSectionsNodesAndSegmentsAtTheirPlaces) {
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* b = CalcModel::Node(100, 0);
  CSNode* c = CalcModel::Node(100, 50);
  CThWSeg* s1 = m.Seg(a, b, 10);
  m.Seg(b, c, 10);
  s1->SetName("Flange");
  m.Section()->SetName("Sec");
  m.comp->DrawNameGL(true, false, false);
  ASSERT_EQ(glrec::Labels().size(), 1u);
  EXPECT_EQ(glrec::Labels()[0].text, "Sec");
  EXPECT_NEAR(glrec::Labels()[0].x, 200.0 / 3.0, 1e-9);
  glrec::Reset();
  m.comp->DrawNameGL(false, true, false);
  ASSERT_EQ(glrec::Labels().size(), 3u);
  EXPECT_EQ(glrec::Labels()[1].text, std::string(TvlFormat("%u", (unsigned)b->GetID())));
  EXPECT_DOUBLE_EQ(glrec::Labels()[1].x, 100.0);
  glrec::Reset();
  m.comp->DrawNameGL(false, false, true);
  ASSERT_EQ(glrec::Labels().size(), 2u);
  EXPECT_EQ(glrec::Labels()[0].text, "Flange");
  EXPECT_DOUBLE_EQ(glrec::Labels()[0].x, 50.0);
  EXPECT_DOUBLE_EQ(glrec::Labels()[1].y, 25.0);
}

}  // namespace
