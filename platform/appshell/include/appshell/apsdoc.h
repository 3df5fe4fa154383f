#pragma once
// The document bases of the application framework.
//
// APSDoc adds to the print document the calculation state and the log folder. APSDocSectComp
// holds the current compound and two further compounds, and undo and redo: a snapshot is the
// compound stored into memory by the document's own archive code (StoreSnapshot), and undoing
// loads it into a new compound (LoadSnapshot) that replaces the current one, so a snapshot
// never shares an object with the live model.
#include <cstddef>
#include <vector>

#include "appshell/export.h"
#include "mfc/mfc.h"
#include "viewprint/printdoc.h"

class CSectComp;
class CCrSectComp;

// Hint of UpdateAllViews: the views drop their selection (RemoveSelected).
constexpr LPARAM kApsHintRemoveSelected = 0x4001;

class APPSHELL_API APSDoc : public COGLPrintDoc {
  DECLARE_DYNAMIC(APSDoc)
 public:
  APSDoc() = default;
  ~APSDoc() override = default;

  // Publishes (true) or withdraws the document's process-wide data; the base has none.
  virtual void UpdateStatics(bool bActivate);

  // The folder of the document's log files (empty: not chosen).
  const CString& GetLogDir() const { return m_strLogDir; }
  void SetLogDir(const CString& dir) { m_strLogDir = dir; }

  // Calculation state: -1 running, 0 not calculated, 1 calculated, 2 calculated and smoothed.
  short m_nCalcState = 0;

 protected:
  CString m_strLogDir;
};

class APPSHELL_API APSDocSectComp : public APSDoc {
  DECLARE_DYNAMIC(APSDocSectComp)
 public:
  APSDocSectComp() = default;
  // The derived document frees the compounds (DeleteSectComp) in its own destructor; what is
  // left here is deleted plainly.
  ~APSDocSectComp() override;

  // The current compound (may be null) and the way to it.
  CSectComp* GetSectComp() const { return m_pSectComp; }
  CSectComp** GetSectCompPtr() { return &m_pSectComp; }
  // The two further compounds (index 0 and 1), filled by the framework's operations.
  CSectComp** GetFurtherSectCompPtr(int i) { return &m_pFurtherComp[i & 1]; }
  // The current compound's material list, or null.
  CObList* GetMaterialList();
  // True without a compound or with a compound of no section.
  bool IsEmpty() const;

  // Frees the compound that *ppComp points to and sets the pointer to null (null: nothing).
  virtual void DeleteSectComp(CSectComp** ppComp);
  // Called after the current compound was replaced; pPrevious is still alive during the call.
  virtual void OnSectCompReplaced(CSectComp* pPrevious);
  // The views drop their selection (the lists name what to drop; null: everything).
  void RemoveSelected(CObList* pNodes, CObList* pEdges);

  // Undo and redo.
  // true: a snapshot of the current compound is taken as the next undo step and the redo
  // steps are dropped; false: the last undo step is dropped (an edit that did not happen).
  virtual void UpdateUndo(bool bTake);
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // Replaces the compound by the last undo (or redo) step; the current one becomes a redo
  // (undo) step. The document is marked modified and its views updated. False, with nothing
  // changed, when there is no step or the step cannot be loaded.
  virtual bool Undo();
  virtual bool Redo();
  void ClearUndo() {
    m_undo.clear();
    m_redo.clear();
  }
  size_t GetUndoCount() const { return m_undo.size(); }
  size_t GetRedoCount() const { return m_redo.size(); }
  // Most undo steps kept (the oldest go first).
  size_t m_nMaxUndo = 50;

 protected:
  // Stores the current compound (and what belongs to it) for a snapshot; the base writes the
  // compound's Serialize.
  virtual void StoreSnapshot(CArchive& ar);
  // A new compound loaded from a snapshot (owned by the caller), or an exception; the base
  // makes one of the current compound's class and loads it.
  virtual CSectComp* LoadSnapshot(CArchive& ar);
  // Called when a loaded snapshot is not used after all (the base does nothing).
  virtual void DiscardSnapshot(CSectComp* pLoaded);

  CSectComp* m_pSectComp = nullptr;
  CSectComp* m_pFurtherComp[2] = {nullptr, nullptr};

 private:
  std::vector<BYTE> TakeSnapshot();
  bool StepTo(std::vector<std::vector<BYTE>>& from, std::vector<std::vector<BYTE>>& to);
  std::vector<std::vector<BYTE>> m_undo;
  std::vector<std::vector<BYTE>> m_redo;
};
