#pragma once
// APSDlgFillet: the values of the framework's fillet dialog, which the modelling views fill
// before the program shows it and read back after OK: the radius in the display length unit
// with its unit text, the number of edges of the arc, the option of the view kind and the
// fillet flag. The last radius and number of edges entered are kept for the next fillet.
#include <vector>

#include "appshell/export.h"
#include "mfc/mfc.h"

class APPSHELL_API APSDlgFillet {
 public:
  // Kinds of the dialog: the walls of the thin-walled view, the areas of the massive view.
  static constexpr int kKindWalls = 2;
  static constexpr int kKindAreas = 5;
  // Options of the walls: the arc's thickness graded from the first edge's to the second's,
  // or the active width.
  static constexpr int kOptionGraded = 1;
  static constexpr int kOptionActiveWidth = 2;
  // Most edges of an arc.
  static constexpr int kMaxEdges = 1000;

  // The radius and number of edges start at the last ones entered.
  explicit APSDlgFillet(int nKind);

  // The radio choices of the kind, option 1 first (none for a kind without options).
  static std::vector<const char*> OptionTexts(int nKind);
  // OK pressed with these values: the fillet flag follows the option (1 for graded walls).
  void OnOK();

  int m_nKind;
  double m_dRadius;  // display length unit
  int m_nNumEdges;
  int m_nOption = kOptionActiveWidth;
  int m_nFilletFlag = 0;
  CString m_strUnit;  // "(mm)"

  // The last radius (display unit) and number of edges entered.
  static double m_dStatFilletRad;
  static double m_dStatNumEdes;
};
