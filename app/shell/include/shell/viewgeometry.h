#pragma once
// The projection of a two-dimensional view as pure functions: the model point at the centre
// of the window, the zoom scale and the window size give the orthographic volume and the
// conversions between window pixels (x to the right, y downwards, pixel centres at +0.5) and
// model coordinates (Y' to the right, Z' up, mm). The grid's lines and the snapping to it.
// No OpenGL here.

struct C2DProjection {
  // The zoom stays within these bounds of the half extent (mm), and the centre within
  // +-kMaxCentre, so that the scale is never zero or infinite and nothing overflows.
  static constexpr double kMinHalfExtent = 1.0e-4;
  static constexpr double kMaxHalfExtent = 1.0e9;
  static constexpr double kMaxCentre = 1.0e10;

  double centreY = 0.0;  // model point at the window's centre (mm)
  double centreZ = 0.0;
  double halfExtent = 100.0;  // half the visible extent of the shorter window side (mm)
  int width = 1;              // window size in pixels
  int height = 1;

  // Pixels per mm.
  double Scale() const;
  // The orthographic volume: left, right, bottom, top (mm).
  void Volume(double& left, double& right, double& bottom, double& top) const;
  // Window point to model point and back.
  void WindowToModel(double x, double y, double& mY, double& mZ) const;
  void ModelToWindow(double mY, double mZ, double& x, double& y) const;
  // Zooms about the window point (x, y) by factor (> 1 enlarges), keeping that point in place;
  // at a bound of the zoom the scale stops there (the point stays in place all the same).
  void ZoomAt(double x, double y, double factor);
  // Shows the rectangle as large as the window allows, centred; false (nothing changed) for a
  // rectangle that is not finite or whose maximum lies below its minimum. A rectangle of no
  // width or height is centred at the present scale along that side.
  bool ZoomToRect(double maxY, double maxZ, double minY, double minZ);
  // Fits the extents (with a margin of 5 % on each side); degenerate extents keep the scale.
  void Fit(double maxY, double maxZ, double minY, double minZ);
  // Moves the drawing with the mouse: the model point under the window point p goes to the
  // window point p + (dx, dy).
  void Pan(double dx, double dy);

 private:
  void Clamp();
};

// The grid lines of one axis that fall within [lo, hi] (mm): every `every`-th multiple of the
// grid spacing, `every` from 1, 2, 5, 10, 20, 50, ... so that drawn lines lie at least
// minPixels apart at scale pixels per mm. The lines are first + i * step for i < count.
struct CGridLines {
  double first = 0.0;
  double step = 0.0;
  int count = 0;
  double every = 1.0;
};
// False (no lines) for a spacing or scale that is not positive and finite, or for more lines
// than a window of any sane size needs.
bool GridLines(double lo, double hi, double spacing, double scale, double minPixels, CGridLines& out);
// The nearest multiple of the spacing; the value itself when the spacing is not positive and
// finite or the multiple would lose the value's precision.
double SnapToGrid(double value, double spacing);
// The model extents of a zoom to fit: the model's extents (largest Y', largest Z', smallest Y',
// smallest Z'; the caller starts them at -1, -1, 0, 0 and widens them) get margins of a tenth:
// the upper ends first, the lower ends by a tenth of the range so widened.
void AddFitMargins(double& maxY, double& maxZ, double& minY, double& minZ);
