#pragma once
// The thin-walled result view on screen: the stress diagrams of the active component over the
// segments (or the walls extruded in perspective), the values of the segment under the cursor
// and of the picked segments, and the logic of CThWResultView behind it (hover, picks, Finer,
// Coarser, flat diagrams). A left click picks the hovered segment, a right click takes the
// newest pick back, a right double click clears the picks.
#include <memory>

#include "doc/thtvldoc.h"
#include "doc/viewlinks.h"
#include "shell/childframe.h"
#include "shell/export.h"
#include "shell/glview3d.h"
#include "shell/labelfont.h"
#include "views/thwresultview.h"

class CMainFrame;

class SHELL_API CThWResultWidget : public COGL3DView, public IShellView, public IThWResultHost, public IResultView {
  Q_OBJECT
 public:
  // The pick aperture of the hover (pixels).
  static constexpr int kAperture = 10;

  CThWResultWidget(CMainFrame* pMain, CThTvlDoc* pDoc, QWidget* parent);
  ~CThWResultWidget() override;
  QWidget* Widget() override { return this; }
  COGLView* View() override { return this; }
  CThWResultView& Logic() { return *m_pLogic; }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // IThWResultHost
  void Invalidate(bool bErase) override;
  void InvalidateList() override;
  void SetLighting(bool bOn) override;
  // IResultView: the largest stress drawn a third as high as the larger model dimension.
  void NormalizeStressScale() override;

  // Repaints of the scene over the list (hover and pick labels); for tests.
  int m_nDynamicDraws = 0;

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void DrawScene() override;

 private:
  CMainFrame* m_pMain;
  std::unique_ptr<CThWResultView> m_pLogic;
  CQtLabelFont m_font;
};
