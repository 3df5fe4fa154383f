#pragma once
// CResultScales: how a result view scales what it draws of the results. The result view owns
// it and hands it, with the stress kind, to the compound's result drawing.
#include "profilelib/export.h"

struct PROFILELIB_API CResultScales {
  // Drawn height of a stress per N/mm^2, mm; 1.0: not yet normalised.
  double stress = 1.0;
  // Factors of the axes: 0 the beam axis (the stress heights), 1 y', 2 z'; 1.0 unscaled.
  double axis[3] = {1.0, 1.0, 1.0};
};
