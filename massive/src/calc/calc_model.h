#pragma once
// Small model walks shared by the meshing, the calculation, the mesh operations and the drawing
// of a massive compound: the optional message list, the sections of a model and the processor
// clock of the timing lines.
#include <vector>

#include "mfc/mfc.h"

class CTvlMassive;
class CTvlMSect;

namespace tvlmass {

// Adds the text to the message list when there is one.
void Add(CStringArray* lines, const CString& text);

// Every section of the model, inner sections too, in the order CollectSections gives them.
std::vector<CTvlMSect*> AllSections(const CTvlMassive& comp);

// The sections held directly by the model, in list order.
std::vector<CTvlMSect*> TopSections(const CTvlMassive& comp);

// Milliseconds of elapsed time on a steady clock, for the timing lines: the solver runs on
// several threads, and processor time would count each of them. The time message boxes were
// open is left out, so that a question answered on the way adds nothing to a timing line.
double Milliseconds();

}  // namespace tvlmass
