// Drawing slots of the massive compound and sections. The model drawing hands over to the
// base; the mesh, result, extruded and beam drawings belong to the drawing layer and draw
// nothing yet. The result drawing already sets the values per node it draws with.
#include "femcells/element.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"

void CTvlMassive::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  CCrSectComp::DrawModelGL(bSolid, fPointSize, bThird);
}

void CTvlMassive::PickDrawResGL(int, bool) {}

void CTvlMassive::DrawResGL(unsigned) { CElement::m_nNodeVal = 15; }

void CTvlMassive::DrawMeshGL(bool) {}

void CTvlMassive::ExtrudeDrawGL(bool, bool, double, double, float*) {}

void CTvlMassive::DrawBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool) {}

void CTvlMassive::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool,
                                  double*, double*) {}

void CTvlMSect::DrawBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool) {}

void CTvlMSect::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, double*,
                                double*) {}
