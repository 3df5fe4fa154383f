// Drawing of the section areas and their meshes (immediate-mode OpenGL into the caller's
// current context): extruded areas, element meshes, colour plots and result picking.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "elastlib/material.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "huetable/huetable.h"
#include "meshwalk.h"
#include "netgeom/netgeom.h"
#include "profilelib/resultpick.h"
#include "profilelib/section.h"
#include "sceneview/tesselator.h"

int CSectArea::m_gldTessWindRule = 100130;

namespace {

// True when the mid-side node m lies at the middle of the straight side a b (to a part in 10^9
// of the side's length), so that the side is straight and the element's sub-triangles tile its
// corner triangle.
bool AtMiddle(const CSNode* a, const CSNode* m, const CSNode* b) {
  const double dx = m->x - 0.5 * (a->x + b->x), dy = m->y - 0.5 * (a->y + b->y);
  const double lx = b->x - a->x, ly = b->y - a->y;
  return dx * dx + dy * dy <= 1e-18 * (lx * lx + ly * ly);
}

// The triangles of the mesh drawing: with bFlag the area each six-node element covers, else its
// corner triangle. An element whose mid-side nodes lie at the middles of straight sides covers
// its corner triangle; one with a curved or kinked side (a mid-side node on an arc of the
// outline, or moved) covers its four sub-triangles through the mid-side nodes (c1 m12 m31,
// m12 c2 m23, m12 m23 m31, m31 m23 c3; the middle of side i at node i + 3). f(a, b, c)
// returns false to stop the walk; the result is false when it was stopped.
template <class F>
bool ForEachMeshTriangle(const CSectMeshArea& area, bool bFlag, F&& f) {
  static constexpr int kSub[4][3] = {{0, 3, 5}, {3, 1, 4}, {3, 4, 5}, {5, 4, 2}};
  const CMeshOrganizer* org = area.GetMeshOrg();
  if (!org) return true;
  for (POSITION pos = org->GetHeadPosition(); pos;) {
    const auto* e = dynamic_cast<const CElement*>(org->GetNext(pos));
    if (!e || e->GetCornerCount() != 3) continue;
    const CSNode* c[3] = {e->GetNodeAt(0), e->GetNodeAt(1), e->GetNodeAt(2)};
    if (bFlag && e->GetNodeCount() >= 6) {
      const CSNode* n[6] = {c[0], c[1], c[2], e->GetNodeAt(3), e->GetNodeAt(4), e->GetNodeAt(5)};
      const bool straight = AtMiddle(n[0], n[3], n[1]) && AtMiddle(n[1], n[4], n[2]) && AtMiddle(n[2], n[5], n[0]);
      if (!straight) {
        for (const auto& t : kSub)
          if (!f(n[t[0]], n[t[1]], n[t[2]])) return false;
        continue;
      }
    }
    if (!f(c[0], c[1], c[2])) return false;
  }
  return true;
}

// The outline of an area as one contour of the tessellator at height z.
void OutlineContour(COGLTesselator& tess, const CSectArea& area, double z) {
  tess.BeginContour();
  for (POSITION pos = area.GetHeadPosition(); pos;) {
    const auto* node = static_cast<const CSNode*>(area.GetNext(pos));
    tess.Vertex(node->x, node->y, z);
  }
  tess.EndContour();
}

void FaceNormal(const CSNode* a, const CSNode* b, const CSNode* c, double za, double zb, double zc) {
  const double u[3] = {b->x - a->x, b->y - a->y, zb - za};
  const double v[3] = {c->x - a->x, c->y - a->y, zc - za};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (l > 0.0) glNormal3d(n[0] / l, n[1] / l, n[2] / l);
}

}  // namespace

void CSectArea::ExtrudeDrawGL(bool, bool, double z1, double z2, CVector&, CVector&, bool bFaces) {
  const int n = GetNodeCount();
  if (n < 3) return;
  if (bFaces && m_pMaterial) m_pMaterial->GLColor();
  // Side walls along the outline, each with its outward normal.
  const double orientation = GetOutlineArea() < 0.0 ? -1.0 : 1.0;
  glBegin(GL_QUADS);
  for (int i = 0; i < n; ++i) {
    const CSNode* a = GetNodeAt(i);
    const CSNode* b = GetNodeAt((i + 1) % n);
    const double dx = b->x - a->x, dy = b->y - a->y, l = std::hypot(dx, dy);
    if (l > 0.0) glNormal3d(orientation * dy / l, -orientation * dx / l, 0.0);
    glVertex3d(a->x, a->y, z1);
    glVertex3d(b->x, b->y, z1);
    glVertex3d(b->x, b->y, z2);
    glVertex3d(a->x, a->y, z2);
  }
  glEnd();
  if (!bFaces || IsVoid()) return;
  // The two faces, the inner sections' outlines cut out of them.
  for (double z : {z1, z2}) {
    COGLTesselator tess(m_gldTessWindRule, true);
    tess.BeginPolygon(0.0, 0.0, z == z1 ? 1.0 : -1.0);
    OutlineContour(tess, *this, z);
    if (m_pInnerSects)
      for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
        if (auto* inner = dynamic_cast<const CSectArea*>(m_pInnerSects->GetNext(pos)))
          if (inner->GetNodeCount() >= 3) OutlineContour(tess, *inner, z);
    tess.EndPolygon();
  }
}

void CSectArea::DrawModelGL(bool bSolid, float pointSize, bool bFlag) {
  if (bSolid && GetNodeCount() >= 3 && m_pMaterial && !IsVoid()) {
    m_pMaterial->GLColor();
    const bool offset = glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(glfOffsetFact, glfOffsetUnit);
    COGLTesselator tess(m_gldTessWindRule, true);
    tess.BeginPolygon(0.0, 0.0, 1.0);
    OutlineContour(tess, *this, 0.0);
    if (m_pInnerSects)
      for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
        if (auto* inner = dynamic_cast<const CSectArea*>(m_pInnerSects->GetNext(pos)))
          if (inner->GetNodeCount() >= 3) OutlineContour(tess, *inner, 0.0);
    tess.EndPolygon();
    if (!offset) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glLineWidth((GLfloat)MEDIUM_EDGE);
  glColor4fv(glcInvBckGrnd);
  // The outline as lines in both modes (a plain edge has no width), walked along the node ring:
  // edges of the mesh that join two outline nodes are no part of it.
  const int n = GetNodeCount();
  if (n >= 2) {
    glBegin(GL_LINES);
    for (int i = 0; i < (n == 2 ? 1 : n); ++i) {
      const CSNode* a = GetNodeAt(i);
      const CSNode* b = GetNodeAt((i + 1) % n);
      glVertex3d(a->x, a->y, 0.0);
      glVertex3d(b->x, b->y, 0.0);
    }
    glEnd();
  }
  if (pointSize > 0.0f && n > 0) {
    glPointSize(pointSize);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; ++i) glVertex3d(GetNodeAt(i)->x, GetNodeAt(i)->y, 0.0);
    glEnd();
  }
  if (m_pInnerSects)
    for (POSITION pos = m_pInnerSects->GetHeadPosition(); pos;)
      if (auto* inner = dynamic_cast<CSectArea*>(m_pInnerSects->GetNext(pos)))
        inner->DrawModelGL(bSolid, pointSize, bFlag);
}

void CSectMeshArea::GLDrawMesh(bool bFlag) {
  // The sub-triangles fill in the area's material colour and the element sides are drawn in
  // the colour of the outlines, so that the elements stand out on the filled area.
  if (!bFlag)
    glColor4fv(glcInvBckGrnd);
  else if (m_pMaterial && !IsVoid())
    m_pMaterial->GLColor();
  ForEachMeshTriangle(*this, bFlag, [](const CSNode* a, const CSNode* b, const CSNode* c) {
    for (const CSNode* node : {a, b, c}) glVertex3d(node->x, node->y, 0.0);
    return true;
  });
}

bool CSectMeshArea::IsMeshAnticlockwise(bool bFlag) const {
  return ForEachMeshTriangle(*this, bFlag, [](const CSNode* a, const CSNode* b, const CSNode* c) {
    return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x) > 0.0;
  });
}

void CSectMeshArea::ColorPlot(int kind, int mode, double scale) {
  const bool bRamp = (mode & 0x2) != 0;
  if (!bRamp) glColor4fv(glcInvBckGrnd);
  ForEachElement(*this, [&](CElement* e) {
    if (e->GetCornerCount() != 3) return;
    double v[3];
    for (int c = 0; c < 3; ++c) v[c] = e->GetStressFromIndex(kind, c);
    // The colour legend runs from -r to +r (r the largest magnitude of the range): the ramp
    // is read over that same range, for the combined kinds with their one-sided range too.
    const double r = std::max(std::fabs(e->GetStressFromIndex(kind, -1)), std::fabs(e->GetStressFromIndex(kind, -2)));
    const CSNode* n[3] = {e->GetNodeAt(0), e->GetNodeAt(1), e->GetNodeAt(2)};
    FaceNormal(n[0], n[1], n[2], v[0] * scale, v[1] * scale, v[2] * scale);
    for (int c = 0; c < 3; ++c) {
      if (bRamp) glColor4dv(dColorIndex[HueRampIndex(v[c], r)]);
      glVertex3d(n[c]->x, n[c]->y, v[c] * scale);
    }
  });
}

void CSectMeshArea::PickDrawResGL(int kind, int mode, double scale) {
  if (mode != 8) return;
  for (const CResultNodePoint& point : ResultNodePoints(*this, kind)) {
    glPushName(point.name);
    glBegin(GL_POINTS);
    glVertex3d(point.node->x, point.node->y, point.value * scale);
    glEnd();
    glPopName();
  }
}

double CSectMeshArea::RetAddMeanStress(const CSNode* node, int kind) const { return ResultNodeMean(*this, node, kind); }
