// The primitive bookkeeping of a beam drawing (sceneview/drawcommand.h).
#include <GL/gl.h>

#include "sceneview/drawcommand.h"

void COGLDrawCommand::BeginIf(unsigned primitive) {
  if (m_bActive && m_uPrimitive == primitive) return;
  if (m_bActive) glEnd();
  glBegin(primitive);
  m_uPrimitive = primitive;
  m_bActive = true;
}

void COGLDrawCommand::EndIf() {
  if (!m_bActive) return;
  glEnd();
  m_bActive = false;
}
