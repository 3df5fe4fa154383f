// Section text import and export of the modelling views (views/sectiontextio.h).
#include "views/sectiontextio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "clipboard_ops.h"
#include "elastlib/material.h"
#include "massive/areatext.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/safefile.h"
#include "netgeom/netgeom.h"
#include "netgeom/textcoords.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

namespace {

const char kNoSection[] = "The file %s holds no section to import.";
const char kNotWritten[] = "The section file %s could not be written.";
const char kTooMany[] = "The file %s holds more than %d sections: it is not imported.";
const char kOverlap[] = "The sections of the file %s overlap: it is not imported.\nSection text error - line %d: %s";

CMaterial* FindMaterial(CCrSectComp* comp, const char* name) {
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
    if (m && m->GetName() == name) return m;
  }
  return nullptr;
}
CMaterial* ActiveOrFirst(const CTarvelView& view, CCrSectComp* comp) {
  if (CMaterial* m = view.ActiveMaterial()) return m;
  CObList* list = comp->GetMaterialList();
  return list->IsEmpty() ? nullptr : static_cast<CMaterial*>(list->GetHead());
}

// The counters as they were: the sections read belong to no model yet.
struct CounterKeeper {
  ULONG node = CSNode::lIDnode, edge = CEdge::lIDedge, graph = CGraph::lIDGraph;
  ~CounterKeeper() {
    CSNode::lIDnode = node;
    CEdge::lIDedge = edge;
    CGraph::lIDGraph = graph;
  }
};

void Refuse(const CString& name, const CStringArray& errors) {
  CString text;
  text.Format(kNoSection, name.GetString());
  if (errors.GetSize() > 0) {
    CString first = errors[0];
    first.Trim();
    text += "\n" + first;
  }
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
void LogErrors(const CStringArray& errors) {
  for (INT_PTR i = 0; i < errors.GetSize(); ++i) CTarvelView::WriteToLog(errors[i]);
}

// The read sections become the clipboard with copies of their materials, the reference point
// at the origin; then the paste runs with a click at the offset point.
void PasteRead(CTarvelView& view, const std::vector<CSection*>& read, CObList& described, const CSectTextScale& scale) {
  {
    CounterKeeper keep;
    view.ResetEditState();
    view.ClearClipboard();
    view.ResetTmpNodes();
    if (view.GetDocument()) view.GetDocument()->RemoveSelected(nullptr, nullptr);
    if (view.GetInterfHandler()) view.GetInterfHandler()->RemoveSelected(nullptr);
    CObList* clip = view.NewClipboard();
    for (CSection* s : read) clip->AddTail(s);
    // The materials the file described, and copies of the document's that the sections use.
    CObList* clipMats = view.GetClipboardMaterials();
    clipMats->AddTailList(&described);
    described.RemoveAll();
    tvlviews::OwnMaterials(read, *clipMats);
    view.BeginPaste();
    if (CSNode* p2 = view.GetClipReference())
      p2->SetCoord(0.0, 0.0, 0.0);
    else
      view.SetClipReference(new CSNode(0.0, 0.0, 0.0));
  }
  view.LeftButtonDown(0, scale.m_dOffsetY, scale.m_dOffsetZ);
  view.LeftButtonUp(0, scale.m_dOffsetY, scale.m_dOffsetZ);
  view.Host().InvalidateList();
  view.Host().Invalidate(false);
}

// Two thin-walled sections on the same places: the same number of nodes and segments, and
// every node of one overlapping a node of the other.
bool SameThinGeometry(CTvlThSect* a, CTvlThSect* b) {
  if (a->GetNodeCount() != b->GetNodeCount() || a->GetEdgeCount() != b->GetEdgeCount()) return false;
  for (POSITION pos = b->GetHeadPosition(); pos;)
    if (!a->FindOverlap(static_cast<CSNode*>(b->CObList::GetNext(pos)), false)) return false;
  return true;
}

// The thin-walled sections kept so far with their counts and boxes: a repeated section has
// the counts and (within the overlap tolerance) the box of the one it repeats, so only those
// are compared node by node.
class ThinRepeats {
 public:
  // False (the section deleted) when it repeats one kept before; else kept (appended to read).
  bool Keep(std::vector<CSection*>& read, CTvlThSect* section) {
    const Shape shape(section);
    for (const Shape& k : m_kept)
      if (k.Near(shape) && SameThinGeometry(k.section, section)) {
        delete section;
        return false;
      }
    m_kept.push_back(shape);
    read.push_back(section);
    return true;
  }

 private:
  struct Shape {
    CTvlThSect* section;
    int nodes, edges;
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    explicit Shape(CTvlThSect* s) : section(s), nodes(s->GetNodeCount()), edges(s->GetEdgeCount()) {
      for (POSITION pos = s->GetHeadPosition(); pos;) {
        const auto* n = static_cast<const CSNode*>(s->CObList::GetNext(pos));
        lo[0] = std::min(lo[0], n->x);
        hi[0] = std::max(hi[0], n->x);
        lo[1] = std::min(lo[1], n->y);
        hi[1] = std::max(hi[1], n->y);
      }
    }
    bool Near(const Shape& o) const {
      if (nodes != o.nodes || edges != o.edges) return false;
      auto close = [](double a, double b) {
        return std::fabs(a - b) <= 1e-8 * std::max({1.0, std::fabs(a), std::fabs(b)});
      };
      for (int c = 0; c < 2; ++c)
        if (!close(lo[c], o.lo[c]) || !close(hi[c], o.hi[c])) return false;
      return true;
    }
  };
  std::vector<Shape> m_kept;
};

// The sections read from the file go into paste mode, the faults of later blocks into the log;
// a file without any section is refused. The number of sections.
int PasteImported(CTarvelView& view, std::vector<CSection*>& read, CObList& described, const CStringArray& errors,
                  const CSectTextScale& scale, const CString& name, int limit) {
  if (read.empty() || read.size() > (size_t)limit) {
    while (!described.IsEmpty()) delete described.RemoveHead();
    if (read.empty()) {
      Refuse(name, errors);
      return 0;
    }
    CounterKeeper keep;
    for (CSection* s : read) delete s;
    CString text;
    text.Format(kTooMany, name.GetString(), limit);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  LogErrors(errors);
  PasteRead(view, read, described, scale);
  return (int)read.size();
}

// Areas of one file share the nodes on their common boundary (each outline node takes the
// place of an earlier area's node there); an area on the nodes of an earlier one is dropped.
// The kept areas go to read, their indexes in blocks to kept.
void ShareBoundaryNodes(const std::vector<CTvlMSect*>& blocks, std::vector<CSection*>& read,
                        std::vector<size_t>& kept) {
  const std::vector<CSection*> all(blocks.begin(), blocks.end());
  tvlviews::NodeIndex index(tvlviews::NodeIndex::Largest(all));
  std::set<std::vector<const CSNode*>> outlines;
  for (size_t b = 0; b < blocks.size(); ++b) {
    CTvlMSect* area = blocks[b];
    std::vector<CSNode*> nodes;
    for (POSITION pos = area->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(area->GetNext(pos)));
    std::vector<CSNode*> own;
    for (CSNode*& n : nodes)
      if (CSNode* same = index.Find(n); same && same != n) {
        area->ReplaceNode(n, same, true);
        n = same;
      } else {
        own.push_back(n);
      }
    std::vector<const CSNode*> outline(nodes.begin(), nodes.end());
    std::sort(outline.begin(), outline.end());
    if (!outlines.insert(std::move(outline)).second) {
      delete area;
      continue;
    }
    for (CSNode* n : own) index.Add(n);
    read.push_back(area);
    kept.push_back(b);
  }
}

// The line (from 1) of the file on which the first block found reading from offset from
// starts: its start keyword line.
int StartLineOfBlock(CFile& file, ULONGLONG from, const CStringArray& keyWords) {
  const CSectionTextKeys keys = SectionTextReadKeys(keyWords);
  file.SeekToBegin();
  CFileLineReader reader(file, 64 * 1024);
  std::string raw;
  bool tooLong = false;
  int line = 0;
  for (ULONGLONG at = 0; reader.Next(raw, tooLong); at = reader.Consumed()) {
    ++line;
    if (at >= from && !tooLong && SectionTextLine(raw, keys.marker).Find(keys.start.GetString()) == 0) break;
  }
  return line;
}

// Areas of different blocks that overlap or cross each other could not be meshed, nor the
// document holding them reopened: the whole file is refused with the line of the later block.
// True when the areas passed.
bool CheckBlocksApart(CFile& file, const CStringArray& keys, const std::vector<CSection*>& read,
                      const std::vector<size_t>& kept, const std::vector<ULONGLONG>& starts, const CString& name) {
  std::vector<tvlmass::OutlineRing> rings;
  std::vector<size_t> blockOfRing;
  for (size_t i = 0; i < read.size(); ++i) {
    tvlmass::AppendRings(*static_cast<CTvlMSect*>(read[i]), -1, rings);
    blockOfRing.resize(rings.size(), kept[i]);
  }
  const tvlmass::OutlineFault fault = tvlmass::CheckOutlines(rings);
  if (!fault) return true;
  const size_t block = fault.ring >= 0 ? blockOfRing[(size_t)fault.ring] : 0;
  CString text;
  text.Format(kOverlap, name.GetString(), StartLineOfBlock(file, starts[block], keys), fault.why.GetString());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

void SectionTextKeywords(CStringArray& keys) {
  keys.RemoveAll();
  keys.Add("\xA7Section");
  keys.Add(
      "\xA7"
      "End");
  keys.Add("#");
}

int ImportSectionText(CMModelView& view, CFile& file, const CSectTextScale& scale, const CString& name) {
  CTvlMassive* comp = view.GetMassive();
  if (!comp) return 0;
  CStringArray keys;
  SectionTextKeywords(keys);
  ASCII_SETTING setting;
  setting.m_pKeyWords = &keys;
  setting.m_pFile = &file;
  const double factors[3] = {scale.m_dScaleY, scale.m_dScaleZ, 1.0};
  CMaterial* material = ActiveOrFirst(view, comp);
  CMaterial* voidMat = FindMaterial(comp, "VOID");
  CStringArray errors;
  std::vector<CSection*> read;
  CObList described;  // the materials of the file's material lines
  {
    CounterKeeper keep;
    std::vector<CTvlMSect*> blocks;
    std::vector<ULONGLONG> starts;  // where the search for each block began
    file.SeekToBegin();
    const ULONGLONG length = file.GetLength();
    for (;;) {
      const ULONGLONG before = file.GetPosition();
      auto* area = new CTvlMSect;
      if (tvlmass::ReadAreaText(*area, setting, factors, 3, material, voidMat ? voidMat : material, &errors,
                                &described) <= 0) {
        delete area;
        break;
      }
      blocks.push_back(area);
      starts.push_back(before);
      const ULONGLONG now = file.GetPosition();
      if (now <= before || now >= length) break;
    }
    std::vector<size_t> kept;
    ShareBoundaryNodes(blocks, read, kept);
    if (!CheckBlocksApart(file, keys, read, kept, starts, name)) {
      for (CSection* s : read) delete s;
      while (!described.IsEmpty()) delete described.RemoveHead();
      return 0;
    }
  }
  return PasteImported(view, read, described, errors, scale, name, kMaxImportAreas);
}

int ImportSectionText(CThModelView& view, CFile& file, const CSectTextScale& scale, const CString& name) {
  CTvlThinWalled* comp = view.GetThinWalled();
  if (!comp) return 0;
  CStringArray keys;
  SectionTextKeywords(keys);
  ASCII_SETTING setting;
  setting.m_pKeyWords = &keys;
  setting.m_pFile = &file;
  double factors[4] = {scale.m_dScaleY, scale.m_dScaleZ, 1.0, scale.m_dScaleWidth};
  CMaterial* material = ActiveOrFirst(view, comp);
  const double width = view.ActiveWidth();
  CStringArray errors;
  std::vector<CSection*> read;
  ThinRepeats repeats;
  {
    CounterKeeper keep;
    CStaticsScope statics(view.GetDocument());
    file.SeekToBegin();
    const ULONGLONG length = file.GetLength();
    for (;;) {
      const ULONGLONG before = file.GetPosition();
      auto* sect = new CTvlThSect(nullptr);
      if (sect->ASCIIReadGraphChecked(setting, nullptr, 0, factors, 4, &errors) <= 0) {
        delete sect;
        break;
      }
      sect->SetMaterial(material, false, nullptr);
      sect->SetHeight(width, false, 0.0);
      // One section per connected part.
      CObList parts;
      sect->Fix(&parts);
      for (POSITION pos = parts.GetHeadPosition(); pos;)
        repeats.Keep(read, static_cast<CTvlThSect*>(parts.GetNext(pos)));
      const ULONGLONG now = file.GetPosition();
      if (now <= before || now >= length) break;
    }
  }
  CObList none;
  return PasteImported(view, read, none, errors, scale, name, kMaxImportThinSections);
}

bool ExportSectionText(CTarvelView& view, const CString& path, const CSectTextScale& scale, const CString& shown) {
  CCrSectComp* comp = view.GetComp();
  if (!comp) return false;
  CStringArray keys;
  SectionTextKeywords(keys);
  CString error;
  const bool ok = WriteFileSafely(
      path,
      [&](CFile& file) {
        if (auto* thin = DYNAMIC_DOWNCAST(CTvlThinWalled, comp)) {
          double factors[4] = {scale.m_dScaleY, scale.m_dScaleZ, 1.0, scale.m_dScaleWidth};
          thin->ASCIIExportGraph(file, keys, nullptr, 0, factors, 4);
        } else {
          const double factors[3] = {scale.m_dScaleY, scale.m_dScaleZ, 1.0};
          for (POSITION pos = comp->GetHeadPosition(); pos;)
            if (auto* area = DYNAMIC_DOWNCAST(CTvlMSect, comp->GetNext(pos)))
              tvlmass::ExportAreaText(*area, file, keys, factors, 3);
        }
      },
      error);
  if (!ok) {
    CString text;
    text.Format(kNotWritten, (shown.IsEmpty() ? path : shown).GetString());
    // The writer's sentence names the file and the system's reason.
    AfxMessageBox(text + "\n" + error, MB_OK | MB_ICONEXCLAMATION);
  }
  return ok;
}
