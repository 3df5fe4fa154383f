// Loads arbitrary bytes as a document file of one kind (thin-walled or massive, chosen by the
// build): loading must end in an archive exception or succeed, and never crash, hang or
// allocate without bound. A loaded document is pre-calculated and calculated as the program
// would (within a small node limit, so that each input stays fast; a calculation that
// succeeds has finite results), stored again, marked modified and unmodified
// (counters reseeded from the model), and taken through one undo and redo; then it is freed
// as the program frees a closed document. Leaks, double deletes and wild reads show under the
// sanitizers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <doc/mtvldoc.h>
#include <doc/statics.h>
#include <doc/thtvldoc.h>
#include <massive/statics.h>
#include <massive/tvlmassive.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <profilelib/section.h>
#include <profilelib/statics.h>
#include <thinwall/statics.h>
#include <thinwall/tvlthinwalled.h>
#include <trigen/easymesh.h>
#include <trigen/statics.h>

#include <cmath>

#ifndef TVL_FUZZ_DOCUMENT
#define TVL_FUZZ_DOCUMENT CThTvlDoc
#endif

namespace {

// The thin-walled elements above which a loaded model is not solved (the solver's time grows
// with them; the pre-calculation has run by then).
constexpr int kMaxSolvedThinElements = 4000;
// The massive mesh nodes above which a loaded model is not solved: renumbered, and without a
// renumbering (whose profile grows with the square of the nodes). The structured mesher is not
// held by the mesh generator's node limit.
constexpr int kMaxSolvedMassiveNodes = 4000;
constexpr int kMaxSolvedUnrenumberedNodes = 600;

// Pre-calculates and calculates the loaded model as the calculation driver does, without its
// log window and questions.
void Calculate(CTarvelDoc& doc) {
  CCrSectComp* comp = doc.GetCrSectComp();
  if (!comp) return;
  doc.UpdateStatics(true);
  CStringArray messages, errors;
  if (!comp->PreCalc(&messages, &errors, 0)) return;
  if (auto* thin = DYNAMIC_DOWNCAST(CTvlThinWalled, comp); thin && thin->m_nElems > kMaxSolvedThinElements) return;
  if (auto* mass = DYNAMIC_DOWNCAST(CTvlMassive, comp)) {
    const bool renumbered = mass->m_nRenumbering >= 1 && mass->m_nRenumbering <= 3;
    if (mass->m_nNodes > (renumbered ? kMaxSolvedMassiveNodes : kMaxSolvedUnrenumberedNodes)) return;
  }
  if (!comp->Calculate(&messages, &errors)) return;
  // A successful calculation has results that are numbers.
  for (double v : {comp->m_dArea, comp->m_dAngle, comp->m_dEA, comp->m_dEIy, comp->m_dEIz, comp->m_dGIt, comp->m_dGA})
    if (!std::isfinite(v)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetgeomResetStatics();
  ProfilelibResetStatics();
  TvlDocResetStatics();
  ThinwallResetStatics();
  MassiveResetStatics();
  TrigenResetStatics();
  // No log files, no questions, a small mesh.
  CCrSectComp::m_lWriteLogFile = 0;
  CSectMeshArea::m_bNotifyWarning = false;
  CEasyMesh::m_nMaxNodes = 2000;
  CTvlMassive::m_nMinElems = 50;
  auto doc = std::make_unique<TVL_FUZZ_DOCUMENT>();
  bool loaded = false;
  try {
    CMemFile file(data, (UINT)size);
    CArchive ar(&file, CArchive::load);
    doc->Serialize(ar);
    loaded = true;
  } catch (CArchiveException&) {
  }
  if (loaded) {
    doc->SetModifiedFlag(FALSE);
    Calculate(*doc);
    CMemFile out;
    {
      CArchive ar(&out, CArchive::store);
      doc->Serialize(ar);
      ar.Close();
    }
    doc->UpdateUndo(true);
    doc->SetModifiedFlag(TRUE);
    if (!doc->Undo()) __builtin_trap();
    if (!doc->Redo()) __builtin_trap();
  }
  doc.reset();
  if (CGraph::m_pNodeList != nullptr) __builtin_trap();
  return 0;
}
