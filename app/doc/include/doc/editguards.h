#pragma once
// Scope guards of an edit: the statics bracket of the document (its process-wide data published
// for the time of the edit) and the undo step taken before the model changes. Both balance on
// every way out of a scope, an early return or an exception included.
#include "doc/export.h"

class APSDoc;
class APSDocSectComp;

// UpdateStatics(true) on entry, UpdateStatics(false) on exit. A null document does nothing.
class TVLDOC_API CStaticsScope {
 public:
  explicit CStaticsScope(APSDoc* pDoc);
  ~CStaticsScope();
  CStaticsScope(const CStaticsScope&) = delete;
  CStaticsScope& operator=(const CStaticsScope&) = delete;

 private:
  APSDoc* m_pDoc;
};

// UpdateUndo(true) on entry; on exit the step is dropped again (UpdateUndo(false)) unless the
// edit committed it. A null document does nothing.
class TVLDOC_API CUndoScope {
 public:
  explicit CUndoScope(APSDocSectComp* pDoc);
  ~CUndoScope();
  CUndoScope(const CUndoScope&) = delete;
  CUndoScope& operator=(const CUndoScope&) = delete;

  // The edit happened: the step stays.
  void Commit() { m_bOpen = false; }
  // The edit did not happen: the step goes now (nothing more on exit).
  void Drop();
  // True until Commit or Drop.
  bool IsOpen() const { return m_bOpen; }

 private:
  APSDocSectComp* m_pDoc;
  bool m_bOpen = true;
};
