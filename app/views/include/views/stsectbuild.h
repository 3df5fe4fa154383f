#pragma once
// The standard-section builders: a rolled section chosen in the standard-section dialog built
// into an empty model, as massive areas (quadrant pieces mirrored, joined and united) or as
// the thin-walled centre-line model (hollow sections with rounded corners).
#include "mfc/mfc.h"

class CMaterial;
class CMModelView;
class CThModelView;
class CTvlMassive;
class CTvlMSect;
class CTvlThSect;

// What the standard-section dialog hands over after OK. Lengths in mm.
struct CStSectInput {
  // Family: 0 IPE, 1 HEA, 2 HEB, 3 SHS, 4 RHS, 5 USP, 6 and 7 angles, 8 W-shapes, 9 square
  // tubes, 10 rectangular tubes, 11 and 12 US angles.
  int m_nFamily = 0;
  double m_dB = 0.0;   // width b
  double m_dH = 0.0;   // height h
  double m_dS = 0.0;   // web thickness s
  double m_dT = 0.0;   // flange (or wall, leg) thickness t
  double m_dR = 0.0;   // root (hollow sections: outer) radius r
  double m_dR2 = 0.0;  // toe (hollow sections: inner) radius r2
  // Massive only: 0 quarter, 1 half, 2 full model.
  int m_nModel = 2;
  // Massive only: 0 four sections, 1 two (horizontal), 2 two (vertical), 3 one section.
  int m_nMadeOf = 3;
  // Divisions of the r fillets (0: square corners) and of the r2 fillets.
  int m_nFilletDiv = 4;
  int m_nFilletDiv2 = 4;
  // The section's name is the prefix followed directly by the entry name ("HEA" "200").
  CString m_strFamilyPrefix;
  CString m_strEntryName;
};

// The family's builder into the compound of the massive view's document, with the view host's
// active material (the hole of a one-piece hollow section gets "VOID" when the document has
// it). Returns the first piece (named prefix + entry), null when nothing could be built (the
// compound is then unchanged). The compound should be empty; the caller owns the statics
// bracket, the undo step, the identifier counters and the modified flag.
CTvlMSect* BuildStandardSection(CMModelView& view, const CStSectInput& in);

// The centre-line model into the compound of the thin-walled view's document (one section, its
// segments in the active material; hollow sections get corner fillets of radius (r + r2) / 2
// in m_nFilletDiv pieces through the view's fillet insertion). Returns the section, null when
// nothing could be built. The caller owns statics, undo, counters and the modified flag.
CTvlThSect* BuildStandardSection(CThModelView& view, const CStSectInput& in);
