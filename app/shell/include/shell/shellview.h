#pragma once
// The views a child frame shows, whichever widget draws them: what the frame needs of each
// (IShellView), and the plain model views that show the model flat until a view of its kind
// exists, drawn by OpenGL (CPlainModelView) or, without OpenGL, by a painter
// (CPainterModelView).
#include <QColor>
#include <QWidget>

#include "doc/printviews.h"
#include "shell/glview.h"

class CResView;
class CTarvelView;

// What the frame needs of the view it shows, whichever widget draws it.
class IShellView {
 public:
  // The entries of the view-parameter record a frame hands its views.
  static constexpr int kViewParams = 20;
  explicit IShellView(UINT nMode) : m_nMode(nMode) {}
  virtual ~IShellView() = default;
  virtual QWidget* Widget() = 0;
  virtual COGLView* View() = 0;
  // The modelling logic behind the view (the command table's view commands act on it); null
  // for a view without one.
  virtual CTarvelView* ModelLogic() { return nullptr; }
  // The result logic behind the view (its stress scale, component and style); null for a
  // view without one.
  virtual CResView* ResultLogic() { return nullptr; }
  // The two-dimensional OpenGL view (zoom, grid, names), or null.
  virtual COGL2DView* View2D() { return nullptr; }
  // The record of the frame (copied: the view keeps its own while it lives).
  virtual void SetViewParam(const double* pParams);
  // The view's settings back into a record (the frame keeps them for the next view).
  virtual void GetViewParam(double* pParams);
  const double* ViewParams() const { return m_params; }
  UINT Mode() const { return m_nMode; }
  bool IsResultView() const { return m_nMode == 50055; }
  // Contrast colour of the drawing (the result view's follows its background).
  QColor m_contrast = Qt::black;

 protected:
  UINT m_nMode;
  double m_params[kViewParams] = {};
};

// The plain model view: the model in the section plane, Y' to the right, Z' up, drawn by the
// libraries' OpenGL drawing. For the report's appendix it is a print view (printview2d.cpp):
// its picture is the scene drawn off-screen in the window it shows.
class CPlainModelView : public COGL2DView, public IShellView, public IPrintView {
  Q_OBJECT
 public:
  CPlainModelView(UINT nMode, QWidget* parent);
  QWidget* Widget() override { return this; }
  COGLView* View() override { return this; }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  COGL2DView* View2D() override { return this; }
  // The record goes to and comes from the two-dimensional view's settings as well.
  using COGL2DView::SetViewParam;
  void SetViewParam(const double* pParams) override;
  void GetViewParam(double* pParams) override;

  // IPrintView: a modelling view (or, in the results mode, a result view without picks); the
  // window shown as (-w, w, -h, h) about its centre, the centre as the transform's offsets.
  bool IsModelView() const override { return !IsResultView(); }
  CSize GetClientSize() const override;
  COGLDIB* MakeOGLDIB(CSize size, CDC* pDC) override;
  void GetViewTransform(double* transform) override;
  int GetViewVolume(double*& bounds) override;

 protected:
  void Background(float rgba[4]) const override;
  bool ShowsGrid() const override { return !IsResultView() && COGL2DView::ShowsGrid(); }
};

// The same without OpenGL (a platform that has none): the edges drawn by a painter.
class CPainterModelView : public QWidget, public COGLView, public IShellView {
  Q_OBJECT
 public:
  CPainterModelView(UINT nMode, QWidget* parent);
  QWidget* Widget() override { return this; }
  COGLView* View() override { return this; }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
