#pragma once
// The mesh generator's alerts of the massive meshing. Its questions and notes, and the
// calculation's base-material question, are message boxes of the framework's user interface
// (AfxAskYesNo, AfxNotify in mfc/ui.h), which the program's shell answers and tests script.
#include "massive/export.h"
#include "mfc/mfc.h"

namespace tvlmass {

// The texts that the mesh generator reported while the last section was meshed (cleared when
// a section's meshing starts); the pre-calculation adds them to its error lines when the
// section fails.
MASSIVE_API const CStringArray& LastMeshAlerts();

}  // namespace tvlmass
