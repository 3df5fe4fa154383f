#pragma once
// The walk over the elements of a meshed area, shared by the drawing and the result nodes.
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "profilelib/section.h"

// f(e) for each element of the area's mesh, in the mesh's order.
template <class F>
void ForEachElement(const CSectMeshArea& area, F&& f) {
  const CMeshOrganizer* org = area.GetMeshOrg();
  if (!org) return;
  for (POSITION pos = org->GetHeadPosition(); pos;)
    if (auto* e = dynamic_cast<CElement*>(org->GetNext(pos))) f(e);
}
