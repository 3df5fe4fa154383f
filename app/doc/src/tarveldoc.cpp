// CTarvelDoc: construction and destruction, the modified flag and the identifier counters,
// the statics, the compound hooks, the commands, the comment and the report image.
#include "doc/tarveldoc.h"

#include <vector>

#include "doc/command_ids.h"
#include "doc/viewlinks.h"
#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthinwalled.h"

IMPLEMENT_DYNAMIC(CTarvelDoc, APSDocSectComp)

CTarvelDoc::CTarvelDoc() : m_pNodes(new NODELIST), m_ppSectComp(GetSectCompPtr()) {}

CTarvelDoc::~CTarvelDoc() {
  delete m_pComment;
  m_pComment = nullptr;
  delete m_pPrintParamLines;
  delete m_pPrintStiffLines;
  // The compounds go while m_pNodes still exists, because FreeCompound searches that list for
  // their nodes.
  DeleteSectComp(m_ppSectComp);
  DeleteSectComp(GetFurtherSectCompPtr(1));
  DeleteSectComp(GetFurtherSectCompPtr(0));
  DiscardSnapshot(nullptr);
  // A published list must not outlive the document.
  if (CGraph::m_pNodeList == m_pNodes) NetgeomPublishNodeList(nullptr);
  delete m_pNodes;
}

// Null when the slot is empty or holds another kind of compound, so callers test the result.
CCrSectComp* CTarvelDoc::GetCrSectComp() const { return DYNAMIC_DOWNCAST(CCrSectComp, *m_ppSectComp); }

// Adds only what is missing by name, so a second call on the same compound adds nothing.
void CTarvelDoc::AddDefaultMaterials(CCrSectComp* pComp) {
  bool hasDefault = false, hasVoid = false, hasBase = false;
  CObList* list = pComp->GetMaterialList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    const auto* m = static_cast<const CMaterial*>(list->GetNext(pos));
    hasDefault = hasDefault || m->GetName() == "Default";
    hasVoid = hasVoid || m->GetName() == "VOID";
    hasBase = hasBase || m->IsFlagBit(CMaterial::kBaseMaterialBit);
  }
  if (!hasDefault) {
    CMaterial* base = new CMaterial("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
    // One base material: a compound that has one keeps it.
    if (!hasBase) base->AddFlagBit(CMaterial::kBaseMaterialBit);
    pComp->AddMaterial(base);
  }
  if (!hasVoid) {
    CMaterial* hole = new CMaterial("VOID", 0.0, 0.0, 0.0, 0.0, 1.2e-05);
    pComp->AddMaterial(hole);
    hole->SetColor(0.5, 0.5, 0.5);
  }
}

BOOL CTarvelDoc::IsModified() { return m_bModified; }

// Setting the flag also discards the calculation state and the stored results, and does so before
// the views and the panes are refreshed, so that they no longer find the old state. Clearing the
// flag leaves the results alone. The identifier counters are renewed in both cases.
void CTarvelDoc::SetModifiedFlag(BOOL bModified) {
  m_bModified = bModified;
  if (bModified) {
    m_nCalcState = 0;
    m_bStoredResults = false;
    UpdateAllViews(nullptr);
    // The parameters shown were those of the model before the change.
    PublishPaneLines();
  }
  // The counters stand just above the largest identifiers in use (edges, nodes, sections).
  if (CCrSectComp* comp = GetCrSectComp()) {
    ULONG edges = comp->GetMaxID(kMaxIDEdges);
    // The floor keeps new edge identifiers above 100000000: a largest identifier of 57 gives
    // 100000001 next, one of 100000500 gives 100000501. Sections work the same way with their own
    // floor; nodes have none.
    CEdge::lIDedge = (edges > 100000000u ? edges : 100000000u) + 1u;
    CSNode::lIDnode = comp->GetMaxID(kMaxIDNodes) + 1u;
    ULONG sections = comp->GetMaxID(kMaxIDSections);
    CGraph::lIDGraph = (sections > 4000000000u ? sections : 4000000000u) + 1u;
  }
  UpdateStatics(false);
}

BOOL CTarvelDoc::OnNewDocument() { return APSDocSectComp::OnNewDocument(); }

void CTarvelDoc::DeleteContents() {
  ClearUndo();
  delete m_pComment;
  m_pComment = nullptr;
  m_bSubmitComment = true;
  CCrSectComp* comp = GetCrSectComp();
  // An empty document keeps its compound and the materials in it. An empty slot does not return
  // here and gets a new compound below.
  if (comp && comp->GetCount() == 0 && m_pNodes->IsEmpty()) return;  // fresh: nothing to free
  // Emptied first, so that FreeCompound has no shared nodes left to search.
  m_pNodes->RemoveAll();
  DeleteSectComp(m_ppSectComp);
  CSectComp* fresh = NewSectComp();
  *m_ppSectComp = fresh;
  AddDefaultMaterials(static_cast<CCrSectComp*>(fresh));
}

// The node list is published on activation only; a refresh such as the one from SetModifiedFlag
// leaves the published list as it is.
void CTarvelDoc::UpdateStatics(bool bActivate) {
  if (bActivate) NetgeomPublishNodeList(m_pNodes);
  APSDocSectComp::UpdateStatics(bActivate);
}

void CTarvelDoc::FreeCompound(CSectComp* pComp) {
  if (!pComp) return;
  // Shared nodes of this compound leave the list before they go.
  for (int i = m_pNodes->GetCount() - 1; i >= 0; --i) {
    // The loop runs from the end, so removing a node does not shift the entries still to be
    // visited. A node belongs to this compound as soon as one of its graphs is found there.
    CSNode* node = m_pNodes->GetAt(i);
    const CObList* graphs = node->GetGraphList();
    bool inComp = false;
    if (graphs)
      for (POSITION pos = graphs->GetHeadPosition(); pos && !inComp;)
        inComp = pComp->Find(graphs->GetNext(pos)) != nullptr;
    if (inComp) m_pNodes->RemoveNode(node);
  }
  // Saved before and restored after the deletes, so that freeing a compound leaves the section
  // counter unchanged.
  ULONG sectionCounter = CGraph::lIDGraph;
  // The material pointers are collected first because the list that holds them goes with the
  // compound. The materials themselves are deleted after it.
  std::vector<CObject*> materials;
  if (CCrSectComp* comp = DYNAMIC_DOWNCAST(CCrSectComp, pComp))
    for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
      materials.push_back(comp->GetMaterialList()->GetNext(pos));
  delete pComp;
  for (CObject* m : materials) delete m;
  CGraph::lIDGraph = sectionCounter;
}

void CTarvelDoc::DeleteSectComp(CSectComp** ppComp) {
  if (!ppComp) return;
  // The slot is cleared before the compound is freed, so GetCrSectComp gives null during the
  // delete and not a half-destroyed object.
  CSectComp* comp = *ppComp;
  *ppComp = nullptr;
  FreeCompound(comp);
}

// Expects the new compound in *m_ppSectComp already, and pPrevious still alive or null, since its
// material list is read here. Nodes come first, then the active material, then the combo box and
// the panes that show them.
void CTarvelDoc::OnSectCompReplaced(CSectComp* pPrevious) {
  // The shared nodes of a loaded snapshot belong to the new compound.
  if (m_pPendingNodes) {
    *m_pNodes = *m_pPendingNodes;
    // The contents were copied into the existing list, so a pointer to m_pNodes that has been
    // published stays valid.
    delete m_pPendingNodes;
    m_pPendingNodes = nullptr;
  }
  CCrSectComp* comp = GetCrSectComp();
  CObList* current = comp ? comp->GetMaterialList() : nullptr;
  // The frame of the first view keeps the active material: the same one when the new list
  // holds it, else the one at the same place of the new list, else the first.
  CMaterial* active = nullptr;
  CTvlChildFrame* frame = nullptr;
  POSITION vpos = GetFirstViewPosition();
  if (vpos) frame = DYNAMIC_DOWNCAST(CTvlChildFrame, GetNextView(vpos)->GetParentFrame());
  if (frame && current) {
    active = frame->m_pActiveMaterial;
    CCrSectComp* prev = DYNAMIC_DOWNCAST(CCrSectComp, pPrevious);
    CObject* first = current->IsEmpty() ? nullptr : current->GetHead();
    if (active && current->Find(active)) {
      // kept
    } else if (!active || !prev) {
      active = static_cast<CMaterial*>(first);
    } else {
      // The material at the place where the previous list holds it; the first when the new
      // list ends before; unchanged when the previous list does not hold it either.
      const CObList* old = prev->GetMaterialList();
      // Both lists are walked in step. With A, B, C before and X, Y now, an active B becomes Y,
      // and an active C finds no partner and becomes X.
      POSITION pp = old->GetHeadPosition();
      POSITION cp = current->GetHeadPosition();
      while (pp) {
        CObject* p = old->GetNext(pp);
        CObject* c = cp ? current->GetNext(cp) : nullptr;
        if (p != active) continue;
        active = static_cast<CMaterial*>(c ? c : first);
        break;
      }
    }
    frame->m_pActiveMaterial = active;
  }
  CTvlDocHost* host = TvlGetDocHost();
  if (current) host->UpdateMaterialCombo(current, active);
  if (CTvlManagerWnd* manager = host->GetManagerWnd()) {
    CStringArray params, stiffnesses;
    GetPaneLines(params, stiffnesses);
    manager->SetParameterValues(&params);
    manager->SetStiffnessValues(&stiffnesses);
    manager->SetSectComp(*m_ppSectComp);
  }
}

// Both lists are emptied first. When the parameters do not belong to the present model they stay
// empty, and the callers clear the panes with them.
void CTarvelDoc::GetPaneLines(CStringArray& params, CStringArray& stiffnesses) {
  params.RemoveAll();
  stiffnesses.RemoveAll();
  if (!ParametersBelongToModel()) return;
  GetParamLines(&params);
  GetStiffnessLines(&stiffnesses);
}

void CTarvelDoc::PublishPaneLines() {
  CTvlManagerWnd* manager = TvlGetDocHost() ? TvlGetDocHost()->GetManagerWnd() : nullptr;
  // The manager may be showing the compound of another document, whose lines must not be
  // overwritten.
  if (!manager || !m_ppSectComp || manager->ShownSectComp() != *m_ppSectComp) return;
  CStringArray params, stiffnesses;
  GetPaneLines(params, stiffnesses);
  manager->SetParameterValues(&params);
  manager->SetStiffnessValues(&stiffnesses);
}

bool CTarvelDoc::GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw) {
  (void)unit;
  (void)bRaw;
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return false;
  // A negative component stands for the stress kind now shown.
  return comp->GetMaxMinStress(nComponent >= 0 ? nComponent : GetStressKind(), dMax, dMin);
}

// A negative m_nStressKind means that none has been chosen, and the compound's default applies.
int CTarvelDoc::StoredStressKind() const {
  if (m_nStressKind >= 0) return m_nStressKind;
  const CCrSectComp* comp = m_ppSectComp ? dynamic_cast<const CCrSectComp*>(*m_ppSectComp) : nullptr;
  return comp ? comp->DefaultStressKind() : 0;
}

// An open result view takes precedence over the value stored in the document.
int CTarvelDoc::GetStressKind() const {
  const IResultView* view = GetResultView();
  return view ? view->ShownStressKind() : StoredStressKind();
}

// Follows the same precedence. Without a result view only the stress scale comes from the
// compound; the other scales keep their defaults.
CResultScales CTarvelDoc::ShownScales() const {
  if (const IResultView* view = GetResultView()) return view->ShownScales();
  CResultScales scales;
  if (const CCrSectComp* comp = GetCrSectComp()) scales.stress = comp->GetStressScale();
  return scales;
}

IResultView* CTarvelDoc::GetResultView() const {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (IResultView* view = dynamic_cast<IResultView*>(GetNextView(pos))) return view;
  return nullptr;
}

void CTarvelDoc::TakeResultDisplay() {
  if (const IResultView* view = GetResultView()) TakeResultDisplay(*view);
}

// Copies what the view shows into the document and the compound, from which StoredStressKind and
// ShownScales take it once there is no result view.
void CTarvelDoc::TakeResultDisplay(const IResultView& view) {
  m_nStressKind = view.ShownStressKind();
  if (CCrSectComp* comp = GetCrSectComp()) comp->SetStressScale(view.ShownScales().stress);
}

// Each error gets its own line, without its line ends, and blank ones are dropped: "a\r\n", "" and
// "b" give the headline, a and b on three lines.
CString PreCalcErrorText(const char* headline, const CStringArray& errors) {
  CString text = headline;
  for (INT_PTR i = 0; i < errors.GetSize(); ++i) {
    CString line = errors.GetAt(i);
    line.TrimRight("\r\n");
    if (!line.IsEmpty()) text += "\n" + line;
  }
  return text;
}

void CTarvelDoc::ReportPreCalcError(const CStringArray& errors) {
  AfxMessageBox(PreCalcErrorText(kTextPrepareFailed, errors), MB_OK);
}

void CTarvelDoc::GetStiffnessLines(CStringArray* pLines) {
  CCrSectComp* comp = GetCrSectComp();
  // The leading :: is needed: the member of the same name would hide the free function.
  if (comp && pLines) ::GetStiffnessLines(*comp, GetSectKind(), *pLines);
}

void CTarvelDoc::GetParamLines(CStringArray* pLines) {
  CCrSectComp* comp = GetCrSectComp();
  if (comp && pLines) ::GetParamLines(*comp, GetSectKind(), *pLines, &m_dAngle);
}

int CTarvelDoc::GetParamIndex(const CString& key) { return ::GetParamIndex(key); }

int CTarvelDoc::EditSection(CObject* pObject) {
  (void)pObject;
  return 0;
}

// Views that show no results are passed over and do not count, so without bAll the first result
// view is the one updated.
void CTarvelDoc::UpdateResultViews(bool bAll) {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    IResultView* view = dynamic_cast<IResultView*>(GetNextView(pos));
    if (!view) continue;
    view->NormalizeStressScale();
    if (!bAll) break;
  }
}

void CTarvelDoc::SerializeExtra(int nVersion, CArchive& ar) {
  (void)nVersion;
  (void)ar;
}

CString& CTarvelDoc::GetLogFileStatic() { return CTvlThinWalled::m_strLogFile; }

bool CTarvelDoc::IsCalcStopped() { return false; }

CObject* CTarvelDoc::GetObject(ULONG id, int flag) {
  (void)flag;
  CCrSectComp* comp = GetCrSectComp();
  return comp ? comp->GetObject(id) : nullptr;
}

bool CTarvelDoc::GetMaxMinCoord(double& maxY, double& maxZ, double& minY, double& minZ) {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) {
    maxY = maxZ = minY = minZ = 0.0;
    return false;
  }
  return comp->GetMaxMinCoord(maxY, maxZ, minY, minZ);
}

int CTarvelDoc::AddNodeToList(CSNode* pNode) { return m_pNodes->AddNode(pNode); }

// Reports true even without a compound; the range is then 0 to 0.
bool CTarvelDoc::GetStressRange(double& dMax, double& dMin) {
  dMax = 0.0;
  dMin = 0.0;
  if (CCrSectComp* comp = GetCrSectComp()) comp->GetMaxMinStress(GetStressKind(), dMax, dMin);
  return true;
}

// ---- commands ----

void CTarvelDoc::OnUpdateCalculate(CCmdUI* pCmdUI) {
  CSectComp* comp = *m_ppSectComp;
  pCmdUI->Enable(m_nCalcState != 1 && comp && comp->GetCount() > 0);
}

void CTarvelDoc::OnFileSave() { DoSave(false); }

void CTarvelDoc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(IsModified()); }

// The dialog works on copies, so leaving it without OK changes nothing.
void CTarvelDoc::OnAddComment() {
  CString text = m_pComment ? *m_pComment : CString();
  int submit = m_bSubmitComment ? 1 : 0;
  if (TvlGetDocHost()->RunCommentDialog(text, submit) != IDOK) return;
  m_bSubmitComment = submit == 1;
  delete m_pComment;
  m_pComment = nullptr;
  // A text of nothing but white space becomes empty here and so removes the comment.
  text.TrimRight();
  if (!text.IsEmpty()) m_pComment = new CString(text);
  // Marked modified directly: the calculation state, the results and the counters stay.
  m_bModified = TRUE;
}

// Needs a COGLView as the first view and a compound; otherwise nothing happens.
void CTarvelDoc::OnAddImage() {
  POSITION pos = GetFirstViewPosition();
  COGLView* view = pos ? DYNAMIC_DOWNCAST(COGLView, GetNextView(pos)) : nullptr;
  CCrSectComp* comp = GetCrSectComp();
  if (!view || !comp) return;
  double* bounds = nullptr;
  // The array that comes back through bounds is freed at the end of this method, whether or not
  // the image is set.
  int n = view->GetViewVolume(bounds);
  if (bounds && n == 1) {
    double background[4];
    for (int i = 0; i < 4; ++i) background[i] = m_fResultBackground[i];
    double transform[kViewTransformSize];
    view->GetViewTransform(transform);
    // bounds is freed right after this call and the other arrays are locals, so SetTmpImage must
    // not keep these pointers.
    SetTmpImage(bounds, transform, GetStressKind(), ShownScales().stress, background, view->GetDisplayMode());
  }
  delete[] bounds;
}
