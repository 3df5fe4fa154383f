#include "shell/tarvelapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <cstdio>
#include <filesystem>

#include "dialogs/qt/edit_wnd.h"
#include "dialogs/qt/forces_wnd.h"
#include "dialogs/qt/options_wnd.h"
#include "dialogs/qt/small_wnd.h"
#include "dialogs/stsectdb.h"
#include "doc/mtvldoc.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/thtvldoc.h"
#include "profilelib/sectcomp.h"
#include "shell/childframe.h"
#include "shell/dialog_commands.h"
#include "shell/frame_combos.h"
#include "shell/frame_commands.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/ui_service.h"
#include "shell/version.h"
#include "trigen/mgenerator.h"

const char* const CTarvelApp::kAboutCaption = "About Tarvel";
const char* const CTarvelApp::kAboutVersion = "Tarvel Version " TARVEL_VERSION;
const char* const CTarvelApp::kAboutText =
    "Tarvel is a program for modelling and calculating cross-sectional parameters and stresses\r\n\r\n"
    "For a description of theoretical basis, please review the \"User's Manual\", located in the installation "
    "folder of your copy of Tarvel";
const char* const CTarvelApp::kOpenFilter =
    "Tarvel sections (*.tvm;*.tvt)|*.tvm;*.tvt|Massive sections (*.tvm)|*.tvm|Thin-walled sections (*.tvt)|*.tvt||";

namespace {

// A filter of the form "name|patterns|name|patterns||" as a Qt file-dialog filter.
QString QtFilter(const char* filter) {
  QStringList parts = QString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString name = parts[i];
    QString patterns = parts[i + 1];
    // The name carries its patterns in brackets: Qt reads them from there, blank-separated.
    int open = name.indexOf('(');
    if (open >= 0) name = name.left(open).trimmed();
    out << QString("%1 (%2)").arg(name, patterns.replace(';', ' '));
  }
  return out.join(";;");
}

// A file name as the bytes the file system takes.
CString PathBytes(const QString& path) { return CString(QFile::encodeName(path).toStdString()); }

}  // namespace

QString ProgramFolderOf(const QString& programDir, const QString& configuredDataDir) {
  const QDir dir(programDir);
  const QString installed = dir.absoluteFilePath("../share/tarvel");
  if (QFileInfo(installed).isDir()) return QDir(installed).absolutePath() + "/";
  const QString own = dir.absolutePath() + "/";
  if (QFileInfo::exists(own + kStSectPredefFile)) return own;
  if (!configuredDataDir.isEmpty() && QFileInfo(configuredDataDir).isDir())
    return QDir(configuredDataDir).absolutePath() + "/";
  return own;
}

QString CDocTemplate::Part(int n) const { return QString(strings).split('\n').value(n); }

std::unique_ptr<CTarvelDoc> CDocTemplate::NewDocument() const {
  if (bMassive) return std::make_unique<CMTvlDoc>();
  return std::make_unique<CThTvlDoc>();
}

CTarvelApp::CTarvelApp(const QString& programPath, const std::string& settingsDir)
    : m_settingsDir(settingsDir), m_router([this] { return Context(); }) {
  QFileInfo exe(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath);
  m_exeName = exe.completeBaseName().isEmpty() ? std::string("Tarvel") : exe.completeBaseName().toStdString();
  m_strAppDir = ProgramFolderOf(exe.absolutePath(), QFile::decodeName(StSectSystemDir().GetString()));
  if (m_settingsDir.empty()) m_settingsDir = SettingsDir();
  if (m_settingsDir.back() != '/') m_settingsDir += '/';
  m_pPreviousHost = TvlSetDocHost(this);
}

CTarvelApp::~CTarvelApp() {
  if (m_pMainFrame) {
    for (CChildFrame* f : Frames()) {
      f->m_bClosing = true;
      delete f;
    }
    m_pMainFrame.reset();
  }
  if (m_pActiveDoc) m_pActiveDoc = nullptr;
  TvlSetDocHost(m_pPreviousHost);
}

QString CTarvelApp::ProfilePath() const { return QString::fromStdString(m_settingsDir + m_exeName + "Profile.ini"); }

CString CTarvelApp::DefaultLogDir() const { return CString(m_settingsDir + "Ext/Log"); }

bool CTarvelApp::InitInstance(const QStringList& args) {
  // The framework: message boxes of the layers below go through the shell's service.
  m_cmdInfo = ParseShellCommandLine(args);
  // Asking about the program shows no window and opens nothing.
  if (m_cmdInfo.IsInformation()) {
    PrintInformation(m_cmdInfo, QString::fromStdString(m_exeName));
    return false;
  }
  AfxSetUserInterface(ShellUi());
  QCoreApplication::setOrganizationName("Quorvel Applications");
  QStringList recent = QSettings(ProfilePath(), QSettings::IniFormat).value("Tarvel/RecentFiles").toStringList();

  m_templates.reserve(2);
  m_templates.push_back(
      {108, "\nMassive\nTarvelM\nMassive Tarvel Files (*.tvm)\n.tvm\nTarvelM.Document\nTarvelM Document", true});
  m_pMassiveTemplate = &m_templates.back();
  m_templates.push_back({109,
                         "\nThinWalled\nTarvelThW\nThin-Walled Tarvel Files (*.tvt)\n.tvt\nTarvelThW.Document\n"
                         "TarvelThW Document",
                         false});
  m_pThinWalledTemplate = &m_templates.back();

  // The main frame's combo buttons, editors and their commands.
  CMainFrameHooks hooks;
  hooks.connectControls = [](CMainFrame& main) {
    ConnectManagerEditors(main);
    ConnectFrameControls(main);
  };
  hooks.updateCombos = &UpdateFrameCombos;
  hooks.applyGridSpacing = &ApplyGridSpacingToView;
  m_pMainFrame = std::make_unique<CMainFrame>(hooks);
  CMainFrame* frame = m_pMainFrame.get();
  frame->m_programDir = m_strAppDir;
  frame->m_strSettingsDir = CString(m_settingsDir);
  frame->SetRouter(&m_router);
  frame->m_profilePath = ProfilePath();
  frame->RestoreLayout(ProfilePath());
  ApplyStoredFont(ProfilePath());
  LoadPageSetup(ProfilePath());
  frame->SetRecentFiles(recent);
  frame->m_onClose = [this] { return SaveAllModified(); };
  frame->m_onDrop = [this](const QStringList& files) {
    for (const QString& f : files) OpenDocumentFile(f);
  };
  frame->m_onRecent = [this](const QString& f) { OpenDocumentFile(f); };
  QObject::connect(frame->MdiArea(), &QMdiArea::subWindowActivated, frame,
                   [this](QMdiSubWindow* w) { OnFrameActivated(dynamic_cast<CChildFrame*>(w)); });
  SetShellUiParent(frame);

  // The settings archive: the settings folder's, else the program folder's; a damaged one
  // leaves the defaults and is said in the log window.
  CAppSettings app = CAppSettings::Capture();
  m_settingsLoad = LoadSettingsArchive(ArchivePath(), ProgramArchivePath(), app, frame->m_settings, DefaultLogDir());
  app.Apply();
  frame->OnSettingsLoaded();
  if (!m_settingsLoad.message.empty()) {
    frame->LogWindow()->WriteLogLine(QString::fromStdString(m_settingsLoad.message));
    frame->LogWindow()->ScrollToTab(0);
  }

  frame->setAcceptDrops(true);
  // A print command runs with the main window hidden.
  if (!m_cmdInfo.IsPrint() && m_cmdInfo.m_nShellCommand != CShellCommandLine::Invalid) frame->show();

  switch (m_cmdInfo.m_nShellCommand) {
    case CShellCommandLine::FileNew:
      m_router.Run(ID_FILE_NEW);
      return true;
    case CShellCommandLine::FilePrint:
    case CShellCommandLine::FilePrintTo:
      PrintFromCommandLine();
      return false;
    case CShellCommandLine::Invalid:
      std::fprintf(stderr, "%s\n", m_cmdInfo.m_strError.toLocal8Bit().constData());
      return false;
    case CShellCommandLine::ShowHelp:
    case CShellCommandLine::ShowVersion:
      // Said by the program's start before any window exists.
      return false;
    case CShellCommandLine::FileOpen:
      break;
  }
  bool ok = true;
  for (const QString& f : m_cmdInfo.m_files) ok = OpenDocumentFile(f) != nullptr && ok;
  return ok;
}

bool CTarvelApp::PrintFromCommandLine() {
  m_bPrinted = false;
  // Nobody answers a print from the command line, with a display or without one: every
  // question takes its default answer unseen and every message goes to standard error.
  static CConsoleShellUi console;
  console.ForgetSaid();
  struct UiGuard {
    CShellUi* previous = SetShellUi(&console);
    ~UiGuard() { SetShellUi(previous); }
  } guard;
  CChildFrame* frame = OpenDocumentFile(m_cmdInfo.m_files.value(0));
  if (!frame) {
    std::fprintf(stderr, "%s\nThe document could not be opened.\n",
                 m_cmdInfo.m_files.value(0).toLocal8Bit().constData());
    return false;
  }
  CPrintTarget target;
  if (m_cmdInfo.PrintsToPdf()) {
    target.strPdfPath = CString(QFileInfo(m_cmdInfo.m_strPrinterName).absoluteFilePath().toUtf8().toStdString());
  } else {
    target.bPrinter = true;
    if (m_cmdInfo.m_nShellCommand == CShellCommandLine::FilePrintTo)
      target.strPrinter = CString(m_cmdInfo.m_strPrinterName.toUtf8().toStdString());
  }
  // The page layout of Print Setup; the report, whatever the views printed last.
  ApplyPageSetup(target);
  iPrintMode = 0;
  m_pCmdInfo = &m_cmdInfo;
  CString error;
  m_bPrinted = TvlPrintDocument(*frame->GetDocument(), target, &error, false);
  m_pCmdInfo = nullptr;
  // A calculation that failed has said its error lines already (the reason holds them too).
  if (!m_bPrinted) {
    const CString rest = console.NotYetSaid(error);
    std::fprintf(stderr, "The document could not be printed.\n%s%s", FromCp1252(rest).toLocal8Bit().constData(),
                 rest.IsEmpty() ? "" : "\n");
  }
  return m_bPrinted;
}

void CTarvelApp::CloseApp() {
  if (m_bClosed || !m_pMainFrame) return;
  m_bClosed = true;
  CAppSettings app = CAppSettings::Capture();
  std::string message;
  std::error_code ec;
  std::filesystem::create_directories(m_settingsDir, ec);
  // A damaged archive that could not be moved aside is never saved over.
  const bool damagedInPlace = m_settingsLoad.result == CSettingsLoad::kDamaged &&
                              m_settingsLoad.keptAsidePath.empty() && m_settingsLoad.path == ArchivePath();
  if (damagedInPlace) {
    message = "The settings were not saved: the damaged settings file " + m_settingsLoad.path +
              " could not be kept aside and stays as it is.";
    m_pMainFrame->LogWindow()->WriteLogLine(QString::fromStdString(message));
    fprintf(stderr, "%s\n", message.c_str());
  } else if (!StoreSettingsArchive(ArchivePath(), app, m_pMainFrame->m_settings, message)) {
    m_pMainFrame->LogWindow()->WriteLogLine(QString::fromStdString(message));
    fprintf(stderr, "%s\n", message.c_str());
  }
  m_pMainFrame->SaveLayout(ProfilePath());
}

void CTarvelApp::OnFileNew() {
  switch (ShellUi()->RunDocTypeDialog()) {
    case DocTypeChoice::Massive:
      NewDocument(*m_pMassiveTemplate);
      break;
    case DocTypeChoice::ThinWalled:
      NewDocument(*m_pThinWalledTemplate);
      break;
    case DocTypeChoice::Open:
      OnFileOpen();
      break;
    case DocTypeChoice::Cancel:
      break;
  }
}

void CTarvelApp::OnFileOpen() {
  QStringList paths;
  if (!ShellUi()->GetOpenFileNames("Open", QtFilter(kOpenFilter), paths)) return;
  // Every selected file is opened; one that fails is reported and the others still open.
  for (const QString& p : paths) OpenDocumentFile(p);
}

void CTarvelApp::OnAppAbout() {
  ShellUi()->RunAbout(kAboutCaption, kAboutVersion, QString(kAboutText).replace("\r\n", "\n"));
}

bool CTarvelApp::OnAppExit() {
  // The mesh generator stops at its next poll; the flag stays raised when the exit is cancelled.
  CMGenerator::Stop(true);
  if (!m_pMainFrame) return true;
  return m_pMainFrame->close();
}

CCommandContext CTarvelApp::Context() {
  CCommandContext ctx;
  ctx.app = this;
  ctx.main = m_pMainFrame.get();
  if (CChildFrame* frame = ActiveFrame()) {
    ctx.frame = frame;
    ctx.doc = frame->GetDocument();
    ctx.view = frame->GetActiveView();
  }
  return ctx;
}

CChildFrame* CTarvelApp::ActiveFrame() const {
  if (!m_pMainFrame) return nullptr;
  QMdiSubWindow* w = m_pMainFrame->MdiArea()->activeSubWindow();
  if (!w) w = m_pMainFrame->MdiArea()->currentSubWindow();
  return dynamic_cast<CChildFrame*>(w);
}

std::vector<CChildFrame*> CTarvelApp::Frames() const {
  std::vector<CChildFrame*> out;
  if (!m_pMainFrame) return out;
  for (QMdiSubWindow* w : m_pMainFrame->MdiArea()->subWindowList()) {
    if (auto* f = dynamic_cast<CChildFrame*>(w)) out.push_back(f);
  }
  return out;
}

CChildFrame* CTarvelApp::OpenDocumentFile(const QString& path) {
  QFileInfo info(path);
  QString full = info.absoluteFilePath();
  // A document open already is only brought to the front.
  for (CChildFrame* f : Frames()) {
    if (!f->GetDocument()->GetPathName().IsEmpty() &&
        QFileInfo(QFile::decodeName(f->GetDocument()->GetPathName().GetString())).absoluteFilePath() == full) {
      m_pMainFrame->MdiArea()->setActiveSubWindow(f);
      return f;
    }
  }
  CDocTemplate* tmpl = nullptr;
  for (CDocTemplate& t : m_templates) {
    if (full.endsWith(t.Extension(), Qt::CaseInsensitive)) tmpl = &t;
  }
  if (!tmpl) {
    ShellUi()->MessageBox(ToCp1252(QString("%1\nThe file is not a Tarvel document (*.tvm, *.tvt).").arg(full)),
                          MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  std::unique_ptr<CTarvelDoc> doc = tmpl->NewDocument();
  // A file that cannot be read is reported by the document, which is then discarded.
  if (!doc->OnOpenDocument(PathBytes(full))) return nullptr;
  auto* frame = new CChildFrame(m_pMainFrame.get(), std::move(doc), tmpl->bMassive);
  ShowFrame(frame);
  OnFrameActivated(frame);
  m_pMainFrame->AddRecentFile(full);
  return frame;
}

void CTarvelApp::ShowFrame(CChildFrame* frame) {
  QMdiArea* area = m_pMainFrame->MdiArea();
  // The new window joins the windows in the state they are in: maximized when they are,
  // however it is opened (a menu of the main window, the file dialog, a dropped file).
  bool maximized = false;
  for (QMdiSubWindow* w : area->subWindowList()) maximized = maximized || (w->isVisible() && w->isMaximized());
  area->addSubWindow(frame);
  // Its own cascade place first: Restore brings it back there.
  PlaceInWorkspace(frame, area->contentsRect().size(), area->subWindowList().size() - 1);
  // The main window's caption follows the active frame's title and state.
  auto title = [this] { m_pMainFrame->UpdateTitle(ActiveFrame()); };
  QObject::connect(frame, &QWidget::windowTitleChanged, m_pMainFrame.get(), title);
  QObject::connect(frame, &QMdiSubWindow::windowStateChanged, m_pMainFrame.get(), title);
  // Maximized or restored, the window takes the others along, as the windows of a workspace.
  QObject::connect(frame, &QMdiSubWindow::windowStateChanged, m_pMainFrame.get(),
                   [main = m_pMainFrame.get(), frame](Qt::WindowStates old, Qt::WindowStates now) {
                     main->FollowWindowState(frame, old, now);
                   });
  // Its log and errors go with it.
  CLogWindow* log = m_pMainFrame->LogWindow();
  QObject::connect(frame, &QObject::destroyed, log, [log, frame] { log->DropLogOf(frame); });
  // The workspace does not maximize a window on its activation (the main frame switches that
  // off): the new window is maximized here.
  frame->show();
  area->setActiveSubWindow(frame);
  if (!maximized) return;
  // The caption of a maximized window is the program's name and the window's in brackets:
  // the name alone before the window takes the caption over.
  m_pMainFrame->UpdateTitle(nullptr);
  frame->showMaximized();
}

void PlaceInWorkspace(QWidget* frame, QSize workspace, int index) {
  // Two thirds of the workspace (never more than it), cascaded by the frame's number; a step
  // that would leave the workspace starts again at its corner.
  constexpr int kStep = 24;
  const QSize size(std::min(workspace.width(), std::max(CChildFrame::kMinimumWidth, workspace.width() * 2 / 3)),
                   std::min(workspace.height(), std::max(CChildFrame::kMinimumHeight, workspace.height() * 2 / 3)));
  const int room = std::min(workspace.width() - size.width(), workspace.height() - size.height());
  const int steps = room >= kStep ? room / kStep + 1 : 1;
  const int offset = (std::max(0, index) % steps) * kStep;
  frame->setGeometry(QRect(QPoint(offset, offset), size));
}

CChildFrame* CTarvelApp::NewDocument(CDocTemplate& tmpl) {
  std::unique_ptr<CTarvelDoc> doc = tmpl.NewDocument();
  if (!doc->OnNewDocument()) return nullptr;
  doc->SetTitle(ToCp1252(tmpl.Part(2) + QString::number(++tmpl.nUntitled)));
  auto* frame = new CChildFrame(m_pMainFrame.get(), std::move(doc), tmpl.bMassive);
  ShowFrame(frame);
  OnFrameActivated(frame);
  return frame;
}

bool CTarvelApp::SaveAllModified() {
  std::vector<CChildFrame*> frames = Frames();
  for (CChildFrame* f : frames) {
    if (!f->CanClose()) return false;
  }
  // Every document may go: the frames close without asking again.
  for (CChildFrame* f : frames) {
    f->m_bClosing = true;
    f->close();
  }
  return true;
}

void CTarvelApp::OnFrameActivated(CChildFrame* frame) {
  CTarvelDoc* doc = frame ? frame->GetDocument() : nullptr;
  if (doc == m_pActiveDoc && frame) return;
  if (m_pActiveDoc) {
    bool alive = false;
    for (CChildFrame* f : Frames()) alive = alive || f->GetDocument() == m_pActiveDoc;
    if (alive) m_pActiveDoc->UpdateStatics(false);
  }
  m_pActiveDoc = doc;
  // The caption carries the active document's title; the log window shows its log.
  m_pMainFrame->UpdateTitle(frame);
  if (frame || Frames().empty()) m_pMainFrame->LogWindow()->ShowLogOf(frame);
  if (!frame) {
    m_pMainFrame->ShowMenu(128);
    CStringArray none;
    m_pMainFrame->GetManagerWnd()->SetParameterValues(&none);
    m_pMainFrame->GetManagerWnd()->SetStiffnessValues(&none);
    m_pMainFrame->GetManagerWnd()->SetSectComp(nullptr);
    m_pMainFrame->UpdateMaterialCombo(nullptr, nullptr);
    return;
  }
  doc->UpdateStatics(true);
  m_pMainFrame->ShowMenu(frame->IsMassive() ? 108 : 109);
  frame->UpdateDockPanes();
  m_pMainFrame->UpdateMaterialCombo(doc->GetMaterialList(), frame->m_pActiveMaterial);
  // The stress combo shows the component the document's result views last showed.
  m_pMainFrame->SetStressComponentList(frame->IsMassive() ? 1 : 0, doc->GetStressKind());
}

CString CTarvelApp::GetSettingsDir() {
  std::error_code ec;
  std::filesystem::create_directories(m_settingsDir, ec);
  return CString(m_settingsDir);
}

CTvlLogSettings CTarvelApp::GetLogSettings() {
  CTvlLogSettings s;
  if (!m_pMainFrame) return s;
  s.m_nLogDirMode = m_pMainFrame->m_settings.m_nLogDirMode;
  s.m_nLogNameMode = m_pMainFrame->m_settings.m_nLogNameMode;
  s.m_strLogDir = m_pMainFrame->m_settings.m_strLogDir;
  return s;
}

CTvlManagerWnd* CTarvelApp::GetManagerWnd() { return m_pMainFrame ? m_pMainFrame->GetManagerWnd() : nullptr; }

void CTarvelApp::UpdateMaterialCombo(CObList* pMaterials, CMaterial* pSelect) {
  if (m_pMainFrame) m_pMainFrame->UpdateMaterialCombo(pMaterials, pSelect);
}

int CTarvelApp::RunCommentDialog(CString& text, int& submit) {
  return ::RunCommentDialog(text, submit, m_pMainFrame.get());
}

int CTarvelApp::RunForcesDialog(CTvlForcesDialog& dialog) { return ::RunForcesDialog(dialog, m_pMainFrame.get()); }

int CTarvelApp::RunMassSectionDialog(CTvlMassSectionDialog& dialog) {
  return ::RunMassSectionRecord(dialog, m_pMainFrame.get());
}

int CTarvelApp::RunThinSectionDialog(CTvlThinSectionDialog& dialog) {
  return ::RunThinSectionRecord(dialog, m_pMainFrame.get());
}

int CTarvelApp::RunSymmetryDialog(int& index) { return ::RunSymmetryChoice(index, m_pMainFrame.get()); }

int CTarvelApp::RunAdvancedOptions(CTvlAdvancedOptions& sheet) {
  return ::RunAdvancedOptionsSheet(sheet, m_pMainFrame.get());
}

int CTarvelApp::RunSaveFileDialog(CTvlSaveFileDialog& dialog) {
  QString filter = dialog.filter.IsEmpty() ? QString() : QtFilter(dialog.filter.GetString());
  if (filter.isEmpty() && !dialog.defaultExtension.IsEmpty()) {
    filter = QString("(*.%1)").arg(FromCp1252(dialog.defaultExtension));
  }
  QString suggested = FromCp1252(dialog.fileName);
  if (!dialog.initialFolder.IsEmpty())
    suggested = QFile::decodeName(dialog.initialFolder.GetString()) + "/" + suggested;
  QString path;
  const QString title = dialog.title.IsEmpty() ? QString("Save As") : FromCp1252(dialog.title);
  if (!ShellUi()->GetSaveFileName(title, filter, suggested, path)) return IDCANCEL;
  dialog.path = PathBytes(path);
  return IDOK;
}

CString CTarvelApp::GetAppDir() { return PathBytes(m_strAppDir); }
