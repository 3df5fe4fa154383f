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
#include "shell/shellframes.h"
#include "shell/shellview.h"
#include "views/resview.h"

class CMainFrame;

class CChildFrame : public QMdiSubWindow, public CTvlChildFrame, public IShellChildFrame {
  Q_OBJECT
 public:
  static constexpr int kViewParams = IShellView::kViewParams;
  // The smallest size a document window takes, also when it is restored or dragged smaller:
  // room for the view and its frame.
  static constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
  // The frame owns the document from here on.
  CChildFrame(CMainFrame* pMain, std::unique_ptr<CTarvelDoc> doc, bool bMassive);
  ~CChildFrame() override;

  QWidget* FrameWidget() override { return this; }
  CTarvelDoc* GetDocument() const override { return m_pDoc.get(); }
  bool IsMassive() const { return m_bMassive; }
  IShellView* GetActiveView() const override { return m_pView; }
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
  CResClipPlanes& ClipPlanes() override { return m_clipPlanes; }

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
