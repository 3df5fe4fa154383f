#pragma once
// The child frames of the documents: each shows one view of its document at a time, the
// modelling view (32804) or the result view (50055), hands every new view the frame's
// view-parameter record, keeps the active material and opens the solver log file.
//
// Until the modelling and result views of the two kinds exist, both modes show the model in a
// plain two-dimensional OpenGL view (CPlainModelView): the model drawn flat.
#include <QMdiSubWindow>
#include <memory>

#include "doc/host.h"
#include "doc/printviews.h"
#include "doc/tarveldoc.h"
#include "shell/glview.h"
#include "views/resview.h"

class CMainFrame;
class CTarvelView;

// What the frame needs of the view it shows, whichever widget draws it.
class IShellView {
 public:
  explicit IShellView(UINT nMode) : m_nMode(nMode) {}
  virtual ~IShellView() = default;
  virtual QWidget* Widget() = 0;
  virtual COGLView* View() = 0;
  // The modelling logic behind the view (the command table's view commands act on it); null
  // for a view without one.
  virtual CTarvelView* ModelLogic() { return nullptr; }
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
  double m_params[20] = {};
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

class CChildFrame : public QMdiSubWindow, public CTvlChildFrame {
  Q_OBJECT
 public:
  static constexpr int kViewParams = 20;
  // The smallest size a document window takes, also when it is restored or dragged smaller:
  // room for the view and its frame.
  static constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
  // The frame owns the document from here on.
  CChildFrame(CMainFrame* pMain, std::unique_ptr<CTarvelDoc> doc, bool bMassive);
  ~CChildFrame() override;

  CTarvelDoc* GetDocument() const { return m_pDoc.get(); }
  bool IsMassive() const { return m_bMassive; }
  IShellView* GetActiveView() const { return m_pView; }
  // 0 until the first switch, then the command of the view shown.
  UINT CurrentViewCommand() const { return m_nViewCmd; }
  const double* ViewParams() const { return m_viewParams; }

  // Creates the view of the mode command, shows it and remembers the command.
  bool SwitchView(UINT nCommand);
  // Switches to the result view (nothing when it is shown): contrast colour from the result
  // background, then the automatic scale and zoom.
  void OnViewResult();
  // Refills the manager window's panes from the document.
  void UpdateDockPanes();
  // With 0 empties the manager window's panes and detaches its Objects tree.
  void ResetManagerPanes(int nFlag);
  // The solver log file this frame's "View logfile" opens.
  CString LogFilePath(const CTvlLogSettings& settings, const CString& settingsDir) const;
  // Saves under the document's path, or asks for one (bAskPath: always); false when not
  // saved. The frame's and the main window's titles then name the file, and it is a recent one.
  bool Save(bool bAskPath);
  // The document's calculation shows its "VOID" walls in the modelling view.
  bool ShowModellingView() override;
  // The save prompt of a modified document: false when the user cancelled.
  bool CanClose();

  // "&View logfile": the solver log file of the document with the desktop's viewer.
  void OnViewLogfile();
  // The contrast colour for a background (sum of red, green and blue below 1.0: white).
  static QColor ContrastFor(const float* rgb);
  // A frame that closes without asking (the save prompt was answered already).
  bool m_bClosing = false;
  // The clip planes the result views apply (the clip-plane dialog edits them).
  CResClipPlanes m_clipPlanes;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  IShellView* CreateViewForCommand(UINT nCommand);

  CMainFrame* m_pMain;
  std::unique_ptr<CTarvelDoc> m_pDoc;
  bool m_bMassive;
  IShellView* m_pView = nullptr;
  UINT m_nViewCmd = 0;
  double m_viewParams[kViewParams];
  // How the last result view looked at the section (its turn, Two-dimensional and its
  // scales), which the next result view of this frame takes over; unset until a result view
  // was shown.
  struct ResultLook {
    bool bSet = false;
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool bTwoDimensional = false;
    CResView::CScalesState scales;
  } m_resultLook;
};
