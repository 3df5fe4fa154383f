#pragma once
// CThModelView: the thin-walled modelling view's logic: node picking and creation, the
// polyline tool (segments in the active width and material), the thin-walled clipboard with
// its paste, and the removal of a running tool's points.
#include "views/tarvelview.h"

class CTvlThSect;
class CTvlThinWalled;

// Pick status of PickOrCreateNode.
enum : int {
  kPickNone = 0,
  kPickNew = 1,
  kPickExisting = 2,
  kPickOnEdge = 4,
  kPickToolEdge = 0x10,
  kPickToolNode = 0x20,
};

class TVLVIEWS_API CThModelView : public CTarvelView {
 public:
  CThModelView(CTarvelDoc* pDoc, IModelViewHost* pHost);
  ~CThModelView() override;

  // The node at a clicked point: a new node in a new section (status 1), an existing node (2)
  // or a new node inserted on a segment (4); null with status 0, 0x10 or 0x20.
  CSNode* PickOrCreateNode(const double point[2], int* pStatus);
  bool LeftButtonDown(UINT nFlags, double y, double z) override;
  // One click of the polyline tool at the cursor.
  void AddPolylineNode();
  void OnPolyline();
  // The first point of a shape tool (rectangle, new node), and the rectangle's second corner.
  void FirstToolPoint();
  void PlaceRectangle();
  // Backspace: the last point of a running shape tool goes.
  virtual void UndoToolPoint();
  void OnChar(UINT nChar) override;

  void GetLastCoord(double& y, double& z) const override;
  bool OnCommand(UINT nID) override;
  bool OnUpdateCommand(UINT nID, bool& bEnabled, bool& bChecked) const override;
  CRepeatQuitText GetRepeatQuitText() const override;

  CObList* NewClipboard() override;
  void ClearClipboard() override;
  CObList* GetClipboard() const override { return m_pClipSections; }
  void SetEditPoint(int index, CSNode* pNode) override;
  CSNode* GetEditPoint(int index) const override;
  CObList* GetClipboardMaterials() override;
  bool PlaceBasePoint() override;
  void ResetTmpNodes() override;
  void ForgetModel() override;

  CTvlThinWalled* GetThinWalled() const;
  CSNode* m_pLastNode = nullptr;
  CSNode* m_pToolNodes[4] = {nullptr, nullptr, nullptr, nullptr};
  CEdge* m_pToolEdges[4] = {nullptr, nullptr, nullptr, nullptr};

  // The clipboard of all thin-walled views (freed by FreeClipboard at the end of the program).
  static CObList* m_pClipSections;
  static CObList* m_pClipMaterials;
  static CSNode* m_pEditPoints[3];
  static void FreeClipboard();

 private:
  // Takes a tool node back through its own section.
  void TakeBackNode(CSNode* pNode);
  // The crossing test of a new segment: 0 none, 1 crossing, 2 overlap to be fitted in.
  int SegmentCrossing(CEdge* pSeg) const;
};
