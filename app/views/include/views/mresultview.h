#pragma once
// CMResultView: the massive result view's logic beside the widget that draws it. It keeps
// the hovered and the picked result nodes (CMResultPicks), turns the mouse into hovering,
// picking and unpicking, gives the status-bar texts of the hovered node, switches the solid
// option and the contour plot with their update rules, and answers the appendix printing's
// GetPickList. Result nodes are found through their pick names (area index x 100000000 +
// node identifier) and the mesh nodes' identifiers, never through addresses.
#include <cstdint>

#include "views/mresultlogic.h"
#include "views/mresultpicks.h"
#include "views/tvlresview.h"

class CTvlMassive;

// The pick aperture of the hover, pixels.
constexpr int kResultPickAperture = 10;

// What the massive result view asks of its widget beyond IResViewHost.
class IMResultViewHost {
 public:
  virtual ~IMResultViewHost() = default;
  // The pick name (0: none) of the result node drawn nearest the window point within the
  // aperture (pixels).
  virtual std::uint32_t PickResultName(double x, double y, int aperture) = 0;
  // The 3D view base's turn (axis code 3: back to the plan of the section).
  virtual void Rotate(int axis, double degrees) = 0;
  // The framework's pointer mode (1 = pick and select).
  virtual bool PointerMode() const = 0;
};

class CMResultView : public CTvlResView {
 public:
  // Orthographic, solid, nothing hovered or picked.
  CMResultView(CTarvelDoc* pDoc, IResViewHost* pHost, IMResultViewHost* pMassiveHost);
  ~CMResultView() override;

  CTvlMassive* GetMassive() const;
  CObList* GetPickList() override { return m_picks.GetPickList(); }
  const CMResultPicks& Picks() const { return m_picks; }
  // The node that the hover found (null when none) and its area index.
  CSNode* GetHoverNode() const { return m_picks.GetHoverNode(); }
  int GetHoverArea() const { return m_picks.GetHoverArea(); }
  // True while the last mouse move found the hovered node under the pointer (the hovered node
  // stays hovered when the pointer leaves it for empty background).
  bool IsOverHoverNode() const { return m_bOverHover; }

  // ---- mouse ----
  // The mouse at window point (x, y) with or without the left button held: in pointer mode
  // without the button the result node under it becomes the hovered one; while a hovered
  // node exists and anything changed, the status bar shows its coordinates (else empty
  // texts). bMoved: the framework's own handling asks for a redraw. True: redraw.
  bool MouseMove(double x, double y, bool bLeftHeld, bool bMoved);
  // Left button: the hovered node is picked, or unpicked when it was picked.
  void OnLButtonDown();
  // Right button: in pointer mode the hovered node is forgotten or the last pick dropped.
  void OnRButtonDown();
  // Right double click: in pointer mode every pick is dropped.
  void OnRButtonDblClk();
  // The document drops selections (null: all): the object leaves the picks.
  void RemoveSelected(CObject* pObject);
  // The document changed: the mesh-node index is rebuilt and the picks found again by
  // identifier (picks whose node went are dropped, the hovered node is forgotten).
  void OnModelChanged();

  // ---- extents ----
  // Model extents (with margins) and stress-height extents (scaled): the heights whenever the
  // lighting flag is set, whatever the style (the massive view never grows for the plane).
  void CalcModelExtents() override;

  // ---- commands ----
  // "S&olid" (50006): list stale, the solid option toggled, redrawn. Disabled in perspective.
  void OnSolid();
  bool CanSolid() const { return !m_bPerspective; }
  // "Contour-plot" (33049): style bit 0x200 toggled, list stale, redrawn. Disabled in
  // perspective; checked while on, else indeterminate before a calculation.
  void OnContourPlot();
  bool CanContourPlot() const { return !m_bPerspective; }
  int ContourCheck() const { return StyleCheck(kResContourPlot); }
  // "Two-&dimensional" (50029): the view turned back to the plan of the section (the style
  // stays as it is).
  void OnTwoDimensional() override;

 private:
  IMResultViewHost* m_pMassiveHost;
  CMResultPicks m_picks;
  CResultNodeIndex m_index;
  bool m_bOverHover = false;
};
