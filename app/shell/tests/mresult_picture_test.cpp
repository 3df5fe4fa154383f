// The massive result view's drawing off-screen with Mesa (EGL, no display), read back pixel
// by pixel on a rectangle 100 wide and 200 high under M_y, seen from above at one millimetre
// per pixel: the colour plot covers the section with the ramp's ends at the top and bottom
// fibres, contour bands leave the slices between them empty, no band draws no surface, and a
// node's stress bar stands at its node with the marker at its top.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "profilelib/stresskind.h"
#include "sceneview/offscreen.h"
#include "shell/mresultdraw.h"
#include "shell_fixture.h"
#include "tarvel/plan_picture.h"
#include "views/mresultlogic.h"

namespace {

using shelltest::ShellTest;
using tarvel_test::begin_plan_picture;
using tarvel_test::plan_pixel;

constexpr int kWidth = 160, kHeight = 260;

bool IsBackground(const std::vector<int>& px) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(px[c] - (int)std::lround(fBckClrRsView[c] * 255)) > 2) return false;
  return true;
}

// Squared distance of a pixel from a ramp entry.
double RampDistance(const std::vector<int>& px, int index) {
  double d = 0;
  for (int c = 0; c < 3; ++c) d += std::pow(px[c] - 255.0 * dColorIndex[index][c], 2);
  return d;
}

class MResultPictureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gl = std::make_unique<COGLOffscreenContext>(kWidth, kHeight);
    if (!gl->Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl->Why();
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    comp = doc->GetMassive();
    auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
    comp->AddTail(CTvlMSect::CreateRect(100.0, 200.0, steel));
    comp->SetForce(1, 1.0e6);  // 1.5 N/mm^2 at the top fibre, -1.5 at the bottom one
    doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc->RunCalculation());
  }
  void TearDown() override {
    doc.reset();
    gl.reset();
    ShellTest::TearDown();
  }
  // The view's results at the state, through a display list as the view replays them.
  void Draw(const CMResultDrawState& state) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    DrawMassiveResultsGL(*comp, state);
    glEndList();
    begin_plan_picture(*gl, fBckClrRsView);
    glCallList(list);
    glFinish();
    glDeleteLists(list, 1);
  }
  std::unique_ptr<COGLOffscreenContext> gl;
  std::unique_ptr<CMTvlDoc> doc;
  CTvlMassive* comp = nullptr;
};
int kind = kMassSigmaMy;  // the stress component the view shows

TEST_F(MResultPictureTest, ColourPlotAndContourBandsThroughClipPlanes) {
  CMResultDrawState state;
  state.kind = kind;
  state.solid = false;  // the outline only, so that the surface shows where it is drawn
  state.style = 0x02;
  Draw(state);
  // The whole surface: the ramp's top end at the top fibre, its bottom end at the bottom.
  const auto top = plan_pixel(*gl, 10.5, 98.5), bottom = plan_pixel(*gl, 10.5, -98.5),
             middle = plan_pixel(*gl, 10.5, 0.5);
  EXPECT_LT(RampDistance(top, 255), RampDistance(top, 0));
  EXPECT_LT(RampDistance(bottom, 0), RampDistance(bottom, 255));
  EXPECT_FALSE(IsBackground(middle));
  EXPECT_TRUE(IsBackground(plan_pixel(*gl, 70.5, 0.5)));  // beside the section

  // Two bands over [-1.5, 1.5]: slices of 1 N/mm^2, that is z' in [-100, -33.3] and
  // [33.3, 100] drawn, the middle slice empty.
  state.style = 0x202;
  state.bands = 2;
  Draw(state);
  for (double z : {-90.5, -40.5, 40.5, 90.5}) EXPECT_FALSE(IsBackground(plan_pixel(*gl, 10.5, z))) << z;
  for (double z : {-25.5, 0.5, 25.5}) EXPECT_TRUE(IsBackground(plan_pixel(*gl, 10.5, z))) << z;
  EXPECT_LT(RampDistance(plan_pixel(*gl, 10.5, 98.5), 255), RampDistance(plan_pixel(*gl, 10.5, 98.5), 0));

  // Five bands: nine slices of 200/9 mm; the second (z' from -77.8 to -55.6) stays empty.
  state.bands = 5;
  Draw(state);
  EXPECT_FALSE(IsBackground(plan_pixel(*gl, 10.5, -90.5)));
  EXPECT_TRUE(IsBackground(plan_pixel(*gl, 10.5, -66.5)));
  EXPECT_FALSE(IsBackground(plan_pixel(*gl, 10.5, -44.5)));

  // No band: no surface at all, only the outline.
  state.bands = 0;
  Draw(state);
  for (double z : {-90.5, 0.5, 90.5}) EXPECT_TRUE(IsBackground(plan_pixel(*gl, 10.5, z))) << z;
  EXPECT_FALSE(IsBackground(plan_pixel(*gl, 49.5, 0.5)));  // the outline at y' = 50

  // The clip planes are off again after the drawing: a later surface is whole.
  comp->DrawResGL(kind, 0x02, CResultScales{});
  glFinish();
  EXPECT_FALSE(IsBackground(plan_pixel(*gl, 10.5, 0.5)));
}

// The contour plot drawn in one pass over the mesh against the same plot through two clip
// planes per band: pixel by pixel the same surface. A pixel drawn by one and not by the other
// lies on a band's edge (within one pixel of a pixel whose status differs in the clip-plane
// picture); a pixel drawn by both has the same colour.
TEST_F(MResultPictureTest, ContourBandsInOnePassMatchTheClipPlanes) {
  // Bending about both axes with a normal force: the band edges run slanted across the mesh.
  comp->SetForce(0, 2.0e4);
  comp->SetForce(2, 4.0e5);
  ASSERT_TRUE(doc->RunCalculation());
  struct Case {
    int kind;
    unsigned bands;
  } cases[] = {{kMassSigmaMy, 1},  {kMassSigmaMy, 5},   {kMassSigmaRes, 2},
               {kMassSigmaRes, 5}, {kMassSigmaRes, 20}, {kMassEffective, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.bands << " bands");
    kind = c.kind;
    CMResultDrawState state;
    state.kind = kind;
    state.solid = false;
    state.style = 0x202;
    state.bands = c.bands;
    state.clipBands = true;
    Draw(state);
    const std::vector<unsigned char> reference = gl->ReadPixels();
    state.clipBands = false;
    Draw(state);
    const std::vector<unsigned char> onePass = gl->ReadPixels();
    ASSERT_EQ(reference.size(), (size_t)kWidth * kHeight * 4);
    ASSERT_EQ(onePass.size(), reference.size());
    auto at = [&](const std::vector<unsigned char>& img, int x, int y) {
      const unsigned char* p = &img[((size_t)y * kWidth + x) * 4];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    int drawn = 0, empty = 0, offEdge = 0, recoloured = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
      for (int x = 1; x + 1 < kWidth; ++x) {
        const bool ref = !IsBackground(at(reference, x, y)), now = !IsBackground(at(onePass, x, y));
        // Inside the section (100 x 200 about the middle, off its outline).
        if (std::abs(x - kWidth / 2) < 48 && std::abs(y - kHeight / 2) < 98) (ref ? drawn : empty) += 1;
        if (ref != now) {
          bool edge = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) edge |= !IsBackground(at(reference, x + dx, y + dy)) != ref;
          offEdge += edge ? 0 : 1;
        } else if (ref) {
          const auto a = at(reference, x, y), b = at(onePass, x, y);
          for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > 2) {
              ++recoloured;
              break;
            }
        }
      }
    // Bands and, between them, empty slices of the section; the pictures differ only along
    // the edges.
    EXPECT_GT(drawn, 1000);
    if (c.bands > 1) {
      EXPECT_GT(empty, 1000);
    } else {
      EXPECT_EQ(empty, 0);
    }
    EXPECT_EQ(offEdge, 0);
    EXPECT_EQ(recoloured, 0);
  }
}

TEST_F(MResultPictureTest, StressBarStandsAtItsNode) {
  // The top corner node; seen from above the bar is a point, the marker's blue centre on the
  // node.
  CSNode* corner = nullptr;
  auto* area = static_cast<CTvlMSect*>(comp->CObList::GetHead());
  for (POSITION pos = area->GetMeshOrg()->GetHeadPosition(); pos && !corner;) {
    auto* e = static_cast<CElement*>(area->GetMeshOrg()->GetNext(pos));
    for (int i = 0; i < e->GetNodeCount(); ++i)
      if (std::fabs(e->GetNodeAt(i)->x - 50) < 1e-9 && std::fabs(e->GetNodeAt(i)->y - 100) < 1e-9)
        corner = e->GetNodeAt(i);
  }
  ASSERT_NE(corner, nullptr);
  MEDIUM_L_POINT = 5.0;
  SMALL_POINT = 1.0;
  LARGE_POINT = 9.0;
  // Seen from the side (the third axis up the picture), the bar runs from the node at height
  // 0 up to 1.5 x 20 = 30 mm.
  const double scale = 20.0;
  begin_plan_picture(*gl, fBckClrRsView);
  glRotated(-90.0, 1.0, 0.0, 0.0);  // z up, looking along +y'
  glTranslated(-49.5, 0.0, 0.0);    // the node on the middle of a pixel column
  DrawNodeStressGL(*comp, kind, scale, corner, 0, 0, 0, nullptr);
  glFinish();
  auto at = [&](double x, double up) {
    return gl->Pixel((int)std::floor(kWidth / 2.0 + x), (int)std::floor(kHeight / 2.0 + up));
  };
  const auto bar = at(0.5, 15.5);  // halfway up: the magenta line
  EXPECT_GT(bar[0], 200);
  EXPECT_LT(bar[1], 60);
  EXPECT_GT(bar[2], 200);
  const auto marker = at(0.5, 30.5);  // the top: white around a blue point
  EXPECT_FALSE(IsBackground(marker));
  EXPECT_TRUE(IsBackground(at(0.5, 45.5)));   // nothing above the top
  EXPECT_TRUE(IsBackground(at(10.5, 15.5)));  // nothing beside the bar
}

TEST_F(MResultPictureTest, TorsionBarsCarryTheirShearArrowAlongTheOutline) {
  // Under St. Venant torsion the shear at the middle of the long side x' = 50 runs along it
  // (vertically in the plan): the arrow from the bar's top, in the inverse background colour,
  // as long as the bar is high (value x scale), and no arrow for a normal stress.
  comp->SetForce(1, 0.0);
  comp->SetForce(5, 1.0e6);
  kind = kMassTauRMx;
  CSNode* side = nullptr;
  auto* area = static_cast<CTvlMSect*>(comp->CObList::GetHead());
  for (POSITION pos = area->GetMeshOrg()->GetHeadPosition(); pos;) {
    auto* e = static_cast<CElement*>(area->GetMeshOrg()->GetNext(pos));
    for (int i = 0; i < e->GetNodeCount(); ++i) {
      CSNode* n = e->GetNodeAt(i);
      if (std::fabs(n->x - 50) < 1e-9 && (!side || std::fabs(n->y) < std::fabs(side->y))) side = n;
    }
  }
  ASSERT_NE(side, nullptr);
  double v = 0;
  ASSERT_TRUE(NodeStress(*comp, side, 0, kMassTauRMx, v));
  ASSERT_GT(v, 0.0);
  // 40 mm of arrow.
  const double scale = 40.0 / v;
  glcInvBckGrnd[0] = glcInvBckGrnd[1] = glcInvBckGrnd[2] = 1.0f;
  auto draw = [&] {
    begin_plan_picture(*gl, fBckClrRsView);
    glTranslated(-49.5, -side->y + 0.5, 0.0);  // the node on the middle of a pixel
    DrawNodeStressGL(*comp, kind, scale, side, 0, 0, 2, nullptr);
    glFinish();
  };
  auto white = [&](double up) {
    const auto px = gl->Pixel(kWidth / 2, (int)std::floor(kHeight / 2.0 + up));
    return px[0] > 230 && px[1] > 230 && px[2] > 230;
  };
  draw();
  // Up or down the side (the sense of the torsion decides), not across it.
  const double sense = white(20.5) ? 1.0 : -1.0;
  for (double along : {10.5, 20.5, 30.5}) EXPECT_TRUE(white(sense * along)) << along;
  EXPECT_FALSE(white(sense * 46.5));
  EXPECT_FALSE(white(-sense * 20.5));
  kind = kMassSigmaMy;
  draw();
  EXPECT_FALSE(white(sense * 20.5));
}

}  // namespace
