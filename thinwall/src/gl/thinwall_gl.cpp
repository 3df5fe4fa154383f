// Drawing slots of the thin-walled classes. The model pass hands over to the compound base
// (the sections' netgeom drawing); the stress diagrams, the extruded and beam drawings, the
// linked-node markers and the segment outlines are drawn by the drawing layer, which is not
// part of this library yet: these slots draw nothing so far.
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"

void CThWSeg::DrawDFX(CString strLayer, CFile* file) { CEdge::DrawDFX(strLayer, file); }

void CThWSeg::DrawGL(bool bFilled, CSNode* node) { CEdge::DrawGL(bFilled, node); }

void CThWSeg::WriteStressGL(int, int, float, const double[8]) {}

void CTvlThinWalled::PickDrawResGL(int id, bool bFlag) { CCrSectComp::PickDrawGL(false, id - 8, bFlag); }

void CTvlThinWalled::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  CCrSectComp::DrawModelGL(bSolid, fPointSize, bThird);
}

void CTvlThinWalled::DrawBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool) {}

void CTvlThinWalled::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool,
                                     bool, double*, double*) {}

void CTvlThinWalled::DrawResGL(unsigned) {}

void CTvlThinWalled::ExtrudeDrawGL(bool, bool, double, double) {}
