// DXF output of a segment: the wall as the edge base's LINE entity.
#include "thinwall/thwseg.h"

void CThWSeg::DrawDFX(CString strLayer, CFile* file) { CEdge::DrawDFX(strLayer, file); }
