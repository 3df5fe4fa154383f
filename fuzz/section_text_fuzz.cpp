// Reads arbitrary bytes as a section text file, block after block, as the modelling views'
// import does: once into massive areas and once into thin-walled sections. Every read ends
// (the file position only moves forward or the loop stops), and what is read is a valid
// graph; an area read is written back, and the written text reads again into an area with the
// same number of nodes. Leaks, double deletes and wild reads show under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <massive/areatext.h>
#include <massive/tvlmsect.h>
#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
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

void ReadMassive(const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  ASCII_SETTING setting;
  setting.m_pKeyWords = &Keys();
  setting.m_pFile = &file;
  double scales[3] = {1.0, 1.0, 1.0};
  for (int blocks = 0; blocks < 64; ++blocks) {
    const ULONGLONG before = file.GetPosition();
    auto* area = new CTvlMSect;
    const int made = tvlmass::ReadAreaText(*area, setting, scales, 3, nullptr, nullptr, nullptr);
    Check(file.GetPosition() >= before && file.GetPosition() <= file.GetLength());
    if (made > 0) {
      Check(area->IsValid());
      Check(area->GetNodeCount() >= 3);
      CMemFile out;
      area->ASCIIExportGraph(out, Keys(), nullptr, 0, scales, 3);
      out.SeekToBegin();
      ASCII_SETTING again;
      again.m_pKeyWords = &Keys();
      again.m_pFile = &out;
      auto* copy = new CTvlMSect;
      Check(tvlmass::ReadAreaText(*copy, again, scales, 3, nullptr, nullptr, nullptr) == made);
      delete copy;
    }
    delete area;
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
    auto* sect = new CTvlThSect(nullptr);
    const int made = sect->ASCIIReadGraph(setting, nullptr, 0, scales, 4, nullptr);
    Check(file.GetPosition() <= file.GetLength());
    if (made > 0) Check(sect->IsValid());
    delete sect;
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
