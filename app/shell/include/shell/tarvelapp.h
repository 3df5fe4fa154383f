#pragma once
// CTarvelApp: the application object. It starts the program: registers the massive and the
// thin-walled document templates, creates the main frame, reads the settings archive and
// processes the command line; it handles File New with the document-type choice, File Open of several files, the
// About box and Exit, and writes the settings when the program ends. It is also the documents'
// host (settings folder, log settings, manager window, material combo).
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doc/host.h"
#include "doc/tarveldoc.h"
#include "shell/cmdline.h"
#include "shell/cmdrouter.h"
#include "shell/settings.h"

class CChildFrame;
class CMainFrame;
class QWidget;

// Places the document window number index (0 the first) inside a workspace of the size: two
// thirds of it and never larger, cascaded, and always fully visible.
void PlaceInWorkspace(QWidget* frame, QSize workspace, int index);

// The program folder of a program in programDir (ending in "/"): the data folder share/tarvel
// beside the program's bin folder (an installed tree, wherever it was moved to); else the
// program's own folder when the section database lies there (the build tree); else the
// configured data folder when it exists; else the program's own folder.
QString ProgramFolderOf(const QString& programDir, const QString& configuredDataDir);

// A document template: resource id, the template string and the document and frame kind.
struct CDocTemplate {
  UINT nResourceID;
  const char* strings;  // window title, document name, new-file name, filter name, extension, ...
  bool bMassive;
  int nUntitled = 0;  // counter of new documents
  // The template string's part n (0-based).
  QString Part(int n) const;
  QString Extension() const { return Part(4); }
  std::unique_ptr<CTarvelDoc> NewDocument() const;
};

class CTarvelApp : public CTvlDocHost {
 public:
  // programPath: the executable (its folder and base name); settingsDir: the per-user folder
  // (empty: SettingsDir()).
  explicit CTarvelApp(const QString& programPath = QString(), const std::string& settingsDir = std::string());
  ~CTarvelApp() override;

  // The start-up; false ends the program. args: the command line without the program name.
  bool InitInstance(const QStringList& args);
  // Writes the settings archive and the profile (the end of the program).
  void CloseApp();
  // The command line as read at start-up. A print command opens its document, prints its
  // report without showing the main window and ends the start-up (InitInstance answers false);
  // m_bPrinted then says whether the job succeeded, and failures went to standard error.
  CShellCommandLine m_cmdInfo;
  bool m_bPrinted = false;
  // The command line while its print command runs (views printing directly read the printer
  // from it), else null.
  const CShellCommandLine* m_pCmdInfo = nullptr;
  // The program's exit code after InitInstance answered false: 0 for a print that succeeded
  // and for --help and --version.
  int StartUpExitCode() const { return (m_cmdInfo.IsPrint() && m_bPrinted) || m_cmdInfo.IsInformation() ? 0 : 1; }

  // Commands.
  void OnFileNew();
  void OnFileOpen();
  void OnAppAbout();
  // Raises the mesh generator's stop flag, then closes the main window (which asks to save
  // modified documents); true when the program is ending.
  bool OnAppExit();

  // Opens a file through the template of its extension (an open document is activated); the
  // frame, or null when it could not be opened (reported).
  CChildFrame* OpenDocumentFile(const QString& path);
  // A new document of the template.
  CChildFrame* NewDocument(CDocTemplate& tmpl);
  // Asks every modified document to be saved; false when the user cancelled.
  bool SaveAllModified();

  // The application's folders: the program folder (its data: manuals, palettes; ends in "/"),
  // the per-user settings folder (ends in "/"), the settings archive and the profile.
  QString m_strAppDir;
  std::string m_settingsDir;
  std::string m_exeName;
  std::string ArchivePath() const { return m_settingsDir + m_exeName + ".ini"; }
  std::string ProgramArchivePath() const { return m_strAppDir.toStdString() + m_exeName + ".ini"; }
  QString ProfilePath() const;
  // The default log folder: the settings folder + "Ext/Log" (the program folder is read-only).
  CString DefaultLogDir() const;

  std::vector<CDocTemplate>& Templates() { return m_templates; }
  CDocTemplate* m_pMassiveTemplate = nullptr;
  CDocTemplate* m_pThinWalledTemplate = nullptr;
  CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
  CCommandRouter& Router() { return m_router; }
  // The active child frame (null: none).
  CChildFrame* ActiveFrame() const;
  std::vector<CChildFrame*> Frames() const;
  // Outcome of the settings archive at start-up.
  CSettingsLoad m_settingsLoad;
  // The About texts.
  static const char* const kAboutCaption;
  static const char* const kAboutVersion;
  static const char* const kAboutText;
  // The file filter of File Open.
  static const char* const kOpenFilter;

  // CTvlDocHost.
  CString GetSettingsDir() override;
  CTvlLogSettings GetLogSettings() override;
  CTvlManagerWnd* GetManagerWnd() override;
  void UpdateMaterialCombo(CObList* pMaterials, CMaterial* pSelect) override;
  int RunCommentDialog(CString& text, int& submit) override;
  int RunForcesDialog(CTvlForcesDialog& dialog) override;
  int RunMassSectionDialog(CTvlMassSectionDialog& dialog) override;
  int RunThinSectionDialog(CTvlThinSectionDialog& dialog) override;
  int RunSymmetryDialog(int& index) override;
  int RunAdvancedOptions(CTvlAdvancedOptions& sheet) override;
  // The save dialog of the documents (a filter "name|patterns|...||" in MFC's form).
  int RunSaveFileDialog(CTvlSaveFileDialog& dialog) override;
  CString GetAppDir() override;

 private:
  bool PrintFromCommandLine();
  void OnFrameActivated(CChildFrame* frame);
  // Adds the frame to the workspace at its cascade place, shows it (maximized when the windows
  // are) and makes it the active one.
  void ShowFrame(CChildFrame* frame);
  // The active objects the commands act on.
  CCommandContext Context();

  std::vector<CDocTemplate> m_templates;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  CCommandRouter m_router;
  CTarvelDoc* m_pActiveDoc = nullptr;  // the document whose statics are published
  CTvlDocHost* m_pPreviousHost = nullptr;
  bool m_bClosed = false;
};
