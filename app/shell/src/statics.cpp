/*
 * Holds the shell's global settings and copies them as one set, so a caller can save and later
 * restore them.
 */
#include "shell/statics.h"

unsigned ShellState::uiGridType = 0;
int ShellState::iDrawSelNum = 0;
unsigned ShellState::uiChildFrameSett = 3;

ShellStatics ShellSaveStatics() {
  ShellStatics s;
  s.gridType = ShellState::uiGridType;
  s.drawSelNum = ShellState::iDrawSelNum;
  s.childFrameSett = ShellState::uiChildFrameSett;
  return s;
}

void ShellRestoreStatics(const ShellStatics& s) {
  ShellState::uiGridType = s.gridType;
  ShellState::iDrawSelNum = s.drawSelNum;
  ShellState::uiChildFrameSett = s.childFrameSett;
}

// The defaults come from a freshly constructed ShellStatics.
void ShellResetStatics() { ShellRestoreStatics(ShellStatics()); }
