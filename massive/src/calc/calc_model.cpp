// Model walks shared by the massive meshing, calculation, mesh operations and drawing
// (calc_model.h).
#include "calc_model.h"

#include <chrono>

#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/ui.h"

namespace tvlmass {

void Add(CStringArray* lines, const CString& text) {
  if (lines) lines->Add(text);
}

std::vector<CTvlMSect*> AllSections(const CTvlMassive& comp) {
  CObList all;
  comp.CollectSections(all);
  std::vector<CTvlMSect*> out;
  for (POSITION pos = all.GetHeadPosition(); pos;) out.push_back(static_cast<CTvlMSect*>(all.GetNext(pos)));
  return out;
}

std::vector<CTvlMSect*> TopSections(const CTvlMassive& comp) {
  std::vector<CTvlMSect*> out;
  for (POSITION pos = comp.CObList::GetHeadPosition(); pos;)
    if (auto* s = DYNAMIC_DOWNCAST(CTvlMSect, comp.CObList::GetNext(pos))) out.push_back(s);
  return out;
}

double Milliseconds() {
  const double now =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return now - AfxMessageBoxMilliseconds();
}

}  // namespace tvlmass
