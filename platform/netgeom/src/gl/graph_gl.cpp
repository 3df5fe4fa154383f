// CGraph drawing and picking (immediate-mode OpenGL into the caller's current context).
//
// Selection names: PickDrawGL names each object by its identifier (one name);
// PickDrawAddressGL by its address, which needs two names on this platform (pointers are
// 64-bit, names 32-bit): the high word pushed first, then the low word.
#include <GL/gl.h>

#include <cstdint>

#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

namespace {

void PushAddress(const void* p) {
  const auto value = reinterpret_cast<std::uintptr_t>(p);
  glPushName((GLuint)((std::uint64_t)value >> 32));
  glPushName((GLuint)(value & 0xFFFFFFFFu));
}

void PopAddress() {
  glPopName();
  glPopName();
}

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
