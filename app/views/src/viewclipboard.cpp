// The modelling view base's clipboard: copy and cut with their base point, paste, and the
// materials a pasted copy takes.
#include "views/tarvelview.h"

#include <set>
#include <vector>

#include "clipboard_ops.h"
#include "elastlib/material.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/tools/editsteps.h"

void CTarvelView::CopySelection() {
  CObList* clip = NewClipboard();
  CObList* sel = m_pHandler->GetSelList(kSelSections);
  // The clipboard's copies take no identifiers from the model's counters.
  const ULONG nodeId = CSNode::lIDnode, edgeId = CEdge::lIDedge, graphId = CGraph::lIDGraph;
  // Every section of the model may be copied (an inner area of a massive model too).
  std::vector<CSection*> sections;
  CollectSections(sections);
  std::set<CObject*> live(sections.begin(), sections.end());
  for (POSITION pos = sel->GetHeadPosition(); pos;) {
    CObject* ob = sel->GetNext(pos);
    if (!live.count(ob)) continue;
    CSection* sect = static_cast<CSection*>(ob);
    CGraph* copy = sect->Copy(true);
    sect->ReleaseCopyNodes(false);
    // A thin-walled clipboard section belongs to no compound.
    if (CTvlThSect* th = DYNAMIC_DOWNCAST(CTvlThSect, copy)) th->SetCrossSection(nullptr);
    clip->AddTail(copy);
  }
  CSNode::lIDnode = nodeId;
  CEdge::lIDedge = edgeId;
  CGraph::lIDGraph = graphId;
  // Every material the copies use (inner sections' too) is copied, so the clipboard never
  // points into a document.
  std::vector<CSection*> copies;
  for (POSITION pos = clip->GetHeadPosition(); pos;) copies.push_back(static_cast<CSection*>(clip->GetNext(pos)));
  tvlviews::OwnMaterials(copies, *GetClipboardMaterials());
}

void CTarvelView::OnEditCopy() { BeginCopy(false); }

void CTarvelView::BeginCopy(bool bCut) {
  CheckCompound();
  ResetTmpNodes();
  // A drawing tool ends here (its points went).
  if (GeomTool() != kToolNone) m_pTool.reset();
  ClearClipboard();
  CStaticsScope statics(m_pDoc);
  if ((!bCut && EditMode() == kEditCopy) || !SectionsSelected() || !GetComp()) {
    m_pTool.reset();
    return;
  }
  BeforeCopy();
  m_pTool = std::make_shared<CBasePointTool>(*this, bCut);
  CopySelection();
  WriteToLog("Select base point\r\n");
}

void CTarvelView::OnEditCut() {
  CStaticsScope statics(m_pDoc);
  if (EditMode() == kEditCut) {
    ResetEditState();
  } else {
    DropEditTool();
    BeginCopy(true);
  }
}

void CTarvelView::OnEditPaste() {
  CStaticsScope statics(m_pDoc);
  StopTool();
  if (EditMode() == kEditPaste) {
    ResetEditState();
    ResetTmpNodes();
  } else if (GetClipboard() && GetClipReference()) {
    ResetTmpNodes();
    BeginPaste();
    WriteToLog("Insert base point\r\n");
  } else {
    WriteToLog("Nothing to paste\r\n");
  }
  m_pHost->Invalidate(true);
}

void CTarvelView::BeginPaste() {
  StopTool();
  m_pTool = std::make_shared<CPasteTool>(*this);
}

bool CTarvelView::PlaceBasePoint(const CToolPoint& at, bool bCut) {
  CStaticsScope statics(m_pDoc);
  CSNode* ref = new CSNode(at.y, at.z, 0.0);
  --CSNode::lIDnode;  // the reference point takes no identifier from the model
  // The clipboard stays when the edit state ends: it has its reference point.
  SetClipReference(ref);
  WriteToLog("Base point selected\r\n");
  if (!bCut) {
    m_pHandler->RemoveSelected(nullptr);
    ResetTmpNodes();
    ResetEditState();
    return true;
  }
  ResetEditState();
  // A cut can be undone: its deletion is one undo step.
  if (SectionsSelected() && m_pDoc) {
    CUndoScope undo(m_pDoc);
    CObList* keep = new CObList;
    keep->AddTail(m_pHandler->GetSelList(kSelSections));
    m_pHandler->RemoveSelected(nullptr);
    m_pHandler->SetSelList(keep, kSelSections);
    BeforeDelete();
    if (m_pHandler->DeleteSelection(GetComp()) > 0) undo.Commit();
  }
  ResetTmpNodes();
  if (CCrSectComp* comp = GetComp()) comp->ResetParam();
  if (m_pDoc) {
    m_pDoc->SetModifiedFlag(TRUE);
    m_pDoc->RemoveSelected(nullptr, nullptr);
  }
  m_pHandler->RemoveSelected(nullptr);
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
  return true;
}

CMaterial* CTarvelView::PasteMaterialFor(const CMaterial* pClipMaterial) const {
  CCrSectComp* comp = GetComp();
  if (!comp || !pClipMaterial) return nullptr;
  bool added = false;
  CMaterial* m = tvlviews::TargetMaterial(*comp, *pClipMaterial, added);
  if (added) WriteToLog(TvlFormat("Material \"%s\" is added to the model\r\n", m->GetName().GetString()));
  return m;
}
