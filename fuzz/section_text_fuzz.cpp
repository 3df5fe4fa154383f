// Reads arbitrary bytes as a section text file, block after block, as the modelling views'
// import does: once into massive areas and once into thin-walled sections. Every read ends
// (the file position only moves forward or the loop stops), and what is read is a valid
// graph. What is accepted is saved and reopens equal: an area read passes the outline check
// that the document's loader applies, is written back as text and reads again into an area
// with the same nodes, inner sections and material properties, and, put into a compound that
// is stored as the document stores it, loads again (no archive exception) into a model of the
// same area that passes the loader's check; a thin-walled section read is stored and loads
// again with the same nodes and segments. Leaks, double deletes and wild reads show under the
// sanitizers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "compound_support.h"

#include <elastlib/material.h>
#include <massive/areatext.h>
#include <massive/outlinecheck.h>
#include <massive/tvlmassive.h>
#include <massive/tvlmsect.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <thinwall/tvlthinwalled.h>
#include <thinwall/tvlthsect.h>

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

CStringArray& Keys() {
  static CStringArray keys;
  if (keys.IsEmpty()) {
    keys.Add("\xA7Section");
    keys.Add(
        "\xA7"
        "End");
    keys.Add("#");
  }
  return keys;
}

// The nodes of the area and its inner sections in order, with their materials' properties.
struct AreaShape {
  std::vector<double> coords;
  std::vector<double> materials;
  bool operator==(const AreaShape&) const = default;
};
void ShapeOf(const CSectArea& a, AreaShape& out) {
  for (POSITION pos = a.GetHeadPosition(); pos;) {
    const auto* n = static_cast<const CSNode*>(a.CObList::GetNext(pos));
    out.coords.insert(out.coords.end(), {n->x, n->y, n->z});
  }
  if (const CMaterial* m = a.GetMaterial())
    out.materials.insert(out.materials.end(), {m->GetRho(), m->GetModOfElast(), m->GetModOfShear(), m->GetNu()});
  if (CObList* subs = a.GetInnerSects())
    for (POSITION pos = subs->GetHeadPosition(); pos;) ShapeOf(*static_cast<const CSectArea*>(subs->GetNext(pos)), out);
}

void FreeMaterials(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// The area as the only section of a compound, stored as the document stores it and loaded
// again: it loads, holds the same area and passes the loader's outline check.
void StoreAndReopen(CTvlMSect* area, CObList& materials) {
  auto* comp = new CTvlMassive;
  comp->AddTail(area);
  for (POSITION pos = materials.GetHeadPosition(); pos;)
    comp->AddMaterial(static_cast<CMaterial*>(materials.GetNext(pos)));
  materials.RemoveAll();
  NODELIST linked;
  NetgeomPublishNodeList(&linked);
  const double sum = comp->CalcArea();
  const std::vector<BYTE> stored = compound_fuzz::Store(comp, linked);
  compound_fuzz::DeleteWithMaterials(comp);
  auto* again = new CTvlMassive;
  NODELIST linkedAgain;
  compound_fuzz::LoadStored(stored, again, linkedAgain);
  Check(again->GetCount() == 1);
  Check(!tvlmass::CheckModel(*again));
  const double back = again->CalcArea();
  Check(back == sum || (std::isnan(back) && std::isnan(sum)));
  compound_fuzz::DeleteWithMaterials(again);
  NetgeomPublishNodeList(nullptr);
}

void ReadMassive(const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  ASCII_SETTING setting;
  setting.m_pKeyWords = &Keys();
  setting.m_pFile = &file;
  double scales[3] = {1.0, 1.0, 1.0};
  for (int blocks = 0; blocks < 64; ++blocks) {
    const ULONGLONG before = file.GetPosition();
    auto* area = new CTvlMSect;
    CObList materials;
    const int made = tvlmass::ReadAreaText(*area, setting, scales, 3, nullptr, nullptr, nullptr, &materials);
    Check(file.GetPosition() >= before && file.GetPosition() <= file.GetLength());
    if (made > 0) {
      Check(area->IsValid());
      Check(area->GetNodeCount() >= 3);
      Check(!tvlmass::CheckArea(*area));
      CMemFile out;
      area->ASCIIExportGraph(out, Keys(), nullptr, 0, scales, 3);
      out.SeekToBegin();
      ASCII_SETTING again;
      again.m_pKeyWords = &Keys();
      again.m_pFile = &out;
      auto* copy = new CTvlMSect;
      CObList copyMaterials;
      Check(tvlmass::ReadAreaText(*copy, again, scales, 3, nullptr, nullptr, nullptr, &copyMaterials) == made);
      AreaShape a, b;
      ShapeOf(*area, a);
      ShapeOf(*copy, b);
      Check(a == b);
      delete copy;
      FreeMaterials(copyMaterials);
      StoreAndReopen(area, materials);
    } else {
      delete area;
      FreeMaterials(materials);
    }
    if (made <= 0 || file.GetPosition() == before) break;
  }
}

void ReadThin(const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  ASCII_SETTING setting;
  setting.m_pKeyWords = &Keys();
  setting.m_pFile = &file;
  double scales[4] = {1.0, 1.0, 1.0, 1.0};
  for (int blocks = 0; blocks < 64; ++blocks) {
    const ULONGLONG before = file.GetPosition();
    auto* comp = new CTvlThinWalled;
    auto* sect = new CTvlThSect(comp);
    const int made = sect->ASCIIReadGraph(setting, nullptr, 0, scales, 4, nullptr);
    Check(file.GetPosition() <= file.GetLength());
    if (made > 0) {
      Check(sect->IsValid());
      // Stored as the document stores it, it loads again with the same nodes and segments.
      comp->AddTail(sect);
      const int nodes = sect->GetNodeCount(), segments = sect->GetEdgeCount();
      NODELIST linked;
      NetgeomPublishNodeList(&linked);
      const std::vector<BYTE> stored = compound_fuzz::Store(comp, linked);
      auto* again = new CTvlThinWalled;
      NODELIST linkedAgain;
      compound_fuzz::LoadStored(stored, again, linkedAgain);
      Check(again->GetCount() == 1);
      const auto* back = static_cast<CTvlThSect*>(again->GetHead());
      Check(back->GetNodeCount() == nodes && back->GetEdgeCount() == segments);
      compound_fuzz::DeleteWithMaterials(again);
      NetgeomPublishNodeList(nullptr);
    } else {
      delete sect;
    }
    compound_fuzz::DeleteWithMaterials(comp);
    if (made <= 0 || file.GetPosition() <= before) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::vector<BYTE> bytes(data, data + size);
  const ULONG graphID = CGraph::lIDGraph, nodeID = CSNode::lIDnode, edgeID = CEdge::lIDedge;
  ReadMassive(bytes);
  ReadThin(bytes);
  CGraph::lIDGraph = graphID;
  CSNode::lIDnode = nodeID;
  CEdge::lIDedge = edgeID;
  return 0;
}
