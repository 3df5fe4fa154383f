// Pick names of result nodes and the area of a picked node (profilelib/resultpick.h).
#include "profilelib/resultpick.h"

#include <limits>

#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

bool EncodeResultPickName(int index, unsigned long id, std::uint32_t& name) {
  if (index < 0 || id == 0 || id >= kResultPickBase) return false;
  const unsigned long long packed = (unsigned long long)index * kResultPickBase + id;
  if (packed > std::numeric_limits<std::uint32_t>::max()) return false;
  name = (std::uint32_t)packed;
  return true;
}

bool DecodeResultPickName(std::uint32_t name, int& index, unsigned long& id) {
  if (name == 0) return false;
  if (name > kResultPickBase) {
    index = (int)((name - 1u) / kResultPickBase);
    id = name - (unsigned long)index * kResultPickBase;
  } else {
    index = 0;
    id = name;
  }
  return true;
}

namespace {

// The meshed area among area and its inner sections whose mesh lists element.
CSectMeshArea* AreaHolding(CSectArea* area, const CObject* element) {
  if (!area) return nullptr;
  if (auto* meshed = dynamic_cast<CSectMeshArea*>(area))
    if (CMeshOrganizer* org = meshed->GetMeshOrg())
      if (org->Find(const_cast<CObject*>(element))) return meshed;
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (CSectMeshArea* found = AreaHolding(dynamic_cast<CSectArea*>(inner->GetNext(pos)), element)) return found;
  return nullptr;
}

}  // namespace

CSectMeshArea* ResultPickArea(const CSNode* node, int index, CCrSectComp& comp) {
  if (!node) return nullptr;
  const CObList* owners = node->GetGraphList();
  if (!owners || owners->IsEmpty()) return nullptr;
  // The entry at index, the last one when the list is shorter.
  CObject* entry = nullptr;
  int i = 0;
  for (POSITION pos = owners->GetHeadPosition(); pos; ++i) {
    entry = owners->GetNext(pos);
    if (i >= index) break;
  }
  if (auto* area = dynamic_cast<CSectMeshArea*>(entry)) return area;
  if (!dynamic_cast<CElement*>(entry)) return nullptr;
  for (POSITION pos = comp.GetHeadPosition(); pos;)
    if (CSectMeshArea* found = AreaHolding(dynamic_cast<CSectArea*>(comp.CCrSectComp::GetNext(pos)), entry))
      return found;
  return nullptr;
}
