// The one OpenGL call of the material: its colour with its opacity.
#include <GL/gl.h>

#include "elastlib/material.h"

void CMaterial::GLColor() const { glColor4d(m_dRed, m_dGreen, m_dBlue, m_dSat); }
