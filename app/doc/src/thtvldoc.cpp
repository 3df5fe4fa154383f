// CThTvlDoc: the thin-walled document and its calculation driver.
#include "doc/thtvldoc.h"

#include "appshell/edgehandler.h"
#include "calcrun.h"
#include "doc/command_ids.h"
#include "doc/editguards.h"
#include "doc/viewlinks.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"

IMPLEMENT_SERIAL(CThTvlDoc, CTarvelDoc, VERSIONABLE_SCHEMA | 1)

CThTvlDoc::CThTvlDoc() {
  CTvlThinWalled* comp = new CTvlThinWalled;
  *m_ppSectComp = comp;
  AddDefaultMaterials(comp);
}

CThTvlDoc::~CThTvlDoc() = default;

CSectComp* CThTvlDoc::NewSectComp() const { return new CTvlThinWalled; }

CTvlThinWalled* CThTvlDoc::GetThinWalled() const { return DYNAMIC_DOWNCAST(CTvlThinWalled, *m_ppSectComp); }

void CThTvlDoc::Serialize(CArchive& ar) { CTarvelDoc::Serialize(ar); }

BOOL CThTvlDoc::OnNewDocument() { return CTarvelDoc::OnNewDocument(); }

int CThTvlDoc::AddNode(CSNode* pNode, CObList* pGroup) {
  (void)pGroup;
  return m_pNodes->AddNode(pNode);
}

IThModelView* CThTvlDoc::FindModelView(CView** pLast) const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* view = GetNextView(pos);
    if (pLast) *pLast = view;
    if (IThModelView* model = dynamic_cast<IThModelView*>(view)) return model;
  }
  return nullptr;
}

namespace {

// A new list holding the compound's void edges; the compound's list is emptied.
CObList* TakeVoidEdges(CTvlThinWalled* comp) {
  CObList* list = new CObList;
  list->AddTail(&comp->m_VoidEdges);
  comp->m_VoidEdges.RemoveAll();
  return list;
}

// Number of segments of the compound.
int SegmentCount(CTvlThinWalled* comp) {
  int n = 0;
  for (POSITION pos = comp->GetHeadPosition(); pos;)
    n += static_cast<CGraph*>(comp->CObList::GetNext(pos))->GetEdgeCount();
  return n;
}

}  // namespace

bool CThTvlDoc::ResolveVoidEdges(CTvlThinWalled* comp) {
  CView* last = nullptr;
  IThModelView* model = FindModelView(&last);
  // A modelling view shows the walls before the question is asked.
  if (model) {
    model->SelectEdges(TakeVoidEdges(comp));
    model->InvalidateList();
  }
  if (AfxMessageBox(kTextVoidEdges, MB_RETRYCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDRETRY) {
    if (!model && last) {
      // The frame of the last view shows its modelling view, which then shows the walls.
      auto* frame = DYNAMIC_DOWNCAST(CTvlChildFrame, last->GetParentFrame());
      if (frame) frame->ShowModellingView();
      if (IThModelView* shown = FindModelView(nullptr)) {
        shown->SelectEdges(TakeVoidEdges(comp));
        shown->InvalidateList();
      }
    }
    comp->m_VoidEdges.RemoveAll();
    return false;
  }
  CUndoScope undo(this);
  const int before = SegmentCount(comp);
  CEdgeInterfHandler own(RUNTIME_CLASS(CThWSeg));
  CEdgeInterfHandler* handler = model ? model->GetInterfHandler() : nullptr;
  if (!handler) {
    handler = &own;
    if (!model) handler->SetSelList(TakeVoidEdges(comp), kSelEdges);
  }
  handler->DeleteSelection(comp);
  comp->m_VoidEdges.RemoveAll();
  // Calculate again only when walls went: a selection that deletes nothing would ask the same
  // question for ever.
  comp = GetThinWalled();
  if (!comp || SegmentCount(comp) >= before) return false;
  undo.Commit();
  return true;
}

bool CThTvlDoc::RunCalculation() {
  // One pass per question: a pass that deleted void walls calculates again.
  for (;;) {
    if (!StartChecks()) return false;
    CTvlThinWalled* comp = GetThinWalled();
    if (!comp) return CTarvelDoc::RunCalculation();
    // No result survives a run that stops early.
    SetModifiedFlag(TRUE);
    CCalcRun run(*this, CTvlThinWalled::m_strLogFile);
    run.Log()->ScrollToTab(0);
    run.Messages()->Add(kTextBannerCalculate);
    run.Messages()->Add(kTextBannerPreparing);
    run.Log()->WriteLogEntry(run.Messages());
    run.Messages()->RemoveAll();
    bool ok = comp->PreCalc(run.Messages(), run.Errors(), 0);
    run.EndWait();
    run.Log()->WriteLogEntry(run.Messages());
    if (!ok) return PreCalcFailed(run, false);
    if (comp->m_VoidEdges.IsEmpty()) {
      CalculateAndReport(run, ok);
      run.CleanUp();
      m_nCalcState = ok ? 1 : 0;
      run.ReleaseFlag();
      UpdateAllViews(nullptr);
      return true;
    }
    const bool again = ResolveVoidEdges(comp);
    run.CleanUp();
    m_nCalcState = 0;
    run.ReleaseFlag();
    if (!again) return true;
  }
}
