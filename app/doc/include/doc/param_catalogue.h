#pragma once
// The parameter catalogue: the 39 parameters of a compound (CCrSectComp::GetParam, index 0 to
// 38) named by keys that begin with the section sign "§" (byte 0xA7), and the two line lists
// that the manager window's Parameters and Stiffnesses trees show and the report prints.
// These are free operations on a compound; the documents' members forward to them with
// their kind.
#include "dimconv/slots.h"
#include "doc/export.h"
#include "mfc/mfc.h"

class CCrSectComp;

// The document kind a compound belongs to: massive documents never show the warping and
// polar values.
enum class TvlSectKind { Massive, ThinWalled };

constexpr int kParamCount = 39;
constexpr int kParamLineCount = 25;
constexpr int kStiffnessLineCount = 12;

// Placeholder lines.
constexpr const char* kNoBaseMaterialLine = "No base-material defined";
constexpr const char* kNotInMassiveLine = "Not calculated in massive mode";

// Key of catalogue index 0 to 38 ("§Area (true)" ... "§S_z"); "" for another index.
TVLDOC_API CString GetParamKey(int index);
// Index of the key: exact, case-sensitive comparison of the whole text; -1 when the key is
// not in the catalogue.
TVLDOC_API int GetParamIndex(const CString& key);

// Line of the warping constant (parameter 7) when E is above 0.0, else of the warping
// stiffness (31); massive documents: "Not calculated in massive mode" whatever E is.
TVLDOC_API CString FormatWarpingLine(CCrSectComp& comp, TvlSectKind kind, double E,
                                     const CUnitSettings& units = CUnitSettings::Current());
// Line of the polar constant (8) when E is above 0.0, else of the polar torsional stiffness
// (32); massive documents as above.
TVLDOC_API CString FormatPolarLine(CCrSectComp& comp, TvlSectKind kind, double E,
                                   const CUnitSettings& units = CUnitSettings::Current());
// The principal angle (parameter 17, radians) in degrees (" deg", angle unit 0) or radians
// (" rad"), in the angle slot's number format and decimals, with one leading blank when it is
// not negative. *pAngle (when given) receives the angle in radians.
TVLDOC_API CString FormatAngleLine(CCrSectComp& comp, double* pAngle = nullptr,
                                   const CUnitSettings& units = CUnitSettings::Current());

// Appends the 25 parameter lines in their fixed order (areas, weight, mass, I_y, I_z, I_t,
// warping, polar, S_y, S_z, r_y, r_z, shear constants, shear centre, centroid, angle,
// I_y', I_z', I_y'z'). Without a base material (GetBaseMat carrying the base flag) the lines
// that need one read "No base-material defined". *pAngle (the document's m_dAngle) receives
// the principal angle in radians.
TVLDOC_API void GetParamLines(CCrSectComp& comp, TvlSectKind kind, CStringArray& lines, double* pAngle = nullptr,
                              const CUnitSettings& units = CUnitSettings::Current());
// Appends the 12 stiffness lines: parameters 21 to 30, then the warping and polar torsional
// stiffness (massive documents: "Not calculated in massive mode" twice).
TVLDOC_API void GetStiffnessLines(CCrSectComp& comp, TvlSectKind kind, CStringArray& lines,
                                  const CUnitSettings& units = CUnitSettings::Current());
