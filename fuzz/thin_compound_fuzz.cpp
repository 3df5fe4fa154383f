// Loads arbitrary bytes as the thin-walled part of a document file: the compound (sections,
// segments, materials, forces, results, shear-centre node, axis, the two stiffnesses) and
// then the linked-node list, as the thin-walled document reads them. Loading must end in an
// archive exception or succeed. A loaded model must store, load and store again to the same
// bytes; it is then measured, copied, pre-calculated and calculated (stored once more, with
// whatever the calculation added, to the same bytes again), split into its connected parts,
// and everything is freed as the document frees it. Leaks, double deletes and wild reads show
// under the sanitizers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compound_support.h"

#include <elastlib/material.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <thinwall/tvlthinwalled.h>

namespace {

// Models up to this many elements are calculated: the solver's dense elimination grows with
// the cube of the elements, and the fuzzer wants many small inputs per second.
constexpr int kMaxCalculatedElements = 400;

using compound_fuzz::DeleteWithMaterials;
using compound_fuzz::Store;

// Loads bytes into a new compound and list (published while loading, as the document does);
// null when loading fails.
CTvlThinWalled* Load(const std::vector<BYTE>& bytes, NODELIST& linked) {
  auto* comp = new CTvlThinWalled;
  NetgeomPublishNodeList(&linked);
  try {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    comp->Serialize(ar);
    linked.Serialize(ar);
    return comp;
  } catch (CArchiveException&) {
    DeleteWithMaterials(comp);
    return nullptr;
  }
}

// What was stored loads again and stores to the very same bytes.
void CheckRoundTrip(CTvlThinWalled* comp, NODELIST& linked) {
  const std::vector<BYTE> first = Store(comp, linked);
  NODELIST again;
  CTvlThinWalled* copy = Load(first, again);
  if (!copy) __builtin_trap();
  const std::vector<BYTE> second = Store(copy, again);
  if (second != first) __builtin_trap();
  DeleteWithMaterials(copy);
  NetgeomPublishNodeList(&linked);
}

void Calculate(CTvlThinWalled* comp) {
  CStringArray messages, errors;
  if (!comp->PreCalc(&messages, &errors, 0) || !comp->m_VoidEdges.IsEmpty()) return;
  if (comp->m_nElems > kMaxCalculatedElements) return;
  if (!comp->Calculate(&messages, &errors)) {
    // A failed calculation reports why (a log that cannot be written is the one silent case,
    // and no log is written here).
    if (errors.GetSize() == 0) __builtin_trap();
    return;
  }
  double mx = 0.0, mn = 0.0;
  if (!comp->GetMaxMinStress(5, mx, mn)) __builtin_trap();
  double forces[8];
  tvlthin::StressOrderForces(*comp, forces);
  CTvlThSect* section = DYNAMIC_DOWNCAST(CTvlThSect, comp->CObList::GetHead());
  if (!section) __builtin_trap();
  section->ForEachSegment([&](CThWSeg* seg) {
    double r[4];
    for (int kind = 0; kind < kThinStressKinds; ++kind) (void)seg->GetResStress(kind, r, forces);
  });
}

void Exercise(CTvlThinWalled* comp, NODELIST& linked) {
  CheckRoundTrip(comp, linked);
  comp->CalcArea();
  for (unsigned i = 0; i < 39; ++i) (void)comp->GetParam(i);
  (void)comp->GetMaxID(kMaxIDNodes);
  (void)comp->GetMaxID(kMaxIDEdges);
  (void)comp->GetMaxID(kMaxIDSections);
  CSectComp* copy = nullptr;
  comp->Copy(copy, false);
  delete copy;
  Calculate(comp);
  CheckRoundTrip(comp, linked);
  comp->ResetParam();
  comp->Fix();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetgeomResetStatics();
  // No solver log: nothing is written into the working folder.
  CCrSectComp::m_lWriteLogFile = 0;
  NODELIST linked;
  CTvlThinWalled* comp = Load(std::vector<BYTE>(data, data + size), linked);
  if (comp) {
    // Every node the linked-node list keeps must be a node of a section: a node that nothing
    // lists, or that an axis or the compound holds, would be freed behind the list's back (the
    // document's list is not always published when such nodes go).
    for (int i = 0; i < linked.GetCount(); ++i) {
      const CSNode* node = linked.GetAt(i);
      if (node->GetGraphCount() == 0 || node->IsHeld()) __builtin_trap();
    }
    Exercise(comp, linked);
    DeleteWithMaterials(comp);
  }
  NetgeomPublishNodeList(nullptr);
  return 0;
}
