// The scope guards of an edit.
#include "doc/editguards.h"

#include "appshell/apsdoc.h"

CStaticsScope::CStaticsScope(APSDoc* pDoc) : m_pDoc(pDoc) {
  if (m_pDoc) m_pDoc->UpdateStatics(true);
}

CStaticsScope::~CStaticsScope() {
  if (!m_pDoc) return;
  try {
    m_pDoc->UpdateStatics(false);
  } catch (...) {
    // A destructor never throws; withdrawing the statics has nothing to report.
  }
}

CUndoScope::CUndoScope(APSDocSectComp* pDoc) : m_pDoc(pDoc) {
  if (m_pDoc)
    m_pDoc->UpdateUndo(true);
  else
    m_bOpen = false;
}

CUndoScope::~CUndoScope() {
  try {
    Drop();
  } catch (...) {
    // Dropping a step only frees memory; a destructor never throws.
  }
}

void CUndoScope::Drop() {
  if (!m_bOpen) return;
  m_bOpen = false;
  m_pDoc->UpdateUndo(false);
}
