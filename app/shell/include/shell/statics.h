#pragma once
// The process-wide state of the shell, gathered in one place. The view and geometry layers
// that will own some of these do not have them yet; until they do, the shell keeps
// the values here under the names those layers give them:
//   ShellState::uiGridType          grid drawn as lines (0) or points (1)      (2D view bases)
//   ShellState::iDrawSelNum         1: picks in the result views get numbers    (3D view base)
//   ShellState::iProgresjon         node interpolation: 0 linear, 1 geometric, 2 constant
//   ShellState::uiChildFrameSett    bit 0 automatic zoom, bit 1 automatic scale of result views
// The operations below save, restore and reset them; tests reset them before each case.
#include "shell/export.h"

struct SHELL_API ShellState {
  static unsigned uiGridType;
  static int iDrawSelNum;
  static int iProgresjon;
  static unsigned uiChildFrameSett;
};

struct SHELL_API ShellStatics {
  unsigned gridType = 0;
  int drawSelNum = 1;
  int progresjon = 0;
  unsigned childFrameSett = 3;
};

SHELL_API ShellStatics ShellSaveStatics();
SHELL_API void ShellRestoreStatics(const ShellStatics& saved);
SHELL_API void ShellResetStatics();
