#pragma once
// CTvlSelection: the interface handler of a modelling view: the selection lists by kind (1
// sections, 2 nodes, 4 edges) and the deletion of a thin-walled selection, which repairs every
// section it touches and removes the nodes left without segments.
#include <functional>

#include "appshell/edgehandler.h"
#include "mfc/mfc.h"

class CSectComp;
class CCrSectComp;
class CSection;
class CSNode;

// Selection kinds of the interface handler and of the selection filter.
constexpr int kSelSections = 1;
constexpr int kSelAll = 7;

class CTvlSelection : public CEdgeInterfHandler {
 public:
  explicit CTvlSelection(const CRuntimeClass* pSelectable = nullptr);
  ~CTvlSelection() override;

  // Takes pList over as the selection of kind nKind (1, 2 or 4; null empties that kind).
  void SetSelList(CObList* pList, int nKind) override;
  // The list of a kind, null when nothing of that kind is selected.
  CObList* GetSelList(int nKind) const;
  // True when any of the three kinds holds something.
  bool HasSelection() const;
  // Total number of selected objects.
  INT_PTR SelCount() const;
  // Adds an object of a kind (nothing when it is selected already).
  void AddSelect(CObject* pObject, int nKind);
  // Takes pObject out of every list (null: empties every list); true when it was selected.
  bool RemoveSelected(CObject* pObject);
  bool IsSelected(const CObject* pObject) const;

  // Deletes the selected nodes and segments from the compound (objects no longer in it are
  // skipped): a node leaves every section that holds it, with its segments; a segment goes,
  // and its ends when no segment is left at them. Every touched section is split into its
  // connected parts. The selection is empty afterwards. The number of objects deleted.
  int DeleteSelection(CSectComp* pComp) override;
  // Joins the selected areas of a massive compound into one area (src/areaunion.cpp): false,
  // with a message and nothing changed, when they do not overlap or touch or differ in
  // material. beforeChange runs once the union is accepted, before the model changes.
  bool UnionSelected(CCrSectComp* pComp, const std::function<void()>& beforeChange = {});

 private:
  CObList* m_pLists[3] = {nullptr, nullptr, nullptr};  // sections, nodes, edges (owned lists)
  static int Slot(int nKind);
};
