// Loads arbitrary bytes as the thin-walled part of a document file: the compound (sections,
// segments, materials, forces, results, shear-centre node, axis, the two stiffnesses) and
// then the linked-node list, as the thin-walled document reads them. Loading must end in an
// archive exception or succeed; a loaded model is stored again, measured, copied and split
// into its connected parts, and everything is freed as the document frees it. Leaks, double
// deletes and wild reads show under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <elastlib/material.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <thinwall/tvlthinwalled.h>

namespace {

// The document's way of freeing a compound: the compound, then every material it lists.
void DeleteWithMaterials(CTvlThinWalled* comp) {
  std::vector<CObject*> materials;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
    materials.push_back(comp->GetMaterialList()->GetNext(pos));
  delete comp;
  for (CObject* m : materials) delete m;
}

void Exercise(CTvlThinWalled* comp, NODELIST& linked) {
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    comp->Serialize(ar);
    linked.Serialize(ar);
    ar.Close();
  }
  comp->CalcArea();
  for (unsigned i = 0; i < 39; ++i) (void)comp->GetParam(i);
  (void)comp->GetMaxID(kMaxIDNodes);
  (void)comp->GetMaxID(kMaxIDEdges);
  (void)comp->GetMaxID(kMaxIDSections);
  CSectComp* copy = nullptr;
  comp->Copy(copy, false);
  delete copy;
  comp->Fix();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetgeomResetStatics();
  auto* comp = new CTvlThinWalled;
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
  // Every node the linked-node list keeps must be a node of a section: a node that nothing
  // lists, or that an axis or the compound holds, would be freed behind the list's back (the
  // document's list is not always published when such nodes go).
  for (int i = 0; i < linked.GetCount(); ++i) {
    const CSNode* node = linked.GetAt(i);
    if (node->GetGraphCount() == 0 || node->IsHeld()) __builtin_trap();
  }
  if (loaded) Exercise(comp, linked);
  DeleteWithMaterials(comp);
  NetgeomPublishNodeList(nullptr);
  return 0;
}
