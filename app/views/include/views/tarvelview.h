#pragma once
// CTarvelView: the modelling view base of both section kinds, as plain logic beside the
// widget that shows it. It keeps the one running tool (a drawing tool or an edit tool, in one
// slot, from which the tool code, the edit mode and the pointer mode are read), turns left clicks
// (with the framework's Shift and Ctrl flag bits) into Shift ortho-snapped model points,
// picks and selects in pointer mode, hands the other clicks to the running tool's object
// (views/tools), and runs the editing commands Delete, Copy, Cut, Paste, Move, Undo and Redo,
// each inside the statics bracket and undo guard of views/editguards.h. Every command has a
// public action and its enable and check rules are public const queries. User guidance goes to
// the main frame's log window (WriteToLog).
#include <memory>
#include <vector>

#include "doc/tarveldoc.h"
#include "mfc/mfc.h"
#include "views/modelviewhost.h"
#include "views/selection.h"
#include "views/tools/tool.h"
#include "views/tools/toolhost.h"

struct TvlViewsStatics;
class APSDlgFillet;
class CMaterial;
class CSNode;
class CEdge;
class CCrSectComp;
class CSection;

// Virtual keys and characters the views handle.
constexpr UINT kVkDelete = 46;
constexpr UINT kCharBackspace = 8;

// Commands.
enum : UINT {
  ID_TOOL_CIRCLE = 32772,
  ID_TOOL_RECTANGLE = 32773,
  ID_TOOL_QUAD = 32775,
  ID_TOOL_TRIANGLE = 32777,
  ID_TOOL_NEWNODE = 32785,
  ID_TOOL_POLYLINE = 32802,
  ID_TOOL_FILLET = 32920,
  ID_TOOL_TAPER = 33019,
  ID_FLIP_HORIZONTAL = 33067,
  ID_FLIP_VERTICAL = 33068,
  ID_SET_LIMITS = 32931,
  ID_VIEW_POINTER = 50009,
  ID_VIEW_SOLID = 50006,
  ID_EDIT_DELETE_SEL = 50010,
  ID_EDIT_MOVE_SEL = 50011,
  ID_EDIT_COPY_SEL = 57634,
  ID_EDIT_CUT_SEL = 57635,
  ID_EDIT_PASTE_SEL = 57637,
  ID_EDIT_UNDO_SEL = 57643,
  ID_EDIT_REDO_SEL = 57644,
  ID_REPEAT_QUIT = 33097,
};

// The text and command of the "Repeat/Quit" popup entry.
struct CRepeatQuitText {
  CString text;
  UINT nID = ID_REPEAT_QUIT;
};

// The tool commands' codes: kToolNone for a command that starts no tool.
UINT ToolOfCommand(UINT nID);

class CTarvelView : public virtual IToolHost {
 public:
  // The document is not owned; the host may be null (defaults apply). The host may not be whole
  // yet: the view takes its active values at OnActiveValuesChanged.
  CTarvelView(CTarvelDoc* pDoc, IModelViewHost* pHost);
  virtual ~CTarvelView();
  CTarvelView(const CTarvelView&) = delete;
  CTarvelView& operator=(const CTarvelView&) = delete;

  // Why a click was refused: the reason as a line of the log window and in the status bar.
  void Refuse(const CString& why) override;

  // ---- mouse and keys (model coordinates in mm) ----
  // The left-button front end: grid truncation, then Shift ortho snapping while a tool runs or
  // a move or paste is pending, then LeftButtonDown. True when the view wants a redraw.
  bool SnapLeftButtonDown(UINT nFlags, double y, double z);
  // One click at a model point, inside the document's statics bracket: the running edit tool's
  // click, a pick in pointer mode, else the running drawing tool's click.
  virtual bool LeftButtonDown(UINT nFlags, double y, double z);
  virtual void LeftButtonUp(UINT nFlags, double y, double z);
  // The right button's pick in pointer mode (the popup menu is the widget's): with Shift the
  // object is added to the selection, of the kind already selected (nodes, else edges, else
  // sections, else the filter's kinds); without Shift the filter's kinds in the order nodes,
  // edges, sections, and the object found replaces the selection. Nothing with the left button
  // held, outside pointer mode, or when nothing is hit. True when the selection changed.
  bool RightButtonDown(UINT nFlags, double y, double z);
  // A typed point (the coordinate-input dialog) taken where a click would be: no grid, no
  // snapping. True when the view wants a redraw.
  bool OnEnterCoord(double y, double z);
  // The cursor moved; true when the view wants a redraw.
  virtual bool MouseMove(UINT nFlags, double y, double z);
  virtual void OnKeyUp(UINT nKey);
  // Focus gained: the document's statics are published, the model list is stale, and the
  // active material defaults to the compound's first. Focus lost: the statics are withdrawn.
  virtual void OnSetFocus();
  virtual void OnKillFocus();
  // Backspace takes back the running tool's last point.
  virtual void OnChar(UINT nChar);

  // ---- snapping ----
  // The point the snapping and the coordinate entry measure from: the running tool's (its last
  // point, or its first for the thin-walled shape tools, the move's base point), else the
  // clipboard's reference point, else the last coordinate a pick left.
  virtual void GetLastCoord(double& y, double& z) const;
  // OrthoSnap (views/tools/geometry.h).
  static void SnapOrtho(double y0, double z0, bool bRectangle, double& y, double& z);
  // The status-bar text of a coordinate (pane 1 "Y': ", pane 2 "Z': ") in the display length
  // unit: the length slot's format (e or f) and decimals, then the unit label.
  static CString CoordText(int nPane, double value);

  // The model's extents with their margins for zoom-to-fit: the document's coordinates widen
  // (-1, -1, 0, 0); the upper ends grow by a tenth of the range first, and the lower ends by a
  // tenth of the range so widened.
  void CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const;

  // ---- the running tool ----
  // Whether this view has the tool (the command is enabled), and whether it runs (checked).
  virtual bool IsToolAvailable(UINT nTool) const {
    (void)nTool;
    return false;
  }
  bool IsToolRunning(UINT nTool) const { return nTool != kToolNone && GeomTool() == nTool; }
  // The tool code: the code of the drawing tool in the slot, kToolNone when none runs.
  UINT GeomTool() const { return m_pTool ? m_pTool->Code() : kToolNone; }
  // The running drawing tool, null when none runs.
  CViewTool* ActiveTool() { return GeomTool() != kToolNone ? m_pTool.get() : nullptr; }
  const CViewTool* GetActiveTool() const { return GeomTool() != kToolNone ? m_pTool.get() : nullptr; }
  // The running edit tool (move, paste, copy or cut base point), null when none runs.
  const CViewTool* GetEditTool() const;
  // The active width (mm) and material as the view hands them to its tools (the host's values
  // when they last changed); what the view makes itself takes them too.
  // The material is null when the model does not list it (any more).
  double ActiveWidth() const { return m_dActiveWidth; }
  CMaterial* ActiveMaterial() const;
  // What the screen draws of the running tool (empty when none runs).
  CToolBand GetToolBand() const;
  // A tool ends with its shape made: remembered for "Repeat", the slot empty (pointer mode on).
  void EndTool(UINT nLastTool) override;

  // ---- commands: actions (the program's command table calls them) ----
  virtual CRepeatQuitText GetRepeatQuitText() const;
  // Starts the tool, or stops it when it runs already; nothing for a tool the view lacks.
  void OnToolCommand(UINT nTool);
  void OnPointer();
  // "Break Edit" / "Break Geometry": the edit mode or the running tool ends.
  void OnRepeatQuit();
  // "S&olid": walls and areas filled or as lines.
  void OnSolid();
  void OnEditDelete();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditMove();
  // The paste tool takes the next click (the clipboard and its reference point are set).
  void BeginPaste();
  // Undo and redo replace the compound: every pointer into the model is dropped first. Undo
  // while a tool holds an undo step of its own takes back the tool's points only.
  void OnEditUndo();
  void OnEditRedo();
  // The "Active material" combo chose a name: the last material of that name becomes active.
  void OnActiveMaterial(const CString& name);
  // The active width or material changed (the frame's combos, the focus, undo): the running
  // tool is handed the host's values.
  void OnActiveValuesChanged();
  // Selection-filter combo: 0 nodes, 1 edges, 2 sections, other all.
  static void OnSelectFilter(int index);
  // The combo entry of the selection filter: nodes 0, edges 1, sections 2, anything else 3.
  static int SelectFilterIndex();

  // "&Fillet": starts the fillet tool (two edges picked with the left button), or stops it.
  void OnFillet();
  // The fillet of the two edges the fillet tool picked: the fillet dialog, the arc, and its
  // insertion (in the active width and material) in one undo step. Done when inserted or the
  // dialog cancelled; a refused fillet changes neither the model nor the undo steps, and the
  // answer says which picks the tool keeps.
  CFilletEnd FilletEdges(CEdge* pEdge1, CEdge* pEdge2) override;
  // "Flip horisontal" / "Flip vertical": the model mirrored about the vertical (Y' changes
  // sign) or the horizontal axis (Z' changes sign) through the origin, in one undo step.
  void OnFlipHorizontal();
  void OnFlipVertical();
  // The edge nearest the point within the click aperture, or null.
  CEdge* PickEdge(double y, double z) const override;
  // The two edges the running fillet tool picked (index 1 and 2), null without one.
  CEdge* GetFilletEdge(int index) const;
  // The fillet's chain of new nodes (from the first edge's side, taken over) replaces the
  // corner of the two edges; graded: thickness graded from the first to the second edge. False
  // when refused (nothing of the model changed). The base has no fillet.
  bool InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) override;

  // ---- commands: enable and check rules (they read state only) ----
  // The view has the fillet tool.
  virtual bool CanFillet() const { return false; }
  // The model holds a section to flip.
  bool CanFlip() const;
  // The pointer mode: no tool in the slot, or one that keeps the pointer mode on.
  bool IsPointerMode() const { return !m_pTool || m_pTool->PointerMode(); }
  bool IsSolid() const { return m_bSolid; }
  // The running edit tool's mode, kEditNone when none runs.
  UINT EditMode() const;
  bool IsEditMode(UINT nMode) const { return EditMode() == nMode; }
  // Anything selected (sections, nodes or edges).
  bool HasSelection() const;
  bool SectionsSelected() const;
  virtual bool CanDelete() const { return HasSelection(); }
  virtual bool CanCopy() const { return SectionsSelected(); }
  virtual bool CanCut() const { return SectionsSelected(); }
  virtual bool CanPaste() const { return GetClipboard() != nullptr; }
  virtual bool CanMove() const { return HasSelection(); }
  bool CanUndo() const { return m_pDoc && m_pDoc->CanUndo(); }
  bool CanRedo() const { return m_pDoc && m_pDoc->CanRedo(); }

  // Selections handed in by the manager window (taken over), then the edit mode ends.
  void SelectSections(CObList* pList);
  void SelectNodes(CObList* pList);
  void SelectEdges(CObList* pList);

  // ---- hooks of the derived views ----
  virtual CObList* NewClipboard() = 0;
  virtual void ClearClipboard() = 0;
  virtual CObList* GetClipboard() const = 0;
  // The clipboard's reference point (null when none): the point of the clipboard that a paste
  // puts where it is clicked. The view takes the node over.
  virtual CSNode* GetClipReference() const = 0;
  virtual void SetClipReference(CSNode* pNode) = 0;
  virtual CObList* GetClipboardMaterials() = 0;
  // The base point tool's click of a copy or cut: the clipboard's reference point; the cut
  // deletes the selected sections in one undo step. The edit tools are in views/tools/editsteps.h.
  bool PlaceBasePoint(const CToolPoint& at, bool bCut) override;
  // The move's last step: the selection moves by to - from (refused as a whole when it would
  // cross the model or, where unselected sections keep their outlines, drag a node they share
  // with the selection; the log line of either outcome says when nodes shared with the rest of
  // the model hold the selection); the edit mode ends.
  void MoveSelection(const CToolPoint& from, const CToolPoint& to) override;
  // The paste's step: copies of the clipboard go with its reference point to the point (the
  // derived views').
  void PasteClipboard(const CToolPoint& at) override { (void)at; }
  void ResetEditState() override;
  // Moves the nodes by to - from. Mode 1 (fresh copies, not yet in the compound) moves without
  // the crossing refusal, then takes the undo step and merges the moved edges that lie on
  // existing ones (FixEdges); mode 2 takes its own undo step and drops it on refusal; mode 3
  // refuses crossings and leaves the undo step to the caller's guard, which drops it on refusal;
  // other modes refuse crossings. The list is taken over. False when refused.
  virtual bool MoveObjects(const double from[2], const double to[2], CObList* pNodes, int mode);
  // Drops the running tool's temporary nodes (a move waits for its base point again).
  void ResetTmpNodes() override;
  // Drops every pointer the view holds into the model (the compound is being replaced).
  virtual void ForgetModel();

  IModelViewHost& Host() const override { return *m_pHost; }

  // ---- state ----
  CTarvelDoc* GetDocument() const override { return m_pDoc; }
  CCrSectComp* GetComp() const override;
  CTvlSelection* GetInterfHandler() override { return m_pHandler; }
  const CTvlSelection* GetInterfHandler() const { return m_pHandler; }
  bool m_bSolid = true;
  double m_dCursorY = 0.0, m_dCursorZ = 0.0;  // cursor in model coordinates
  double m_dLastY = 0.0, m_dLastZ = 0.0;      // the framework's last coordinate

  // ---- the process-wide statics (views/statics.h saves, restores and resets them) ----
  // The code of the last tool started, for "Repeat".
  static UINT LastGeomTool() { return m_uiLastGeomTool; }
  // The kinds that the pointer picks (1 sections, 2 nodes, 4 edges, 7 all).
  static UINT SelectFilter() { return m_uiSelectFilter; }
  // The fillet option of each view kind, kept from one fillet to the next.
  static int MassiveFilletOption() { return m_nMassiveFilletOption; }
  static int ThinFilletOption() { return m_nThinFilletOption; }

 protected:
  // The object under a model point among the kinds (1 sections, 2 nodes, 4 edges) within
  // aperture pixels: nodes before edges before sections; null when none. *pKind gets the kind.
  CObject* PickObject(double y, double z, unsigned kinds, double aperture, int* pKind) const override;
  // Pointer-mode click: selects what is under the point (Ctrl toggles it in the selection).
  bool PointerClick(UINT nFlags, double y, double z);
  // Runs after a move, moved or refused (the massive view fits its model again).
  virtual void AfterMove() {}
  // True when a section that is not selected keeps its outline in a move: a move of the
  // selection that would drag a node it shares with such a section is refused (the massive
  // view's areas); false when shared nodes go along and stretch the rest of the model.
  virtual bool KeepsUnselectedOutlines() const { return false; }
  // Runs before the selected sections are copied or deleted (the massive view deletes its
  // mesh).
  virtual void BeforeCopy() {}
  virtual void BeforeDelete() {}
  // Every section of the model the picking looks at (the massive view adds inner sections).
  void CollectSections(std::vector<CSection*>& out) const override;
  // The section that holds the point (the massive view's areas), null when none; the picking
  // of sections falls back to the section of the nearest edge.
  virtual CObject* PickSectionAt(double y, double z) const {
    (void)y;
    (void)z;
    return nullptr;
  }
  // The tool takes the slot (the tool there before goes), handed the active width and material.
  void StartTool(std::unique_ptr<CViewTool> pTool);
  // A new object of the tool code, null when the view has no such tool.
  virtual std::unique_ptr<CViewTool> MakeTool(UINT nTool) {
    (void)nTool;
    return nullptr;
  }
  // A running drawing tool is stopped by a command that is no tool's: its points go first, then
  // the slot is empty.
  void StopTool();
  // The fillet dialog's kind of this view and the option kept for it.
  virtual int FilletKind() const;
  int& FilletOption();
  // Mirrors the model: axis 1 about the vertical axis, 0 about the horizontal one.
  void Flip(int nAxis);
  // The copy of the selected sections into the clipboard, shared by Copy and Cut.
  void CopySelection();
  // Copy (or with bCut Cut): the selection into the clipboard, then the base point tool runs.
  void BeginCopy(bool bCut);
  // The running edit tool goes, or the pointer mode switched off (a drawing tool stays).
  void DropEditTool();
  // The compound changed under the view (undo, redo, another view): drop model pointers.
  void CheckCompound();
  // True when a node of the list is also a node of a section that is not selected (the moved
  // sections share it with the rest of the model, which keeps its edges at it).
  bool HeldBySharedNodes(const CObList* pNodes) const;
  // Moves the nodes by (dy, dz): 1 done, 0 refused for crossing (nothing moved).
  int MoveNodes(CObList* pNodes, double dy, double dz, bool bCheck);
  // The document's material that a pasted copy takes for a clipboard material, so that the copy
  // calculates as the original: one of equal properties (of the same name first; holes the
  // document's "VOID"), else a copy added to the document, which the log reports.
  CMaterial* PasteMaterialFor(const CMaterial* pClipMaterial) const;
  // After undo or redo: the active material by name in the new compound.
  void RelinkActiveMaterial(const CString& name);

  CTarvelDoc* m_pDoc;
  IModelViewHost* m_pHost;
  IModelViewHost m_defaultHost;
  CTvlSelection* m_pHandler = nullptr;  // owned
  CCrSectComp* m_pKnownComp = nullptr;  // the compound the pointers were taken from
  // The slot, the one state of what takes the clicks: empty when nothing runs (the pointer
  // mode), else the drawing tool, the edit tool or the pointer switched off. Shared only with the click that runs, so
  // that a tool that ends during its own click stays whole until the click returns.
  std::shared_ptr<CViewTool> m_pTool;
  double m_dActiveWidth = 1.0;  // the active values handed to the tools
  CMaterial* m_pActiveMaterial = nullptr;

 protected:
  static UINT m_uiLastGeomTool;
  static UINT m_uiSelectFilter;
  static int m_nMassiveFilletOption;
  static int m_nThinFilletOption;

 private:
  friend TvlViewsStatics TvlViewsSaveStatics();
  friend void TvlViewsRestoreStatics(const TvlViewsStatics& s);
  friend void TvlViewsResetStatics();
};
