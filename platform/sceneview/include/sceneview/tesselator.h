#pragma once
// COGLTesselator: filled polygons with holes through the GLU tessellator. Contours are given
// vertex by vertex; the tessellator keeps its own copies of the coordinates (and of the points
// it adds where contours cross) until the polygon ends, so callers may pass temporaries.
#include <array>
#include <deque>

#include "sceneview/export.h"

class SCENEVIEW_API COGLTesselator {
 public:
  // windingRule: a GLU winding rule (GLU_TESS_WINDING_ODD 100130 ...); bFill false draws the
  // boundaries only.
  COGLTesselator(int windingRule, bool bFill);
  ~COGLTesselator();
  // False when the tessellator could not be made (then every other call does nothing).
  bool IsValid() const { return m_pTess != nullptr; }
  void BeginPolygon(double nx, double ny, double nz);
  void BeginContour();
  void Vertex(double x, double y, double z);
  void EndContour();
  // Draws the polygon and frees the coordinates.
  void EndPolygon();

  // Storage for a point the tessellator adds (its combine step).
  double* NewPoint(double x, double y, double z);

 private:
  void* m_pTess = nullptr;
  std::deque<std::array<double, 3>> m_points;
  bool m_bContour = false;
  bool m_bPolygon = false;

  COGLTesselator(const COGLTesselator&) = delete;
  COGLTesselator& operator=(const COGLTesselator&) = delete;
};
