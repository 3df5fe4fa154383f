#pragma once
// CMeshOrganizer: the list of the elements of one meshed area (CElement pointers, owned).
// It seeds the element statics (CalibStress) and hands the elements' node identifiers and
// node coordinates to the solver arrays (InsertFE, InsertNodes).
#include <unordered_set>

#include "femcells/element.h"
#include "femcells/export.h"
#include "mfc/mfc.h"
#include "netgeom/nodeset.h"

class FEMCELLS_API CMeshOrganizer : public CObList {
  DECLARE_SERIAL(CMeshOrganizer)

 public:
  CMeshOrganizer() = default;
  // Deletes every element (each taken out of the list first).
  ~CMeshOrganizer() override;

  // Element count (u32) and the elements as owned object references (each a new object of
  // an element class). Loading appends; failures are CArchiveExceptions.
  void Serialize(CArchive& ar) override;

  // Appends an element (owned from now on); nothing for null.
  void AddElement(CElement* pElement);
  // Deletes every element.
  void DeleteElements();
  int GetElementCount() const { return (int)GetCount(); }
  CElement* GetHeadElement() const;

  // values[k] becomes the static minimum (bMinimum) or both the static maximum and minimum
  // (not bMinimum) of stress kinds 0 to n-1 (n capped at the kinds the statics keep).
  static void CalibStress(const double* values, bool bMinimum, int n);

  // Writes the identifiers of each element's nodes in node-list order into conn from
  // position pos on and advances pos by that count per element. nFirst, nLast (unused by
  // this layer: -1, 0 for all elements) pass through.
  void InsertFE(long* conn, int& pos, int nFirst, int nLast);
  // Writes each node of the elements once (in element order, nodes in node-list order):
  // its identifier into ids[pos] and its x, y into coords[pos]; advances pos. A walk starts
  // afresh whenever pos is 0 on entry: nodes written since then are not written again, so
  // nodes shared by several organizers appear once.
  void InsertNodes(long* ids, double (*coords)[2], int& pos, int nFirst, int nLast);
  // Adds the nodes of the elements to nodes (the number of distinct mesh nodes is its size).
  void CollectNodes(std::unordered_set<const CSNode*>& nodes) const;
  void CollectNodes(CNodeSet& nodes) const;

 private:
  CMeshOrganizer(const CMeshOrganizer&) = delete;
  CMeshOrganizer& operator=(const CMeshOrganizer&) = delete;
};
