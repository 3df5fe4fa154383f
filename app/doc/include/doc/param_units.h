#pragma once
// Parameters and section forces of a compound in display units. Everything is stored in N,
// mm, kg and radians; each catalogue parameter has a factor, a unit label and a number-format
// slot taken from the unit settings. Entering a value divides by the same factor.
#include "dimconv/slots.h"
#include "doc/export.h"
#include "mfc/mfc.h"

class CCrSectComp;

// Number formats of FormatParamValue.
enum : int {
  kParamFormatSlot = 0,   // the number format and decimals of the parameter's slot
  kParamFormatSci = 1,    // "%e"
  kParamFormatFloat = 2,  // "%f"
};

// Factor from the stored unit of parameter index (0 to 38) to its display unit; 1.0 for an
// index outside 0 to 38 and for the shear constants.
TVLDOC_API double ParamUnitFactor(int index, const CUnitSettings& units = CUnitSettings::Current());
// Slot whose number format and decimals parameter index is printed with; -1 for the shear
// constants (9, 10) and for an index outside 0 to 38.
TVLDOC_API int ParamFormatSlot(int index);

// GetParam(index) of the compound times the factor; with raw, or an index outside 0 to 38, the
// value unchanged.
TVLDOC_API double ConvertParamToUnits(CCrSectComp& comp, int index, bool raw,
                                      const CUnitSettings& units = CUnitSettings::Current());
// text := the converted value with "%e" (format 1), "%f" (format 2), or else with the slot's
// number format ("%.*e", "%.*f", "%.*g") and decimals; indices 9 and 10 then "%.*f" with 5
// decimals, an index outside 0 to 38 "%.*e" with 3.
TVLDOC_API void FormatParamValue(CCrSectComp& comp, int index, CString& text, int format, bool raw,
                                 const CUnitSettings& units = CUnitSettings::Current());
// The text FormatParamValue gives for a value already in display units.
TVLDOC_API CString FormatParamNumber(int index, double value, int format,
                                     const CUnitSettings& units = CUnitSettings::Current());
// FormatParamValue; with withUnit a blank and the unit label (AppendParamUnit) follow.
TVLDOC_API CString FormatParamLine(CCrSectComp& comp, int index, int format, bool raw, bool withUnit,
                                   const CUnitSettings& units = CUnitSettings::Current());
// Appends the unit label of parameter index; nothing for an index outside 0 to 38, for 9 and
// 10, and for a composite unit choice outside 0 to 3 (index 31 then gets "^4" alone).
TVLDOC_API void AppendParamUnit(int index, CString& text, const CUnitSettings& units = CUnitSettings::Current());

// The section forces in display units: the force component (GetForce) times its factor; label
// receives the unit. Forces (N_x, V_y, V_z) take the Force slot; moments (M_y, M_z, M_x,stv,
// M_x,wrp) force times length of the Moment slot's composite choice; the bimoment force times
// area of the same Moment slot. With a moment choice outside 0 to 3 a moment or the bimoment
// is returned as stored (factor 1.0) and label is left as it was.
TVLDOC_API double GetDispAxialForce(CCrSectComp& comp, CString& label,
                                    const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispShearY(CCrSectComp& comp, CString& label,
                                const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispShearZ(CCrSectComp& comp, CString& label,
                                const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispMomentY(CCrSectComp& comp, CString& label,
                                 const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispMomentZ(CCrSectComp& comp, CString& label,
                                 const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispTorsion(CCrSectComp& comp, CString& label,
                                 const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispWarpingMoment(CCrSectComp& comp, CString& label,
                                       const CUnitSettings& units = CUnitSettings::Current());
TVLDOC_API double GetDispBimoment(CCrSectComp& comp, CString& label,
                                  const CUnitSettings& units = CUnitSettings::Current());
// Factor of section-force component i (0 to 7 in the compound's order N_x, M_y, M_z, V_y, V_z,
// M_x,stv, M_x,wrp, Bi) as the getters use it; *pLabel (when given) receives the unit label
// when there is one. 1.0 for another component.
TVLDOC_API double ForceUnitFactor(int component, CString* pLabel = nullptr,
                                  const CUnitSettings& units = CUnitSettings::Current());
