// Hovered and picked result nodes of the massive result view (views/mresultpicks.h).
#include "views/mresultpicks.h"

#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "views/mresultlogic.h"

CMResultPicks::~CMResultPicks() { delete m_pPickedNodes; }

// Returns true only when the hovered node changes, so the caller redraws only then. A null node
// keeps the earlier hover. The area is updated even when the node stays the same.
bool CMResultPicks::Hover(CSNode* pNode, int nArea) {
  if (!pNode) return false;
  m_nHoverArea = nArea;
  if (pNode == m_pHoverNode) return false;
  m_pHoverNode = pNode;
  return true;
}

void CMResultPicks::DeleteListIfEmpty() {
  if (m_pPickedNodes && m_pPickedNodes->IsEmpty()) {
    delete m_pPickedNodes;
    m_pPickedNodes = nullptr;
    // The identifiers go together with the list. A null list stands for no picks, which is what
    // ends the loop in DropAllPicks.
    m_ids.clear();
  }
}

bool CMResultPicks::TogglePickedNode() {
  if (!m_pHoverNode) return false;
  if (!m_pPickedNodes) m_pPickedNodes = new CObList;
  // i counts in step with the list, because entry i of m_ids belongs to the i-th picked node. Both
  // must change together.
  int i = 0;
  bool removed = false;
  for (POSITION pos = m_pPickedNodes->GetHeadPosition(); pos; ++i) {
    // GetNext moves pos on, so the element's own position is kept for RemoveAt.
    const POSITION at = pos;
    if (m_pPickedNodes->GetNext(pos) == m_pHoverNode) {
      m_pPickedNodes->RemoveAt(at);
      m_ids.erase(m_ids.begin() + i);
      removed = true;
      break;
    }
  }
  if (!removed) {
    m_pPickedNodes->AddTail(m_pHoverNode);
    m_ids.push_back(m_pHoverNode->GetID());
  }
  // Unpicking with the left button may leave an empty list.
  m_pHoverNode = nullptr;
  return true;
}

// Undoes one step and returns false when there is nothing to undo. With picks A and B and C
// hovered, the first call forgets C, the second drops B, and the third drops A and deletes the
// list.
bool CMResultPicks::DropLastPick() {
  if (m_pHoverNode) {
    m_pHoverNode = nullptr;
    return true;
  }
  if (!m_pPickedNodes) return false;
  if (!m_pPickedNodes->IsEmpty()) {
    m_pPickedNodes->RemoveTail();
    m_ids.pop_back();
  }
  DeleteListIfEmpty();
  return true;
}

void CMResultPicks::DropAllPicks() {
  // Each step forgets the hovered node or removes a pick (or the empty list), so it ends.
  while (m_pPickedNodes) DropLastPick();
}

// Null forgets everything. Otherwise the object is only compared by address.
void CMResultPicks::RemoveSelected(CObject* pObject) {
  if (!pObject) {
    delete m_pPickedNodes;
    m_pPickedNodes = nullptr;
    m_ids.clear();
    m_pHoverNode = nullptr;
    return;
  }
  if (pObject == m_pHoverNode) m_pHoverNode = nullptr;
  if (!m_pPickedNodes) return;
  int i = 0;
  for (POSITION pos = m_pPickedNodes->GetHeadPosition(); pos; ++i) {
    const POSITION at = pos;
    if (m_pPickedNodes->GetNext(pos) == pObject) {
      m_pPickedNodes->RemoveAt(at);
      m_ids.erase(m_ids.begin() + i);
      break;
    }
  }
  DeleteListIfEmpty();
}

void CMResultPicks::Revalidate(CCrSectComp* pComp, CResultNodeIndex& index) {
  m_pHoverNode = nullptr;
  if (!m_pPickedNodes) return;
  std::vector<unsigned long> ids;
  // RemoveAll drops the old pointers without touching the nodes. They are then looked up again by
  // identifier in the same order, and identifiers no longer found are dropped; a null compound
  // drops them all.
  m_pPickedNodes->RemoveAll();
  for (unsigned long id : m_ids)
    if (CSNode* node = pComp ? index.Find(*pComp, id) : nullptr) {
      m_pPickedNodes->AddTail(node);
      ids.push_back(id);
    }
  m_ids = std::move(ids);
  DeleteListIfEmpty();
}
