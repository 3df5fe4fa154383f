// Loads arbitrary bytes as a document file of one kind (thin-walled or massive, chosen by the
// build): loading must end in an archive exception or succeed, and never crash, hang or
// allocate without bound. A loaded document is stored again, marked modified and unmodified
// (counters reseeded from the model), and taken through one undo and redo; then it is freed
// as the program frees a closed document. Leaks, double deletes and wild reads show under the
// sanitizers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <doc/mtvldoc.h>
#include <doc/statics.h>
#include <doc/thtvldoc.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <profilelib/statics.h>

#ifndef TVL_FUZZ_DOCUMENT
#define TVL_FUZZ_DOCUMENT CThTvlDoc
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetgeomResetStatics();
  ProfilelibResetStatics();
  TvlDocResetStatics();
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
