#pragma once
// The clipboard of a modelling view class: section copies, the materials they use and its
// reference point. Both view classes keep one of their own in static members and work on it here.
#include <cstdint>
#include <unordered_map>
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
// Stores point (taken over) as the clipboard's reference point, deleting the one it replaces.
void SetReference(CSNode*& reference, CSNode* point);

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

// Nodes by place: the indexed node that overlaps a node (CSNode::Compare with the graphs'
// overlap factor) in constant time for nodes spread over the plane, where a search of every
// graph's node list takes time in proportion to all nodes.
class NodeIndex {
 public:
  // largest: the largest coordinate magnitude of the nodes that are added or looked up.
  explicit NodeIndex(double largest);
  void Add(CSNode* node);
  // An indexed node other than node at its place, or null.
  CSNode* Find(const CSNode* node) const;
  // The largest coordinate magnitude of the nodes of the graphs (their inner sections too).
  static double Largest(const std::vector<CSection*>& sections);

 private:
  std::uint64_t Key(long long i, long long j) const;
  long long Cell(double v) const;
  double m_cell;
  std::unordered_map<std::uint64_t, std::vector<CSNode*>> m_cells;
};

}  // namespace tvlviews
