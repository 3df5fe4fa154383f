#pragma once
// CMResultPicks: the hovered result node and the picked result nodes of the massive result
// view, in the order of picking. The nodes belong to the model; the list is the view's (null
// until the first pick and again when it runs empty through DropLastPick or RemoveSelected).
// Each picked node keeps its identifier beside it, so that after the model has changed under
// the view the picks are found again by identifier (Revalidate) and never through an address
// that may have gone.
#include <vector>

#include "mfc/mfc.h"

class CCrSectComp;
class CSNode;
class CResultNodeIndex;

class CMResultPicks {
 public:
  CMResultPicks() = default;
  // Deletes the list, not the nodes.
  ~CMResultPicks();

  // The picked nodes in pick order, or null.
  CObList* GetPickList() const { return m_pPickedNodes; }
  int PickCount() const { return m_pPickedNodes ? (int)m_pPickedNodes->GetCount() : 0; }
  CSNode* GetHoverNode() const { return m_pHoverNode; }
  int GetHoverArea() const { return m_nHoverArea; }

  // The node under the mouse (null: none found) with its area index; true when the hovered
  // node changed. A null node leaves the hovered node as it is (moving away from a node does
  // not forget it).
  bool Hover(CSNode* pNode, int nArea);
  // Left button: without a hovered node nothing; otherwise the hovered node leaves the list
  // when it is there and is appended when not, and is forgotten. True when the list changed.
  bool TogglePickedNode();
  // Right button in pointer mode: a hovered node is forgotten; without one the last picked
  // node leaves the list (deleted when it runs empty). True when anything changed.
  bool DropLastPick();
  // Right double click in pointer mode: DropLastPick until no list remains.
  void DropAllPicks();
  // With an object: the hovered node is forgotten when it is that object, and the object
  // leaves the list (deleted when empty); with null everything is forgotten.
  void RemoveSelected(CObject* pObject);
  // After the model changed: every picked node is looked up again by its identifier among
  // the mesh nodes (index, rebuilt by the caller's Clear); picks that are gone leave the list
  // and the hovered node is forgotten.
  void Revalidate(CCrSectComp* pComp, CResultNodeIndex& index);

 private:
  void DeleteListIfEmpty();
  CObList* m_pPickedNodes = nullptr;  // owned list; the nodes are the model's
  std::vector<unsigned long> m_ids;   // identifiers of the picked nodes, in list order
  CSNode* m_pHoverNode = nullptr;
  int m_nHoverArea = 0;

  CMResultPicks(const CMResultPicks&) = delete;
  CMResultPicks& operator=(const CMResultPicks&) = delete;
};
