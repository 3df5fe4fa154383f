// Massive compound and section drawing: the model with the shared nodes, the element mesh,
// the colour plot of the active stress kind, result picking, the extruded section and the
// member drawn between two placements (immediate-mode OpenGL into the caller's context).
//
// Placement frames: a frame's rows are the member's local axes in space, row 0 along the
// member and rows 1 and 2 the section's y' and z'; the section point (y', z') of a placement
// lies at its position + y' row 1 + z' row 2.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../calc/calc_model.h"
#include "elastlib/material.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "huetable/huetable.h"
#include "linalg/linalg.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "sceneview/drawcommand.h"
#include "sceneview/tesselator.h"

namespace {

bool IsPlacement(const CVector& p, const CMatrix& R) {
  return p.GetSize() >= 3 && R.GetRows() >= 3 && R.GetCols() >= 3;
}

void Place(const CVector& p, const CMatrix& R, double y, double z, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = p[j] + y * R(1, j) + z * R(2, j);
}

using tvlmass::AllSections;

CTvlMSect* HeadSection(CTvlMassive& comp) {
  return comp.IsEmpty() ? nullptr : dynamic_cast<CTvlMSect*>(comp.CCrSectComp::GetHead());
}

// The element statics get a colour range symmetric about zero: for each kind the larger of its
// maximum and the negated minimum.
void CalibSymmetric(const CTvlMassive& comp) {
  double q[kMassStressKinds], minus[kMassStressKinds];
  for (int k = 0; k < kMassStressKinds; ++k) {
    q[k] = std::max(comp.m_dMaxStress[k], -comp.m_dMinStress[k]);
    minus[k] = -q[k];
  }
  CMeshOrganizer::CalibStress(q, false, kMassStressKinds);
  CMeshOrganizer::CalibStress(minus, true, kMassStressKinds);
}

bool HasFaces(const CTvlMSect& s) { return s.GetMaterial() && !s.IsVoid(); }

// One outline as a contour of a face placed at (p, R).
void PlacedContour(COGLTesselator& tess, const CSectArea& area, const CVector& p, const CMatrix& R) {
  tess.BeginContour();
  for (POSITION pos = area.GetHeadPosition(); pos;) {
    const auto* node = static_cast<const CSNode*>(area.GetNext(pos));
    double x[3];
    Place(p, R, node->x, node->y, x);
    tess.Vertex(x[0], x[1], x[2]);
  }
  tess.EndContour();
}

// A face of the section at one placement: its outline with the inner sections' outlines as
// contours (holes, or areas that draw their own faces). sign -1 faces away from the member.
void PlacedFace(const CTvlMSect& s, const CVector& p, const CMatrix& R, double sign) {
  COGLTesselator tess(CSectArea::m_gldTessWindRule, true);
  tess.BeginPolygon(sign * R(0, 0), sign * R(0, 1), sign * R(0, 2));
  PlacedContour(tess, s, p, R);
  if (const CObList* inner = s.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* area = dynamic_cast<const CSectArea*>(inner->GetNext(pos)))
        if (area->GetNodeCount() > 2) PlacedContour(tess, *area, p, R);
  tess.EndPolygon();
}

// The side walls between the placements, one quad per outline edge; with colours the start
// corners in c1 and the end corners in c2. With bEdges the lines along the member at the
// outline nodes follow.
void SideWalls(COGLDrawCommand& cmd, const CTvlMSect& s, const CVector& p1, const CMatrix& R1, const CVector& p2,
               const CMatrix& R2, bool bEdges, const double* c1, const double* c2) {
  const int n = s.GetNodeCount();
  std::vector<std::array<double, 3>> a((size_t)n), b((size_t)n);
  for (int i = 0; i < n; ++i) {
    const CSNode* node = s.GetNodeAt(i);
    Place(p1, R1, node->x, node->y, a[(size_t)i].data());
    Place(p2, R2, node->x, node->y, b[(size_t)i].data());
  }
  cmd.BeginIf(GL_QUADS);
  for (int i = 0; i < n; ++i) {
    const auto& ai = a[(size_t)i];
    const auto& aj = a[(size_t)((i + 1) % n)];
    const auto& bi = b[(size_t)i];
    const auto& bj = b[(size_t)((i + 1) % n)];
    const double e1[3] = {aj[0] - ai[0], aj[1] - ai[1], aj[2] - ai[2]};
    const double e2[3] = {bi[0] - ai[0], bi[1] - ai[1], bi[2] - ai[2]};
    double nn[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double l = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
    if (l > 0.0) glNormal3d(nn[0] / l, nn[1] / l, nn[2] / l);
    if (c1) glColor3dv(c1);
    glVertex3dv(ai.data());
    glVertex3dv(aj.data());
    if (c2) glColor3dv(c2);
    glVertex3dv(bj.data());
    glVertex3dv(bi.data());
  }
  if (bEdges) {
    cmd.BeginIf(GL_LINES);
    for (int i = 0; i < n; ++i) {
      glVertex3dv(a[(size_t)i].data());
      glVertex3dv(b[(size_t)i].data());
    }
  }
}

// One section and its inner sections between the placements.
void BeamSection(CTvlMSect& s, COGLDrawCommand& cmd, const CVector& p1, const CVector& p2, const CMatrix& R1,
                 const CMatrix& R2, bool bCap1, bool bCap2, const double* c1, const double* c2, bool bColorPlot) {
  if (s.GetNodeCount() <= 2) return;
  if (!bColorPlot && cmd.HasFlag(kDrawCmdMaterialColor) && s.GetMaterial()) s.GetMaterial()->GLColor();
  if (cmd.GetPolygonMode() == GL_FILL && HasFaces(s) && (bCap1 || bCap2)) {
    // The tessellator opens primitives of its own.
    cmd.EndIf();
    if (bCap1) {
      if (bColorPlot && c1) glColor3dv(c1);
      PlacedFace(s, p1, R1, -1.0);
    }
    if (bCap2) {
      if (bColorPlot && c2) glColor3dv(c2);
      PlacedFace(s, p2, R2, 1.0);
    }
  }
  SideWalls(cmd, s, p1, R1, p2, R2, cmd.HasFlag(kDrawCmdSideFlag), bColorPlot ? c1 : nullptr,
            bColorPlot ? c2 : nullptr);
  if (const CObList* inner = s.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = dynamic_cast<CTvlMSect*>(inner->GetNext(pos)))
        BeamSection(*sub, cmd, p1, p2, R1, R2, bCap1, bCap2, c1, c2, bColorPlot);
}

}  // namespace

void CTvlMassive::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  CCrSectComp::DrawModelGL(bSolid, fPointSize, bThird);
  const NODELIST* shared = CGraph::m_pNodeList;
  if (!shared || shared->IsEmpty()) return;
  const bool bSmooth = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  if (bSmooth) glDisable(GL_POINT_SMOOTH);
  glLineWidth(3.0f);
  glPointSize((GLfloat)(LARGE_POINT + 1.0));
  glColor4fv(glcInvBckGrnd);
  shared->DrawNodesGL();
  shared->DrawEdgesGL();
  glLineWidth(1.5f);
  glPointSize((GLfloat)(MEDIUM_L_POINT + 1.0));
  glColor4d(1.0, 1.0, 0.0, 1.0);
  shared->DrawNodesGL();
  shared->DrawEdgesGL();
  glColor4fv(glcInvBckGrnd);
  shared->DrawOpNodesGL();
  if (bSmooth) {
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  }
}

void CTvlMassive::DrawMeshGL(bool bFlag) {
  glBegin(GL_TRIANGLES);
  glNormal3d(0.0, 0.0, 1.0);
  for (CTvlMSect* s : AllSections(*this)) s->GLDrawMesh(bFlag);
  glEnd();
}

void CTvlMassive::DrawMeshSidesGL() {
  // A side is known by its two corners; the first element that has it draws it.
  struct PairHash {
    std::size_t operator()(const std::pair<const CSNode*, const CSNode*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  std::unordered_set<std::pair<const CSNode*, const CSNode*>, PairHash> drawn;
  drawn.reserve(2 * static_cast<std::size_t>(std::max(0, m_nElems)));
  glBegin(GL_LINES);
  for (CTvlMSect* s : AllSections(*this)) {
    const CMeshOrganizer* org = s->GetMeshOrg();
    if (!org) continue;
    for (POSITION pos = org->GetHeadPosition(); pos;) {
      const auto* e = dynamic_cast<const CElement*>(org->GetNext(pos));
      if (!e || e->GetCornerCount() != 3) continue;
      for (int c = 0; c < 3; ++c) {
        const CSNode* a = e->GetNodeAt(c);
        const CSNode* b = e->GetNodeAt((c + 1) % 3);
        if (!drawn.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a)).second) continue;
        glVertex3d(a->x, a->y, 0.0);
        glVertex3d(b->x, b->y, 0.0);
      }
    }
  }
  glEnd();
}

bool CTvlMassive::IsMeshAnticlockwise(bool bFlag) const {
  for (const CTvlMSect* s : AllSections(*this))
    if (!s->IsMeshAnticlockwise(bFlag)) return false;
  return true;
}

void CTvlMassive::DrawResGL(int kind, unsigned flags, const CResultScales& scales) {
  CElement::m_nNodeVal = 15;
  CTvlMSect* head = HeadSection(*this);
  if (m_bBusy || !head) return;
  CalibSymmetric(*this);
  if (kind < 9) {
    head->SetForces(m_dForces, false);
  } else {
    // The combined kinds use their actual range.
    head->CalibCombStress();
    for (POSITION pos = GetHeadPosition(); pos;)
      if (auto* s = dynamic_cast<CTvlMSect*>(CCrSectComp::GetNext(pos))) s->SetForces(m_dForces, true);
  }
  glLineWidth((GLfloat)THIN_EDGE);
  const auto sections = AllSections(*this);
  auto pass = [&](bool bFilled, int mode) {
    glPolygonMode(GL_FRONT_AND_BACK, bFilled ? GL_FILL : GL_LINE);
    glBegin(GL_TRIANGLES);
    for (CTvlMSect* s : sections) s->ColorPlot(kind, mode, scales.stress);
    glEnd();
  };
  const bool bColor = (flags & 0x2) != 0, bWire = (flags & 0x10) != 0;
  // A colour that encodes a value is drawn unlit, as the legend shows it: light would change
  // its brightness with the slope of the surface. The material-coloured relief keeps the light.
  // (The enable bits are pushed so that this works inside a display list too.)
  if (bColor) {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
  }
  if (!bColor && !bWire) {
    pass(true, 0);
  } else if (bColor && !bWire) {
    pass(true, 2);
  } else if (!bColor && bWire) {
    pass(false, 2);
  } else {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    pass(false, 0);
    pass(true, 2);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (bColor) glPopAttrib();
}

void CTvlMassive::PickDrawResGL(int kind, int, bool, const CResultScales& scales) {
  CTvlMSect* head = HeadSection(*this);
  if (m_bBusy || !head) return;
  CalibSymmetric(*this);
  head->SetForces(m_dForces, false);
  glPointSize((GLfloat)MEDIUM_S_POINT);
  for (CTvlMSect* s : AllSections(*this)) s->PickDrawResGL(kind, 8, scales.stress);
}

void CTvlMassive::ExtrudeDrawGL(bool bSolid, bool bFlag, double z1, double z2, float* pColor) {
  CVector v;
  const auto sections = AllSections(*this);
  glPolygonMode(GL_FRONT_AND_BACK, bSolid ? GL_FILL : GL_LINE);
  if (!bSolid) glLineWidth((GLfloat)THIN_EDGE);
  for (CTvlMSect* s : sections) s->ExtrudeDrawGL(bSolid, bFlag, z1, z2, v, v, true);
  if (!pColor || bSolid) return;
  // The wire drawing over faces in the given colour (the background): hidden lines.
  const bool bLighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
  if (bLighting) glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (bOffsetPolygon) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(glfOffsetFact, glfOffsetUnit);
  }
  glColor4fv(pColor);
  for (CTvlMSect* s : sections) s->ExtrudeDrawGL(true, bFlag, z1, z2, v, v, false);
  if (bOffsetPolygon) glDisable(GL_POLYGON_OFFSET_FILL);
  if (bLighting) glEnable(GL_LIGHTING);
}

namespace {

// The compound's part of both beam drawings: the axes, the principal turn and the polygon mode.
bool PrepareBeam(CTvlMassive& comp, COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2,
                 bool bPrincipal) {
  if (!IsPlacement(p1, R1) || !IsPlacement(p2, R2)) return false;
  if (cmd.HasFlag(kDrawCmdAxes)) {
    // Axes twice the model's diagonal long; the caller's frames stay exactly as they are.
    double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
    comp.GetMaxMinCoord(maxY, maxZ, minY, minZ);
    const double L = std::hypot(maxY - minY, maxZ - minZ);
    if (L > 0.0 && std::isfinite(L)) {
      CMatrix A1 = R1, A2 = R2;
      for (CMatrix* A : {&A1, &A2})
        for (int i = 0; i < A->GetRows(); ++i)
          for (int j = 0; j < A->GetCols(); ++j) (*A)(i, j) *= 2.0 * L;
      cmd.EndIf();
      CAxis::DrawGL(p1, A1);
      CAxis::DrawGL(p2, A2);
    }
  }
  if (bPrincipal) {
    const double beta = comp.GetParam(17);
    const double cb = std::cos(beta), sb = std::sin(beta);
    for (CMatrix* R : {&R1, &R2})
      for (int j = 0; j < 3; ++j) {
        const double r1 = (*R)(1, j), r2 = (*R)(2, j);
        (*R)(1, j) = cb * r1 - sb * r2;
        (*R)(2, j) = sb * r1 + cb * r2;
      }
    const double c1 = comp.GetCoord(0), c2 = comp.GetCoord(1);
    for (int j = 0; j < 3; ++j) {
      p1[j] -= c1 * R1(1, j) + c2 * R1(2, j);
      p2[j] -= c1 * R2(1, j) + c2 * R2(2, j);
    }
  }
  glPolygonMode(GL_FRONT_AND_BACK, cmd.GetPolygonMode());
  return true;
}

}  // namespace

void CTvlMassive::DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal,
                             bool bCap1, bool bCap2) {
  if (!PrepareBeam(*this, cmd, p1, p2, R1, R2, bPrincipal)) return;
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CTvlMSect*>(CCrSectComp::GetNext(pos))) s->DrawBeamGL(cmd, p1, p2, R1, R2, bCap1, bCap2);
  cmd.EndIf();
}

void CTvlMassive::ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2,
                                  bool bPrincipal, bool bCap1, bool bCap2, double* pColor1, double* pColor2) {
  if (!PrepareBeam(*this, cmd, p1, p2, R1, R2, bPrincipal)) return;
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* s = dynamic_cast<CTvlMSect*>(CCrSectComp::GetNext(pos)))
      s->ColorPlotBeamGL(cmd, p1, p2, R1, R2, bCap1, bCap2, pColor1, pColor2);
  cmd.EndIf();
}

void CTvlMSect::DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1,
                           bool bCap2) {
  if (!IsPlacement(p1, R1) || !IsPlacement(p2, R2)) return;
  BeamSection(*this, cmd, p1, p2, R1, R2, bCap1, bCap2, nullptr, nullptr, false);
}

void CTvlMSect::ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1,
                                bool bCap2, double* pColor1, double* pColor2) {
  if (!IsPlacement(p1, R1) || !IsPlacement(p2, R2)) return;
  BeamSection(*this, cmd, p1, p2, R1, R2, bCap1, bCap2, pColor1, pColor2, true);
}
