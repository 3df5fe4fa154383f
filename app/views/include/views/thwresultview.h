#pragma once
// CThWResultView: the thin-walled result view's logic on the result view bases. Its style word
// starts at 0x32 (filled and outlined diagrams, transparent: bits 0x02, 0x10, 0x20) and it is
// orthographic; it keeps the hovered segment and the pick list, and runs the view's own
// commands: "&Finer" and "C&oarser" over the stress points, and "Two-&dimensional", which lays
// the diagrams into the section plane and switches the 3D view's lighting off meanwhile. The
// widget that shows it draws (shell/thwresultdraw.h) and hands it the mouse.
#include "mfc/mfc.h"
#include "views/thwresults.h"
#include "views/tvlresview.h"

class CThTvlDoc;
class CTvlThinWalled;

// Commands of the thin-walled result view.
enum : UINT {
  ID_RESULT_FINER = 50070,
  ID_RESULT_COARSER = 50071,
};

// What the widget supplies beyond the result view host (IResViewHost).
class IThWResultHost {
 public:
  virtual ~IThWResultHost() = default;
  // The 3D view's lighting flag (lighting and stress heights only while it is set).
  virtual void SetLighting(bool bOn) = 0;
  // True while the view picks (pointer mode).
  virtual bool IsPointerMode() const { return true; }
  // The view turned back to look straight at the section plane.
  virtual void LookAtSectionPlane() {}
};

class CThWResultView : public CTvlResView {
 public:
  // The document is not owned; the hosts may be null (usually one object, the widget).
  CThWResultView(CThTvlDoc* pDoc, IResViewHost* pHost, IThWResultHost* pThinHost);
  ~CThWResultView() override;

  CThTvlDoc* GetThinDocument() const { return m_pThinDoc; }
  CTvlThinWalled* GetThinWalled() const;

  // The diagrams by the library: the compound's result drawing with the style word (the widget
  // draws more: the extruded walls in perspective, the centre lines).
  void DrawResults() override;

  // ---- mouse ----
  // The cursor is over the object of this identifier (0: none; the view picks segments within
  // 10 pixels): true when a new segment came under it (repaint). Only in pointer mode with the
  // left button up; a node or empty space keeps the last segment.
  bool MouseMove(bool bLeftButton, ULONG pickedId);
  // Left press: the hovered segment joins the pick list (once). True when the list grew.
  bool LButtonDown();
  // Right press: in pointer mode the newest pick goes and no segment is hovered; the window
  // is redrawn with erasing.
  void RButtonDown();
  // Right double click: no picks, nothing hovered, redrawn with erasing.
  void RButtonDblClk();
  // Objects leave the selection (null: all).
  void RemoveSelected(CObject* pObject);
  // The pick list for the appendix (null when none), without segments an edit deleted.
  CObList* GetPickList() override;
  // The hover and the picks, without segments an edit deleted.
  const CThWSegmentPicks& Picks();

  // ---- commands ----
  void OnFiner();
  void OnCoarser();
  bool CanFiner() const;
  bool CanCoarser() const;
  // Bit 0x80 toggled; the lighting flag off while it is set (and the view turned to look
  // straight at the section plane), on otherwise; list stale, the window redrawn without
  // erasing.
  void OnTwoDimensional() override;
  // The framework's initial update is done: the lighting rule of the style word applies.
  void OnInitialUpdate();
  bool IsFlat() const { return (m_uiStyle & kResTwoDimensional) != 0; }

 private:
  void StepStressPoints(bool bFiner);
  CThTvlDoc* m_pThinDoc;
  IThWResultHost* m_pThinHost;
  CThWSegmentPicks m_picks;
};
