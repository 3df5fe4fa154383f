#pragma once
// CThTvlDoc: the thin-walled document (files "*.tvt"): a CTvlThinWalled compound with the
// materials "Default" and "VOID", and the thin-walled calculation driver, which also handles
// cell walls without material or of "VOID".
#include "doc/export.h"
#include "doc/tarveldoc.h"

class CTvlThinWalled;

class TVLDOC_API CThTvlDoc : public CTarvelDoc {
  DECLARE_SERIAL(CThTvlDoc)
 public:
  CThTvlDoc();
  ~CThTvlDoc() override;

  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;

  // The thin-walled driver: marks the document modified first, asks about "VOID" walls of
  // cells (Retry deletes them as one undo step and calculates again, Cancel shows them
  // selected in the modelling view) and sets the state before it clears the busy flag.
  bool RunCalculation() override;
  // The stress range in display units (raw: "N/mm" and the byte 0xB2; the sectorial
  // coordinate 8 is an area of the Omega slot, raw "mm" and 0xB2).
  bool GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw) override;
  // The section dialog (name, material, width); 0.
  int EditSection(CObject* pObject) override;

  // Appends the node to the shared-node list; its index.
  int AddNode(CSNode* pNode, CObList* pGroup) override;

  TvlSectKind GetSectKind() const override { return TvlSectKind::ThinWalled; }
  CTvlThinWalled* GetThinWalled() const;

 protected:
  CSectComp* NewSectComp() const override;

 private:
  // The first thin-walled modelling view; pLast receives the last view met in the search.
  IThModelView* FindModelView(CView** pLast) const;
  // The "VOID" question about the compound's void walls. Retry deletes them in one undo step
  // and answers true when walls went (the calculation runs again); Cancel shows them selected
  // in the modelling view (the frame switches to it when none is shown). The compound's list
  // of void walls is empty afterwards.
  bool ResolveVoidEdges(CTvlThinWalled* comp);
};
