#pragma once
// CResView: the logic of the three-dimensional result views, as plain code beside the widget
// that draws them. It keeps the view style word, the perspective values (field of view,
// camera distance, extrusion), the model and stress-height extents, owns the result scales
// (the stress scale: up, down, normalised to the model; the axis factors), gives the
// orthographic and perspective projections as 4 x 4 matrices (column-major, as OpenGL loads
// them), zooms, labels the colour legend and filters the status-bar texts. What is drawn is
// left to the derived views (DrawResults); the widget compiles the result list around it
// (clip planes, blending, light).
//
// The widget (or a test) supplies IResViewHost: the window, the 3D view base's zoom and
// rotation centre, the child frame's clip planes and settings word.
#include <string>
#include <vector>

#include "doc/tarveldoc.h"
#include "doc/viewlinks.h"
#include "mfc/mfc.h"
#include "profilelib/resultscales.h"

class CCrSectComp;

// Style bits of a result view.
enum : unsigned {
  kResColorPlot = 0x02,
  kResElementMesh = 0x04,
  kResWireframe = 0x10,
  kResTransparent = 0x20,
  kResTwoDimensional = 0x80,
  kResLighting = 0x100,
  kResContourPlot = 0x200,
};

// The six clip planes of a child frame: plane equations a y' + b z' + c h + d >= 0 keep a
// point (h the stress height), each with its enable flag.
struct CResClipPlanes {
  static constexpr int kPlanes = 6;
  double equation[kPlanes][4] = {};
  bool enabled[kPlanes] = {};
};

// What the widget supplies to the result view logic.
class IResViewHost {
 public:
  virtual ~IResViewHost() = default;
  // The display list is stale.
  virtual void InvalidateList() = 0;
  // The window is to be repainted (bErase: with erasing the background).
  virtual void Redraw(bool bErase) = 0;
  // The 3D view base: orthographic zoom to fit, zoom by a factor (> 1 enlarges), the half
  // width and half height of the visible window in mm, the rotation centre.
  virtual void ZoomToFit() = 0;
  virtual void ZoomBy(double factor) = 0;
  virtual void WindowHalfExtents(double& w, double& h) const = 0;
  virtual void SetRotCent(double y, double z) = 0;
  // The 3D view base's lighting flag (lighting and stress heights only while set).
  virtual bool LightingFlag() const = 0;
  // The child frame's clip planes (null: none) and the frame settings word (bit 0 automatic
  // zoom, bit 1 automatic scale).
  virtual CResClipPlanes* ClipPlanes() = 0;
  virtual unsigned FrameSettings() const = 0;
  // The open clip-plane dialog shows the new stress scale (nothing when it is closed).
  virtual void ClipDialogStressScale(double scale) { (void)scale; }
  // A status-bar text for a pane (after the view's filter).
  virtual void ShowStatusText(const CString& text, int pane) {
    (void)text;
    (void)pane;
  }
  // The view shows another stress component: texts that name a value follow it.
  virtual void StressComponentChanged() {}
};

// One label of the colour legend: its text, the ramp entry of its colour (-1: the inverse
// background colour) and its place in the legend's frame (0 to 1).
struct CLegendLabel {
  std::string text;
  int colorIndex;
  double x, y;
};

// The nine legend labels from -M to +M in quarter steps: number format (0 e, 1 f, other g)
// and decimals of the quantity slot, unit text. With M > 0 the middle label reads " 0.0 "
// and the unit text; with M = 0 all are the number 0 and no unit is shown.
std::vector<CLegendLabel> LegendLabels(double dMaxAbs, const std::string& unit, int format, int decimals);

// Projection matrices as OpenGL builds them (column-major).
// gluPerspective: fovy in degrees, aspect width / height.
void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double m[16]);
// glOrtho.
void OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar, double m[16]);
// gluLookAt.
void LookAtMatrix(const double eye[3], const double centre[3], const double up[3], double m[16]);

class CResView : public IResultView {
 public:
  // Style 0x102 (colour plot and lighting), orthographic, solid, no perspective values yet.
  CResView(CTarvelDoc* pDoc, IResViewHost* pHost);
  ~CResView() override;
  CResView(const CResView&) = delete;
  CResView& operator=(const CResView&) = delete;

  CTarvelDoc* GetDocument() const { return m_pDoc; }
  CCrSectComp* GetCompound() const;
  IResViewHost* Host() const { return m_pHost; }

  // ---- hooks of the derived views ----
  // Draws the results into the open display list (no body here).
  virtual void DrawResults() {}
  // Two-dimensional (50029): style bit 0x80 toggled (the derived views replace this).
  virtual void OnTwoDimensional();

  // ---- the result scales ----
  // The scales this view draws with. The stress scale starts as the one the compound's file
  // stores, and is that one again after the compound's results were reset (1.0) or the
  // compound was replaced (undo, redo); a replaced compound also sets the axis factors to 1.0.
  const CResultScales& Scales() const;
  // Where the scales stand, with the compound and results stamps they belong to: a frame hands
  // it from one result view to the next, which continues with it (unless the compound was
  // reset or replaced in between, as above).
  struct CScalesState {
    CResultScales scales;
    unsigned long compoundStamp = 0, resultsStamp = 0;
  };
  CScalesState ScalesState() const;
  void ContinueScales(const CScalesState& state);
  // The stress scale x 1.25 and x 0.8 (no limit).
  void OnJackUp();
  void OnJackDown();
  // Sets the stress scale so that the largest stress is drawn a third as high as the larger
  // model dimension; no stress (all zero, or no results) keeps the scale.
  void NormalizeStressScale() override;
  // Sets the stress scale (the clip-plane dialog; no check here).
  void SetStressScale(double scale);
  // The one setter of the view's stress component (the frame's stress combo calls it, and only
  // in a result view): the component this view shows, the automatic scale when the frame asks
  // for it, the list stale and the window redrawn.
  void OnStressComponent(int index);
  // The stress component this view shows: its own once set, before that the one the
  // document's file stores.
  int GetStressKind() const;
  // IResultView: what the document stores of this view before it writes.
  int ShownStressKind() const override { return GetStressKind(); }
  CResultScales ShownScales() const override { return Scales(); }
  // The compound's extremes of the shown component; false without results.
  bool GetShownStressRange(double& dMax, double& dMin) const;

  // ---- extents and projection ----
  // Model extents (with margins) and stress-height extents (scaled).
  virtual void CalcModelExtents();
  // Depth bound of the orthographic volume: the scaled stresses and the model's coordinates,
  // and with bWindow also the half extents w and h.
  double DepthBound(bool bWindow, double w, double h) const;
  // The projection for the half window extents w, h (mm): in perspective the field of view
  // with the aspect w / h (1 when h is not positive), near plane at the camera distance, far
  // plane beyond the extrusion, and the eye on the beam axis at 1.5 camera distances looking
  // at the origin with z' up; orthographic glOrtho(-w, w, -h, h, -2m, 2m) and the identity.
  // True.
  bool SetViewVolume(double w, double h, double projection[16], double lookAt[16]) const;
  // A new array of six doubles (the caller deletes it with delete[]): -a, a, -b, b, -2m', 2m'
  // with the window's half extents a, b and the depth bound m' without them. Returns 1.
  int GetViewVolume(double*& bounds) const;
  // The field of view the projection uses: inside (0, 180) degrees.
  double ProjectionFov() const;

  // ---- zoom and perspective values ----
  // Zoom Model (50020): in perspective field of view 40, camera distance and extrusion from
  // the extents; orthographic: the 3D view's zoom to fit.
  void OnZoomModel();
  // Zoom In / Out (50018, 50019): in perspective the field of view -/+ 2.5 degrees, kept
  // inside (0, 180); orthographic: zoom by 1.2.
  void OnZoomIn();
  void OnZoomOut();
  void OnDistanceDecrease();
  void OnDistanceIncrease();
  void OnExtrusionDecrease();
  void OnExtrusionIncrease();
  // Style toggles (colour plot, wireframe, lighting): bit toggled, list stale, redrawn.
  virtual void OnColorPlot();
  virtual void OnWireframe();
  virtual void OnLighting();

  // ---- update rules ----
  bool IsPerspective() const { return m_bPerspective; }
  // Check state of a style item: 1 set; else 0 when calculated, 2 (indeterminate) when not.
  int StyleCheck(unsigned bit) const;
  // The document holds results of its model to show (calculated, or calculated and smoothed).
  // A document opened from its file starts not calculated: the stored result fields are not
  // shown until it is calculated again, so that the view, the commands' marks and printing
  // say the same.
  bool HasResults() const { return m_pDoc && (m_pDoc->m_nCalcState == 1 || m_pDoc->m_nCalcState == 2); }
  // Lighting item: forces lighting on when neither colour plot nor wireframe is on (list
  // stale and redrawn when it was off); enabled only when one of them is on.
  bool UpdateLighting();
  bool CanChangePerspective() const { return m_bPerspective; }
  // Pointer mode (picking in the derived views): switched by "Pointer", which is disabled in
  // perspective; 1 on, 0 off.
  void OnPointer();
  bool CanPointer() const { return !m_bPerspective; }
  bool IsPointerMode() const { return m_nPointerMode == 1; }

  // ---- legend and status bar ----
  // The legend's labels for the document's current range; none when there are no results.
  std::vector<CLegendLabel> StressLegend() const;
  // Passes texts on: pane 1 only those starting with "Y", pane 2 with "Z"; empty ones dropped.
  void StatusBarCoordText(const CString& text, int pane);

  // ---- view parameters ----
  // The 3D view base's count plus 1 (the solid option last).
  static int GetNumViewParams(int nBaseCount) { return nBaseCount + 1; }
  // The solid option as the value at index n (bGet: written, else read: value != 0).
  void SetViewParam(double* pValues, int n, bool bGet);

  // ---- state ----
  bool m_bPerspective = false;
  bool m_bSolid = true;
  double m_dPerspFov = 0.0;
  double m_dCameraDist = 0.0;
  double m_dExtrusion = 0.0;
  unsigned m_uiStyle = kResColorPlot | kResLighting;
  int m_nPointerMode = 1;
  int m_nStressKind = -1;  // shown stress component; -1: the document's
  // Window point (pixels) of the last left or right button press, stored before the press is
  // handled.
  int m_nLastClickX = 0, m_nLastClickY = 0;
  // Model extents (largest Y', largest Z', smallest Y', smallest Z') and stress heights.
  double m_dMaxY = 0.0, m_dMaxZ = 0.0, m_dMinY = 0.0, m_dMinZ = 0.0;
  double m_dMaxStressHeight = 0.0, m_dMinStressHeight = 0.0;

 protected:
  // The new scale goes to the clip-plane dialog; list stale; window redrawn with erasing.
  void StressScaleChanged();
  // The scales, first brought up to date with the compound (see Scales).
  CResultScales& CurrentScales() const;

  CTarvelDoc* m_pDoc;
  IResViewHost* m_pHost;

 private:
  // The scales and the compound's stamps they were last brought up to date with (0: never).
  mutable CScalesState m_scales;
};
