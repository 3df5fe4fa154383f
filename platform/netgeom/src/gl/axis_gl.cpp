// CAxis drawing (immediate-mode OpenGL into the caller's current context).
#include <GL/gl.h>

#include <cmath>

#include "linalg/linalg.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"

void CAxis::DrawGL() const {
  if (!m_pOrigin || !m_pDirection || !m_pNormal) return;
  const CSNode& o = *m_pOrigin;
  // d: origin to direction point; n: unit normal; second axis = n x d (same length as d).
  const double dx = m_pDirection->x - o.x, dy = m_pDirection->y - o.y, dz = m_pDirection->z - o.z;
  double nx = m_pNormal->x - o.x, ny = m_pNormal->y - o.y, nz = m_pNormal->z - o.z;
  const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (nl > 0.0) {
    nx /= nl;
    ny /= nl;
    nz /= nl;
  }
  const double sx = ny * dz - nz * dy, sy = nz * dx - nx * dz, sz = nx * dy - ny * dx;
  glBegin(GL_LINES);
  glVertex3d(o.x, o.y, o.z);
  glVertex3d(o.x + dx, o.y + dy, o.z + dz);
  glVertex3d(o.x, o.y, o.z);
  glVertex3d(o.x + sx, o.y + sy, o.z + sz);
  glEnd();
}

void CAxis::DrawGL(const CVector& position, const CMatrix& frame) {
  if (position.GetSize() < 3 || frame.GetRows() < 3 || frame.GetCols() < 3) return;
  glBegin(GL_LINES);
  for (int i = 0; i < 3; ++i) {
    glVertex3d(position[0], position[1], position[2]);
    glVertex3d(position[0] + frame(i, 0), position[1] + frame(i, 1), position[2] + frame(i, 2));
  }
  glEnd();
}
