// CGraph drawing and picking (immediate-mode OpenGL into the caller's current context).
//
// Selection names: PickDrawGL names each object by its identifier; PickDrawAddressGL by a
// handle of the per-pick table (sceneview/picknames.h), which the view turns back into the
// object: addresses are 64 bits and selection names 32, so an address is never a name.
#include <GL/gl.h>

#include "sceneview/picknames.h"

#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

namespace {

void PushAddress(const void* p) { glPushName((GLuint)COGLPickNames::Name(p)); }

void PopAddress() { glPopName(); }

}  // namespace

void CGraph::DrawModelGL(bool bSolid, float pointSize, bool bFlag) {
  (void)bFlag;
  if (bSolid) {
    glBegin(GL_QUADS);
    ForEachEdge([](CEdge* edge) { edge->GLLine(true, nullptr); });
    glEnd();
  } else {
    DrawEdgesGL(false, false);
  }
  if (pointSize > 0.0f) {
    glPointSize(pointSize);
    glBegin(GL_POINTS);
    for (POSITION pos = GetHeadPosition(); pos;)
      if (auto* node = static_cast<CSNode*>(GetNext(pos))) glVertex3d(node->x, node->y, node->z);
    glEnd();
  }
}

void CGraph::DrawEdgesGL(bool bFilled, bool bStipple) {
  (void)bStipple;
  glBegin(bFilled ? GL_QUADS : GL_LINES);
  ForEachEdge([bFilled](CEdge* edge) { edge->GLLine(bFilled, nullptr); });
  glEnd();
}

void CGraph::DrawStippleGL() {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x1111);
  DrawEdgesGL(false, true);
  glDisable(GL_LINE_STIPPLE);
}

void CGraph::PickDrawGL(bool bFlag, int mode) {
  (void)bFlag;
  if (mode & 2) {
    for (POSITION pos = GetHeadPosition(); pos;) {
      auto* node = static_cast<CSNode*>(GetNext(pos));
      if (!node) continue;
      glPushName((GLuint)node->GetID());
      glBegin(GL_POINTS);
      glVertex3d(node->x, node->y, node->z);
      glEnd();
      glPopName();
    }
  }
  if (mode & 4) {
    ForEachEdge([](CEdge* edge) {
      glPushName((GLuint)edge->GetID());
      edge->DrawGL(false, nullptr);
      glPopName();
    });
  }
}

void CGraph::PickDrawAddressGL(int mode) {
  if (mode & 2) {
    for (POSITION pos = GetHeadPosition(); pos;) {
      auto* node = static_cast<CSNode*>(GetNext(pos));
      if (!node) continue;
      PushAddress(node);
      glBegin(GL_POINTS);
      glVertex3d(node->x, node->y, node->z);
      glEnd();
      PopAddress();
    }
  }
  if (mode & 4) {
    ForEachEdge([](CEdge* edge) {
      PushAddress(edge);
      edge->DrawGL(false, nullptr);
      PopAddress();
    });
  }
}
