#pragma once
// The dialogs of the thin-walled tools, without widgets: the taper (CDlgFase "Taper": the
// widths at the first and at the second node and the number of pieces) and the circle
// (APSDlgCircle "Circle": the number of nodes and, when "Set radius" is checked, the radius).
// Lengths are in the display length unit whose label the caller gives.
#include "dialogs/export.h"
#include "mfc/mfc.h"

// The framework's message for a field of an unsigned number that holds something else.
extern TVLDLG_API const char* const kDdxNotUnsigned;  // "Please enter a positive integer."

struct TVLDLG_API CDlgFase {
  static const char* const kCaption;       // "Taper"
  static const char* const kWidth1Label;   // "Width at first node"
  static const char* const kWidth2Label;   // "Width at second node"
  static const char* const kPiecesLabel;   // "Numer of sections"
  static const char* const kWidthMessage;  // "Please enter a positive width"
  // A taper of more pieces than this is refused (each piece is a segment and a node).
  static constexpr unsigned kMaxPieces = 1000;
  // Reads the fields into the members; false, the members as they were, with the message and
  // the field to correct (0 first width, 1 second width, 2 pieces).
  bool Read(const CString& width1, const CString& width2, const CString& pieces, CString* pError, int* pField);
  double m_dWidth1 = 0.0;
  double m_dWidth2 = 0.0;
  unsigned m_nPieces = 0;
  CString m_strUnit1, m_strUnit2;
};

struct TVLDLG_API APSDlgCircle {
  static const char* const kCaption;        // "Circle"
  static const char* const kNodesLabel;     // "Number of nodes"
  static const char* const kOptionLabel;    // "Set radius"
  static const char* const kRadiusLabel;    // "Radius"
  static const char* const kRadiusMessage;  // "Please enter a positive radius"
  static constexpr int kMinNodes = 3, kMaxNodes = 1000;
  // Reads the fields; the radius only when the option is set. False with the message and the
  // field to correct (0 nodes, 1 radius).
  bool Read(const CString& nodes, bool option, const CString& radius, CString* pError, int* pField);
  int m_nNodes = 16;
  int m_nOption = 0;
  double m_dRadius = 0.0;
  CString m_strUnit;
};
