#pragma once
// The thin-walled pre-calculation: brings a compound into the form that the calculation reads
// (segments oriented, cells found and oriented, void walls taken out of the cells, segments
// divided into their elements, nodes numbered 1 .. n in node-list order, counts taken) and
// refuses models that cannot be calculated. CTvlThinWalled::PreCalc and its protected helpers
// forward here.
//
// Message lines go to messages and errors (either may be null). Besides the compound's own
// checks (sections, connectivity) the model is refused, each with an error line of its own,
// when it has no segment, a segment without material, a segment of zero length, a thickness
// that is not a positive number, a coordinate that is not finite, a material whose values the
// solver cannot take, or only "VOID" segments.
#include "mfc/mfc.h"
#include "thinwall/export.h"

class CTvlThinWalled;

namespace tvlthin {

// The whole pre-calculation; true when the model can be calculated or when void walls were
// found (then comp.m_VoidEdges is not empty); false when it cannot.
THINWALL_API bool PreCalculate(CTvlThinWalled& comp, CStringArray* messages, CStringArray* errors);

// Orients the segments around each cell in walking order; segments shared by two cells keep
// their orientation. Nothing for a null or empty list.
THINWALL_API void SetEdgePosDefCells(CObList* cells);
// Takes the first wall without material or of "VOID" out of each cell: the wall goes to voids
// (once), the cell merges into the first later cell that holds the wall (inner walls between
// the two vanish), and the cell is deleted.
THINWALL_API void RemoveVoidsFromCells(CObList& cells, CObList& voids);

}  // namespace tvlthin
