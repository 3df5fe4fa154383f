#pragma once
// CResWidget: the result view's window on the 3D OpenGL view. It owns the view's logic (a
// CTvlResView or a derived view's logic, views/tvlresview.h), implements its host, and draws:
// the result display list compiled lazily with the child frame's clip planes, blending and
// light of the view style (in perspective the results are drawn directly every time), the
// axis scaling, and the colour legend with its value labels in orthographic mode.
//
// The derived result views replace the logic (SetLogic in their constructor) and may replace
// the drawing hooks (DrawResultsGL, DrawStressLegend).
#include <QString>
#include <memory>
#include <vector>

#include "doc/tarveldoc.h"
#include "doc/viewlinks.h"
#include "shell/glview3d.h"
#include "shell/labelfont.h"
#include "shell/shellframes.h"
#include "shell/shellview.h"
#include "views/resview.h"
#include "views/tvlresview.h"

// The result view logic until a section kind brings its own: the compound's result drawing
// with the view's style word.
class CPlainResView : public CTvlResView {
 public:
  using CTvlResView::CTvlResView;
  void DrawResults() override;
};

class CResWidget : public COGL3DView, public IShellView, public IResViewHost, public IResultView, public IPrintView {
  Q_OBJECT
 public:
  CResWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CTarvelDoc* pDoc, QWidget* parent);
  ~CResWidget() override;

  QWidget* Widget() override { return this; }
  COGLView* View() override { return this; }
  CTvlResView* ResLogic() const { return m_pLogic.get(); }
  int ShownStressKind() const override { return m_pLogic->GetStressKind(); }
  CResultScales ShownScales() const override { return m_pLogic->Scales(); }
  CResView* ResultLogic() override { return m_pLogic.get(); }
  IShellChildFrame* Frame() const { return m_pFrame; }

  // ---- IResultView (the document's normalisation after a calculation) ----
  void NormalizeStressScale() override { m_pLogic->NormalizeStressScale(); }

  // ---- IResViewHost ----
  void InvalidateList() override;
  void Redraw(bool bErase) override;
  void ZoomToFit() override;
  void ZoomBy(double factor) override;
  void WindowHalfExtents(double& w, double& h) const override;
  void SetRotCent(double y, double z) override { COGL3DView::SetRotCent(y, z); }
  bool LightingFlag() const override { return m_bLighting; }
  CResClipPlanes* ClipPlanes() override;
  unsigned FrameSettings() const override;
  void ClipDialogStressScale(double scale) override;
  void ShowStatusText(const CString& text, int pane) override;

  // ---- the framework's view hooks ----
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  int GetViewVolume(double*& bounds) override { return m_pLogic->GetViewVolume(bounds); }
  void ZoomAllToFit() override { m_pLogic->OnZoomModel(); }
  void SetViewParam(const double* pParams) override;
  void GetViewParam(double* pParams) override;

  // ---- IPrintView (the appendix; printview_res.cpp): a result view with its logic's picks,
  // projection and window; its picture is the scene drawn off-screen ----
  bool IsModelView() const override { return false; }
  CObList* GetPickList() override { return m_pLogic->GetPickList(); }
  bool IsPerspective() const override { return m_pLogic->m_bPerspective; }
  CSize GetClientSize() const override;
  COGLDIB* MakeOGLDIB(CSize size, CDC* pDC) override;
  void GetViewTransform(double* transform) override { COGL3DView::GetViewTransform(transform); }
  // The window's picture (the scene as shown) to the clipboard; false when there is none.
  bool SnapClient();

  // What the view says in place of results it does not have (a document not calculated, or
  // opened from its file): empty while it shows results.
  QString Notice() const;
  // The labels of the legend drawn last (empty when none was drawn).
  const std::vector<CLegendLabel>& LastLegend() const { return m_lastLegend; }
  // Number of result lists compiled (for tests).
  int m_nResultListBuilds = 0;

 protected:
  // Replaces the logic (a derived result view's own).
  void SetLogic(std::unique_ptr<CTvlResView> logic);
  // The result list: deleted, then in orthographic mode compiled anew around DrawResultsGL;
  // in perspective the results are drawn directly.
  virtual void BuildResultList();
  // The results with the axis scaling applied (the logic's DrawResults).
  virtual void DrawResultsGL();
  // The colour legend in its own frame (0 to 1 both ways), orthographic mode only.
  virtual void DrawStressLegend();
  // Drawn last over the results and the legend in the scene's matrices, in the window and in
  // the appendix picture (bPicture): the derived views' hovered and picked objects.
  virtual void DrawOverlayGL(bool bPicture) { (void)bPicture; }
  // The notice (when there is one) near the top of the window, in the contrast colour.
  void DrawNoticeGL();
  // Shows the value under the pointer in the status bar; an empty text takes the former one
  // away (a message that took its place since stays).
  void ShowHoverText(const QString& text);

  void initializeGL() override;
  void paintGL() override;
  void ViewMatrices(double projection[16], double modelView[16]) const override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Stores the last click point (left or right button), then the 3D view's handling.
  void mousePressEvent(QMouseEvent* event) override;
  // The wheel zooms about the cursor, 1.2 per notch (in perspective the field of view).
  void wheelEvent(QWheelEvent* event) override;

  IShellMainFrame* m_pMain;
  IShellChildFrame* m_pFrame;
  std::unique_ptr<CTvlResView> m_pLogic;
  CQtLabelFont m_font;

 private:
  unsigned m_nResultList = 0;
  bool m_bResultListValid = false;
  std::vector<CLegendLabel> m_lastLegend;
  QString m_hoverText;  // the hover text shown (empty: none)
};
