// Linked into every test program that reaches the framework's message boxes: a question (a box
// with more than an OK button, or a dialog the program's shell would supply) that nobody
// scripted fails the running test instead of being answered with its default button. Notes
// (OK only) without a user interface are dropped.
#include <gtest/gtest.h>

#include "mfc/ui.h"

namespace {

int FailUnansweredQuestion(const CString& text, UINT nType) {
  if ((nType & MB_TYPEMASK) != MB_OK)
    ADD_FAILURE() << "a question that no test answers: \"" << text.GetString() << "\" (style " << nType << ")";
  return AfxDefaultMessageBoxAnswer(nType);
}

const AfxUnansweredHandler g_before = AfxSetUnansweredHandler(FailUnansweredQuestion);

}  // namespace
