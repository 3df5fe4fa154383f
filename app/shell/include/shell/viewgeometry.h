#pragma once
// The projection of a two-dimensional view as pure functions: the model point at the centre
// of the window, the zoom scale and the window size give the orthographic volume and the
// conversions between window pixels (x to the right, y downwards, pixel centres at +0.5) and
// model coordinates (Y' to the right, Z' up, mm). No OpenGL here.
#include "shell/export.h"

struct SHELL_API C2DProjection {
  double centreY = 0.0;   // model point at the window's centre (mm)
  double centreZ = 0.0;
  double halfExtent = 100.0;  // half the visible extent of the shorter window side (mm)
  int width = 1;          // window size in pixels
  int height = 1;

  // Pixels per mm.
  double Scale() const;
  // The orthographic volume: left, right, bottom, top (mm).
  void Volume(double& left, double& right, double& bottom, double& top) const;
  // Window point to model point and back.
  void WindowToModel(double x, double y, double& mY, double& mZ) const;
  void ModelToWindow(double mY, double mZ, double& x, double& y) const;
  // Zooms about the window point (x, y) by factor (> 1 enlarges), keeping that point in place.
  void ZoomAt(double x, double y, double factor);
  // Fits the extents (with a margin of 5 % on each side); degenerate extents keep the scale.
  void Fit(double maxY, double maxZ, double minY, double minZ);
};
