// Thin-walled compound drawing: the model with its linked-node markers, the stress diagrams of
// the active kind, the extruded member and the member drawn between two placements.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "huetable/huetable.h"
#include "linalg/linalg.h"
#include "netgeom/netgeom.h"
#include "sceneview/drawcommand.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"

namespace {

// The published linked nodes as markers: a large point in the contrast colour with a yellow
// one on top. Point smoothing is off while they are drawn.
void DrawLinkedNodes(const NODELIST& nodes) {
  const bool bSmooth = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  if (bSmooth) glDisable(GL_POINT_SMOOTH);
  glLineWidth(3.0f);
  glPointSize((GLfloat)(LARGE_POINT + 1.0));
  glColor4fv(glcInvBckGrnd);
  nodes.DrawNodesGL();
  glPointSize((GLfloat)(MEDIUM_L_POINT + 1.0));
  glColor4d(1.0, 1.0, 0.0, 1.0);
  nodes.DrawNodesGL();
  if (bSmooth) {
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  }
}

bool IsPlacement(const CVector& p, const CMatrix& R) {
  return p.GetSize() >= 3 && R.GetRows() >= 3 && R.GetCols() >= 3;
}

}  // namespace

void CTvlThinWalled::DrawModelGL(bool bSolid, float fPointSize, bool bThird) {
  CCrSectComp::DrawModelGL(bSolid, fPointSize, bThird);
  if (CGraph::m_pNodeList) DrawLinkedNodes(*CGraph::m_pNodeList);
}

void CTvlThinWalled::PickDrawResGL(int, int id, bool bFlag, const CResultScales&) {
  CCrSectComp::PickDrawGL(false, id - 8, bFlag);
}

void CTvlThinWalled::DrawResGL(int kind, unsigned flags, const CResultScales& scales) {
  if (IsEmpty()) return;
  double forces[8];
  tvlthin::StressOrderForces(*this, forces);
  double dMax = 0.0, dMin = 0.0;
  GetMaxMinStress(kind, dMax, dMin);
  // The ramp is centred on zero.
  const double r = std::max(std::fabs(dMax), std::fabs(dMin));
  // A colour that encodes a value is drawn unlit, as the legend shows it (the enable bits are
  // pushed so that this works inside a display list too).
  const bool bColor = (flags & 0x02) != 0;
  if (bColor) {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* sect = dynamic_cast<CTvlThSect*>(CCrSectComp::GetNext(pos));
    if (sect) sect->Draw3DGL(kind, forces, (int)flags, (float)scales.stress, r, -r);
  }
  if (bColor) glPopAttrib();
  if (flags & 0x04) DrawPAxisGL();
  if (CGraph::m_pNodeList && !CGraph::m_pNodeList->IsEmpty()) DrawLinkedNodes(*CGraph::m_pNodeList);
}

void CTvlThinWalled::ExtrudeDrawGL(bool bFirst, bool bSecond, double z1, double z2) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* sect = dynamic_cast<CTvlThSect*>(CCrSectComp::GetNext(pos));
    if (sect) sect->ExtrudeDrawGL(bFirst, bSecond, z1, z2);
  }
}

void CTvlThinWalled::DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2,
                                bool bPrincipal, bool bCap1, bool bCap2) {
  if (!IsPlacement(p1, R1) || !IsPlacement(p2, R2)) return;
  if (bPrincipal) {
    // The member in its principal axes: the frames turn by the principal angle within the
    // section plane and the positions move so that the centroid lies on the member's axis.
    const double beta = GetParam(17);
    const double cb = std::cos(beta), sb = std::sin(beta);
    for (CMatrix* R : {&R1, &R2})
      for (int j = 0; j < 3; ++j) {
        const double r1 = (*R)(1, j), r2 = (*R)(2, j);
        (*R)(1, j) = cb * r1 - sb * r2;
        (*R)(2, j) = sb * r1 + cb * r2;
      }
    const double c1 = GetCoord(0), c2 = GetCoord(1);
    for (int j = 0; j < 3; ++j) {
      p1[j] -= c1 * R1(1, j) + c2 * R1(2, j);
      p2[j] -= c1 * R2(1, j) + c2 * R2(2, j);
    }
  }
  if (cmd.NoActive()) glPolygonMode(GL_FRONT_AND_BACK, cmd.GetPolygonMode());
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* sect = dynamic_cast<CTvlThSect*>(CCrSectComp::GetNext(pos));
    if (sect) sect->DrawBeamGL(cmd, p1, p2, R1, R2, bCap1, bCap2);
  }
  cmd.EndIf();
  if (cmd.HasFlag(kDrawCmdAxes)) {
    // The axes at both placements, a hundred times the frames' length; the caller's frames
    // stay exactly as they are.
    CMatrix A1 = R1, A2 = R2;
    for (CMatrix* A : {&A1, &A2})
      for (int i = 0; i < A->GetRows(); ++i)
        for (int j = 0; j < A->GetCols(); ++j) (*A)(i, j) *= 100.0;
    cmd.EndIf();
    CAxis::DrawGL(p1, A1);
    CAxis::DrawGL(p2, A2);
  }
}

void CTvlThinWalled::ColorPlotBeamGL(COGLDrawCommand&, CVector&, CVector&, CMatrix&, CMatrix&, bool, bool, bool,
                                     double*, double*) {}
