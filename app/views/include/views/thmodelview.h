#pragma once
// CThModelView: the thin-walled modelling view's logic: node picking and creation for its
// drawing tools (the tools and their points are in views/tools), the thin-walled clipboard with
// its paste, and the removal of a running tool's points.
#include "views/tarvelview.h"

class CTvlThSect;
class CTvlThinWalled;

class CThModelView : public CTarvelView, public IThToolHost {
 public:
  CThModelView(CTarvelDoc* pDoc, IModelViewHost* pHost);
  ~CThModelView() override;

  // The node at a clicked point (picked within 10 pixels): a new node in a new section
  // (status 1), an existing node (2) or a new node inserted on a segment at the foot of the
  // perpendicular (4); null with status 0x20 for a point of the running shape tool, 0x10 for one
  // of its sides, 0 for anything else.
  CSNode* PickOrCreateNode(const double point[2], int* pStatus) override;
  // The node within the pick aperture of a point (nodes only), null when none.
  CSNode* PickNode(double y, double z) const override;
  // "Polyline" (32802): starts or stops the polyline tool (as every tool command does).
  void OnPolyline() { OnToolCommand(kToolPolyline); }
  // Backspace: the last point of a running shape tool goes (with the sides that end at it); the
  // polyline is not affected.
  void UndoToolPoint() override;
  // Takes a tool node back through its own section (a node that stays gets the type word 0).
  void TakeBackNode(CSNode* pNode) override;
  // The crossing test of a new segment: 0 none, 1 crossing (or lying along a piece of an
  // existing segment without joining its ends), 2 lying on one that the model's fitting merges.
  int SegmentCrossing(CEdge* pSeg) const override;

  bool IsToolAvailable(UINT nTool) const override;
  bool CanFillet() const override { return true; }
  // The thin-walled fillet: segments along the chain in the view's active material, with its
  // active width or graded; refused with "Intersection" when a segment would cross the model.
  bool InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) override;
  CRepeatQuitText GetRepeatQuitText() const override;

  CObList* NewClipboard() override;
  void ClearClipboard() override;
  CObList* GetClipboard() const override { return m_pClipSections; }
  CSNode* GetClipReference() const override { return m_pClipReference; }
  void SetClipReference(CSNode* pNode) override;
  CObList* GetClipboardMaterials() override;
  // The paste of the clipboard with its reference point at the point.
  void PasteClipboard(const CToolPoint& at) override;
  void ResetTmpNodes() override;
  void ForgetModel() override;

  CTvlThinWalled* GetThinWalled() const;
  // The points of the running thin-walled tool, which holds them: empty without one.
  const CThToolPoints& ToolPoints() const;

  // The clipboard of all thin-walled views with its reference point (freed by FreeClipboard at
  // the end of the program).
  static CObList* m_pClipSections;
  static CObList* m_pClipMaterials;
  static CSNode* m_pClipReference;
  static void FreeClipboard();

 protected:
  std::unique_ptr<CViewTool> MakeTool(UINT nTool) override;

 private:
  // The running thin-walled tool's points, null without one.
  CThToolPoints* RunningToolPoints();
  const CThToolPoints m_noToolPoints{};
};
