#pragma once
// CMModelView: the massive modelling view's logic: picking and selecting areas (the innermost
// area that holds the click, inner sections and holes included), nodes and edges, the deletion
// of a selection, the element-mesh display switch, and the copy of selected areas into the
// massive clipboard (the mesh goes with the copy and the deletion, so the results do too).
#include <vector>

#include "views/tarvelview.h"

class CTvlMassive;
class CTvlMSect;
class CSectArea;

// Style bit of the massive view: the element mesh is shown.
constexpr UINT kStyleElementMesh = 0x04;
// Command "&Show element mesh".
constexpr UINT ID_SHOW_ELEMENT_MESH = 33003;

class CMModelView : public CTarvelView, public IMToolHost {
 public:
  CMModelView(CTarvelDoc* pDoc, IModelViewHost* pHost);
  ~CMModelView() override;

  // "&Show element mesh" (33003) and its check rule.
  void OnShowElementMesh();
  bool ShowsElementMesh() const { return (m_uiStyle & kStyleElementMesh) != 0; }
  // The paste of the clipboard with its reference point at the point (views/src/mclipboard.cpp).
  void PasteClipboard(const CToolPoint& at) override;
  // "Repeat Polygon" and "Repeat Divide", else the base's texts.
  CRepeatQuitText GetRepeatQuitText() const override;
  // The fillet rounds a corner of an area's outline.
  bool CanFillet() const override { return true; }
  bool InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) override;
  // A chain of new nodes (taken over) between two consecutive outline nodes of an area; false
  // when it crosses the model (nothing changed, the chain deleted).
  bool InsertEdgeChain(CObList* pNodes, CSNode* pFrom, CSNode* pTo);
  // "&Union": the selected areas (at least two) become one area, in one undo step.
  bool CanUnion() const;
  void OnUnion();

  CObList* NewClipboard() override;
  void ClearClipboard() override;
  CObList* GetClipboard() const override { return m_pClipSections; }
  CSNode* GetClipReference() const override { return m_pClipReference; }
  void SetClipReference(CSNode* pNode) override;
  CObList* GetClipboardMaterials() override;
  void ForgetModel() override;
  // The edit state ends, and a running area tool forgets its bounding section.
  void ResetEditState() override;

  CTvlMassive* GetMassive() const override;
  // The drawing tools: rectangle, quadrilateral, triangle, polygon and circle.
  bool IsToolAvailable(UINT nTool) const override;
  // A finished area goes into the innermost area whose outline holds it (as its inner section)
  // or to the top level: an area that only touches another along its outline lies beside it.
  // Areas of its level that its outline holds become its inner sections. With bFix the
  // compound is fitted afterwards.
  void InsertSection(CTvlMSect* pSect, bool bFix) override;
  // The area's name made unique in the compound: while another object bears it, the part of
  // the name before its "(" with the section counter in parentheses, raised by 1 each time.
  void MakeNameUnique(CSectArea* pArea) const override;
  // Every area of the model, inner sections too.
  std::vector<CTvlMSect*> Areas() const override;
  // The innermost area that holds the point strictly inside its outline (a point on an outline
  // is not inside that area), null when none.
  CTvlMSect* AreaStrictlyAt(double y, double z) const override;
  // The new node (type 1) at the foot of the perpendicular from the point on the edge: the edge
  // is split there and the node joins the outline of every area that runs along the edge (both
  // halves stay selected when the edge was). Null when no area owns the edge.
  CSNode* InsertNodeOnEdge(CEdge* pEdge, double y, double z) override;
  // A node that InsertNodeOnEdge made goes from the outlines again (the edge is whole again).
  void TakeBackEdgeNode(CSNode* pNode) override;
  UINT m_uiStyle = 0;

  // The clipboard of all massive views with its reference point.
  static CObList* m_pClipSections;
  static CObList* m_pClipMaterials;
  static CSNode* m_pClipReference;
  static void FreeClipboard();

 protected:
  // After a move the model is validated and fitted, the counters reseeded.
  void AfterMove() override;
  // An area that is not selected keeps its outline in a move.
  bool KeepsUnselectedOutlines() const override { return true; }
  // The identifier counters continue after the model's largest identifiers.
  void ReseedCounters();
  std::unique_ptr<CViewTool> MakeTool(UINT nTool) override;
  // The mesh (and with it the results) goes before the areas are copied or deleted: the
  // document is no longer calculated, and every other view drops its picks.
  void BeforeCopy() override;
  void BeforeDelete() override { BeforeCopy(); }
  // Every area, each top-level area followed by its inner sections.
  void CollectSections(std::vector<CSection*>& out) const override;
  // The innermost area that holds the point (its outline counts as inside).
  CObject* PickSectionAt(double y, double z) const override;
  int FilletKind() const override;
};
