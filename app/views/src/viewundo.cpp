// The modelling view base's undo and redo: the compound is replaced, the view lets go of it and
// takes the active material again by name.
#include "views/tarvelview.h"

#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"

void CTarvelView::OnEditUndo() {
  if (!m_pDoc || !m_pDoc->CanUndo()) return;
  const CViewTool* tool = GetActiveTool();
  const bool pending = tool && tool->HasPendingUndo();
  ResetTmpNodes();
  if (pending) {
    // The tool's own step was the last one: dropping it with the points is the undo.
    m_pHost->InvalidateList();
    m_pHost->RebuildObjectTree();
    m_pHost->Invalidate(true);
    return;
  }
  ForgetModel();
  m_pTool.reset();
  ResetEditState();
  const CString active = m_pHost->ActiveMaterial() ? m_pHost->ActiveMaterial()->GetName() : CString();
  m_pDoc->Undo();
  m_pKnownComp = GetComp();
  RelinkActiveMaterial(active);
  m_pHost->InvalidateList();
  m_pHost->RebuildObjectTree();
  m_pHost->Invalidate(true);
}

void CTarvelView::OnEditRedo() {
  if (!m_pDoc || !m_pDoc->CanRedo()) return;
  ResetTmpNodes();
  ForgetModel();
  m_pTool.reset();
  ResetEditState();
  const CString active = m_pHost->ActiveMaterial() ? m_pHost->ActiveMaterial()->GetName() : CString();
  m_pDoc->Redo();
  m_pKnownComp = GetComp();
  RelinkActiveMaterial(active);
  m_pHost->InvalidateList();
  m_pHost->RebuildObjectTree();
  m_pHost->Invalidate(true);
}

void CTarvelView::RelinkActiveMaterial(const CString& name) {
  // The materials went with the replaced compound: the active one becomes the new
  // compound's material of the same name, else its first.
  CCrSectComp* comp = GetComp();
  CMaterial* found = nullptr;
  if (comp) {
    CObList* mats = comp->GetMaterialList();
    for (POSITION pos = mats->GetHeadPosition(); pos && !found;) {
      CMaterial* m = static_cast<CMaterial*>(mats->GetNext(pos));
      if (m->GetName() == name) found = m;
    }
    if (!found && !mats->IsEmpty()) found = static_cast<CMaterial*>(mats->GetHead());
  }
  m_pHost->SetActiveMaterial(found);
  OnActiveValuesChanged();
}
