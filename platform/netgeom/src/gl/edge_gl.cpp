// CEdge drawing (immediate-mode OpenGL into the caller's current context).
#include <GL/gl.h>

#include "mfc/format.h"
#include "netgeom/edge.h"
#include "netgeom/snode.h"
#include "sceneview/gllabel.h"

void CEdge::GLLine(bool bFilled, const CSNode* node) const {
  if (node && node != m_pNode1) return;
  if (!m_pNode1 || !m_pNode2) return;
  // A plain edge has no width: filled it gives a quad of no area, so the caller's quad
  // primitive stays in step.
  glVertex3d(m_pNode1->x, m_pNode1->y, m_pNode1->z);
  if (bFilled) glVertex3d(m_pNode1->x, m_pNode1->y, m_pNode1->z);
  glVertex3d(m_pNode2->x, m_pNode2->y, m_pNode2->z);
  if (bFilled) glVertex3d(m_pNode2->x, m_pNode2->y, m_pNode2->z);
}

void CEdge::DrawGL(bool bFilled, const CSNode* node) const {
  if (node && node != m_pNode1) return;
  glBegin(bFilled ? GL_QUADS : GL_LINES);
  GLLine(bFilled, node);
  glEnd();
}

void CEdge::DrawEdgeNameGL() {
  if (!m_pNode1 || !m_pNode2) return;
  const CString text = TvlFormat("%u", (unsigned)m_lID);
  GLDrawLabel((m_pNode1->x + m_pNode2->x) / 2.0, (m_pNode1->y + m_pNode2->y) / 2.0, (m_pNode1->z + m_pNode2->z) / 2.0,
              (const char*)text, text.GetLength());
}
