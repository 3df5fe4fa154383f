#pragma once
// Result nodes of meshed areas in the result views: their pick names and the area a picked
// node's stress is read from.
//
// A result node is named area index x 100000000 + node identifier, the area index being the
// position, in the node's owner list, of the first element of the drawing area that lists the
// node. Names must fit 32 bits and identifiers must stay below 100000000, so both ends check
// their bounds: a node that cannot be named is not drawn for picking, and a name that decodes
// to nothing answers false.
#include <cstdint>
#include <vector>

#include "profilelib/export.h"

class CSNode;
class CCrSectComp;
class CSectMeshArea;

// A result node of one meshed area: the node, the value of a stress kind there (N/mm^2, the
// mean over the area's elements that hold it) and its pick name.
struct CResultNodePoint {
  const CSNode* node = nullptr;
  double value = 0.0;
  std::uint32_t name = 0;
};

constexpr std::uint32_t kResultPickBase = 100000000u;

// The name of node identifier id at area index index; false when id is 0 or not below
// kResultPickBase, or the name would not fit 32 bits.
PROFILELIB_API bool EncodeResultPickName(int index, unsigned long id, std::uint32_t& name);
// The area index and node identifier of a picked name: above kResultPickBase the index is
// (name - 1) div kResultPickBase and the identifier name - index x kResultPickBase; a smaller
// positive name is an identifier with index 0. False for 0.
PROFILELIB_API bool DecodeResultPickName(std::uint32_t name, int& index, unsigned long& id);
// The meshed area whose stress a picked node shows: the entry of the node's owner list at
// index (the last one when the list is shorter); an element leads to the area of comp whose
// mesh holds it, a meshed area is taken as it is. Null when the node has no owner, the entry is
// neither, or no area of comp holds the element.
PROFILELIB_API CSectMeshArea* ResultPickArea(const CSNode* node, int index, CCrSectComp& comp);
// The result nodes of an area's own mesh (not its inner sections), in the order its elements
// first list them: the value of kind at each is the mean over the area's six-node triangles
// that hold it (at a corner the element's corner value, at a mid-side node the mean of the
// side's two corners), the name carries the area index, the position in the node's owner list
// of the first element of this area that lists it (index 0 when that name would not fit). A
// node that cannot be named at all is left out. The result views draw these for picking and
// find the hovered node among them, so both ask here.
PROFILELIB_API std::vector<CResultNodePoint> ResultNodePoints(const CSectMeshArea& area, int kind);
// The value of kind at one node of the area's mesh as ResultNodePoints gives it; 0 for a node
// that no element of the mesh holds.
PROFILELIB_API double ResultNodeMean(const CSectMeshArea& area, const CSNode* node, int kind);
