#pragma once
// CMainFrame: the program's main window. It hosts the documents' child frames in an MDI area,
// the docked manager window, the log window, the toolbars with their combo buttons and the
// status bar; it keeps the width list and the log settings (its record of the settings
// archive) and handles the program-wide commands. The application builds its menus and routes
// its commands.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "appshell/logwnd.h"
#include "shell/cmdrouter.h"
#include "shell/settings.h"
#include "shell/shellframes.h"

class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class CChildFrame;
class CDockingWnd;
class CLogWindow;
class CMainFrame;
class CMaterial;

// The frame-level handlers the main frame calls, which work on the frames from files of their
// own (the combo buttons, the frame's commands and dialogs): the application hands them over.
// A null one is not called.
struct CMainFrameHooks {
  // Once, when the toolbars are built: the combos, the manager window's context menu and
  // editors connected to their commands.
  void (*connectControls)(CMainFrame&) = nullptr;
  // The idle update of the combos, after the actions' (UpdateCommandUI).
  void (*updateCombos)(CMainFrame&) = nullptr;
  // The snap spacing of the active frame's 2D view becomes the current grid spacing.
  void (*applyGridSpacing)(CMainFrame&) = nullptr;
};

class CMainFrame : public QMainWindow, public APSMainFrm, public IShellMainFrame {
  Q_OBJECT
 public:
  explicit CMainFrame(const CMainFrameHooks& hooks = {});
  ~CMainFrame() override;

  APSLogWnd* GetLogWindow() override;
  CLogWindow* LogWindow() const { return m_pLog; }
  CDockingWnd* GetManagerWnd() const override { return m_pManager; }
  QStatusBar* StatusBar() override;
  QMdiArea* MdiArea() const { return m_pMdi; }

  // The frame record of the settings archive (widths, active width, log settings).
  CFrameSettings m_settings;
  const CFrameSettings& Settings() const override { return m_settings; }
  // The folder the default log folder lies in (the settings folder), ending in "/".
  CString m_strSettingsDir;

  // Refills the "Active width" combos from the width list and selects the active width.
  void UpdateWidthCombo();
  // Refills the "Active material" combos; a null or empty list shows "NONE".
  void UpdateMaterialCombo(CObList* pMaterials, CMaterial* pCurrent) override;
  // Refills the "Stress component" combos and selects nSelection.
  void UpdateStressCombo(int nSelection);
  // Kind 1 massive, any other thin-walled: loads that kind's names when the list holds the
  // other kind's (or none), then refills the combo.
  void SetStressComponentList(int nKind, int nSelection) override;
  // Refills the grid-spacing combo from the grid list and selects the current spacing.
  void UpdateGridList();
  // "Grid spacing && Active width": the sheet edits copies of both lists; OK applies them
  // (the active width becomes the first width), Cancel changes nothing.
  void OnGridAndWidth();
  // Display factor of widths: mm times this is the display length.
  static double WidthFactor();
  // The settings read from the archive reached the frame: refill the three combos.
  void OnSettingsLoaded();
  // The current names of the stress combo.
  const std::vector<CString>& StressComponents() const { return m_stressComponents; }
  // Number of times the stress list was replaced (a view of the same kind rebuilds nothing).
  int m_nStressListLoads = 0;

  // All combo boxes of a combo button (one per toolbar instance).
  std::vector<QComboBox*> Combos(UINT buttonID) const;
  // The nine own toolbars in table order.
  const std::vector<QToolBar*>& ToolBars() const { return m_toolBars; }
  // The customisation groups: title and the buttons of that toolbar.
  std::vector<std::pair<QString, std::vector<UINT>>> ButtonGroups() const;

  // The menus: builds the menu bar from menu nMenuID (128 main, 108 massive, 109 thin-walled).
  void ShowMenu(UINT nMenuID);
  UINT CurrentMenu() const { return m_nMenu; }
  // The router that menus, toolbars and keys use.
  void SetRouter(CCommandRouter* pRouter) { m_pRouter = pRouter; }
  CCommandRouter* Router() const override { return m_pRouter; }
  // The action of a command id, shared by the menus and the toolbars and carrying the
  // command's key (null: the command table has no such id).
  QAction* FindAction(UINT nID) const;
  // The frame's own commands.
  void OnViewManager();
  void OnViewLogWindow();
  void OnViewStatusBar();
  // Enabled, checked state and text of every action from the router.
  void UpdateCommandUI() override;
  // The idle update of the combos alone (a child frame switched its view).
  void UpdateCombos();
  // The active document window (the current one while the program is inactive), or null.
  CChildFrame* ActiveChild() const;
  // The recent-file list (most recent first, at most 10) shown in the File menu.
  void SetRecentFiles(const QStringList& files);
  // A file opened or saved goes to the head of the list.
  void AddRecentFile(const QString& path);
  QStringList m_recentFiles;
  // Every document window's view draws itself again (after a dialog over it closed).
  void RedrawViews();
  // The caption for the active document window (null: none): "Tarvel - title", "Tarvel -
  // [title]" while the window is maximized, or "Tarvel"; it stays so whatever else sets it.
  void UpdateTitle(const class QMdiSubWindow* active);
  // A document window's state changed from `old` to `now`: restored from maximized, it takes
  // the other maximized document windows along and stays the active one.
  void FollowWindowState(QMdiSubWindow* changed, Qt::WindowStates old, Qt::WindowStates now);
  // The status bar's message: the shown log's latest line, or "Ready" before it has one.
  void ShowLatestLogLine() override;

  // Toolbar and docking layout: saved to and restored from the profile under one key.
  void SaveLayout(const QString& profilePath) const;
  bool RestoreLayout(const QString& profilePath);
  static const char* const kLayoutKey;
  static const char* const kGeometryKey;

  // Opens a manual of the program folder; a missing file gives a message.
  void OpenManual(const QString& name);
  // The program folder (its data: manuals, palettes), ending in "/".
  QString m_programDir;
  // The profile (toolbar layout, window geometry, font, page setup, OpenGL switch); empty:
  // none is kept.
  QString m_profilePath;
  // The framework's result of the close request (false: a document was kept open).
  std::function<bool()> m_onClose;
  // Opening of the files dropped on the window.
  std::function<void(const QStringList&)> m_onDrop;
  std::function<void(const QString&)> m_onRecent;

 signals:
  // The unit settings changed (Units && Formats): length labels follow them.
  void unitsChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A key about to be matched against the commands' keys inside this window: the commands'
  // states are brought up to date first, so that a key reaches a command enabled a moment
  // ago (the idle update may not have run since), whatever child has the focus.
  // Escape pressed over the document window (the manager window's trees, the log, the child
  // frame) but not in the view goes to the active view, which ends its running tool.
  // The keys that a tree of the manager window acts on itself ("*" expands the item's
  // branch, "+" and "-" open and close it) stay the tree's while it has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A status tip that ends (the pointer left a menu item or a button) gives the status bar
  // back to the log's latest line.
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildToolBars();
  // Escape at the focus widget w: sent on to the active view when w lies over the document
  // window outside the view and edits no text; true when it was sent.
  bool ForwardEscapeToView(QWidget* w);
  // Every command of the table as one action (menu text, key, tool tip, icon).
  void BuildActions();
  // A second action of a command for a menu place that names it otherwise.
  QAction* MakeAction(UINT nID, const QString& text, QObject* parent);

  CMainFrameHooks m_hooks;
  QMdiArea* m_pMdi;
  // The document window active last (a closed one is null).
  QPointer<QMdiSubWindow> m_pLastActiveSub;
  // The caption UpdateTitle chose; whether the document windows' states are being brought along.
  QString m_caption = "Tarvel";
  bool m_bFollowingState = false;
  CDockingWnd* m_pManager;
  CLogWindow* m_pLog;
  std::vector<QToolBar*> m_toolBars;
  std::map<UINT, std::vector<QComboBox*>> m_combos;
  std::vector<CString> m_stressComponents;
  std::map<UINT, QAction*> m_actions;      // one per command of the table
  std::vector<QAction*> m_renamedActions;  // menu places that name a command otherwise
  QMenu* m_pRecentMenu = nullptr;
  UINT m_nMenu = 0;
  CCommandRouter* m_pRouter = nullptr;
  QStringList m_selectFilter;
};

// The "%f" text of a width in display units.
QString WidthText(double mm);
