#pragma once
// Thin-walled sections of standard shape, built from a few centre-line dimensions (mm, in the
// section plane x, y). Each creator makes a new CTvlThSect(owner), appends it to owner when
// owner is given, and joins new nodes with ConnectNodes (material may be null). The static
// creators of CTvlThSect forward here.
//
// Dimensions that are not positive finite numbers (and a ring of more than CEdge::kMaxParts
// segments) make nothing: the creator returns null. The cross's b may be 0 or negative as long
// as its arms a/2 + b keep a length.
#include "thinwall/export.h"

class CTvlThSect;
class CMaterial;
class CCrSectComp;

namespace tvlthin {

// One wall along the longer side of a w by h rectangle: (0, -h/2)-(0, h/2) of thickness w when
// w <= h, else (-w/2, 0)-(w/2, 0) of thickness h.
THINWALL_API CTvlThSect* CreateRect(double w, double h, CMaterial* material, CCrSectComp* owner);
// A closed polygon of n segments of thickness t through n nodes on the circle of radius r
// about the origin, the first at (r, 0); named "Circle (%u)" after the section number. Null
// when n < 3.
THINWALL_API CTvlThSect* CreateRing(double r, double t, int n, CMaterial* material, CCrSectComp* owner);
// An I-section of height h, flange width b, web thickness tw and flange thickness tf; flange
// centre lines at y = +-(h - tf)/2, each flange split at the web. Null unless tf < h.
THINWALL_API CTvlThSect* CreateIPE(double h, double b, double tw, double tf, CMaterial* material, CCrSectComp* owner);
// A cross of four arms of thickness a reaching a/2 + b from the origin. The section goes into
// owner; without owner nothing is made (it would belong to nobody).
THINWALL_API void CreateCross(double a, double b, CMaterial* material, CCrSectComp* owner);

}  // namespace tvlthin
