#pragma once
// What the thin-walled tools ask in a dialog: the circle's number of nodes and radius, the
// taper's widths at its two nodes and its number of pieces. The window that hosts the view
// implements IThToolDialogs beside IModelViewHost; a host without it answers Cancel.
#include "mfc/mfc.h"

// The circle dialog's values. The radius is shown in the display length unit (unit label
// strUnit); with nOption 0 it is the distance of the two points clicked, else the radius the
// user typed, to which the point on the circle moves.
struct CCircleChoice {
  int nNodes = 16;
  int nOption = 0;
  double dRadius = 0.0;
  CString strUnit;
};

// The taper dialog's values, both widths in the display length unit.
struct CTaperChoice {
  double dWidth1 = 0.0;
  double dWidth2 = 0.0;
  unsigned nPieces = 0;
  CString strUnit1, strUnit2;
};

class IThToolDialogs {
 public:
  virtual ~IThToolDialogs() = default;
  // Run the dialog modally on the values; true with the values entered when OK closed it.
  virtual bool RunCircleDialog(CCircleChoice& values) = 0;
  virtual bool RunTaperDialog(CTaperChoice& values) = 0;
};
