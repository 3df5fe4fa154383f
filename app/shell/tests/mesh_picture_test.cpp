// The element mesh of the massive modelling view drawn off-screen with Mesa (EGL, no display)
// and compared pixel by pixel with the drawing that outlines every back face: a mesh that
// shows no back fills both faces of its elements, which must not change a single pixel, and a
// mesh with an element turned over keeps that element outlined.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "massive/tvlelement.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "sceneview/offscreen.h"
#include "shell/modelviews.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

constexpr int kWidth = 200, kHeight = 300;

// The view's projection: scale pixels per mm, the model point (y', z') at the picture's middle.
struct Framing {
  const char* what;
  double scale, centreY, centreZ;
};

// Clears to the modelling view's background and loads the view's state and projection.
void BeginPicture(const Framing& f) {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double hw = 0.5 * kWidth / f.scale, hh = 0.5 * kHeight / f.scale;
  glOrtho(f.centreY - hw, f.centreY + hw, f.centreZ - hh, f.centreZ + hh, -1.0e6, 1.0e6);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_FLAT);
  glClearColor(fBckClrMdView[0], fBckClrMdView[1], fBckClrMdView[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The element mesh with the back faces always in line mode; the element sides as outlined
// triangles (bSides false) or as lines once each (bSides true, as the view draws them).
void DrawWithBackOutlines(CTvlMassive& comp, bool bSides = true) {
  comp.DrawModelGL(false, (float)MEDIUM_L_POINT, true);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_LINE);
  glLineWidth((float)THIN_EDGE);
  comp.DrawMeshGL(true);
  if (bSides) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4fv(glcInvBckGrnd);
    comp.DrawMeshSidesGL();
    return;
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  comp.DrawMeshGL(false);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// The pixels of one drawing through a display list, as the view replays it.
template <typename DrawFn>
std::vector<unsigned char> Picture(const COGLOffscreenContext& gl, const Framing& f, DrawFn&& draw) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  draw();
  glEndList();
  BeginPicture(f);
  glCallList(list);
  glFinish();
  glDeleteLists(list, 1);
  return gl.ReadPixels();
}

// Both drawings; the pixels of each.
struct Pictures {
  std::vector<unsigned char> outlined, view;
};

Pictures Draw(const COGLOffscreenContext& gl, CTvlMassive& comp, const Framing& f) {
  Pictures p;
  p.outlined = Picture(gl, f, [&] { DrawWithBackOutlines(comp); });
  p.view = Picture(gl, f, [&] { CMModelWidget::DrawElementMesh(comp); });
  return p;
}

// Pixels that differ from the background.
int Drawn(const std::vector<unsigned char>& rgba) {
  const unsigned char bg[3] = {(unsigned char)(fBckClrMdView[0] * 255 + 0.5f),
                               (unsigned char)(fBckClrMdView[1] * 255 + 0.5f),
                               (unsigned char)(fBckClrMdView[2] * 255 + 0.5f)};
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (std::abs(rgba[i] - bg[0]) > 2 || std::abs(rgba[i + 1] - bg[1]) > 2 || std::abs(rgba[i + 2] - bg[2]) > 2) ++n;
  return n;
}

// The number of pixels in which two pictures differ.
int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

// The whole section; the root radius of the upper flange up close, elements many pixels wide;
// the section a few pixels small, elements far below a pixel; an uneven framing.
const Framing kZoomFramings[] = {
    {"whole section", 1.3, 0.0, 0.0},
    {"root radius", 14.0, 9.0, 84.0},
    {"far away", 0.07, 0.0, 0.0},
    {"uneven", 3.37, 0.37, -60.61},
};

// An off-screen OpenGL context and a new massive document with its default material.
class MeshPictureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gl = std::make_unique<COGLOffscreenContext>(kWidth, kHeight);
    if (!gl->Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl->Why();
    doc = std::make_unique<CMTvlDoc>();
    doc->OnNewDocument();
    comp = doc->GetMassive();
    steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  }
  void TearDown() override {
    doc.reset();
    gl.reset();
    ShellTest::TearDown();
  }
  // The IPE with root fillets meshed at an edge division of 40.
  bool MeshIpe() {
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 4));
    comp->m_nEdgeDivisions = 40;
    CStringArray messages, errors;
    return comp->PreCalc(&messages, &errors, 0);
  }
  std::unique_ptr<COGLOffscreenContext> gl;
  std::unique_ptr<CMTvlDoc> doc;
  CTvlMassive* comp = nullptr;
  CMaterial* steel = nullptr;
};

TEST_F(MeshPictureTest, AMeshWithoutBackFacesDrawsTheSamePixelsAtEveryZoom) {
  ASSERT_TRUE(MeshIpe());
  ASSERT_GT(comp->m_nElems, 1000);
  // A mesh of the mesher turns anticlockwise: the view fills the back faces too.
  ASSERT_TRUE(comp->IsMeshAnticlockwise(true));
  for (const Framing& f : kZoomFramings) {
    const Pictures p = Draw(*gl, *comp, f);
    EXPECT_GT(Drawn(p.outlined), 20) << f.what;
    EXPECT_EQ(Differing(p.outlined, p.view), 0) << f.what;
  }
}

// The element sides drawn once each as lines give the picture of the outlined triangles, which
// draw every inner side twice: the same pixels but for a few where sides meet (the line ends'
// rasterisation), on the IPE at the framings of the zoom test.
TEST_F(MeshPictureTest, SidesOnceEachDrawTheOutlinedTriangles) {
  ASSERT_TRUE(MeshIpe());
  for (const Framing& f : kZoomFramings) {
    const auto triangles = Picture(*gl, f, [&] { DrawWithBackOutlines(*comp, false); });
    const auto sides = Picture(*gl, f, [&] { DrawWithBackOutlines(*comp, true); });
    const int drawn = Drawn(triangles);
    EXPECT_GT(drawn, 20) << f.what;
    EXPECT_LE(Differing(triangles, sides), 8) << f.what << " of " << drawn << " pixels";
  }
}

TEST_F(MeshPictureTest, AnElementTurnedOverStaysOutlined) {
  // A square 0 .. 100 of two six-node elements, the second one clockwise (n0 n3 n2).
  CSNode* n[4] = {new CSNode(0, 0, 0), new CSNode(100, 0, 0), new CSNode(100, 100, 0), new CSNode(0, 100, 0)};
  auto* sect = new CTvlMSect(n[0], n[1], n[2], n[3], steel);
  comp->AddTail(sect);
  auto* org = new CTvlMeshOrg;
  org->AddElement(new CTVLElement(n[0], n[1], n[2], nullptr, nullptr, nullptr));
  org->AddElement(new CTVLElement(n[0], n[3], n[2], nullptr, nullptr, nullptr));
  sect->SetMeshOrg(org);
  ASSERT_FALSE(comp->IsMeshAnticlockwise(true));

  const Framing f = {"square", 1.0, 50.0, 50.0};
  const Pictures p = Draw(*gl, *comp, f);
  EXPECT_EQ(Differing(p.outlined, p.view), 0);
  // Inside the turned element's corner sub-triangle (0 0, 0 50, 50 50) the background shows;
  // inside the first element's the mesh is filled.
  auto pixelAt = [&](double y, double z, int channel) {
    const int x = (int)(0.5 * kWidth + (y - f.centreY) * f.scale),
              row = (int)(0.5 * kHeight + (z - f.centreZ) * f.scale);
    return (int)p.view[4 * ((size_t)row * kWidth + (size_t)x) + (size_t)channel];
  };
  const int bg[3] = {(int)(fBckClrMdView[0] * 255 + 0.5f), (int)(fBckClrMdView[1] * 255 + 0.5f),
                     (int)(fBckClrMdView[2] * 255 + 0.5f)};
  const int fill[3] = {(int)(steel->GetRed() * 255 + 0.5), (int)(steel->GetGreen() * 255 + 0.5),
                       (int)(steel->GetBlue() * 255 + 0.5)};
  const int side[3] = {(int)(glcInvBckGrnd[0] * 255 + 0.5f), (int)(glcInvBckGrnd[1] * 255 + 0.5f),
                       (int)(glcInvBckGrnd[2] * 255 + 0.5f)};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(pixelAt(16.5, 33.5, c), bg[c], 2) << c;
    EXPECT_NEAR(pixelAt(33.5, 16.5, c), fill[c], 2) << c;
  }
  // The element sides stand out on the filled area: the diagonal both elements share is drawn
  // in the outline colour.
  int onSide = 0;
  for (double t = 20.5; t < 80.0; t += 10.0) {
    bool diagonal = true;
    for (int c = 0; c < 3; ++c) diagonal = diagonal && std::abs(pixelAt(t, t, c) - side[c]) <= 2;
    onSide += (int)diagonal;
  }
  EXPECT_GE(onSide, 5);
}

TEST_F(MeshPictureTest, TheElementSidesStandOutOnTheFilledMesh) {
  comp->AddTail(CTvlMSect::CreateRect(100.0, 100.0, steel));
  comp->m_nEdgeDivisions = 4;
  CStringArray messages, errors;
  ASSERT_TRUE(comp->PreCalc(&messages, &errors, 0));
  ASSERT_GE(comp->m_nElems, 8);
  // Elements many pixels wide: inside the section both the fill and the sides must show.
  const Pictures p = Draw(*gl, *comp, {"rectangle", 2.5, 0.0, 0.0});
  const unsigned char fill[3] = {(unsigned char)(steel->GetRed() * 255 + 0.5),
                                 (unsigned char)(steel->GetGreen() * 255 + 0.5),
                                 (unsigned char)(steel->GetBlue() * 255 + 0.5)};
  const unsigned char side[3] = {(unsigned char)(glcInvBckGrnd[0] * 255 + 0.5f),
                                 (unsigned char)(glcInvBckGrnd[1] * 255 + 0.5f),
                                 (unsigned char)(glcInvBckGrnd[2] * 255 + 0.5f)};
  int filled = 0, sides = 0;
  // Only the pixels well inside the section's outline (the middle 80 x 80 mm).
  for (int row = kHeight / 2 - 100; row < kHeight / 2 + 100; ++row)
    for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; ++x) {
      const unsigned char* px = &p.view[4 * ((size_t)row * kWidth + (size_t)x)];
      auto is = [&](const unsigned char* c) {
        return std::abs(px[0] - c[0]) <= 2 && std::abs(px[1] - c[1]) <= 2 && std::abs(px[2] - c[2]) <= 2;
      };
      filled += is(fill);
      sides += is(side);
    }
  EXPECT_GT(filled, 20000);
  EXPECT_GT(sides, 1000);
}

}  // namespace
