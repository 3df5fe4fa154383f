#pragma once
// The thin-walled modelling view on screen: the plain model view with the modelling logic of
// CThModelView behind it. Mouse buttons, the Delete key and Backspace go to the logic with the
// framework's Shift and Ctrl flag bits; the view's commands (tools, editing, undo) are routed
// to it; the polyline's last node and its rubber band are drawn over the cached model.
#include <QInputEvent>
#include <memory>

#include "doc/thtvldoc.h"
#include "doc/viewlinks.h"
#include "shell/childframe.h"
#include "shell/export.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

class CMainFrame;
class CMTvlDoc;
class CTvlMassive;

class SHELL_API CThModelWidget : public CPlainModelView, public IModelViewHost, public IThModelView {
  Q_OBJECT
 public:
  CThModelWidget(CMainFrame* pMain, CTvlChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent);
  ~CThModelWidget() override;
  CThModelView& Logic() { return *m_pLogic; }
  CTarvelView* ModelLogic() override { return m_pLogic.get(); }

  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // IModelViewHost
  double PixelSize() const override;
  double ActiveWidth() const override;
  CMaterial* ActiveMaterial() const override;
  void SetActiveMaterial(CMaterial* pMaterial) override;
  void Invalidate(bool bErase) override;
  void InvalidateList() override;
  void RebuildObjectTree() override;
  void StatusBarCoordText(const CString& text, int nPane) override;

  // IThModelView
  void SelectEdges(CObList* pEdges) override;
  CEdgeInterfHandler* GetInterfHandler() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintGL() override;

 private:
  UINT Flags(const QInputEvent* event) const;
  void ToModel(const QPointF& p, double& y, double& z) const;
  CMainFrame* m_pMain;
  CTvlChildFrame* m_pFrame;
  std::unique_ptr<CThModelView> m_pLogic;
  QString m_coordTexts[2];
};

// The massive modelling view on screen: the areas, or with "&Show element mesh" their element
// mesh, picked and selected with the mouse.
class SHELL_API CMModelWidget : public CPlainModelView, public IModelViewHost {
  Q_OBJECT
 public:
  CMModelWidget(CMainFrame* pMain, CTvlChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent);
  ~CMModelWidget() override;
  CMModelView& Logic() { return *m_pLogic; }
  CTarvelView* ModelLogic() override { return m_pLogic.get(); }
  // The element mesh as this view shows it, into the display list being compiled: the outline,
  // the filled elements, then their edges.
  static void DrawElementMesh(CTvlMassive& comp);

  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  double PixelSize() const override;
  CMaterial* ActiveMaterial() const override;
  void SetActiveMaterial(CMaterial* pMaterial) override;
  void Invalidate(bool bErase) override;
  void InvalidateList() override;
  void RebuildObjectTree() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintGL() override;
  void DrawScene() override;

 private:
  CMainFrame* m_pMain;
  CTvlChildFrame* m_pFrame;
  std::unique_ptr<CMModelView> m_pLogic;
};
