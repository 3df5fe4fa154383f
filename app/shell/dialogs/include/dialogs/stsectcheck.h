#pragma once
// The dimension checks of a standard section before it is built: the fillet distances of the
// W-shapes and US angles turned into radii, then no essential dimension zero, no negative
// one, and the radii fitting into flanges, webs and walls. Plain functions on the six values,
// in one length unit (whichever the caller shows); the standard-section dialog calls them on
// OK, the record editor uses the toe-radius rule.
#include "dialogs/export.h"
#include "dialogs/stsectdb.h"
#include "mfc/mfc.h"

struct TVLDLG_API StSectDimensions {
  double b = 0, h = 0, s = 0, t = 0, r = 0, r2 = 0;
  bool operator==(const StSectDimensions&) const = default;
};

// The checks' messages.
extern TVLDLG_API const char* const kStSectNotASection;  // "These values can not be transformed to a section"
extern TVLDLG_API const char* const
    kStSectFlangeTooSmall;  // "The radius and web-thickness are too large to support the flange"
extern TVLDLG_API const char* const
    kStSectWebTooSmall;  // "The radius and flange-thickness are too large to support the web"
extern TVLDLG_API const char* const
    kStSectR2WidthTooSmall;  // "The radius 2 and thickness are too large to support the width"
extern TVLDLG_API const char* const
    kStSectR2HeightTooSmall;  // "The radius 2 and thickness are too large to support the heigth"
extern TVLDLG_API const char* const
    kStSectRWidthTooSmall;  // "The radius and thickness are too large to support the width"
extern TVLDLG_API const char* const
    kStSectRHeightTooSmall;  // "The radius and thickness are too large to support the heigth"

// W-shapes (8): r2 becomes r2 - s/2 and r the smaller of r - t and that new r2. US angles (11,
// 12): r becomes r - t. Every other family is left as it is.
TVLDLG_API void StSectDistancesToRadii(int family, StSectDimensions& d);

// The first failing check's message, or empty when the section can be built. A family outside
// 0 to 12 is refused as no section.
TVLDLG_API CString CheckStSectDimensions(int family, const StSectDimensions& d);

// What OK does before it converts to mm: refuses a negative h or r2 as typed (with the range
// message of the other dimensions, "Please enter a number between 0 and 10000000."), turns the
// distances into radii, refuses a negative radius that this gives (a fillet distance shorter
// than the thickness), then runs the checks. Empty when the section can be built; `d` then
// holds the radii. On a refusal `d` may hold the radii of the conversion (the caller starts
// from the typed fields again).
TVLDLG_API CString PrepareStSectDimensions(int family, StSectDimensions& d);

// Toe radius of a US angle (mm) from its fillet distance and its thickness (mm): the larger of
// 1/12 mm and half of (distance - thickness), but at most the thickness.
TVLDLG_API double UsAngleToeRadius(double filletDistance, double thickness);

// The six fields as selecting a record of the family fills them (in mm): I-shapes b, h, r, t, s
// with r2 = 0; tubes and angles b, h, r, r2, t with s = 0; the channel and W-shapes all six.
TVLDLG_API StSectDimensions StSectEntryFields(int family, const StSectRecord& rec);
