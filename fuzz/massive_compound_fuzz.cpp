// Loads arbitrary bytes as the massive part of a document file: the compound (sections with
// inner sections and meshes of six-node elements, materials, forces, results, shear-centre
// nodes, axis, symmetry and renumbering) and then the linked-node list, as the massive
// document reads them. Loading must end in an archive exception or succeed; a loaded model is
// stored, loaded and stored again (the two stored forms must be identical), measured, copied
// and cleaned up, and everything is freed as the document frees it. Leaks, double deletes and
// wild reads show under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compound_support.h"

#include <elastlib/material.h>
#include <femcells/statics.h>
#include <massive/tvlmassive.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <profilelib/statics.h>

namespace {

using compound_fuzz::DeleteWithMaterials;
using compound_fuzz::Store;

// Loads stored bytes into a new compound and stores that again; an archive exception traps,
// since what was stored must load.
std::vector<BYTE> Reload(const std::vector<BYTE>& stored, NODELIST& linked) {
  auto* again = new CTvlMassive;
  NODELIST linkedAgain;
  compound_fuzz::LoadStored(stored, again, linkedAgain);
  std::vector<BYTE> bytes = Store(again, linkedAgain);
  DeleteWithMaterials(again);
  NetgeomPublishNodeList(&linked);
  return bytes;
}

void Exercise(CTvlMassive* comp, NODELIST& linked) {
  // What the program stores loads back into a model that stores the same bytes: loading puts
  // the edges at every node back into the order the stored model had, so the stored form is a
  // fixed point from the first store on.
  const std::vector<BYTE> first = Store(comp, linked);
  if (Reload(first, linked) != first) __builtin_trap();
  comp->CalcArea();
  for (unsigned i = 0; i < 39; ++i) (void)comp->GetParam(i);
  comp->CalcMaxMinStress();
  double dMax = 0.0, dMin = 0.0;
  (void)comp->GetMaxMinStress(9, dMax, dMin);
  (void)comp->GetMaxID(kMaxIDNodes);
  int info[4];
  comp->GetModelInfo(info);
  (void)comp->CountEdges();
  CSectComp* copy = nullptr;
  comp->Copy(copy, false);
  delete copy;
  comp->Fix();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetgeomResetStatics();
  ProfilelibResetStatics();
  FemcellsResetStatics();
  auto* comp = new CTvlMassive;
  NODELIST linked;
  NetgeomPublishNodeList(&linked);
  bool loaded = false;
  try {
    CMemFile file(data, (UINT)size);
    CArchive ar(&file, CArchive::load);
    comp->Serialize(ar);
    linked.Serialize(ar);
    loaded = true;
  } catch (CArchiveException&) {
  }
  for (int i = 0; i < linked.GetCount(); ++i) {
    const CSNode* node = linked.GetAt(i);
    if (node->GetGraphCount() == 0 || node->IsHeld()) __builtin_trap();
  }
  if (loaded) Exercise(comp, linked);
  DeleteWithMaterials(comp);
  NetgeomPublishNodeList(nullptr);
  return 0;
}
