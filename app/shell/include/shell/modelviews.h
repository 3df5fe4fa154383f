#pragma once
// The modelling views on screen: the plain model view with the modelling logic of CThModelView
// or CMModelView behind it. CModelWidget holds what both share: the mouse (left clicks with
// the framework's Shift and Ctrl flag bits, a left drag in pointer mode selects inside a
// rectangle, the right button picks by the selection filter), the cursor coordinates in the
// status panes, the grid snapping of the tools' points, the typed point of "Enter
// coordinates", the keys (Delete, Backspace, Space, Escape) and the drawing over the cached
// model (selection, the running tool's bands and markers).
#include <QInputEvent>
#include <memory>

#include "doc/host.h"
#include "doc/thtvldoc.h"
#include "doc/viewlinks.h"
#include "shell/shellframes.h"
#include "shell/shellview.h"
#include "shell/toolbands.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"
#include "views/tools/thdialogs.h"

class CMTvlDoc;
class CTvlMassive;
class QLabel;

class CModelWidget : public CPlainModelView, public IModelViewHost {
  Q_OBJECT
 public:
  // The pick aperture of clicks (pixels).
  static constexpr int kAperture = 10;

  CModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, QWidget* parent);
  virtual CTarvelView& ViewLogic() = 0;
  virtual const CTarvelView& ViewLogic() const = 0;

  CTarvelView* ModelLogic() override { return &ViewLogic(); }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The record's entries of the 2D view, then "Solid" at entry 15.
  int SetViewParam(double* values, bool bGet) override;
  using CPlainModelView::SetViewParam;
  void CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const override;

  // "Enter coordinates" (command and Space key): the dialog starts at the last coordinate;
  // its point goes to EnterCoord.
  void OnEnterCoord();
  // A typed point: the same path as a click at that model point without grid snapping, then
  // the edit state ends (unless an edit mode still waits for its next point), the statics are
  // withdrawn and the display lists are stale.
  void EnterCoord(double y, double z);
  // "Set &Limits": the viewing-limits dialog on the window shown.
  void OnSetLimits();
  // The status bar's coordinate pane 1 (Y') or 2 (Z') of the main frame (made when missing).
  static QLabel* CoordPane(IShellMainFrame* pMain, int nPane);

  // IModelViewHost
  double PixelSize() const override;
  // While a tool or an edit mode takes the points and snapping is on, the point goes onto the
  // grid, unless an existing node lies within the aperture (the tool picks that node).
  void TruncateCursor(double& y, double& z) const override;
  CMaterial* ActiveMaterial() const override;
  void SetActiveMaterial(CMaterial* pMaterial) override;
  void Invalidate(bool bErase) override;
  void InvalidateList() override;
  void RebuildObjectTree() override;
  void StatusBarCoordText(const CString& text, int nPane) override;
  void StatusMessage(const CString& text) override;
  bool RunFilletDialog(APSDlgFillet& dlg) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // In pointer mode a double-click opens the editor of what the first click selected (Edit).
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool SolidDrawing() const override { return ViewLogic().m_bSolid; }
  void DrawDynamicScene() override;
  // The running tool's bands and markers (one place that reads the tools).
  virtual CToolBands Bands() const = 0;
  void ToModel(const QPointF& p, double& y, double& z) const;
  // True while the mouse picks and selects (no tool, no edit mode).
  bool IdlePointer() const;
  // The manager window's Objects tree shows the view's selection.
  void ShowSelectionInTree();

  IShellMainFrame* m_pMain;
  CTvlChildFrame* m_pFrame;

 private:
  bool m_bLeftPending = false;  // a left press in pointer mode: a click or the start of a drag
  QPointF m_pressPos;
  UINT m_pressFlags = 0;
};

class CThModelWidget : public CModelWidget, public IThModelView, public IThToolDialogs {
  Q_OBJECT
 public:
  CThModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent);
  ~CThModelWidget() override;
  CThModelView& Logic() { return *m_pLogic; }
  CTarvelView& ViewLogic() override { return *m_pLogic; }
  const CTarvelView& ViewLogic() const override { return *m_pLogic; }

  double ActiveWidth() const override;
  CMaterial* ActiveMaterial() const override;

  // IThModelView
  void InvalidateList() override { CModelWidget::InvalidateList(); }
  void SelectEdges(CObList* pEdges) override;
  CEdgeInterfHandler* GetInterfHandler() override;

  // IThToolDialogs: the circle and taper dialogs over this view.
  bool RunCircleDialog(CCircleChoice& values) override;
  bool RunTaperDialog(CTaperChoice& values) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void DrawScene() override;
  CToolBands Bands() const override;

 private:
  std::unique_ptr<CThModelView> m_pLogic;
};

// The massive modelling view on screen: the areas, or with "&Show element mesh" their element
// mesh, picked and selected with the mouse.
class CMModelWidget : public CModelWidget, public IThToolDialogs {
  Q_OBJECT
 public:
  // The circle tool's dialog (the one of the thin-walled view); no taper here.
  bool RunCircleDialog(CCircleChoice& values) override;
  bool RunTaperDialog(CTaperChoice& values) override {
    (void)values;
    return false;
  }
  CMModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent);
  ~CMModelWidget() override;
  CMModelView& Logic() { return *m_pLogic; }
  CTarvelView& ViewLogic() override { return *m_pLogic; }
  const CTarvelView& ViewLogic() const override { return *m_pLogic; }
  // The element mesh as this view shows it, into the display list being compiled: the outline,
  // the filled elements, then their edges.
  static void DrawElementMesh(CTvlMassive& comp);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void DrawScene() override;
  CToolBands Bands() const override;

 private:
  std::unique_ptr<CMModelView> m_pLogic;
};
