// The record of the mesh generator's alerts (massive/calc/prompt.h).
#include "massive/calc/prompt.h"

#include "mesh_alerts.h"

namespace tvlmass {

namespace {

// A function-local static is built on first use, so alerts can be noted even during the start-up
// of other static objects.
CStringArray& Alerts() {
  static CStringArray alerts;
  return alerts;
}

}  // namespace

// The reference is to the live list: a later note or clear changes what the holder sees.
const CStringArray& LastMeshAlerts() { return Alerts(); }

void ClearMeshAlerts() { Alerts().RemoveAll(); }

void NoteMeshAlert(const CString& text) { Alerts().Add(text); }

namespace {

enum class NodeLimitAnswer { kNotAsked, kGoOn, kStop };
// Kept until ResetNodeLimit, so the question is put at most once between resets.
NodeLimitAnswer g_nodeLimit = NodeLimitAnswer::kNotAsked;

}  // namespace

void ResetNodeLimit() { g_nodeLimit = NodeLimitAnswer::kNotAsked; }

// An unasked call with ask false settles on kStop, and later calls with ask true then return false
// without a prompt.
bool GoOnAtNodeLimit(int limit, bool ask, double estimate, const CString& cause) {
  if (g_nodeLimit == NodeLimitAnswer::kNotAsked && !ask) g_nodeLimit = NodeLimitAnswer::kStop;
  if (g_nodeLimit == NodeLimitAnswer::kNotAsked) {
    // A positive estimate selects the first wording, where a non-empty cause replaces the phrase
    // with the limit.
    const CString question =
        estimate > 0.0 ? TvlFormat("The mesh would have about %.0f corner nodes, ", estimate) +
                             (cause.IsEmpty() ? TvlFormat("more than the node limit of %d", limit) : cause) +
                             ".\n\nCalculate with a coarser mesh? (No stops the calculation.)"
                       : TvlFormat(
                             "The mesh reached the node limit of %d nodes: it is coarser than the spacing asks "
                             "for.\n\nCalculate with this coarser mesh? (No stops the calculation.)",
                             limit);
    const bool goOn = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    g_nodeLimit = goOn ? NodeLimitAnswer::kGoOn : NodeLimitAnswer::kStop;
  }
  return g_nodeLimit == NodeLimitAnswer::kGoOn;
}

// False also while no answer has been recorded.
bool NodeLimitRefused() { return g_nodeLimit == NodeLimitAnswer::kStop; }

namespace {

double g_nodeBudget = 0.0;

}  // namespace

void StartNodeBudget(double nodes) { g_nodeBudget = nodes; }

double NodeBudget() { return g_nodeBudget; }

// Not clamped: a budget of 1000 less 600 twice leaves -200.
void UseNodeBudget(double nodes) { g_nodeBudget -= nodes; }

}  // namespace tvlmass
