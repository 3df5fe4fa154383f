#pragma once
// The thin-walled result view on screen, on the result view window CResWidget: the stress
// diagrams of the active component over the segments (or the walls extruded in perspective),
// the values of the segment under the cursor and of the picked segments, with the logic of
// CThWResultView behind it (hover, picks, Finer, Coarser, flat diagrams). A left click picks
// the hovered segment, a right click takes the newest pick back, a right double click clears
// the picks.
#include "doc/thtvldoc.h"
#include "shell/reswidget.h"
#include "views/thwresultview.h"

class CThWResultWidget : public CResWidget, public IThWResultHost {
  Q_OBJECT
 public:
  // The pick aperture of the hover (pixels).
  static constexpr int kAperture = 10;

  CThWResultWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent);
  ~CThWResultWidget() override;
  CThWResultView& Logic() { return *m_pThinLogic; }

  // IThWResultHost
  void SetLighting(bool bOn) override;
  void LookAtSectionPlane() override;
  // The hover text names the new component at once.
  void StressComponentChanged() override { ShowHoverValues(); }

 protected:
  void paintGL() override;
  void DrawResultsGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The axis scaling of the results (the compound's factors), pushed onto the model-view matrix.
  void PushAxisScaling();
  // The value labels of the hovered and picked segments, or the numbered leaders of the picks,
  // in the window or in an off-screen picture (with the picture's font).
  void DrawLabels(bool bNumbers, bool bPicture);
  // The hovered segment's values in the status bar's message pane while the pointer is on it;
  // off it (empty background) the text it showed is cleared.
  void ShowHoverValues();
  bool m_bPainting = false;      // inside the window's paint
  bool m_bOverHover = false;     // the last move found the hovered segment under the pointer
  CThWResultView* m_pThinLogic;  // owned by the base as its logic
};
