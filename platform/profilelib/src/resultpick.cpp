// Pick names of result nodes and the area of a picked node (profilelib/resultpick.h).
#include "profilelib/resultpick.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "meshwalk.h"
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

namespace {

// The mean values of kind at the nodes of an area's mesh (only the one node when only is set),
// in the order first met.
struct NodeMeans {
  std::vector<const CSNode*> order;
  std::unordered_map<const CSNode*, std::pair<double, int>> sums;
  void Add(const CSNode* node, double v) {
    auto [it, fresh] = sums.try_emplace(node, 0.0, 0);
    if (fresh) order.push_back(node);
    it->second.first += v;
    it->second.second += 1;
  }
  double Mean(const CSNode* node) const {
    const auto it = sums.find(node);
    return it == sums.end() || it->second.second == 0 ? 0.0 : it->second.first / it->second.second;
  }
};

NodeMeans MeansOf(const CSectMeshArea& area, int kind, const CSNode* only) {
  NodeMeans means;
  ForEachElement(area, [&](CElement* e) {
    if (e->GetCornerCount() != 3) return;
    double v[3];
    for (int c = 0; c < 3; ++c) v[c] = e->GetStressFromIndex(kind, c);
    const int n = e->GetNodeCount();
    for (int i = 0; i < n && i < 6; ++i) {
      const CSNode* node = e->GetNodeAt(i);
      if (!node || (only && node != only)) continue;
      // Mid-side node i - 3 lies on the side from corner i - 3 to the next corner.
      means.Add(node, i < 3 ? v[i] : 0.5 * (v[i - 3] + v[(i - 2) % 3]));
    }
  });
  return means;
}

}  // namespace

std::vector<CResultNodePoint> ResultNodePoints(const CSectMeshArea& area, int kind) {
  std::vector<CResultNodePoint> points;
  const NodeMeans means = MeansOf(area, kind, nullptr);
  std::unordered_set<const CObject*> elements;
  ForEachElement(area, [&](CElement* e) { elements.insert(e); });
  points.reserve(means.order.size());
  for (const CSNode* node : means.order) {
    // The area index: where the node lists the first element of this area that holds it.
    int index = 0, i = 0;
    if (const CObList* owners = node->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos; ++i)
        if (elements.count(owners->GetNext(pos))) {
          index = i;
          break;
        }
    std::uint32_t name = 0;
    if (!EncodeResultPickName(index, node->GetID(), name) && !EncodeResultPickName(0, node->GetID(), name)) continue;
    points.push_back({node, means.Mean(node), name});
  }
  return points;
}

double ResultNodeMean(const CSectMeshArea& area, const CSNode* node, int kind) {
  if (!node) return 0.0;
  return MeansOf(area, kind, node).Mean(node);
}
