#pragma once
// CSectComp: a compound of sections (the list of its sections), with a name. The list itself is the CObList base; the
// compound classes above it (CCrSectComp, then the thin-walled and massive compounds) own the sections.
#include "mfc/mfc.h"
#include "profilelib/export.h"

class CSection;

class PROFILELIB_API CSectComp : public CObList {
  DECLARE_DYNAMIC(CSectComp)

 public:
  // Empty compound named "Compound".
  CSectComp();
  // The list object goes; the sections are deleted by CCrSectComp's destructor.
  ~CSectComp() override;

  // Stores or loads the compound part: name, the stress kind field, section count and the
  // sections (docs/formats/thinwall.md). Loading appends; failures are CArchiveExceptions.
  // The stress kind field is the shown component of the document's views: stressKind is
  // written, or receives what was read (a kind outside the fifteen becomes 0). The one-argument
  // form writes DefaultStressKind() and drops what it reads.
  void Serialize(CArchive& ar) override;
  virtual void Serialize(CArchive& ar, int& stressKind);
  // The stress kind a new result view of this kind of compound shows.
  virtual int DefaultStressKind() const { return 0; }

  // Name of the compound.
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  // Number of sections.
  int GetSectionCount() const { return (int)GetCount(); }
  // True when pSection is in the list.
  bool Contains(const CSection* pSection) const;

 protected:
  CString m_strName;

 private:
  CSectComp(const CSectComp&) = delete;
  CSectComp& operator=(const CSectComp&) = delete;
};
