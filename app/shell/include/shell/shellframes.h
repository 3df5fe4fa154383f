#pragma once
// What the views, the manager window, the popup menus and the clip-plane dialog need of the
// main frame and of a document's child frame. CMainFrame and CChildFrame implement it; the
// widgets reach the frames through it, so that they do not include the frames, which make them.
class CCommandRouter;
class CDockingWnd;
class CMaterial;
class CObList;
class CTarvelDoc;
class IShellView;
class QStatusBar;
class QWidget;
struct CFrameSettings;
struct CResClipPlanes;

// The main frame as its widgets see it.
class IShellMainFrame {
 public:
  virtual ~IShellMainFrame() = default;
  // The status bar (its message and the coordinate panes).
  virtual QStatusBar* StatusBar() = 0;
  // The frame record of the settings archive (widths, grid spacing, log settings).
  virtual const CFrameSettings& Settings() const = 0;
  // The docked manager window.
  virtual CDockingWnd* GetManagerWnd() const = 0;
  // The router that menus, toolbars and keys use (null until the application sets it).
  virtual CCommandRouter* Router() const = 0;
  // Enabled, checked state and text of every action from the router.
  virtual void UpdateCommandUI() = 0;
  // Refills the "Active material" combos; a null or empty list shows "NONE".
  virtual void UpdateMaterialCombo(CObList* pMaterials, CMaterial* pCurrent) = 0;
  // Kind 1 massive, any other thin-walled: the stress-component list of that kind, nSelection
  // selected.
  virtual void SetStressComponentList(int nKind, int nSelection) = 0;
  // The status bar's message: the shown log's latest line, or "Ready" before it has one.
  virtual void ShowLatestLogLine() = 0;
};

// A document's child frame as its views and dialogs see it.
class IShellChildFrame {
 public:
  virtual ~IShellChildFrame() = default;
  // The frame's window (its title bar, its lifetime).
  virtual QWidget* FrameWidget() = 0;
  virtual CTarvelDoc* GetDocument() const = 0;
  virtual IShellView* GetActiveView() const = 0;
  // The clip planes the result views apply (the clip-plane dialog edits them).
  virtual CResClipPlanes& ClipPlanes() = 0;
};
