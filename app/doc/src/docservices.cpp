// The document services: the section-forces dialog in display units, the section dialogs of
// both kinds, the range of the shown stress with its unit, picking and result drawing.
#include <algorithm>
#include <span>

#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "doc/param_units.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/stresskind.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

const char* const kTextSectionNeedsName = "The section must have a name";
const char* const kTextMassNameInUse = "The name is already in use";
const char* const kTextThinNameInUse = "The name is allready used";
const char* const kTextNoChange = "No change";

namespace {

constexpr char kSquared = '\xB2';

// A stress label with a trailing "^2" shown as the superscript two.
CString SquaredLabel(CString label) {
  if (label.GetLength() >= 2 && label.Right(2) == "^2") label = label.Left(label.GetLength() - 2) + kSquared;
  return label;
}

// The unit of stresses as shown (N/mm^2 when raw, else the chosen stress unit) and the factor
// from N/mm^2 to it.
double StressUnit(bool bRaw, const CUnitSettings& units, CString& unit) {
  if (bRaw) {
    unit = CString("N/mm") + kSquared;
    return 1.0;
  }
  const int choice = units.Unit(kSlotStress);
  unit = SquaredLabel(units.Label(kQuantityStress, choice));
  return units.Factor(kQuantityStress, choice);
}

// One field of the forces dialog: the shown value, the force it sets and the unit of that
// force (0 force, 1 moment, 2 bimoment).
struct ForceField {
  double (*display)(CCrSectComp&, CString&, const CUnitSettings&);
  int force;
  int unit;
};

// The fields of the forces dialog in the order it shows them, for either kind.
constexpr ForceField kMassiveForceFields[] = {{GetDispAxialForce, 0, 0}, {GetDispTorsion, 5, 1}, {GetDispMomentY, 1, 1},
                                              {GetDispShearY, 3, 0},     {GetDispMomentZ, 2, 1}, {GetDispShearZ, 4, 0}};
constexpr ForceField kThinForceFields[] = {
    {GetDispAxialForce, 0, 0}, {GetDispTorsion, 5, 1}, {GetDispWarpingMoment, 6, 1}, {GetDispMomentY, 1, 1},
    {GetDispShearY, 3, 0},     {GetDispMomentZ, 2, 1}, {GetDispShearZ, 4, 0},        {GetDispBimoment, 7, 2}};

}  // namespace

// ---- forwarders ----

void CTarvelDoc::PickDraw(unsigned flags) {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  if (flags & 8u)
    comp->PickDrawGL(false, (int)flags, true);
  else
    comp->PickDrawAddressGL((int)flags);
}

void CTarvelDoc::DrawResultModel(unsigned flags, int unused) {
  (void)unused;
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return;
  comp->DrawResGL(GetStressKind(), flags, ShownScales());
  // Massive results show the model's outline over the stresses.
  if (GetSectKind() == TvlSectKind::Massive) comp->DrawModelGL(true, 3.0f, false);
}

// ---- stress range ----

bool CMTvlDoc::GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw) {
  const double factor = StressUnit(bRaw, CUnitSettings::Current(), unit);
  if (!CTarvelDoc::GetActStressRange(nComponent, dMax, dMin, unit, bRaw)) return false;
  dMax *= factor;
  dMin *= factor;
  return true;
}

bool CThTvlDoc::GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw) {
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) return false;
  if (nComponent == -1) nComponent = GetStressKind();
  const CUnitSettings units = CUnitSettings::Current();
  double factor = 1.0;
  if (nComponent == 8) {
    // The sectorial coordinate is an area.
    if (bRaw) {
      unit = CString("mm") + kSquared;
    } else {
      const int choice = units.Unit(kSlotOmega);
      factor = units.Factor(kQuantityArea, choice);
      CString label = units.Label(kQuantityArea, choice);
      unit = (label.GetLength() >= 2 ? label.Left(label.GetLength() - 2) : CString()) + kSquared;
    }
  } else {
    factor = StressUnit(bRaw, units, unit);
  }
  if (!CTarvelDoc::GetActStressRange(nComponent, dMax, dMin, unit, bRaw)) return false;
  dMax *= factor;
  dMin *= factor;
  return true;
}

// ---- section forces ----

namespace {

// The largest stress magnitude of the kept results under the compound's present forces. The
// thin-walled compound's kept extremes stay as they are: they are found on a copy.
double ExtremeUnderForces(CCrSectComp& comp, bool massive) {
  if (massive) return LargestExtreme(comp.m_dMaxStress, comp.m_dMinStress);
  auto* thin = DYNAMIC_DOWNCAST(CTvlThinWalled, &comp);
  if (!thin) return 0.0;
  double maxima[kStressKinds], minima[kStressKinds];
  std::copy_n(comp.m_dMaxStress, kStressKinds, maxima);
  std::copy_n(comp.m_dMinStress, kStressKinds, minima);
  thin->CalcMaxMinStresses();
  const double largest = LargestExtreme(comp.m_dMaxStress, comp.m_dMinStress);
  std::copy_n(maxima, kStressKinds, comp.m_dMaxStress);
  std::copy_n(minima, kStressKinds, comp.m_dMinStress);
  return largest;
}

}  // namespace

void CTarvelDoc::EditForces() {
  CCrSectComp* comp = GetCrSectComp();
  const CUnitSettings units = CUnitSettings::Current();
  // Factors of forces, moments (force times length) and the bimoment (force times area).
  const double fF = units.Factor(kQuantityForce, units.Unit(kSlotForce));
  double fM = 1.0, fB = 1.0;
  int forceUnit = 0, secondUnit = 0;
  if (CompositeUnit(units.Unit(kSlotMoment), forceUnit, secondUnit)) {
    fM = units.Factor(kQuantityForce, forceUnit) * units.Factor(kQuantityLength, secondUnit);
    fB = units.Factor(kQuantityForce, forceUnit) * units.Factor(kQuantityArea, secondUnit);
  }
  const bool massive = DYNAMIC_DOWNCAST(CTvlMassive, comp) != nullptr;
  const bool thin = DYNAMIC_DOWNCAST(CTvlThinWalled, comp) != nullptr;
  if (comp && (massive || thin)) {
    CTvlForcesDialog dlg;
    dlg.bThinWalled = thin;
    dlg.pAxis = comp->GetAxis();
    if (CSNode* shear = comp->GetShearNode()) {
      dlg.bShearCentre = true;
      dlg.dShearY = shear->GetX();
      dlg.dShearZ = shear->GetY();
    }
    CString* l = dlg.labels;
    double* v = dlg.values;
    const std::span<const ForceField> fields =
        massive ? std::span<const ForceField>(kMassiveForceFields) : std::span<const ForceField>(kThinForceFields);
    for (size_t i = 0; i < fields.size(); ++i) v[i] = fields[i].display(*comp, l[i], units);
    if (!massive) {
      // The bimoment's area unit shows its exponent as the superscript two.
      int at = l[7].Find("^2");
      if (at >= 0) l[7] = l[7].Left(at) + kSquared;
    }
    double shown[8];
    std::copy(v, v + 8, shown);
    if (TvlGetDocHost()->RunForcesDialog(dlg) == IDOK) {
      const double factors[3] = {fF, fM, fB};
      double before[8];
      for (int i = 0; i < 8; ++i) before[i] = comp->GetForce(i);
      // A value that comes back as it was shown keeps the stored force exactly.
      for (size_t i = 0; i < fields.size(); ++i)
        if (v[i] != shown[i]) comp->SetForce(fields[i].force, v[i] / factors[fields[i].unit]);
      if (massive) static_cast<CTvlMassive*>(comp)->CalcMaxMinStress();
      if (const double largest = ExtremeUnderForces(*comp, massive); !(largest <= kLargestStress)) {
        // Kept results under forces that would give stresses beyond the largest one reported:
        // the forces are refused and the former ones stay.
        for (int i = 0; i < 8; ++i) comp->SetForce(i, before[i]);
        if (massive) static_cast<CTvlMassive*>(comp)->CalcMaxMinStress();
        AfxMessageBox(CString("The section forces are not taken.\n") + StressRangeError(largest).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
      } else {
        // Marked modified directly: the state and the results stay.
        m_bModified = TRUE;
      }
    }
  }
  UpdateAllViews(nullptr);
}

// ---- section dialogs ----

int CMTvlDoc::EditSection(CObject* pObject) {
  CTvlMassive* comp = GetMassive();
  CTvlDocHost* host = TvlGetDocHost();
  CObList* materials = comp ? comp->GetMaterialList() : nullptr;
  if (CTvlMSect* sect = DYNAMIC_DOWNCAST(CTvlMSect, pObject); sect && comp) {
    CTvlMassSectionDialog dlg;
    dlg.name = sect->GetName();
    dlg.pMaterials = materials;
    POSITION at = materials->Find(sect->GetMaterial());
    int initial = (int)materials->GetCount();
    if (at) {
      initial = 0;
      for (POSITION p = materials->GetHeadPosition(); p != at; materials->GetNext(p)) ++initial;
    }
    dlg.selection = initial;
    while (host->RunMassSectionDialog(dlg) == IDOK) {
      CString typed = dlg.name;
      CObject* found = comp->GetObjectFromString(typed);
      CString trimmed = typed;
      trimmed.Trim();
      if (trimmed.IsEmpty()) {
        AfxMessageBox(kTextSectionNeedsName, MB_OK);
        continue;
      }
      // The name as typed and the name as it would be stored must both be free.
      CObject* foundTrimmed = comp->GetObjectFromString(trimmed);
      if ((found && found != sect) || (foundTrimmed && foundTrimmed != sect)) {
        AfxMessageBox(kTextMassNameInUse, MB_OK);
        continue;
      }
      if (trimmed != sect->GetName()) {
        sect->SetName(trimmed);
        m_bModified = TRUE;
      }
      if (dlg.selection != initial) {
        if (POSITION pos = dlg.selection >= 0 ? materials->FindIndex(dlg.selection) : nullptr)
          sect->SetMaterial(static_cast<CMaterial*>(materials->GetAt(pos)));
        SetModifiedFlag(TRUE);
      }
      break;
    }
  } else if (CObList* list = dynamic_cast<CObList*>(pObject); list && comp && !DYNAMIC_DOWNCAST(CGraph, pObject)) {
    CTvlMassSectionDialog dlg;
    dlg.pMaterials = materials;
    dlg.selection = -1;
    if (host->RunMassSectionDialog(dlg) == IDOK && dlg.selection > 0) {
      if (POSITION pos = materials->FindIndex(dlg.selection - 1)) {
        CMaterial* m = static_cast<CMaterial*>(materials->GetAt(pos));
        for (POSITION p = list->GetHeadPosition(); p;)
          if (CTvlMSect* s = DYNAMIC_DOWNCAST(CTvlMSect, list->GetNext(p))) s->SetMaterial(m);
      }
      SetModifiedFlag(TRUE);
    }
  }
  UpdateAllViews(nullptr);
  if (CTvlManagerWnd* manager = host->GetManagerWnd()) manager->RebuildObjectTree();
  return 0;
}

int CThTvlDoc::EditSection(CObject* pObject) {
  CTvlThinWalled* comp = GetThinWalled();
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, pObject);
  CTvlDocHost* host = TvlGetDocHost();
  if (comp && sect) {
    const CUnitSettings units = CUnitSettings::Current();
    const int lengthUnit = units.Unit(kSlotLength);
    const double fL = units.Factor(kQuantityLength, lengthUnit);
    CTvlThinSectionDialog dlg;
    dlg.widthCaption = units.Label(kQuantityLength, lengthUnit);
    dlg.name = sect->GetName();
    dlg.pMaterials = comp->GetMaterialList();
    dlg.noChangeEntry = kTextNoChange;
    while (true) {
      dlg.pChosen = nullptr;
      dlg.width = 0.0;
      if (host->RunThinSectionDialog(dlg) != IDOK) break;
      CString trimmed = dlg.name;
      trimmed.Trim();
      CObject* found = comp->GetObjectFromString(trimmed);
      if ((found || trimmed.IsEmpty()) && trimmed != sect->GetName()) {
        AfxMessageBox(kTextThinNameInUse, MB_OK);
        dlg.name = sect->GetName();
        continue;
      }
      if (trimmed != sect->GetName()) {
        sect->SetName(trimmed);
        m_bModified = TRUE;
      }
      if (dlg.width > 0.0 || dlg.pChosen) {
        const double width = dlg.width / fL;
        CMaterial* chosen = dlg.pChosen;
        sect->ForEachSegment([&](CThWSeg* seg) {
          if (width > 0.0) seg->SetHeight(width);
          if (chosen) seg->SetMaterial(chosen);
        });
        SetModifiedFlag(TRUE);
        comp->ResetParam();
      }
      break;
    }
  }
  if (CTvlManagerWnd* manager = host->GetManagerWnd()) manager->RebuildObjectTree();
  return 0;
}
