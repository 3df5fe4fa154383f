#pragma once
// CEdgeInterfHandler: the selection of a thin-walled modelling view (edges), which can also
// be used on its own, without a view, to delete a list of edges from a compound.
#include "appshell/export.h"
#include "mfc/mfc.h"

class CSectComp;

// Selection kinds.
enum : int { kSelNone = 0, kSelNodes = 2, kSelEdges = 4 };

class APPSHELL_API CEdgeInterfHandler {
 public:
  // pSelectable: the class of the objects that may be selected (null: any edge).
  explicit CEdgeInterfHandler(const CRuntimeClass* pSelectable = nullptr) : m_pSelectable(pSelectable) {}
  virtual ~CEdgeInterfHandler();
  CEdgeInterfHandler(const CEdgeInterfHandler&) = delete;
  CEdgeInterfHandler& operator=(const CEdgeInterfHandler&) = delete;

  // The handler takes over pList (deleting the one it held) as its selection of kind nKind.
  virtual void SetSelList(CObList* pList, int nKind);
  CObList* GetSelList() const { return m_pSelList; }
  int GetSelKind() const { return m_nSelKind; }
  // Drops the selection.
  void ClearSelection();

  // Deletes the selected edges that are still edges of pComp's sections (others are ignored),
  // then the nodes left without edges, and splits the sections into their connected parts (a
  // section left empty goes). The selection is empty afterwards. Returns the number of edges
  // deleted.
  virtual int DeleteSelection(CSectComp* pComp);

 private:
  const CRuntimeClass* m_pSelectable;
  CObList* m_pSelList = nullptr;  // owned list; the objects belong to the model
  int m_nSelKind = kSelNone;
};
