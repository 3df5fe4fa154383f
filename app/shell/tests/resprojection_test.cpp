// The result views' projection matrices against the ones OpenGL and GLU build themselves in an
// off-screen context: gluPerspective, glOrtho and gluLookAt for a table of volumes, and the
// view's whole projection of a calculated rectangle in both modes.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "sceneview/offscreen.h"
#include "shell_fixture.h"
#include "views/tvlresview.h"

namespace shelltest {
namespace {

void Matrix(GLenum which, double m[16]) { glGetDoublev(which, m); }

// OpenGL keeps its matrices in single precision: equal to a few units of its last place.
void ExpectSame(const double a[16], const double b[16], const char* what) {
  for (int i = 0; i < 16; ++i) {
    const double tol = 1e-6 * (1.0 + std::fabs(b[i]));
    EXPECT_NEAR(a[i], b[i], tol) << what << " entry " << i;
  }
}

class ResProjectionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gl = std::make_unique<COGLOffscreenContext>(16, 16);
    if (!gl->Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl->Why();
    glMatrixMode(GL_PROJECTION);
  }
  void TearDown() override {
    gl.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<COGLOffscreenContext> gl;
};

TEST_F(ResProjectionTest, MatricesEqualTheOnesOpenGLBuilds) {
  struct Persp {
    double fovy, aspect, n, f;
  };
  const Persp persp[] = {{40, 1.5, 316.6, 2580.0}, {2.5, 0.5, 1.0, 10.0}, {177.5, 3.0, 0.01, 1e5}};
  for (const Persp& p : persp) {
    double mine[16], theirs[16];
    PerspectiveMatrix(p.fovy, p.aspect, p.n, p.f, mine);
    glLoadIdentity();
    gluPerspective(p.fovy, p.aspect, p.n, p.f);
    Matrix(GL_PROJECTION_MATRIX, theirs);
    ExpectSame(mine, theirs, "gluPerspective");
  }
  struct Ortho {
    double l, r, b, t, n, f;
  };
  const Ortho ortho[] = {{-120, 120, -80, 80, -400, 400}, {-1, 3, 2, 5, 0.5, 7}};
  for (const Ortho& o : ortho) {
    double mine[16], theirs[16];
    OrthoMatrix(o.l, o.r, o.b, o.t, o.n, o.f, mine);
    glLoadIdentity();
    glOrtho(o.l, o.r, o.b, o.t, o.n, o.f);
    Matrix(GL_PROJECTION_MATRIX, theirs);
    ExpectSame(mine, theirs, "glOrtho");
  }
  struct Look {
    double eye[3], centre[3], up[3];
  };
  const Look looks[] = {{{0, 0, 475}, {0, 0, 0}, {0, 1, 0}}, {{3, -2, 7}, {1, 1, 1}, {0.2, 1, 0.1}}};
  for (const Look& l : looks) {
    double mine[16], theirs[16];
    LookAtMatrix(l.eye, l.centre, l.up, mine);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(l.eye[0], l.eye[1], l.eye[2], l.centre[0], l.centre[1], l.centre[2], l.up[0], l.up[1], l.up[2]);
    Matrix(GL_MODELVIEW_MATRIX, theirs);
    ExpectSame(mine, theirs, "gluLookAt");
  }
}

// The host of the view logic: a window of half extents 120 x 80 mm, lighting on.
struct WindowHost : IResViewHost {
  void InvalidateList() override {}
  void Redraw(bool) override {}
  void ZoomToFit() override {}
  void ZoomBy(double) override {}
  void WindowHalfExtents(double& w, double& h) const override {
    w = 120;
    h = 80;
  }
  void SetRotCent(double, double) override {}
  bool LightingFlag() const override { return true; }
  CResClipPlanes* ClipPlanes() override { return nullptr; }
  unsigned FrameSettings() const override { return 0; }
};

TEST_F(ResProjectionTest, TheViewsVolumeIsGlOrthoOrGluPerspectiveWithTheEyeOnTheBeamAxis) {
  CMTvlDoc doc;
  doc.OnNewDocument();
  CTvlMassive* comp = doc.GetMassive();
  auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  comp->AddTail(CTvlMSect::CreateRect(200, 100, steel));
  // N = 1e6 N on 20000 mm^2: 50 N/mm^2 everywhere; at scale 3 the heights reach 150 mm.
  comp->SetForce(0, 1.0e6);
  doc.SetStressKind(0);
  ASSERT_TRUE(doc.RunCalculation());
  comp->SetStressScale(3.0);
  WindowHost host;
  CTvlResView view(&doc, &host);
  double proj[16], look[16], theirs[16];
  // Orthographic: m = max(150 (height), 50, 50, 100, w = 120, h = 80) = 150.
  ASSERT_TRUE(view.SetViewVolume(120, 80, proj, look));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-120, 120, -80, 80, -300, 300);
  Matrix(GL_PROJECTION_MATRIX, theirs);
  ExpectSame(proj, theirs, "orthographic");
  // Perspective after Zoom Model: field of view 40, camera distance E / tan 20 deg, far plane
  // 1.5 distances plus two extrusions; the eye at 1.5 distances on the beam axis.
  view.OnExtrude();
  ASSERT_TRUE(view.IsPerspective());
  const double d = view.m_dCameraDist, e = view.m_dExtrusion;
  ASSERT_GT(d, 0.0);
  ASSERT_TRUE(view.SetViewVolume(120, 80, proj, look));
  glLoadIdentity();
  gluPerspective(40.0, 1.5, d, 1.5 * d + 2 * e);
  Matrix(GL_PROJECTION_MATRIX, theirs);
  ExpectSame(proj, theirs, "perspective");
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, 1.5 * d, 0, 0, 0, 0, 1, 0);
  Matrix(GL_MODELVIEW_MATRIX, theirs);
  ExpectSame(look, theirs, "eye");
}

}  // namespace
}  // namespace shelltest
