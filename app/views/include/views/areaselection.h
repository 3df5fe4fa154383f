#pragma once
// CAreaSelection: the selection of the massive modelling view and the deletion of it: a
// selected area goes with its inner sections, a selected edge takes the areas it bounds with
// it, and a selected node leaves every outline that holds it (an area that would keep fewer
// than three nodes goes); nodes left without an area go.
#include "views/selection.h"

class CAreaSelection : public CTvlSelection {
 public:
  CAreaSelection() : CTvlSelection(nullptr) {}
  // Deletes the selection from a massive compound (objects no longer in it are skipped) and
  // cleans the model up (the compound's Fix). The selection is empty afterwards. The number of
  // selected objects deleted.
  int DeleteSelection(CSectComp* pComp) override;
};
