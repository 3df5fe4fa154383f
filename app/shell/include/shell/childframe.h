#pragma once
// The child frames of the documents: each shows one view of its document at a time, the
// modelling view (32804) or the result view (50055), hands every new view the frame's
// view-parameter record, keeps the active material and opens the solver log file.
//
// Until the modelling and result views of the two kinds exist, both modes show the model in a
// plain two-dimensional view (CPlainModelView): the sections' segments and edges drawn flat.
#include <QMdiSubWindow>
#include <QWidget>
#include <memory>

#include "doc/host.h"
#include "doc/tarveldoc.h"
#include "shell/cmdrouter.h"
#include "shell/export.h"
#include "viewprint/oglview.h"

class CMainFrame;

// The plain model view: the model's edges in the section plane, Y' to the right, Z' up.
class SHELL_API CPlainModelView : public QWidget, public COGLView, public ICommandTarget {
  Q_OBJECT
 public:
  CPlainModelView(UINT nMode, QWidget* parent);
  BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The record of the frame (copied: the view keeps its own while it lives).
  void SetViewParam(const double* pParams);
  const double* ViewParams() const { return m_params; }
  UINT Mode() const { return m_nMode; }
  bool IsResultView() const { return m_nMode == 50055; }
  // Background and contrast colour of the drawing.
  QColor m_background;
  QColor m_contrast;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  UINT m_nMode;
  double m_params[20] = {};
};

class SHELL_API CChildFrame : public QMdiSubWindow, public CTvlChildFrame, public ICommandTarget {
  Q_OBJECT
 public:
  static constexpr int kViewParams = 20;
  // The frame owns the document from here on.
  CChildFrame(CMainFrame* pMain, std::unique_ptr<CTarvelDoc> doc, bool bMassive);
  ~CChildFrame() override;

  CTarvelDoc* GetDocument() const { return m_pDoc.get(); }
  bool IsMassive() const { return m_bMassive; }
  CPlainModelView* GetActiveView() const { return m_pView; }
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
  // Saves under the document's path, or asks for one; false when not saved.
  bool Save(bool bAskPath);
  // The save prompt of a modified document: false when the user cancelled.
  bool CanClose();

  BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
  // The contrast colour for a background (sum of red, green and blue below 1.0: white).
  static QColor ContrastFor(const float* rgb);
  // A frame that closes without asking (the save prompt was answered already).
  bool m_bClosing = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CPlainModelView* CreateViewForCommand(UINT nCommand);

  CMainFrame* m_pMain;
  std::unique_ptr<CTarvelDoc> m_pDoc;
  bool m_bMassive;
  CPlainModelView* m_pView = nullptr;
  UINT m_nViewCmd = 0;
  double m_viewParams[kViewParams];
  CCommandTable m_commands;
};
