// Thin-walled section drawing: the model, the stress diagrams in their passes, the shear-flow
// arrows, the value labels, picking and the extruded walls.
#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "huetable/huetable.h"
#include "sceneview/picknames.h"
#include "thinwall/tvlthsect.h"

namespace {

// Draws a whole section by setting the OpenGL state here and letting the segments emit the
// geometry. Line width, polygon mode and depth offset cannot change between glBegin and glEnd, so
// the diagram code fixes them first and then sends the segments through one open primitive. Labels
// and placed beams differ: there the segments open their own primitives. Picking lays the
// section's hull under a selection name before the base class draws its parts.
bool IsShearKind(int kind) {
  return kind == kStressTauVy || kind == kStressTauVz || kind == kStressTauTstv || kind == kStressTauTwrp ||
         kind == kStressTauRes;
}

// The convex hull as one polygon under name.
void HullPolygon(const CGraph& graph, GLuint name) {
  // The list is owned here and freed on return; the nodes in it are not.
  std::unique_ptr<CObList> hull(graph.ConvexHull());
  glPushName(name);
  glBegin(GL_POLYGON);
  if (hull)
    for (POSITION pos = hull->GetHeadPosition(); pos;) {
      const auto* node = static_cast<const CSNode*>(hull->GetNext(pos));
      glVertex3d(node->x, node->y, node->z);
    }
  glEnd();
  glPopName();
}

}  // namespace

void CTvlThSect::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  glLineWidth((GLfloat)MEDIUM_EDGE);
  glColor4fv(glcInvBckGrnd);
  CGraph::DrawModelGL(bSolid, fPointSize, bThird);
  if (bSolid) CGraph::DrawEdgesGL(false, false);
}

void CTvlThSect::PickDrawGL(bool bFlag, int mode) {
  // Bit 0 asks for the hull and the other bits go to the base class: mode 5 draws the hull, then
  // passes on 4.
  if (mode & 1) {
    HullPolygon(*this, (GLuint)GetID());
    if (mode != 1) CGraph::PickDrawGL(bFlag, mode - 1);
  } else if (mode != 0) {
    CGraph::PickDrawGL(bFlag, mode);
  }
}

void CTvlThSect::PickDrawAddressGL(int mode) {
  if (mode & 1) {
    HullPolygon(*this, (GLuint)COGLPickNames::Name(this));
    if (mode != 1) CGraph::PickDrawAddressGL(mode - 1);
  } else if (mode != 0) {
    CGraph::PickDrawAddressGL(mode);
  }
}

void CTvlThSect::Draw3DGL(int kind, const double forces[8], int flags, float scale, double max, double min) {
  if (IsEmpty()) return;
  glColor4fv(glcInvBckGrnd);
  glLineWidth((GLfloat)MEDIUM_EDGE);
  if (flags & 0x04) DrawEdgesGL(false, false);

  // One pass of every segment's diagram inside one quad primitive.
  auto pass = [&](bool bFilled, int style) {
    glLineWidth((GLfloat)THIN_EDGE);
    const GLenum mode = bFilled ? GL_FILL : GL_LINE;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    const bool bOffset = bFilled && bOffsetPolygon;
    if (bOffset) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(glfOffsetFact, glfOffsetUnit);
    }
    glBegin(GL_QUADS);
    // The style picks the shape: exactly 0x80 is the colour band on the wall, 0x80 with other bits
    // the flat diagram, anything else the standing one.
    ForEachSegment([&](CThWSeg* seg) { seg->GLDraw3D(kind, forces, style, (int)mode, scale, max, min); });
    glEnd();
    if (bOffset) glDisable(GL_POLYGON_OFFSET_FILL);
  };
  const bool bDiagram = (flags & (0x02 | 0x10)) != 0;
  if (!bDiagram) {
    pass(true, 0x80);
  } else if (!(flags & 0x04)) {
    if (flags & 0x02) pass(true, flags);
    if (flags & 0x10) pass(false, flags);
  } else {
    // With 0x04 set, the band replaces the diagram, so flags 0x06 give one filled band and 0x86
    // none.
    if ((flags & 0x02) && !(flags & 0x80)) pass(true, 0x80);
    if ((flags & 0x10) && !(flags & 0x80)) pass(false, 0x80);
  }

  if ((flags & 0x04) && IsShearKind(kind)) {
    double maxX = -1.0, maxY = -1.0, minX = 0.0, minY = 0.0;
    GetMaxMin(maxX, maxY, minX, minY);
    // A thirtieth of the diagonal: a 300 by 400 section gives about 16.7, which each segment caps
    // at 0.7 of its length.
    const double size = std::hypot(maxX - minX, maxY - minY) * 0.03333333333333333;
    // A section of no extent has no room for arrows.
    if (!(size > 0.0) || !std::isfinite(size)) return;
    // A preceding line pass leaves GL_LINE set, which would reduce the arrows to outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4fv(glcInvBckGrnd);
    glBegin(GL_TRIANGLES);
    ForEachSegment([&](CThWSeg* seg) { seg->GLDrawShearArrows(kind, size, forces); });
    glEnd();
  }
}

void CTvlThSect::WriteStressGL(int kind, int flags, float scale, const double forces[8]) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node || !node->GetEdgeList()) continue;
    glColor4d(0.0, 0.0, 1.0, 1.0);
    const CObList* edges = node->GetEdgeList();
    for (POSITION e = edges->GetHeadPosition(); e;) {
      auto* edge = static_cast<CEdge*>(edges->GetNext(e));
      // An edge is met from both end nodes; taking it only at its start node labels it once.
      if (edge->GetNode1() == node && edge->IsKindOf(RUNTIME_CLASS(CThWSeg)) && HasNode(edge->GetNode2()))
        static_cast<CThWSeg*>(edge)->WriteStressGL(kind, flags, scale, forces);
    }
  }
}

void CTvlThSect::ExtrudeDrawGL(bool bFirst, bool bSecond, double z1, double z2) {
  glBegin(GL_QUADS);
  ForEachSegment([&](CThWSeg* seg) { seg->GLExtrudeDraw(bFirst, bSecond, z1, z2); });
  glEnd();
}

void CTvlThSect::DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1,
                            bool bCap2) {
  // No glBegin here, since each segment sets its material colour and then calls BeginIf itself.
  ForEachSegment([&](CThWSeg* seg) { seg->GLExtrudeDraw(cmd, p1, p2, R1, R2, bCap1, bCap2); });
}
