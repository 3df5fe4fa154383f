#pragma once
// CMResultWidget: the massive result view's window. On the result view base it draws the
// massive results (colour plot or contour bands, extruded beam, model and mesh), the stress
// bars of the hovered and the picked nodes, and turns the mouse into hovering (status bar),
// picking (left button), unpicking (right button) and dropping every pick (right double
// click) through its logic CMResultView (views/mresultview.h).
#include <cstdint>
#include <vector>

#include "shell/reswidget.h"
#include "views/mresultview.h"

class CMTvlDoc;

class CMResultWidget : public CResWidget, public IMResultViewHost {
  Q_OBJECT
 public:
  CMResultWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent);
  ~CMResultWidget() override;

  CMResultView* MassiveLogic() const { return m_pMassiveLogic; }

  // ---- IMResultViewHost ----
  // The pick of the result nodes at their stress heights (with the axis scaling) through the
  // matrices the view draws with: their points are kept until the display list goes stale and
  // projected for every pick (a selection pass over a large mesh is far too slow for a mouse
  // move); 0 without a hit.
  std::uint32_t PickResultName(double x, double y, int aperture) override;
  // Axis code 3 turns the view back to the plan of the section (looking along the beam axis);
  // the others are the 3D view's turns.
  void Rotate(int axis, double degrees) override;
  // The view picks in the pointer mode ("P&ointer"), never in perspective.
  bool PointerMode() const override;

  // ---- the framework's hooks ----
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The hover text names the new component at once.
  void StressComponentChanged() override { ShowHoverValue(); }
  // The display list is stale: so are the points of the pick.
  void InvalidateList() override;
  // The window point (pixels from the top left) of the model point (y', z') at stress height h
  // through the matrices the view draws with (axis scaling included); false behind the eye.
  bool WindowPoint(double y, double z, double h, double& wx, double& wy) const;

 protected:
  void DrawResultsGL() override;
  // The stress bars of the hovered node (number 0; not in the picture) and of the picks (1, 2,
  // ... in order). The picture numbers the picks while the report asks for numbers.
  void DrawOverlayGL(bool bPicture) override;
  void paintGL() override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The matrix from the model to clip coordinates (projection, model view, axis scaling), and
  // through it the window point and depth of a model point at a stress height.
  void Transform(double T[16]) const;
  bool Project(const double T[16], double y, double z, double h, double& wx, double& wy, double& depth) const;
  // The hovered node's value in the status bar's message pane ("<component>: <value> <unit>")
  // while the pointer is on it; off it (empty background) the text it showed is cleared.
  void ShowHoverValue();
  CMResultView* m_pMassiveLogic = nullptr;  // owned by the base (its logic)
  std::vector<CResultPoint> m_points;       // the result nodes of the pick
  bool m_bPointsValid = false;
};
