#pragma once
// The clipboard of a modelling view class: section copies, the materials they use and the three
// edit points. Both view classes keep one of their own in static members and work on it here.
#include <vector>

#include "mfc/mfc.h"
#include "netgeom/netgeom.h"

class CCrSectComp;
class CMaterial;
class CSection;

namespace tvlviews {

// The list, made when missing.
CObList* EnsureList(CObList*& list);
// Deletes every object of the list and the list. Deleting section copies gives no identifier
// back: the three identifier counters stay as they were before the copies went (keepCounters).
void DeleteList(CObList*& list, bool keepCounters);
// Deletes the three edit points.
void FreeEditPoints(CSNode* (&points)[3]);
// Stores point as edit point index (0 to 2), deleting the one it replaces.
void SetEditPoint(CSNode* (&points)[3], int index, CSNode* point);
CSNode* GetEditPoint(CSNode* const (&points)[3], int index);

// The materials the sections use (areas with their inner sections at any depth, segments), each
// once, in the order met.
std::vector<CMaterial*> MaterialsUsed(const std::vector<CSection*>& sections);
// The clipboard owns what it holds: every material the sections use that is not in clipMats
// is copied into clipMats, and the sections take the copy.
void OwnMaterials(const std::vector<CSection*>& sections, CObList& clipMats);
// The target's material for a clipboard material: "VOID" the target's hole material; else the
// target's material of the same name and properties, else one of the same properties under
// another name; else a copy is added to the target (under a name of its own when the name is
// taken) and bAdded is set.
CMaterial* TargetMaterial(CCrSectComp& target, const CMaterial& clip, bool& bAdded);

}  // namespace tvlviews
