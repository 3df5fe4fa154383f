#pragma once
// CSectComp: a compound of sections (the list of its sections), with a name and the active
// stress kind. The list itself is the CObList base; the compound classes above it
// (CCrSectComp, then the thin-walled and massive compounds) own the sections.
#include "mfc/mfc.h"
#include "profilelib/export.h"

class CSection;

class PROFILELIB_API CSectComp : public CObList {
  DECLARE_DYNAMIC(CSectComp)

 public:
  // Empty compound named "Compound", active stress kind 0.
  CSectComp();
  // The list object goes; the sections are deleted by CCrSectComp's destructor.
  ~CSectComp() override;

  // Stores or loads the compound part: name, active stress kind, section count and the
  // sections (docs/formats/thinwall.md). Loading appends; failures are CArchiveExceptions.
  void Serialize(CArchive& ar) override;

  // Name of the compound.
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  // Active stress kind (numbering of the derived compound).
  int GetActVal() const { return m_nActVal; }
  void SetActVal(int kind) { m_nActVal = kind; }

  // Number of sections.
  int GetSectionCount() const { return (int)GetCount(); }
  // True when pSection is in the list.
  bool Contains(const CSection* pSection) const;

 protected:
  CString m_strName;
  int m_nActVal = 0;

 private:
  CSectComp(const CSectComp&) = delete;
  CSectComp& operator=(const CSectComp&) = delete;
};
