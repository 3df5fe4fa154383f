/*
 * Binds one document to one view at a time inside an MDI child window. SwitchView is the path of
 * each change of view: it stores the outgoing view's settings in the frame, has
 * CreateViewForCommand build the successor from them, swaps the widgets and takes the old view out
 * of the document. The frame owns the document, so views must leave it before it is destroyed.
 * Around this sit the docked panes, the path of the log file, and saving and closing with a
 * question about unsaved changes.
 */
#include "shell/childframe.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/modelviews.h"
#include "shell/mresultwidget.h"
#include "shell/reswidget.h"
#include "shell/statics.h"
#include "shell/thwresultwidget.h"
#include "shell/ui_service.h"
#include "thinwall/tvlthinwalled.h"

CChildFrame::CChildFrame(CMainFrame* pMain, std::unique_ptr<CTarvelDoc> doc, bool bMassive)
    : m_pMain(pMain), m_pDoc(std::move(doc)), m_bMassive(bMassive) {
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // The view-parameter record: 0.0 but entry 3 (4.0) and entries 7, 13, 14, 15 (1.0); entry 0
  // is the kind's first value.
  std::fill(m_viewParams, m_viewParams + kViewParams, 0.0);
  m_viewParams[3] = 4.0;
  m_viewParams[7] = m_viewParams[13] = m_viewParams[14] = m_viewParams[15] = 1.0;
  m_viewParams[0] = bMassive ? 258.0 : 50.0;
  setWindowTitle(FromCp1252(m_pDoc->GetTitle()));

  // Needs m_pDoc and m_viewParams filled already, since CreateViewForCommand attaches the view to
  // the one and hands it the other.
  SwitchView(ID_VIEW_MODEL);
}

CChildFrame::~CChildFrame() {
  // The view leaves the document before the document goes.
  if (m_pView && m_pDoc) m_pDoc->RemoveView(m_pView->View());
  // The panes are cleared only when they show this document's section, so closing a background
  // frame leaves another document's values standing.
  if (m_pMain && m_pMain->GetManagerWnd()->GetSectComp() == (m_pDoc ? *m_pDoc->m_ppSectComp : nullptr)) {
    ResetManagerPanes(0);
  }
  if (m_pDoc) m_pDoc->UpdateStatics(false);
  // The widget goes here, in the destructor's body, because m_pDoc is a member and is destroyed
  // only after the body ends; the view therefore never outlives its document.
  if (m_pView) delete m_pView->Widget();
  m_pView = nullptr;
}

// Any command but ID_VIEW_RESULT gives a modelling view. The specialised widgets need both the
// document's dynamic type and m_bMassive to agree; if they don't, a model request falls through to
// CPlainModelView and a result request gets the plain CResWidget. Without OpenGL each request ends
// at CPainterModelView.
IShellView* CChildFrame::CreateViewForCommand(UINT nCommand) {
  const UINT mode = nCommand == ID_VIEW_RESULT ? ID_VIEW_RESULT : ID_VIEW_MODEL;
  IShellView* view = nullptr;
  auto* thinDoc = dynamic_cast<CThTvlDoc*>(m_pDoc.get());
  if (COGL2DView::OpenGLAvailable() && mode == ID_VIEW_MODEL && thinDoc && !m_bMassive) {
    view = new CThModelWidget(m_pMain, this, thinDoc, this);
  } else if (auto* massDoc = dynamic_cast<CMTvlDoc*>(m_pDoc.get());
             COGL2DView::OpenGLAvailable() && mode == ID_VIEW_MODEL && massDoc && m_bMassive) {
    view = new CMModelWidget(m_pMain, this, massDoc, this);
  } else if (COGL2DView::OpenGLAvailable() && mode == ID_VIEW_RESULT) {
    auto* massDoc = dynamic_cast<CMTvlDoc*>(m_pDoc.get());
    CResWidget* res =
        thinDoc && !m_bMassive  ? static_cast<CResWidget*>(new CThWResultWidget(m_pMain, this, thinDoc, this))
        : massDoc && m_bMassive ? static_cast<CResWidget*>(new CMResultWidget(m_pMain, this, massDoc, this))
                                : new CResWidget(m_pMain, this, m_pDoc.get(), this);
    // bSet is false until SwitchView has replaced a result view for the first time, so only later
    // result views take over the rotation, style and scales.
    if (m_resultLook.bSet) {
      // As the frame's last result view looked: turned so, and Two-dimensional when it was.
      std::copy(m_resultLook.rotation, m_resultLook.rotation + 9, res->m_projection.rotation);
      if (m_resultLook.bTwoDimensional) res->ResLogic()->m_uiStyle |= kResTwoDimensional;
      res->ResLogic()->ContinueScales(m_resultLook.scales);
    } else {
      // The first orientation: turned about the horizontal axis, then about the viewing axis.
      res->Rotate(0, 315.0);
      res->Rotate(2, 30.0);
    }
    view = res;
  } else if (COGL2DView::OpenGLAvailable()) {
    view = new CPlainModelView(mode, this);
  } else {
    view = new CPainterModelView(mode, this);
  }
  view->View()->SetParentFrame(this);
  // During a switch the old view is still registered at this point, so the document briefly has
  // both; SwitchView removes the old one afterwards.
  m_pDoc->AddView(view->View());
  view->SetViewParam(m_viewParams);
  return view;
}

// Asking for the mode already shown succeeds without building anything. Otherwise the settings
// must be saved before CreateViewForCommand runs, because it reads m_viewParams and m_resultLook
// for the new view.
bool CChildFrame::SwitchView(UINT nCommand) {
  if (m_pView && m_pView->Mode() == nCommand) {
    m_nViewCmd = nCommand;
    return true;
  }
  // The view shown hands its settings on to the next one.
  if (m_pView) m_pView->GetViewParam(m_viewParams);
  // The cast gives null for a modelling view and for no view at all, so no separate check of
  // m_pView is needed.
  if (auto* res = dynamic_cast<CResWidget*>(m_pView)) {
    m_resultLook.bSet = true;
    std::copy(res->m_projection.rotation, res->m_projection.rotation + 9, m_resultLook.rotation);
    m_resultLook.bTwoDimensional = (res->ResLogic()->m_uiStyle & kResTwoDimensional) != 0;
    m_resultLook.scales = res->ResLogic()->ScalesState();
    // The document keeps what the closing view showed (its file stores it).
    m_pDoc->TakeResultDisplay();
  }
  IShellView* view = CreateViewForCommand(nCommand);
  if (!view) return false;
  IShellView* old = m_pView;
  m_pView = view;
  setWidget(view->Widget());  // the old view leaves the frame's window
  if (old) {
    m_pDoc->RemoveView(old->View());
    // Deletion waits for the event loop, as the switch may have been started from an event handler
    // of this very widget.
    old->Widget()->deleteLater();
  }
  m_nViewCmd = nCommand;
  view->Widget()->setFocus();
  // The combos of the modelling and the result views follow the view shown at once.
  if (m_pMain) m_pMain->UpdateCombos();
  return true;
}

QColor CChildFrame::ContrastFor(const float* rgb) {
  return rgb[0] + rgb[1] + rgb[2] < 1.0f ? QColor(Qt::white) : QColor(Qt::black);
}

void CChildFrame::OnViewResult() {
  if (m_nViewCmd == ID_VIEW_RESULT) return;
  if (!SwitchView(ID_VIEW_RESULT)) return;
  const QColor contrast = ContrastFor(fBckClrRsView);
  glcInvBckGrnd[0] = glcInvBckGrnd[1] = glcInvBckGrnd[2] = contrast == QColor(Qt::white) ? 1.0f : 0.0f;
  m_pView->m_contrast = contrast;
  // Automatic scale, then automatic zoom.
  if (ShellState::uiChildFrameSett & 2) m_pDoc->UpdateResultViews(false);
  // The settings are bits: 3 updates the scale and then zooms, 1 only zooms, 2 only updates the
  // scale.
  if (ShellState::uiChildFrameSett & 1) m_pView->View()->ZoomAllToFit();
  m_pView->Widget()->update();
}

void CChildFrame::UpdateDockPanes() {
  CDockingWnd* manager = m_pMain ? m_pMain->GetManagerWnd() : nullptr;
  if (!manager) return;
  CStringArray params, stiff;
  m_pDoc->GetPaneLines(params, stiff);
  manager->SetParameterValues(&params);
  manager->SetStiffnessValues(&stiff);
  // The destructor compares this same pointer to find out whether the panes are showing its
  // document.
  manager->SetSectComp(*m_pDoc->m_ppSectComp);
}

void CChildFrame::ResetManagerPanes(int nFlag) {
  if (nFlag != 0 || !m_pMain) return;
  CStringArray none;
  m_pMain->GetManagerWnd()->SetParameterValues(&none);
  m_pMain->GetManagerWnd()->SetStiffnessValues(&none);
  m_pMain->GetManagerWnd()->SetSectComp(nullptr);
}

CString CChildFrame::LogFilePath(const CTvlLogSettings& settings, const CString& settingsDir) const {
  (void)settingsDir;  // the document's rule reaches the settings folder through the host
  // The folder the calculation writes its log into, so that the file shown is the one written.
  CString folder = m_pDoc->GetLogFolder(settings);
  // Modes 1 and 2 use their folder as it is; for any other mode it is created on demand. With ec
  // given, a failure doesn't throw, and the path is returned all the same.
  if (settings.m_nLogDirMode != 1 && settings.m_nLogDirMode != 2) {
    std::error_code ec;
    std::filesystem::create_directories(folder.GetString(), ec);
  }
  CString name = m_bMassive ? CTvlMassive::m_strLogFile : CTvlThinWalled::m_strLogFile;
  // Name mode 1 derives the name from the document's title; otherwise the fixed name for massive
  // or thin-walled sections stands.
  if (settings.m_nLogNameMode == 1) name = CTarvelDoc::DeriveLogFileName(m_pDoc->GetTitle(), CCrSectComp::m_strLFileEx);
  return folder + "/" + name;
}

bool CChildFrame::Save(bool bAskPath) {
  // On false the title and the list of recent files stay as they were, and CanClose passes the
  // false on, which keeps the window open.
  if (!m_pDoc->DoSave(bAskPath)) return false;
  // Every title says the document's new name, and the file is a recent one.
  setWindowTitle(FromCp1252(m_pDoc->GetTitle()));
  if (m_pMain)
    m_pMain->AddRecentFile(QFileInfo(QFile::decodeName(m_pDoc->GetPathName().GetString())).absoluteFilePath());
  return true;
}

bool CChildFrame::ShowModellingView() { return SwitchView(ID_VIEW_MODEL); }

bool CChildFrame::CanClose() {
  if (!m_pDoc->IsModified()) return true;
  CString text = CString("Save changes to ") + m_pDoc->GetTitle() + "?";
  switch (ShellUi()->MessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      return Save(false);
    case IDNO:
      return true;
    // Cancel, like any answer other than Yes or No, keeps the window open.
    default:
      return false;
  }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!m_bClosing && !CanClose()) {
    event->ignore();
    return;
  }
  // Set once closing is agreed, so that a further close event doesn't ask about the changes again.
  m_bClosing = true;
  QMdiSubWindow::closeEvent(event);
}

void CChildFrame::OnViewLogfile() {
  auto* host = TvlGetDocHost();
  CString path = LogFilePath(host->GetLogSettings(), host->GetSettingsDir());
  QString file = FromCp1252(path);
  // isFile is also false for a folder of that name, so the desktop is only ever asked to open a
  // real file.
  if (!QFileInfo(file).isFile()) {
    ShellUi()->MessageBox(ToCp1252(QString("The log file %1 does not exist.").arg(file)), MB_OK | MB_ICONEXCLAMATION);
  } else if (!ShellUi()->OpenWithDesktop(file)) {
    ShellUi()->MessageBox(ToCp1252(QString("No program could be started to open %1.").arg(file)),
                          MB_OK | MB_ICONEXCLAMATION);
  }
}
