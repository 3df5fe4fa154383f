#pragma once
// Shared fakes of the dialog tests: the documents' fakes (message boxes with scripted answers,
// host, frames) and scripted sub-dialogs of the materials dialog.
#include <deque>
#include <functional>

#include "../../../doc/tests/doc_support.h"
#include "dialogs/materials.h"

namespace dlgtest {

// The material-type choice and the new-material dialog, each call taking the next step.
struct ScriptedRunner : CMaterialDialogRunner {
  std::deque<std::function<int(CDlgMatType&)>> typeSteps;
  std::deque<std::function<int(CNewMaterialDlg&)>> newSteps;
  std::vector<CNewMaterialDlg> shown;  // the new-material dialog as it opened each time
  int RunMatType(CDlgMatType& d) override {
    if (typeSteps.empty()) return IDCANCEL;
    auto f = typeSteps.front();
    typeSteps.pop_front();
    return f(d);
  }
  int RunNewMaterial(CNewMaterialDlg& d) override {
    shown.push_back(d);
    if (newSteps.empty()) return IDCANCEL;
    auto f = newSteps.front();
    newSteps.pop_front();
    return f(d);
  }
  // Chooses a type, then accepts the proposal unchanged.
  void Choose(int type) {
    typeSteps.push_back([type](CDlgMatType& d) {
      d.m_nType = type;
      return IDOK;
    });
    newSteps.push_back([](CNewMaterialDlg&) { return IDOK; });
  }
};

}  // namespace dlgtest
