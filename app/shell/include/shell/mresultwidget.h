#pragma once
// CMResultWidget: the massive result view's window. On the result view base it draws the
// massive results (colour plot or contour bands, extruded beam, model and mesh), the stress
// bars of the hovered and the picked nodes, and turns the mouse into hovering (status bar),
// picking (left button), unpicking (right button) and dropping every pick (right double
// click) through its logic CMResultView (views/mresultview.h).
#include <cstdint>

#include "shell/reswidget.h"
#include "views/mresultview.h"

class CMTvlDoc;

class SHELL_API CMResultWidget : public CResWidget, public IMResultViewHost {
  Q_OBJECT
 public:
  CMResultWidget(CMainFrame* pMain, CChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent);
  ~CMResultWidget() override;

  CMResultView* MassiveLogic() const { return m_pMassiveLogic; }

  // ---- IMResultViewHost ----
  // A pick of the result nodes (drawn at their stress heights, with the axis scaling) in the
  // widget's context; 0 without a context or a hit.
  std::uint32_t PickResultName(double x, double y, int aperture) override;
  // Axis code 3 turns the view back to the plan of the section (looking along the beam axis);
  // the others are the 3D view's turns.
  void Rotate(int axis, double degrees) override;
  // The view picks in the pointer mode ("P&ointer"), never in perspective.
  bool PointerMode() const override;

  // ---- the framework's hooks ----
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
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
  CMResultView* m_pMassiveLogic = nullptr;  // owned by the base (its logic)
};
