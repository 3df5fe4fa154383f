#pragma once
// The projection of a three-dimensional view as pure functions, no OpenGL: model coordinates
// are the section plane's y' (x) and z' (y) in mm and the stress height (z, the active stress
// value times the compound's stress scale). The view turns the model about its rotation centre
// (Rotate: about the screen's horizontal, vertical and viewing axes), looks at it from a
// distance along the viewing axis, orthographically or in perspective, and fits a sphere round
// the model's extents into the shorter window side. Window pixels: x to the right, y downwards.
// Matrices are column-major, as OpenGL loads them.
#include "sceneview/export.h"
#include "sceneview/viewtransform.h"

struct SCENEVIEW_API C3DProjection {
  double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // model to eye, row-major
  double centre[3] = {0, 0, 0};                      // rotation centre (model)
  double radius = 100.0;                             // radius of the sphere that fits the window at zoom 1 (mm)
  double zoom = 1.0;                                 // > 1 enlarges
  double panX = 0.0, panY = 0.0;                     // shift of the picture in eye units (mm at the centre's depth)
  bool perspective = false;
  double fieldOfView = 30.0;  // perspective: full vertical angle at zoom 1, degrees
  int width = 1, height = 1;  // window size in pixels

  // Turns the view by degrees about axis 0 (screen horizontal), 1 (screen vertical) or 2 (the
  // viewing axis); other axes and non-finite angles do nothing.
  void Rotate(int axis, double degrees);
  // Back to the plan view of the section plane (no rotation).
  void ResetRotation();
  // The rotation centre in the section plane (keeps its height).
  void SetRotCent(double y, double z);
  // Centres on the box (min, max: three coordinates each) and fits its bounding sphere
  // (with a 5 % margin) at zoom 1, no pan. A box with no finite extent changes nothing.
  void Fit(const double min[3], const double max[3]);
  // Zoom by factor (> 0, finite).
  void ZoomBy(double factor);

  // Distance from the eye to the rotation centre.
  double EyeDistance() const;
  // The viewing volume: left, right, bottom, top at the near plane, near and far (eye units).
  void Frustum(double& left, double& right, double& bottom, double& top, double& zNear, double& zFar) const;
  void ModelViewMatrix(double m[16]) const;
  void ProjectionMatrix(double m[16]) const;
  // Model point to window point and its depth (0 near .. 1 far); false behind the eye.
  bool ModelToWindow(const double p[3], double& x, double& y, double& depth) const;
  // Window point at depth (0 near .. 1 far) to model point.
  void WindowToModel(double x, double y, double depth, double p[3]) const;
  // The ray through the window point: origin on the near plane, unit direction into the scene.
  void WindowRay(double x, double y, double origin[3], double direction[3]) const;
  // The ray's point on the plane of height h (the section plane for 0); false when the ray
  // runs parallel to it.
  bool WindowToPlane(double x, double y, double h, double& my, double& mz) const;
  // Of n points (three coordinates each) the one nearest the viewer among those within
  // aperture pixels of the window point; -1 when none.
  int PickNearest(const double* points, int n, double x, double y, double aperture) const;
  // The view transform handed out for pictures: zoom, pan (mm), rotations about x, y, z in
  // degrees (a rotation matrix R = Rz Ry Rx; exactly 0.0 for the plan view).
  void ViewTransform(double transform[kViewTransformSize]) const;
};
