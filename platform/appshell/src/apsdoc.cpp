// Document bases: calculation state, log folder, current compound, undo and redo.
#include "appshell/apsdoc.h"

#include <memory>

#include "profilelib/crsectcomp.h"
#include "profilelib/sectcomp.h"

// Undo and redo here work on serialized copies of the whole compound. UpdateUndo pushes the state
// before a change, and StepTo exchanges the live compound for the newest entry of one stack while
// the current state goes onto the other. The virtual snapshot and replacement hooks let a derived
// document take part in each step.
IMPLEMENT_DYNAMIC(APSDoc, COGLPrintDoc)
IMPLEMENT_DYNAMIC(APSDocSectComp, APSDoc)

void APSDoc::UpdateStatics(bool bActivate) { (void)bActivate; }

APSDocSectComp::~APSDocSectComp() {
  delete m_pSectComp;
  delete m_pFurtherComp[0];
  delete m_pFurtherComp[1];
}

CObList* APSDocSectComp::GetMaterialList() {
  CCrSectComp* comp = DYNAMIC_DOWNCAST(CCrSectComp, m_pSectComp);
  return comp ? comp->GetMaterialList() : nullptr;
}

bool APSDocSectComp::IsEmpty() const { return !m_pSectComp || m_pSectComp->GetCount() == 0; }

// The caller's pointer is nulled before the delete, so code run by the destructor cannot reach the
// dying compound through it.
void APSDocSectComp::DeleteSectComp(CSectComp** ppComp) {
  if (!ppComp) return;
  CSectComp* comp = *ppComp;
  *ppComp = nullptr;
  delete comp;
}

void APSDocSectComp::OnSectCompReplaced(CSectComp* pPrevious) { (void)pPrevious; }

namespace {
// The hint object of RemoveSelected: what the views drop.
class CRemoveSelectedHint : public CObject {
 public:
  CRemoveSelectedHint(CObList* nodes, CObList* edges) : m_pNodes(nodes), m_pEdges(edges) {}
  CObList* m_pNodes;
  CObList* m_pEdges;
};
}  // namespace

void APSDocSectComp::RemoveSelected(CObList* pNodes, CObList* pEdges) {
  // The hint lives on this stack frame, so a view must finish with it inside OnUpdate and not keep
  // its address.
  CRemoveSelectedHint hint(pNodes, pEdges);
  UpdateAllViews(nullptr, kApsHintRemoveSelected, (pNodes || pEdges) ? &hint : nullptr);
}

void APSDocSectComp::StoreSnapshot(CArchive& ar) { m_pSectComp->Serialize(ar); }

CSectComp* APSDocSectComp::LoadSnapshot(CArchive& ar) {
  // The new object has the live compound's runtime class, and the smart pointer frees it if
  // Serialize throws.
  std::unique_ptr<CObject> made(m_pSectComp->GetRuntimeClass()->CreateObject());
  CSectComp* comp = DYNAMIC_DOWNCAST(CSectComp, made.get());
  if (!comp) AfxThrowArchiveException(CArchiveException::badClass);
  comp->Serialize(ar);
  made.release();
  return comp;
}

void APSDocSectComp::DiscardSnapshot(CSectComp* pLoaded) { (void)pLoaded; }

std::vector<BYTE> APSDocSectComp::TakeSnapshot() {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    StoreSnapshot(ar);
    // Closing flushes the archive's buffer into the file; without it GetData could miss the tail.
    ar.Close();
  }
  return file.GetData();
}

void APSDocSectComp::UpdateUndo(bool bTake) {
  if (!bTake) {
    if (!m_undo.empty()) m_undo.pop_back();
    return;
  }
  if (!m_pSectComp) return;
  m_undo.push_back(TakeSnapshot());
  // A limit of 0 means no limit; with 3, the fourth snapshot pushes out the oldest.
  if (m_nMaxUndo > 0 && m_undo.size() > m_nMaxUndo) m_undo.erase(m_undo.begin());
  m_redo.clear();
}

bool APSDocSectComp::StepTo(std::vector<std::vector<BYTE>>& from, std::vector<std::vector<BYTE>>& to) {
  if (from.empty() || !m_pSectComp) return false;
  std::vector<BYTE> current = TakeSnapshot();
  CSectComp* loaded = nullptr;
  try {
    CMemFile file(from.back());
    CArchive ar(&file, CArchive::load);
    loaded = LoadSnapshot(ar);
  } catch (const CException&) {
    // Nothing has been swapped yet, so a failed load leaves the compound and both stacks as they
    // were.
    return false;
  }
  from.pop_back();
  to.push_back(std::move(current));
  CSectComp* previous = m_pSectComp;
  m_pSectComp = loaded;
  // The hook runs while both compounds exist, so it can still read the previous one.
  OnSectCompReplaced(previous);
  DeleteSectComp(&previous);
  SetModifiedFlag(TRUE);
  UpdateAllViews(nullptr);
  return true;
}

bool APSDocSectComp::Undo() { return StepTo(m_undo, m_redo); }

bool APSDocSectComp::Redo() { return StepTo(m_redo, m_undo); }
