// Segment drawing: the wall, the stress diagrams, the shear-flow arrows, the value labels and
// the wall as a prism (immediate-mode OpenGL into the caller's current context).
//
// Positions along a segment are measured from its start node: L its length, u the unit
// direction from start to end, n = (-u_y, u_x) the left normal, P(x) = start + x u.
// Placement frames: a frame's rows are the member's local axes in space, row 0 along the
// member and rows 1 and 2 the section's y' and z'; the section point (y', z') of a placement
// lies at its position + y' row 1 + z' row 2.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dimconv/dimconv.h"
#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "mfc/format.h"
#include "sceneview/drawcommand.h"
#include "sceneview/gllabel.h"
#include "thinwall/calc/segstress.h"
#include "thinwall/thwseg.h"

namespace {

constexpr GLenum kLineMode = GL_LINE;  // 6913

// The sub-edges of a divided segment, in order.
template <class F>
void ForEachSubEdge(const CObList* subEdges, F&& f) {
  for (POSITION pos = subEdges->GetHeadPosition(); pos;) f(static_cast<CThWSeg*>(subEdges->GetNext(pos)));
}

bool HasUsableMaterial(const CMaterial* m) { return m && m->GetName() != "VOID"; }

// a x b into b.
void CrossInto(const double a[3], double b[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  b[0] = x;
  b[1] = y;
  b[2] = z;
}

void Normalize(double v[3]) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0.0) {
    v[0] /= l;
    v[1] /= l;
    v[2] /= l;
  }
}

// The geometry of one segment along its length.
struct Line {
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  double L = 0, ux = 0, uy = 0;  // length and unit direction (0, 0 for no length)
  double nx() const { return -uy; }
  double ny() const { return ux; }
  double Px(double s) const { return x0 + s * ux; }
  double Py(double s) const { return y0 + s * uy; }
};

Line LineOf(const CThWSeg& seg) {
  Line l;
  const CSNode* a = seg.GetNode1();
  const CSNode* b = seg.GetNode2();
  l.x0 = a->x, l.y0 = a->y, l.z0 = a->z;
  l.x1 = b->x, l.y1 = b->y, l.z1 = b->z;
  l.L = seg.GetLength();
  seg.DirVect2D(l.ux, l.uy, 1.0);
  return l;
}

// The four corners of the wall outline: left face at the start, right face at the start, right
// face at the end, left face at the end.
void WallCorners(const CThWSeg& seg, double c[4][2]) {
  double a = 0.0, b = 0.0;
  seg.DirVect2D(a, b, seg.GetHeight() / 2.0);
  const CSNode* n1 = seg.GetNode1();
  const CSNode* n2 = seg.GetNode2();
  c[0][0] = n1->x - b, c[0][1] = n1->y + a;
  c[1][0] = n1->x + b, c[1][1] = n1->y - a;
  c[2][0] = n2->x + b, c[2][1] = n2->y - a;
  c[3][0] = n2->x - b, c[3][1] = n2->y + a;
}

void RampColor(int index) { glColor4dv(dColorIndex[std::clamp(index, 0, kHueRampSize - 1)]); }

// A section point (y', z') of a placement.
void Place(const CVector& p, const CMatrix& R, double y, double z, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = p[j] + y * R(1, j) + z * R(2, j);
}

bool IsPlacement(const CVector& p, const CMatrix& R) {
  return p.GetSize() >= 3 && R.GetRows() >= 3 && R.GetCols() >= 3;
}

}  // namespace

void CThWSeg::GLLine(bool bFilled, const CSNode* node) const {
  if (node && node != m_pNode1) return;
  if (!m_pNode1 || !m_pNode2) return;
  if (!bFilled) {
    glVertex3d(m_pNode1->x, m_pNode1->y, m_pNode1->z);
    glVertex3d(m_pNode2->x, m_pNode2->y, m_pNode2->z);
    return;
  }
  if (m_pMaterial) m_pMaterial->GLColor();
  double c[4][2];
  WallCorners(*this, c);
  glVertex3d(c[0][0], c[0][1], m_pNode1->z);
  glVertex3d(c[1][0], c[1][1], m_pNode1->z);
  glVertex3d(c[2][0], c[2][1], m_pNode2->z);
  glVertex3d(c[3][0], c[3][1], m_pNode2->z);
}

void CThWSeg::DrawGL(bool bFilled, CSNode* node) {
  if (node && node != m_pNode1) return;
  if (!bFilled) {
    CEdge::DrawGL(false, node);
    return;
  }
  glBegin(GL_QUADS);
  GLLine(true, node);
  glEnd();
}

void CThWSeg::DrawEdgeNameGL() {
  if (!m_pNode1 || !m_pNode2 || m_strName.IsEmpty()) return;
  GLDrawLabel((m_pNode1->x + m_pNode2->x) / 2.0, (m_pNode1->y + m_pNode2->y) / 2.0, (m_pNode1->z + m_pNode2->z) / 2.0,
              (const char*)m_strName, m_strName.GetLength());
}

void CThWSeg::GLDraw3D(int kind, const double forces[8], int style, int polygonMode, float scale, double max,
                       double min) {
  // A divided segment: its elements carry the stresses.
  if (m_pSubEdges) {
    ForEachSubEdge(m_pSubEdges,
                   [&](CThWSeg* sub) { sub->GLDraw3D(kind, forces, style, polygonMode, scale, max, min); });
    return;
  }
  if (!m_pNode1 || !m_pNode2 || !m_pDiagramPts) return;
  const bool bFlow = m_iDrawFlow && kind != kStressOmega;
  if (bFlow) scale = (float)(scale * m_dHeight);
  std::unique_ptr<double[]> v(GetStressArray(forces, scale, kind));
  if (!v) return;
  const int n = m_StressMat.GetRows();
  if (n < 2) return;

  // Ramp indices of the points within the symmetric range.
  const bool bLines = polygonMode == (int)kLineMode;
  std::vector<int> index((size_t)n, 127);
  if (bLines) {
    glColor4fv(glcInvBckGrnd);
  } else {
    double r = std::max(std::fabs(scale * max), std::fabs(scale * min));
    if (bFlow && m_dHeight != 0.0) r /= m_dHeight;
    for (int i = 0; i < n; ++i) index[(size_t)i] = HueRampIndex(v[i], r);
  }
  auto color = [&](int i) {
    if (!bLines) RampColor(index[(size_t)i]);
  };
  auto zeroColor = [&] {
    if (!bLines) RampColor(128);
  };
  const Line l = LineOf(*this);
  const double h = l.L / (n - 1);
  const double* pts = m_pDiagramPts;
  auto Cx = [&](int i) { return pts[tvlthin::kDiagramValues * i + 4]; };
  auto Cy = [&](int i) { return pts[tvlthin::kDiagramValues * i + 5]; };
  // The zero point between i and i + 1 when the value changes sign there.
  auto zeroAt = [&](int i, double& s) {
    if (v[i] == 0.0 || (v[i] > 0.0) != (v[i + 1] < 0.0)) return false;
    s = i * h - h * v[i] / (v[i + 1] - v[i]);
    return true;
  };

  if (style == 0x80) {
    // The colour band on the wall.
    glNormal3d(0.0, 0.0, 1.0);
    for (int i = 0; i + 1 < n; ++i) {
      const double* a = pts + tvlthin::kDiagramValues * i;
      const double* b = pts + tvlthin::kDiagramValues * (i + 1);
      color(i);
      glVertex3d(a[0], a[1], 0.0);
      glVertex3d(a[2], a[3], 0.0);
      color(i + 1);
      glVertex3d(b[2], b[3], 0.0);
      glVertex3d(b[0], b[1], 0.0);
    }
  } else if (style & 0x80) {
    // The flat diagram in the section plane: D_i = C_i + v_i n.
    glNormal3d(0.0, 0.0, 1.0);
    for (int i = 0; i + 1 < n; ++i) {
      color(i);
      glVertex2d(Cx(i), Cy(i));
      glVertex2d(Cx(i) + v[i] * l.nx(), Cy(i) + v[i] * l.ny());
      double s = 0.0;
      if (zeroAt(i, s)) {
        zeroColor();
        for (int k = 0; k < 4; ++k) glVertex2d(l.Px(s), l.Py(s));
      }
      color(i + 1);
      glVertex2d(Cx(i + 1) + v[i + 1] * l.nx(), Cy(i + 1) + v[i + 1] * l.ny());
      glVertex2d(Cx(i + 1), Cy(i + 1));
    }
  } else {
    // The diagram standing out of the plane; its normal is horizontal, to the left.
    double normal[3] = {Cx(1) - Cx(0), Cy(1) - Cy(0), 0.0};
    const double d = std::max(std::fabs(normal[0]), std::fabs(normal[1]));
    const double up[3] = {0.0, 0.0, d};
    CrossInto(up, normal);
    Normalize(normal);
    glNormal3dv(normal);
    for (int i = 0; i + 1 < n; ++i) {
      color(i);
      glVertex3d(Cx(i), Cy(i), 0.0);
      glVertex3d(Cx(i), Cy(i), v[i]);
      double s = 0.0;
      if (zeroAt(i, s)) {
        zeroColor();
        for (int k = 0; k < 4; ++k) glVertex3d(l.Px(s), l.Py(s), 0.0);
      }
      color(i + 1);
      glVertex3d(Cx(i + 1), Cy(i + 1), v[i + 1]);
      glVertex3d(Cx(i + 1), Cy(i + 1), 0.0);
    }
    // Open-wall St. Venant shear runs both ways across the wall: its mirror image.
    if (kind == kStressTauTstv && m_pStressBlock && !tvlthin::IsCellShear(m_pStressBlock)) {
      auto mirror = [&](int i) {
        if (!bLines) RampColor(255 - index[(size_t)i]);
      };
      for (int i = 0; i + 1 < n; ++i) {
        mirror(i);
        glVertex3d(Cx(i), Cy(i), 0.0);
        glVertex3d(Cx(i), Cy(i), -v[i]);
        mirror(i + 1);
        glVertex3d(Cx(i + 1), Cy(i + 1), -v[i + 1]);
        glVertex3d(Cx(i + 1), Cy(i + 1), 0.0);
      }
    }
  }
}

void CThWSeg::GLDrawShearArrows(int kind, double size, const double forces[8]) {
  if (kind != kStressTauVy && kind != kStressTauVz && kind != kStressTauTstv && kind != kStressTauTwrp &&
      kind != kStressTauRes)
    return;
  if (!m_pStressBlock) {
    if (m_pSubEdges) ForEachSubEdge(m_pSubEdges, [&](CThWSeg* sub) { sub->GLDrawShearArrows(kind, size, forces); });
    return;
  }
  if (!m_pNode1 || !m_pNode2) return;
  const Line l = LineOf(*this);
  // A wall of no length or an arrow of no size shows no direction.
  if (!(l.L > 0.0) || !(size > 0.0)) return;
  const bool bCell = tvlthin::IsCellShear(m_pStressBlock);
  const double s0 = tvlthin::StressKindValue(m_pStressBlock + tvlthin::BlockAt(0, 0), kind, forces, bCell);
  const double s1 = tvlthin::StressKindValue(m_pStressBlock + tvlthin::BlockAt(1, 0), kind, forces, bCell);
  const double s2 = tvlthin::StressKindValue(m_pStressBlock + tvlthin::BlockAt(2, 0), kind, forces, bCell);
  if (s0 == 0.0 && s1 == 0.0 && s2 == 0.0) return;

  const double L = l.L;
  size = std::min(size, 0.7 * L);
  // The flow along the wall as the parabola f(x) = (a x + b) x + s0 through the three stations.
  const double a = ((s2 + s0) - 2.0 * s1) * 2.0 / (L * L);
  const double b = (4.0 * s1 - 3.0 * s0 - s2) / L;
  auto f = [&](double x) { return (a * x + b) * x + s0; };

  auto triangle = [&](double tip, double base, double w) {
    glVertex3d(l.Px(tip), l.Py(tip), 0.0);
    glVertex3d(l.Px(base) + w * l.nx(), l.Py(base) + w * l.ny(), 0.0);
    glVertex3d(l.Px(base) - w * l.nx(), l.Py(base) - w * l.ny(), 0.0);
  };
  // One arrow at p pointing in the direction of the flow there.
  auto simple = [&](double p) {
    const double h = f(p) >= 0.0 ? -size / 2.0 : size / 2.0;
    const double base = p + h, tip = p - h;
    glVertex3d(l.Px(base) + size * l.nx(), l.Py(base) + size * l.ny(), 0.0);
    glVertex3d(l.Px(tip), l.Py(tip), 0.0);
    glVertex3d(l.Px(base) - size * l.nx(), l.Py(base) - size * l.ny(), 0.0);
  };
  // Two arrows at a zero of the flow: apart where the flow turns from negative to positive,
  // towards each other otherwise.
  auto roots = [&](double x) {
    const double w = std::min(size, 0.4 * L);
    if (2.0 * a * x + b > 0.0) {
      triangle(x - 1.1 * w, x - 0.1 * w, w);
      triangle(x + 1.1 * w, x + 0.1 * w, w);
    } else {
      triangle(x, x - w, w);
      triangle(x, x + w, w);
    }
  };

  if (std::fabs(a) >= 1e-14) {
    const double disc = b * b - 4.0 * a * s0;
    std::vector<double> inside;
    if (disc >= 0.0) {
      const double q = std::sqrt(disc);
      for (double x : {(-b + q) / (2.0 * a), (-b - q) / (2.0 * a)})
        if (x > 0.02 * L && x < 0.98 * L) inside.push_back(x);
    }
    if (inside.size() == 2)
      simple((inside[0] + inside[1]) / 2.0);
    else if (inside.size() == 1)
      roots(inside[0]);
    else
      simple(L / 2.0);
  } else if (std::fabs(b) > 1e-14) {
    const double x = -s0 / b;
    if (x > 0.22 * L && x < 0.88 * L)
      roots(x);
    else
      simple(L / 2.0);
  } else {
    simple(L / 2.0);
  }
}

void CThWSeg::WriteStressGL(int kind, int flags, float scale, const double forces[8], double zeroScale) {
  if (m_pSubEdges) {
    ForEachSubEdge(m_pSubEdges, [&](CThWSeg* sub) { sub->WriteStressGL(kind, flags, scale, forces, zeroScale); });
    return;
  }
  if (!m_pStressBlock || !m_pNode1 || !m_pNode2) return;
  if (m_iDrawFlow) scale = (float)(scale * m_dHeight);
  double result[4] = {0.0, 0.0, 0.0, -1.0};
  if (!GetResStress(kind, result, forces)) return;
  for (int k = 0; k < 3; ++k) result[k] = TvlZeroBelowScale(result[k], zeroScale);

  // Display units: the warping ordinate is an area, every other kind a stress.
  const int system = iStandard == kUnitSystemUS ? kUnitSystemUS : kUnitSystemSI;
  double factor = kind == kStressOmega ? MetricToX(system, 4, iConv[system][kSlotOmega][kConvUnit])
                                       : MetricToX(system, 13, iConv[system][kSlotStress][kConvUnit]);
  if (m_iDrawFlow && kind != kStressOmega) factor *= m_dHeight;
  const bool bInterior = result[3] != -1.0;
  CString texts[3] = {TvlFormat("% .2e", result[0] * factor), TvlFormat("% .2e", result[1] * factor),
                      bInterior ? TvlFormat("% .2e", result[2] * factor) : CString()};

  const Line l = LineOf(*this);
  // The points: start node, end node and the interior point (at z = 0).
  double points[3][3] = {{l.x0, l.y0, l.z0}, {l.x1, l.y1, l.z1}, {l.x0, l.y0, 0.0}};
  if (bInterior && l.L > 0.0) {
    const double t = result[3] / l.L;
    points[2][0] = l.x0 + t * (l.x1 - l.x0);
    points[2][1] = l.y0 + t * (l.y1 - l.y0);
  }
  const double values[3] = {result[0], result[1], result[2]};
  double anchors[3][3];
  for (int k = 0; k < 3; ++k) {
    const double sv = scale * values[k];
    if (!(flags & (0x02 | 0x10))) {
      anchors[k][0] = points[k][0], anchors[k][1] = points[k][1], anchors[k][2] = points[k][2];
    } else if (flags & 0x80) {
      anchors[k][0] = points[k][0] + sv * l.nx(), anchors[k][1] = points[k][1] + sv * l.ny(), anchors[k][2] = 0.0;
    } else {
      anchors[k][0] = points[k][0], anchors[k][1] = points[k][1], anchors[k][2] = sv;
    }
  }
  const int count = bInterior ? 3 : 2;

  // Leader lines from the points to their labels.
  glColor4fv(glcInvBckGrnd);
  glLineWidth((GLfloat)MEDIUM_EDGE);
  glBegin(GL_LINES);
  for (int k = 0; k < count; ++k) {
    glVertex3d(points[k][0], points[k][1], points[k][2]);
    glVertex3d(anchors[k][0], anchors[k][1], anchors[k][2]);
  }
  glEnd();

  // The texts, each with a halo in the background colour so that its sign stays readable over
  // the diagram; open-wall St. Venant shear acts both ways across the wall.
  const bool bBothWays = kind == kStressTauTstv && !tvlthin::IsCellShear(m_pStressBlock);
  for (int k = 0; k < count; ++k) {
    CString text = bBothWays ? CString("\xB1") + texts[k] : texts[k];
    GLDrawHaloLabel(anchors[k][0], anchors[k][1], anchors[k][2], (const char*)text, text.GetLength(), fBckClrRsView,
                    glcTextClr);
  }
}

void CThWSeg::GLExtrudeDraw(bool, bool, double z1, double z2) {
  if (!HasUsableMaterial(m_pMaterial) || !m_pNode1 || !m_pNode2) return;
  m_pMaterial->GLColor();
  double c[4][2];
  WallCorners(*this, c);
  double dir[3] = {0.0, 0.0, 0.0};
  DirVect2D(dir[0], dir[1], 1.0);
  // The wall faces share the normal across the wall, the end faces the one along it.
  double side[3] = {dir[0], dir[1], 0.0};
  const double up[3] = {0.0, 0.0, 1.0};
  CrossInto(up, side);
  Normalize(side);
  auto quad = [&](int i, int j, double za, double zb) {
    glVertex3d(c[i][0], c[i][1], za);
    glVertex3d(c[j][0], c[j][1], za);
    glVertex3d(c[j][0], c[j][1], zb);
    glVertex3d(c[i][0], c[i][1], zb);
  };
  glNormal3d(0.0, 0.0, 1.0);
  for (double z : {z1, z2})
    for (int k = 0; k < 4; ++k) glVertex3d(c[k][0], c[k][1], z);
  glNormal3dv(side);
  quad(3, 0, z1, z2);  // left face
  quad(1, 2, z1, z2);  // right face
  glNormal3dv(dir);
  quad(0, 1, z1, z2);  // face at the start node
  quad(2, 3, z1, z2);  // face at the end node
}

void CThWSeg::GLExtrudeDraw(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1,
                            bool bCap2) {
  if (!HasUsableMaterial(m_pMaterial) || !m_pNode1 || !m_pNode2) return;
  if (!IsPlacement(p1, R1) || !IsPlacement(p2, R2)) return;
  if (cmd.HasFlag(kDrawCmdMaterialColor)) m_pMaterial->GLColor();
  cmd.BeginIf(GL_QUADS);
  double c[4][2];
  WallCorners(*this, c);
  double a[4][3], b[4][3];  // the corners at the start and at the end placement
  for (int k = 0; k < 4; ++k) {
    Place(p1, R1, c[k][0], c[k][1], a[k]);
    Place(p2, R2, c[k][0], c[k][1], b[k]);
  }
  if (bCap1) {
    glNormal3d(-R1(0, 0), -R1(0, 1), -R1(0, 2));
    for (int k = 0; k < 4; ++k) glVertex3dv(a[k]);
  }
  if (bCap2) {
    glNormal3d(R2(0, 0), R2(0, 1), R2(0, 2));
    for (int k = 0; k < 4; ++k) glVertex3dv(b[k]);
  }
  // The long faces between corner pairs, each with the normal of two of its edges.
  auto face = [&](int i, int j) {
    double e1[3], e2[3];
    for (int m = 0; m < 3; ++m) {
      e1[m] = a[j][m] - a[i][m];
      e2[m] = b[i][m] - a[i][m];
    }
    CrossInto(e1, e2);
    Normalize(e2);
    glNormal3dv(e2);
    glVertex3dv(a[i]);
    glVertex3dv(a[j]);
    glVertex3dv(b[j]);
    glVertex3dv(b[i]);
  };
  face(3, 0);  // left face
  face(1, 2);  // right face
  face(0, 1);  // face at the start node
  face(2, 3);  // face at the end node
}
