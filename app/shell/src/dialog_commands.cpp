#include "shell/dialog_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "dialogs/qt/materials_wnd.h"
#include "dialogs/qt/options_wnd.h"
#include "dialogs/qt/small_wnd.h"
#include "dialogs/qt/units_wnd.h"
#include "doc/commands.h"
#include "doc/mtvldoc.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "shell/childframe.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/statics.h"
#include "thinwall/tvlthinwalled.h"
#include "trigen/easymesh.h"

namespace {

CChildFrame* ActiveChild(CMainFrame& frame) {
  QMdiSubWindow* w = frame.MdiArea()->activeSubWindow();
  return w ? dynamic_cast<CChildFrame*>(w) : nullptr;
}

// Redraws the frame's view from scratch (its display lists are dropped first).
void RefreshView(CChildFrame& frame) {
  if (IShellView* view = frame.GetActiveView()) {
    view->View()->InvalidateList();
    view->Widget()->update();
  }
}

}  // namespace

void EditMaterial(CChildFrame& frame, int position) {
  CTarvelDoc* doc = frame.GetDocument();
  CObList* list = doc ? doc->GetMaterialList() : nullptr;
  if (!list) return;
  // Every Apply refreshes what shows the materials: the view, the combo and the Objects tree
  // (rebuilt: the compound is the same, its materials are not).
  auto applied = [&frame, list] {
    RefreshView(frame);
    TvlGetDocHost()->UpdateMaterialCombo(list, frame.m_pActiveMaterial);
    frame.UpdateDockPanes();
    if (CTvlManagerWnd* manager = TvlGetDocHost()->GetManagerWnd()) manager->RebuildObjectTree();
  };
  CMaterialDialogWnd dlg(list, position, &frame.m_pActiveMaterial, applied, nullptr, &frame);
  dlg.exec();
  // Only a write-back changes the document; Cancel before any Apply leaves it and its results.
  if (!dlg.Logic().HasWrittenBack()) return;
  doc->SetModifiedFlag(TRUE);
  applied();
}

void ConnectManagerEditors(CMainFrame& frame) {
  // A double-click on "Materials" or a material in the Objects tree opens the materials
  // dialog of the active frame on that material; the tree is rebuilt afterwards.
  CDockingWnd* manager = frame.GetManagerWnd();
  manager->m_findActiveFrame = [&frame] { return ActiveChild(frame); };
  QObject::connect(manager, &CDockingWnd::editMaterialRequested, manager, [&frame, manager](int position) {
    CChildFrame* child = ActiveChild(frame);
    if (!child) return;
    EditMaterial(*child, position);
    manager->RebuildObjectTree();
  });
}

void OnParamExportSettings(CMainFrame& frame) {
  CTvlDocHost* host = TvlGetDocHost();
  RunParamExportSheet(host->GetSettingsDir(), host->GetAppDir(), &frame);
}

void OnLogfileSettings(CMainFrame& frame) {
  CFrameSettings& s = frame.m_settings;
  RunLogfileDialog(&CCrSectComp::m_lWriteLogFile, &s.m_strLogDir, &CTvlMassive::m_strLogFile,
                   &CTvlThinWalled::m_strLogFile, &CCrSectComp::m_strLFileEx, &s.m_nLogDirMode, &s.m_nLogNameMode,
                   frame.m_strSettingsDir + "Ext/Log", &frame);
}

void OnSectionForces(CChildFrame& frame) {
  CTarvelDoc* doc = frame.GetDocument();
  if (!doc) return;
  doc->EditForces();
  if (CTvlManagerWnd* manager = TvlGetDocHost()->GetManagerWnd()) manager->RebuildObjectTree();
}

void OnMeshControl(CChildFrame& frame) {
  auto* doc = dynamic_cast<CMTvlDoc*>(frame.GetDocument());
  if (doc && RunMeshControlSheet(*doc, &frame) == IDOK) RefreshView(frame);
}
