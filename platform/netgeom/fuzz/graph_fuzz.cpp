// libFuzzer target: loading geometry graphs from hostile bytes. Every input either loads (the
// graphs then pass their own check and survive the searches and edits run on them) or ends in
// the archive exception; AddressSanitizer and LeakSanitizer watch that nothing is freed twice
// or left behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "netgeom/netgeom.h"

namespace {

void DeleteCells(CObList* cells) {
  if (!cells) return;
  while (!cells->IsEmpty()) delete static_cast<CObList*>(cells->RemoveHead());
  delete cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NetgeomResetStatics();
  std::vector<CGraph*> graphs;
  NODELIST linked;
  try {
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    for (int i = 0; i < 4; ++i) {
      auto* graph = static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph)));
      if (!graph) break;
      graphs.push_back(graph);
    }
    linked.Serialize(ar);
  } catch (CArchiveException&) {
  }
  NetgeomPublishNodeList(&linked);
  for (CGraph* graph : graphs) {
    if (!graph->IsValid()) __builtin_trap();
    DeleteCells(graph->Find2DCells(true));
    delete graph->ConvexHull();
    CGraph* copy = graph->Copy(false);
    copy->RemoveDoubleEdges();
    DeleteCells(copy->Find2DCells(false));
    graph->ReleaseCopyNodes(false);
    delete copy;
  }
  // Graphs may share nodes and name the same graph twice (a back-reference): each once.
  for (size_t i = 0; i < graphs.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || graphs[j] == graphs[i];
    if (!seen) delete graphs[i];
  }
  NetgeomResetStatics();
  return 0;
}
