#pragma once
// The process-wide state of the shell, gathered in one place. The view and geometry layers
// that will own some of these do not have them yet; until they do, the shell keeps
// the values here under the names those layers give them:
//   ShellState::uiGridType          grid drawn as lines (0) or points (1)      (2D view bases)
//   ShellState::iDrawSelNum         0: picks in the result views show their values (as the
//                                   screen options' defaults), 1: numbers, 2: no text
//   ShellState::uiChildFrameSett    bit 0 automatic zoom, bit 1 automatic scale of result views
// The node interpolation is the geometry layer's own (iProgresjon, netgeom/statics.h).
// The operations below save, restore and reset them; tests reset them before each case.
#include "shell/export.h"

struct SHELL_API ShellState {
  static unsigned uiGridType;
  static int iDrawSelNum;
  static unsigned uiChildFrameSett;
};

struct SHELL_API ShellStatics {
  unsigned gridType = 0;
  int drawSelNum = 0;
  unsigned childFrameSett = 3;
};

SHELL_API ShellStatics ShellSaveStatics();
SHELL_API void ShellRestoreStatics(const ShellStatics& saved);
SHELL_API void ShellResetStatics();
