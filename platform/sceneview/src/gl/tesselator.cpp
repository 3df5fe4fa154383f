// Polygons with holes through the GLU tessellator (sceneview/tesselator.h).
#include <GL/gl.h>
#include <GL/glu.h>

#include "sceneview/tesselator.h"

namespace {

void APIENTRY OnBegin(GLenum type) { glBegin(type); }
void APIENTRY OnVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void APIENTRY OnEnd() { glEnd(); }
// GLU asks for a vertex where edges cross or points coincide; NewPoint stores it beside the
// caller's own points, so it lives as long as they do.
void APIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* self) {
  *out = static_cast<COGLTesselator*>(self)->NewPoint(coords[0], coords[1], coords[2]);
}
// An error drops the polygon; the coordinates are freed at its end as usual.
void APIENTRY OnError(GLenum) {}

GLUtesselator* Tess(void* p) { return static_cast<GLUtesselator*>(p); }

}  // namespace

COGLTesselator::COGLTesselator(int windingRule, bool bFill) {
  GLUtesselator* t = gluNewTess();
  if (!t) return;
  m_pTess = t;
  gluTessCallback(t, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  gluTessCallback(t, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(t, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&OnEnd));
  // The _DATA form also passes the pointer given to gluTessBeginPolygon, which is how OnCombine
  // gets its tessellator.
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  gluTessCallback(t, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&OnError));
  gluTessProperty(t, GLU_TESS_WINDING_RULE, windingRule);
  gluTessProperty(t, GLU_TESS_BOUNDARY_ONLY, bFill ? GL_FALSE : GL_TRUE);
}

COGLTesselator::~COGLTesselator() {
  if (m_pTess) {
    if (m_bContour) gluTessEndContour(Tess(m_pTess));
    if (m_bPolygon) gluTessEndPolygon(Tess(m_pTess));
    gluDeleteTess(Tess(m_pTess));
  }
}

void COGLTesselator::BeginPolygon(double nx, double ny, double nz) {
  if (!m_pTess || m_bPolygon) return;
  gluTessNormal(Tess(m_pTess), nx, ny, nz);
  gluTessBeginPolygon(Tess(m_pTess), this);
  m_bPolygon = true;
}

void COGLTesselator::BeginContour() {
  if (!m_pTess || !m_bPolygon || m_bContour) return;
  gluTessBeginContour(Tess(m_pTess));
  m_bContour = true;
}

void COGLTesselator::Vertex(double x, double y, double z) {
  if (!m_pTess || !m_bContour) return;
  double* p = NewPoint(x, y, z);
  // The first p is the position GLU works on, the second is the data handed to OnVertex, which
  // reads it as three doubles.
  gluTessVertex(Tess(m_pTess), p, p);
}

void COGLTesselator::EndContour() {
  if (!m_pTess || !m_bContour) return;
  gluTessEndContour(Tess(m_pTess));
  m_bContour = false;
}

void COGLTesselator::EndPolygon() {
  if (!m_pTess || !m_bPolygon) return;
  if (m_bContour) EndContour();
  // GLU may read the points and run the callbacks until this call returns, so m_points is cleared
  // only afterwards.
  gluTessEndPolygon(Tess(m_pTess));
  m_bPolygon = false;
  m_points.clear();
}

// The address returned is kept by GLU until the polygon ends, so m_points must be a container that
// does not move its elements as it grows.
double* COGLTesselator::NewPoint(double x, double y, double z) {
  m_points.push_back({x, y, z});
  return m_points.back().data();
}
