#pragma once
// Questions and notes of the massive meshing and calculation: the mesh generator's alerts and
// the base-material question. The model never shows a box itself; the program installs a
// prompt that does, tests install scripted ones.
#include "massive/export.h"
#include "mfc/mfc.h"

class MASSIVE_API CMassPrompt {
 public:
  virtual ~CMassPrompt() = default;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const CString& text) = 0;
  // A note or an error text with an OK button.
  virtual void Notify(const CString& text) = 0;
};

namespace tvlmass {

// Installs the process-wide prompt (not owned; null: questions are answered Yes, the button a
// Yes/No box preselects, and notes are dropped); returns the one before.
MASSIVE_API CMassPrompt* SetPrompt(CMassPrompt* prompt);
MASSIVE_API CMassPrompt* GetPrompt();
// Through the installed prompt.
MASSIVE_API bool AskYesNo(const CString& text);
MASSIVE_API void ShowAlert(const CString& text);

// The texts that the mesh generator reported while the last section was meshed (cleared when
// a section's meshing starts); the pre-calculation adds them to its error lines when the
// section fails.
MASSIVE_API const CStringArray& LastMeshAlerts();

}  // namespace tvlmass
