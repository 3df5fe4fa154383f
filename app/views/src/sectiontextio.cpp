// Section text import and export of the modelling views (views/sectiontextio.h).
#include "views/sectiontextio.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "elastlib/material.h"
#include "massive/areatext.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/safefile.h"
#include "netgeom/netgeom.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

namespace {

const char kNoSection[] = "The file %s holds no section to import.";
const char kNotWritten[] = "The section file %s could not be written.";

CMaterial* FindMaterial(CCrSectComp* comp, const char* name) {
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
    if (m && m->GetName() == name) return m;
  }
  return nullptr;
}
CMaterial* ActiveOrFirst(const CTarvelView& view, CCrSectComp* comp) {
  if (CMaterial* m = view.Host().ActiveMaterial()) return m;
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

// The materials the sections use (areas with their inner sections, segments) in the order of
// the model's list.
void MaterialsUsed(CSection* s, std::set<CMaterial*>& used) {
  if (auto* area = DYNAMIC_DOWNCAST(CSectArea, s)) {
    used.insert(area->GetMaterial());
    if (CObList* subs = area->GetInnerSects())
      for (POSITION pos = subs->GetHeadPosition(); pos;)
        MaterialsUsed(static_cast<CSection*>(subs->GetNext(pos)), used);
  }
  s->ForEachEdge([&](CEdge* e) {
    if (auto* seg = DYNAMIC_DOWNCAST(CThWSeg, e)) used.insert(seg->GetMaterial());
  });
}

// The read sections become the clipboard with copies of their materials, the reference point
// at the origin; then the paste runs with a click at the offset point.
void PasteRead(CTarvelView& view, const std::vector<CSection*>& read, const CSectTextScale& scale) {
  CCrSectComp* comp = view.GetComp();
  {
    CounterKeeper keep;
    view.ResetEditState();
    view.ClearClipboard();
    view.ResetTmpNodes();
    if (view.GetDocument()) view.GetDocument()->RemoveSelected(nullptr, nullptr);
    if (view.GetInterfHandler()) view.GetInterfHandler()->RemoveSelected(nullptr);
    CObList* clip = view.NewClipboard();
    for (CSection* s : read) clip->AddTail(s);
    std::set<CMaterial*> used;
    for (CSection* s : read) MaterialsUsed(s, used);
    CObList* clipMats = view.GetClipboardMaterials();
    for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
      auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
      if (!m || !used.count(m)) continue;
      CMaterial* copy = m->Copy();
      clipMats->AddTail(copy);
      for (CSection* s : read) s->ReplaceMaterial(m, copy);
    }
    view.m_uiGeomTool = kToolNone;
    view.m_uiEditMode = kEditPaste;
    view.m_bPointerMode = false;
    view.SetEditPoint(0, nullptr);
    if (CSNode* p2 = view.GetEditPoint(2))
      p2->SetCoord(0.0, 0.0, 0.0);
    else
      view.SetEditPoint(2, new CSNode(0.0, 0.0, 0.0));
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

// A section read again from the file (same(earlier, section) for one read before) is dropped;
// any other is kept.
template <class Section, class Same>
void KeepUnlessRepeated(std::vector<CSection*>& read, Section* section, Same same) {
  for (CSection* earlier : read)
    if (same(earlier, section)) {
      delete section;
      return;
    }
  read.push_back(section);
}

// The sections read from the file go into paste mode, the faults of later blocks into the log;
// a file without any section is refused. The number of sections.
int PasteImported(CTarvelView& view, std::vector<CSection*>& read, const CStringArray& errors,
                  const CSectTextScale& scale, const CString& name) {
  if (read.empty()) {
    Refuse(name, errors);
    return 0;
  }
  LogErrors(errors);
  PasteRead(view, read, scale);
  return (int)read.size();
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
  {
    CounterKeeper keep;
    file.SeekToBegin();
    const ULONGLONG length = file.GetLength();
    for (;;) {
      const ULONGLONG before = file.GetPosition();
      auto* area = new CTvlMSect;
      if (tvlmass::ReadAreaText(*area, setting, factors, 3, material, voidMat ? voidMat : material, &errors) <= 0) {
        delete area;
        break;
      }
      // Areas of one file share the nodes on their common boundary.
      std::vector<CSNode*> nodes;
      for (POSITION pos = area->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(area->GetNext(pos)));
      for (CSection* earlier : read)
        for (CSNode*& n : nodes)
          if (CSNode* same = earlier->FindOverlap(n, false); same && same != n) {
            area->ReplaceNode(n, same, true);
            n = same;
          }
      KeepUnlessRepeated(
          read, area, [](CSection* earlier, CTvlMSect* a) { return static_cast<CTvlMSect*>(earlier)->SameNodes(a); });
      const ULONGLONG now = file.GetPosition();
      if (now <= before || now >= length) break;
    }
  }
  return PasteImported(view, read, errors, scale, name);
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
  const double width = view.Host().ActiveWidth();
  CStringArray errors;
  std::vector<CSection*> read;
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
      for (POSITION pos = parts.GetHeadPosition(); pos;) {
        auto* part = static_cast<CTvlThSect*>(parts.GetNext(pos));
        KeepUnlessRepeated(read, part, [](CSection* earlier, CTvlThSect* p) {
          return SameThinGeometry(static_cast<CTvlThSect*>(earlier), p);
        });
      }
      const ULONGLONG now = file.GetPosition();
      if (now <= before || now >= length) break;
    }
  }
  return PasteImported(view, read, errors, scale, name);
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
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  return ok;
}
