#include "shell/stsect_command.h"

#include <cctype>

#include "dialogs/qt/common.h"
#include "dialogs/qt/stsect_wnd.h"
#include "doc/tarveldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "shell/childframe.h"
#include "shell/commands.h"
#include "shell/glview.h"
#include "shell/mainframe.h"
#include "shell/tarvelapp.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/stsectbuild.h"
#include "views/thmodelview.h"

namespace {

CStSectInput InputOf(const CDlgStandardSect& dlg) {
  CStSectInput in;
  in.m_nFamily = dlg.m_nFamily;
  in.m_dB = dlg.m_dB;
  in.m_dH = dlg.m_dH;
  in.m_dS = dlg.m_dS;
  in.m_dT = dlg.m_dT;
  in.m_dR = dlg.m_dR;
  in.m_dR2 = dlg.m_dR2;
  in.m_nModel = dlg.m_nModel;
  in.m_nMadeOf = dlg.m_nMadeOf;
  in.m_nFilletDiv = dlg.m_nFilletDiv;
  in.m_nFilletDiv2 = dlg.m_nFilletDiv2;
  // The catalogue's designations name their family already ("IPE 200", "W14X90"): the family
  // prefix goes only before a bare size ("HEA" and "200" make "HEA200").
  const CString& entry = dlg.m_strEntryName;
  const bool named = !entry.IsEmpty() && std::isalpha((unsigned char)entry.GetString()[0]);
  in.m_strFamilyPrefix = named ? CString() : dlg.m_strFamilyPrefix;
  in.m_strEntryName = dlg.m_strEntryName;
  return in;
}

bool ModelIsEmpty(CTarvelView& view) {
  CCrSectComp* comp = view.GetComp();
  return comp && comp->IsEmpty();
}

}  // namespace

void OnStandardSections(CCommandContext& ctx) {
  CTarvelView* view = ctx.ModelView();
  CTarvelDoc* doc = view ? view->GetDocument() : nullptr;
  if (!view || !doc || !view->GetComp()) return;
  CMModelView* massive = ctx.MassiveView();
  CThModelView* thin = ctx.ThinView();
  // A running tool's points would stand in the new model: the tool ends first.
  if (view->GetActiveTool()) view->OnRepeatQuit();
  {
    CStaticsScope statics(doc);
    if (!ModelIsEmpty(*view)) {
      AfxMessageBox(CDlgStandardSect::kNotEmpty, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }

  CDlgStandardSect dlg(massive != nullptr);
  if (ctx.app) {
    dlg.m_strPredefDir = FromQt(ctx.app->m_strAppDir);
    dlg.m_strUserDir = ctx.app->GetSettingsDir();
  }
  QWidget* parent = ctx.view ? ctx.view->Widget() : nullptr;
  if (RunStandardSectDialog(dlg, parent) != IDOK) return;

  CStaticsScope statics(doc);
  if (!ModelIsEmpty(*view)) return;
  // The new model's identifiers start afresh; a build that fails leaves them as they were.
  const NetgeomStatics before = NetgeomSaveStatics();
  CUndoScope undo(doc);
  CSNode::lIDnode = kNetgeomFirstNodeID;
  CEdge::lIDedge = kNetgeomFirstEdgeID;
  CGraph::lIDGraph = kNetgeomFirstGraphID;
  const CStSectInput in = InputOf(dlg);
  const bool built =
      massive ? BuildStandardSection(*massive, in) != nullptr : thin && BuildStandardSection(*thin, in) != nullptr;
  if (!built) {
    undo.Drop();
    NetgeomStatics counters = NetgeomSaveStatics();
    counters.nextNodeID = before.nextNodeID;
    counters.nextEdgeID = before.nextEdgeID;
    counters.nextGraphID = before.nextGraphID;
    NetgeomRestoreStatics(counters);
    return;
  }
  undo.Commit();
  view->GetComp()->ResetParam();
  // Marking the document modified reseeds the counters above the identifiers of the new model.
  doc->SetModifiedFlag(TRUE);
  doc->InvalidateLists();
  view->Host().InvalidateList();
  view->Host().RebuildObjectTree();
  if (COGL2DView* view2D = ctx.view ? ctx.view->View2D() : nullptr) view2D->OnZoomModel();
  view->Host().Invalidate(true);
}
