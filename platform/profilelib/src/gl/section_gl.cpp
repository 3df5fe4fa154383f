// Drawing slots of the section areas (profilelib/section.h). The drawing of meshes, colour
// plots and extruded areas belongs to the drawing layer and draws nothing yet.
#include "profilelib/section.h"

int CSectArea::m_gldTessWindRule = 100130;

void CSectArea::ExtrudeDrawGL(bool /*bSolid*/, bool /*bFlag*/, double /*z1*/, double /*z2*/, CVector& /*v1*/,
                              CVector& /*v2*/, bool /*bFaces*/) {}

void CSectMeshArea::GLDrawMesh(bool /*bFlag*/) {}

void CSectMeshArea::ColorPlot(int /*kind*/, int /*mode*/, double /*scale*/) {}

void CSectMeshArea::PickDrawResGL(int /*kind*/, int /*mode*/, double /*scale*/) {}
