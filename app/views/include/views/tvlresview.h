#pragma once
// CTvlResView: what the massive and thin-walled result views share beyond CResView: the axis
// scaling of the result display (the factors of the view's scales), the switch between the
// orthographic and the perspective (extruded beam) display, the centre of rotation at the
// local origin or at the shear centre, the focus handling, and GetPickList, through which the
// appendix printing asks a result view for its picked objects.
#include "views/resview.h"

// The axes of the axis scaling: 0 X (the beam axis: the stress heights), 1 Y', 2 Z'.
enum : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2, kAxesAll = 3 };

class CTvlResView : public CResView {
 public:
  CTvlResView(CTarvelDoc* pDoc, IResViewHost* pHost);
  ~CTvlResView() override;

  // The picked objects (null here; the derived views return their list, owned by them).
  virtual CObList* GetPickList() { return nullptr; }

  // Axis scaling: the factor of an axis (or of all three with kAxesAll) x 1.1 (bIncrease)
  // or x 1/1.1; Normalize sets all three to 1.0. List stale, window redrawn with erasing.
  void ScaleAxis(int axis, bool bIncrease);
  void OnNormalizeAxes();
  // The factor of an axis (1.0 for an axis out of range).
  double AxisScale(int axis) const;

  // Perspective (33052): toggled, list stale, then Zoom Model refits.
  void OnExtrude();
  // Centre of rotation at the principal axis' origin, or at the shear centre; each enabled
  // only when the calculation gave the axis or the shear-centre node.
  void OnLocalOrigin();
  void OnShearCenter();
  bool CanLocalOrigin() const;
  bool CanShearCenter() const;

  // The view gained the focus: the document publishes its statics, list stale, redrawn.
  void OnSetFocus();
};
