#pragma once
// CThWResultView: the thin-walled result view's logic. It keeps the display-mode word of the
// diagrams (0x02 filled, 0x10 outlined, 0x80 flat), the hovered segment and the pick list, and
// runs the view's own commands: "&Finer" and "C&oarser" over the stress points, and
// "Two-&dimensional", which also switches the 3D view's lighting off while the diagrams lie
// flat. The widget that shows it draws (shell/thwresultdraw.h) and hands it the mouse.
#include "mfc/mfc.h"
#include "views/export.h"
#include "views/thwresults.h"

class CShellCmdUI;
class CTarvelDoc;
class CThTvlDoc;
class CTvlThinWalled;

// Commands of the thin-walled result view.
enum : UINT {
  ID_RESULT_FINER = 50070,
  ID_RESULT_COARSER = 50071,
  ID_RESULT_TWO_DIMENSIONAL = 50029,
};

// What the widget supplies to the logic.
class TVLVIEWS_API IThWResultHost {
 public:
  virtual ~IThWResultHost() = default;
  // Redraw requests; the result display list is stale.
  virtual void Invalidate(bool bErase) { (void)bErase; }
  virtual void InvalidateList() {}
  // The 3D view's lighting flag (lighting and stress heights only while it is set).
  virtual void SetLighting(bool bOn) { (void)bOn; }
  // True while the view picks (pointer mode).
  virtual bool IsPointerMode() const { return true; }
};

class TVLVIEWS_API CThWResultView {
 public:
  // The document is not owned; the host may be null.
  CThWResultView(CThTvlDoc* pDoc, IThWResultHost* pHost);
  virtual ~CThWResultView() = default;
  CThWResultView(const CThWResultView&) = delete;
  CThWResultView& operator=(const CThWResultView&) = delete;

  CThTvlDoc* GetDocument() const { return m_pDoc; }
  CTvlThinWalled* GetThinWalled() const;

  // ---- mouse ----
  // The cursor is over the object of this identifier (0: none; the view picks segments and
  // result nodes within 10 pixels): true when a new segment came under it (repaint). Only in
  // pointer mode with the left button up.
  bool MouseMove(bool bLeftButton, ULONG pickedId);
  // Left press: the hovered segment joins the pick list (once). True when the list grew.
  bool LButtonDown();
  // Right press in pointer mode: the newest pick goes and no segment is hovered. True when
  // the view repaints (always, with erasing).
  bool RButtonDown();
  // Right double click: no picks, nothing hovered.
  void RButtonDblClk();
  // Objects leave the selection (null: all).
  void RemoveSelected(CObject* pObject);
  // The pick list for the appendix (null when none), without segments an edit deleted.
  CObList* GetPickList();
  // The hover and the picks, without segments an edit deleted.
  const CThWSegmentPicks& Picks();

  // ---- commands ----
  void OnFiner();
  void OnCoarser();
  bool CanFiner() const;
  bool CanCoarser() const;
  // Bit 0x80 toggled; the lighting flag off while it is set, on otherwise; the list is stale.
  void OnTwoDimensional();
  // Checked while flat; else 0 when calculated, indeterminate (2) before a calculation.
  int TwoDimensionalCheck() const;
  // The framework's initial update is done: the lighting rule of the mode word applies.
  void OnInitialUpdate();

  // The display-mode word (diagrams and flat bits beside the framework's).
  UINT m_uiMode = kThWModeInitial;
  bool IsFlat() const { return (m_uiMode & kThWModeFlat) != 0; }

 private:
  void StepStressPoints(bool bFiner);
  CThTvlDoc* m_pDoc;
  IThWResultHost* m_pHost;
  IThWResultHost m_noHost;
  CThWSegmentPicks m_picks;
};
