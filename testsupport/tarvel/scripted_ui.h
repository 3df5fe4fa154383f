#pragma once
// The framework's user interface for tests: every message box is recorded and answered from a
// script. A note with only an OK button is answered OK; a question the script does not answer
// fails the test (AfxUnanswered).
#include <deque>
#include <string>
#include <vector>

#include "mfc/ui.h"

namespace tarvel_test {

struct ScriptedUI : CUserInterface {
  std::vector<std::string> boxes;  // the texts in the order shown
  std::deque<int> answers;
  int MessageBox(const CString& text, UINT nType) override {
    boxes.push_back(text.str());
    if (answers.empty()) return (nType & MB_TYPEMASK) == MB_OK ? IDOK : AfxUnanswered(text, nType);
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
};

}  // namespace tarvel_test
