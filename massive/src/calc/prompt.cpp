// The record of the mesh generator's alerts (massive/calc/prompt.h).
#include "massive/calc/prompt.h"

#include "mesh_alerts.h"

namespace tvlmass {

namespace {

CStringArray& Alerts() {
  static CStringArray alerts;
  return alerts;
}

}  // namespace

const CStringArray& LastMeshAlerts() { return Alerts(); }

void ClearMeshAlerts() { Alerts().RemoveAll(); }

void NoteMeshAlert(const CString& text) { Alerts().Add(text); }

}  // namespace tvlmass
