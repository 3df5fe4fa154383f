// CTvlThSect: the shape creators and the section text (thinwall/tvlthsect.h; the steps are in
// thinwall/calc/shapes.h and sectiontext.h).
#include "thinwall/calc/sectiontext.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthsect.h"

// Gives null unless both sides are finite and positive. The wall follows the longer side: w = 10,
// h = 200 makes a vertical wall 200 long and 10 thick.
CTvlThSect* CTvlThSect::CreateRect(double w, double h, CMaterial* material, CCrSectComp* owner) {
  return tvlthin::CreateRect(w, h, material, owner);
}

// Gives null for n below 3 or above CEdge::kMaxParts; r is the radius to the polygon's nodes, on
// the wall's centre line.
CTvlThSect* CTvlThSect::CreateRing(double r, double t, int n, CMaterial* material, CCrSectComp* owner) {
  return tvlthin::CreateRing(r, t, n, material, owner);
}

// Needs tf < h. With h = 200 and tf = 10 the flange centre lines lie at y = 95 and -95.
CTvlThSect* CTvlThSect::CreateIPE(double h, double b, double tw, double tf, CMaterial* material, CCrSectComp* owner) {
  return tvlthin::CreateIPE(h, b, tw, tf, material, owner);
}

// Returns nothing, so the result is reached through owner; a null owner makes no section.
void CTvlThSect::CreateCross(double a, double b, CMaterial* material, CCrSectComp* owner) {
  tvlthin::CreateCross(a, b, material, owner);
}

void CTvlThSect::ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                                  int nDblOpt) {
  tvlthin::ExportSectionText(*this, file, keyWords, pIntOpt, nIntOpt, pDblOpt, nDblOpt);
}

int CTvlThSect::ASCIIReadGraph(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                               CObList* /*pList*/) {
  // The null error list is the only difference from ASCIIReadGraphChecked.
  return tvlthin::ReadSectionText(*this, setting, pIntOpt, nIntOpt, pDblOpt, nDblOpt, nullptr);
}

int CTvlThSect::ASCIIReadGraphChecked(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                                      CStringArray* pErrors) {
  return tvlthin::ReadSectionText(*this, setting, pIntOpt, nIntOpt, pDblOpt, nDblOpt, pErrors);
}
