// Drawing slots of CCrSectComp. The model and picking passes hand over to the sections'
// drawing (netgeom's OpenGL code); the result, name and beam drawings belong to the derived
// compounds and the drawing layer, and draw nothing at this level.
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

void CCrSectComp::PickDrawAddressGL(int mode) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->PickDrawAddressGL(mode);
}

void CCrSectComp::DrawNameGL(bool, bool, bool) {}

void CCrSectComp::PickDrawResGL(int, bool) {}

void CCrSectComp::PickDrawGL(bool bFlag, int mode, bool) {
  for (POSITION pos = GetHeadPosition(); pos;) CCrSectComp::GetNext(pos)->PickDrawGL(bFlag, mode);
}

void CCrSectComp::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  for (POSITION pos = GetHeadPosition(); pos;)
    CCrSectComp::GetNext(pos)->DrawModelGL(bSolid, fPointSize, bThird);
}

void CCrSectComp::DrawBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool) {}

void CCrSectComp::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool,
                                  bool, double*, double*) {}

void CCrSectComp::DrawResGL(unsigned) {}

void CCrSectComp::DrawPAxisGL() {
  if (m_pAxis) m_pAxis->DrawGL();
}
