/*
 * Edits a document's materials on private copies and changes the document's list in ApplyChanges
 * alone. Init pairs copies with originals in m_Working; a null original marks a material added
 * here, bDeleted one awaiting removal. m_List maps visible rows to m_Working and is rebuilt
 * whenever entries are added, deleted or compacted. m_Shown holds the texts last put on screen,
 * and ReadFieldTexts takes just the fields that differ from it. OnOK checks the texts, renames,
 * stores the fields in the copy and then applies. Materials hold model units and colour fractions,
 * the fields display units and percents.
 */
#include "dialogs/materials.h"

#include <algorithm>
#include <cmath>

#include "dialogs/ddx.h"
#include "elastlib/material.h"

const char* const kTextCannotChangeVoid = "Can not change the material VOID";
const char* const kTextCannotDeleteLast = "Can not delete last material";
const char* const kTextCannotDeleteVoid = "Can not delete VOID";
const char* const kTextCannotDeleteUsed = "Can not delete material belonging to one or more elements";
const char* const kTextVoidNotBase = "The material VOID can not be a base-material";
const char* const kTextBaseQuestion =
    "The material %s is base-material.\nDo you want to set %s as base-material instead?";
const char* const kTextDuplicateMaterial = "A material by that name is already defined";
const char* const kTextMaterialNeedsName = "The material must have a name";
const char* const kTextIllegalMaterialName = "The material name is illegal";
const char* const kVoidMaterialName = "VOID";

const char* const CDlgMatType::kCaption = "Tarvel";
const char* const CDlgMatType::kPrompt = "Base new material on \ntypical properties for:";
const char* const CDlgMatType::kChoices[4] = {"&User-defined", "&Steel", "&Aluminum", "&Concrete"};

// Rounds down and clamps to 0..255; the negated test sends a NaN to 0 as well, because a NaN
// compares false. 50 percent gives 127.5 and so 127, which ChannelToPercent turns back into 49.
int PercentToChannel(double percent) {
  double c = std::floor(percent * 2.55);
  if (!(c >= 0.0)) return 0;
  return c > 255.0 ? 255 : (int)c;
}

int ChannelToPercent(int channel) { return (int)((channel & 0xFF) * 0.3921568627450981); }

COLORREF PercentsToColor(double red, double green, double blue) {
  return TvlRGB(PercentToChannel(red), PercentToChannel(green), PercentToChannel(blue));
}

CMaterialUnits CMaterialUnits::FromSettings(const CUnitSettings& units) {
  CMaterialUnits u;
  const int modUnit = units.Unit(kSlotModulus);
  u.dModulusFactor = units.Factor(kQuantityStress, modUnit);
  u.strModulus = units.Label(kQuantityStress, modUnit);
  // Density takes fixed unit indices, where the modulus follows the settings. The label below is
  // joined from the same two units, so factor and label must change together.
  u.dDensityFactor = units.Factor(kQuantityMass, 1) * units.Factor(kQuantityPerVolume, 1);
  u.strDensity = units.Label(kQuantityMass, 1) + units.Label(kQuantityPerVolume, 1);
  return u;
}

namespace {

// The concrete template has the density of normal-weight concrete and G = E / (2 (1 + nu)).
const CMaterialTemplate kTemplates[4] = {
    {"User-defined", 1.0, 0.5, 0.0, 1e-09, 100, 60, 60},
    {"Steel", 210000, 80769.23076923077, 0.3, 7.85e-06, 75, 86, 75},
    {"Aluminium", 70000, 26315.78947368421, 0.33, 2.7e-06, 65, 79, 94},
    {"Concrete", 30000, 12244.897959183673, 0.225, 2.4e-06, 89, 84, 65},
};

// Ignores case, so spellings such as Void are reserved too.
bool IsVoidName(const CString& name) { return name.CompareNoCase(kVoidMaterialName) == 0; }

}  // namespace

// An index outside 0 to 3 falls back to the user-defined entry. The table order has to match
// CDlgMatType::kChoices, since the chosen type is the index. Values are in model units, colours in
// percent.
const CMaterialTemplate& MaterialTemplate(int type) { return kTemplates[(type >= 0 && type < 4) ? type : 0]; }

// ---- CNewMaterialDlg ----

CNewMaterialDlg::CNewMaterialDlg(const CMaterialUnits& units)
    : m_strEUnit(units.strModulus), m_strGUnit(units.strModulus), m_strDensityUnit(units.strDensity) {}

CNewMaterialTexts CNewMaterialDlg::GetTexts() const {
  CNewMaterialTexts t;
  t.name = m_strName;
  t.E = DdxFieldText(m_dE);
  t.nu = DdxFieldText(m_dNu);
  t.density = DdxFieldText(m_dDensity);
  t.red = DdxFieldText(m_dRed);
  t.green = DdxFieldText(m_dGreen);
  t.blue = DdxFieldText(m_dBlue);
  t.G = DdxFieldText(m_dG);
  t.opacity = DdxFieldText(m_dOpacity);
  return t;
}

bool CNewMaterialDlg::ReadTexts(const CNewMaterialTexts& t, CString* pError) {
  // Read into locals first, so one bad field leaves the dialog's values unchanged. The chain stops
  // at the first failure, and later fields are then not looked at.
  double E, nu, rho, r, g, b, G, op;
  if (!DdxReadDouble(t.E, E, pError) || !DdxReadDouble(t.nu, nu, pError) || !DdxReadDouble(t.density, rho, pError) ||
      !DdxReadDoubleRange(t.blue, 0, 100, b, pError) || !DdxReadDoubleRange(t.green, 0, 100, g, pError) ||
      !DdxReadDoubleRange(t.red, 0, 100, r, pError) || !DdxReadDoubleRange(t.G, 0, 1e14, G, pError) ||
      !DdxReadDoubleRange(t.opacity, 0, 100, op, pError))
    return false;
  m_strName = t.name;
  m_dE = E;
  m_dNu = nu;
  m_dDensity = rho;
  m_dRed = r;
  m_dGreen = g;
  m_dBlue = b;
  m_dG = G;
  m_dOpacity = op;
  return true;
}

void CNewMaterialDlg::OnColorChange(COLORREF color) {
  m_dRed = ChannelToPercent(TvlGetR(color));
  m_dGreen = ChannelToPercent(TvlGetG(color));
  m_dBlue = ChannelToPercent(TvlGetB(color));
}

// ---- CMaterialDialog ----

CMaterialDialog::CMaterialDialog(const CMaterialUnits& units) : m_Units(units) {}

// Frees the copies alone; the originals belong to the document's list.
CMaterialDialog::~CMaterialDialog() {
  for (Entry& e : m_Working) delete e.pCopy;
}

CMaterial* CMaterialDialog::MakeCopy(const CMaterial& from, bool withElems) {
  CMaterial* m = new CMaterial(from.GetName(), from.GetRho(), from.GetModOfElast(), from.GetModOfShear(), from.GetNu(),
                               kMaterialThermalExpansion);
  // The copy gets the same element count by repeated AddElem, so OnDeleteMaterial can tell from it
  // that the material is in use.
  if (withElems)
    for (int i = 0; i < from.GetElemCount(); ++i) m->AddElem();
  m->SetColor(from.GetRed(), from.GetGreen(), from.GetBlue());
  m->SetFlag(from.GetFlag());
  m->SetSat(from.GetSat());
  return m;
}

// May be called again on the same dialog: copies of an earlier run are freed first. Both pointers
// are kept, so the list and the active pointer must outlive the edit.
void CMaterialDialog::Init(CObList* pMaterials, int selection, CMaterial** ppActive) {
  for (Entry& e : m_Working) delete e.pCopy;
  m_Working.clear();
  m_pMaterials = pMaterials;
  m_ppActive = ppActive;
  m_bWrittenBack = false;
  if (pMaterials) {
    for (POSITION pos = pMaterials->GetHeadPosition(); pos;) {
      CMaterial* m = DYNAMIC_DOWNCAST(CMaterial, pMaterials->GetNext(pos));
      if (m) m_Working.push_back({MakeCopy(*m, true), m, false});
    }
  }
  RebuildList();
  m_nSelection = -1;
  m_nCurrent = -1;
  if (!m_List.empty()) SelectEntry(selection >= 0 && selection < (int)m_List.size() ? selection : 0);
}

// Keeps the working order and leaves out deleted entries. With entries 0, 1 and 2 and entry 1
// deleted, the list holds 0 and 2, so row 1 stands for entry 2.
void CMaterialDialog::RebuildList() {
  m_List.clear();
  for (int i = 0; i < (int)m_Working.size(); ++i)
    if (!m_Working[i].bDeleted) m_List.push_back(i);
}

CString CMaterialDialog::GetListEntry(int index) const {
  if (index < 0 || index >= (int)m_List.size()) return CString();
  return m_Working[m_List[index]].pCopy->GetName();
}

bool CMaterialDialog::SelectEntry(int index) {
  if (index < 0 || index >= (int)m_List.size()) return false;
  // m_nSelection is a row of the list, m_nCurrent an index into m_Working; they differ once an
  // earlier entry is deleted.
  m_nSelection = index;
  m_nCurrent = m_List[index];
  ShowCurrent();
  return true;
}

// The pointer leads into m_Working and goes stale when an entry is added or the vector is
// replaced, so it must not be kept across such a call.
CMaterialDialog::Entry* CMaterialDialog::CurrentEntry() {
  return (m_nCurrent >= 0 && m_nCurrent < (int)m_Working.size()) ? &m_Working[m_nCurrent] : nullptr;
}
const CMaterialDialog::Entry* CMaterialDialog::CurrentEntry() const {
  return (m_nCurrent >= 0 && m_nCurrent < (int)m_Working.size()) ? &m_Working[m_nCurrent] : nullptr;
}
const CMaterial* CMaterialDialog::GetCurrent() const {
  const Entry* e = CurrentEntry();
  return e ? e->pCopy : nullptr;
}

void CMaterialDialog::ShowCurrent() {
  const CMaterial* m = GetCurrent();
  m_Shown = CMaterialFieldTexts();
  if (!m) return;
  m_Shown.name = m->GetName();
  m_Shown.nu = DdxFieldText(m->GetNu());
  // In the display units without the conversion's noise, and G as the calculation takes it
  // (a material without a G of its own has E / (2 (1 + nu))): an unchanged field is not
  // written back, so the derived G stays derived.
  const double fM = m_Units.dModulusFactor, fD = m_Units.dDensityFactor;
  m_Shown.E = DdxFieldText(m->GetModOfElast() * fM);
  m_Shown.G = DdxFieldText(m->GetEffModOfShear() * fM);
  m_Shown.density = DdxFieldText(m->GetRho() * fD);
  m_Shown.red = DdxFieldText(m->GetRed() * 100.0);
  m_Shown.green = DdxFieldText(m->GetGreen() * 100.0);
  m_Shown.blue = DdxFieldText(m->GetBlue() * 100.0);
  m_Shown.opacity = DdxFieldText(m->GetSat() * 100.0);
}

int CMaterialDialog::GetElemCount() const {
  const CMaterial* m = GetCurrent();
  return m ? m->GetElemCount() : 0;
}

bool CMaterialDialog::IsBase() const {
  const CMaterial* m = GetCurrent();
  return m && m->IsFlagBit(CMaterial::kBaseMaterialBit);
}

bool CMaterialDialog::AreFieldsEnabled() const {
  const CMaterial* m = GetCurrent();
  return m && m->GetName() != kVoidMaterialName;
}

COLORREF CMaterialDialog::GetColor() const {
  const CMaterial* m = GetCurrent();
  if (!m) return 0;
  return PercentsToColor(m->GetRed() * 100.0, m->GetGreen() * 100.0, m->GetBlue() * 100.0);
}

// With bStore false this is a dry run: m stays null, and the texts are checked but nothing is set.
// Fields are handled in the order of the calls below, and the first failure is the one reported.
bool CMaterialDialog::ReadFieldTexts(const CMaterialFieldTexts& t, CString* pError, bool bStore) {
  CMaterial* m = bStore && CurrentEntry() ? CurrentEntry()->pCopy : nullptr;
  bool ok = true;
  CString first;
  // One field: read when its text changed since it was shown; a failure is remembered and
  // the other fields are still taken.
  // A number in display units beyond what the material can hold (its value in N/mm² or
  // kg/mm³ not a finite number, which a stored document could not be opened with) is not read.
  const double fM = m_Units.dModulusFactor, fD = m_Units.dDensityFactor;
  auto field = [&](const CString& text, const CString& shown, bool ranged, auto store, double factor = 1.0) {
    if (text == shown) return;
    double v = 0.0;
    CString why;
    bool read = ranged ? DdxReadDoubleRange(text, 0.0, 100.0, v, &why) : DdxReadDouble(text, v, &why);
    // With a factor of 0.001, an entry of 1e306 is a valid number but would be stored as 1e309,
    // which overflows to infinity.
    if (read && !std::isfinite(v / factor)) {
      read = false;
      why = kDdxNotNumber;
    }
    if (!read) {
      if (ok) first = why;
      ok = false;
      return;
    }
    if (m) store(v);
  };
  field(t.nu, m_Shown.nu, false, [&](double v) { m->SetNu(v); });
  field(
      t.density, m_Shown.density, false, [&](double v) { m->SetRho(v / fD); }, fD);
  field(
      t.E, m_Shown.E, false, [&](double v) { m->SetModOfElast(v / fM); }, fM);
  field(
      t.G, m_Shown.G, false, [&](double v) { m->SetModOfShear(v / fM); }, fM);
  // SetColor takes all three channels, so a colour field passes on the other two as they are now,
  // including one just changed by the call before.
  field(t.red, m_Shown.red, true, [&](double v) { m->SetColor(v * 0.01, m->GetGreen(), m->GetBlue()); });
  field(t.green, m_Shown.green, true, [&](double v) { m->SetColor(m->GetRed(), v * 0.01, m->GetBlue()); });
  field(t.blue, m_Shown.blue, true, [&](double v) { m->SetColor(m->GetRed(), m->GetGreen(), v * 0.01); });
  field(t.opacity, m_Shown.opacity, true, [&](double v) { m->SetSat(v * 0.01); });
  if (!ok && pError) *pError = first;
  return ok;
}

bool CMaterialDialog::StoreMaterialFields(const CMaterialFieldTexts& texts, CString* pError) {
  if (!CurrentEntry()) return true;
  bool ok = ReadFieldTexts(texts, pError, true);
  // What was taken now counts as shown; a field that could not be read differs from what is
  // shown and is read again (and reported by OK).
  const CString name = m_Shown.name;
  ShowCurrent();
  // The name is handled by OnChangeName and not by this method, so the shown name is left as it
  // was.
  m_Shown.name = name;
  return ok;
}

// Ignores case and skips deleted entries, whose names are free again. Passing the material itself
// as pExcept lets steel be renamed to Steel.
bool CMaterialDialog::NameTaken(const CString& name, const Entry* pExcept) const {
  for (const Entry& e : m_Working)
    if (&e != pExcept && !e.bDeleted && e.pCopy->GetName().CompareNoCase(name) == 0) return true;
  return false;
}

bool CMaterialDialog::OnChangeName(const CString& name) {
  Entry* e = CurrentEntry();
  if (!e) return false;
  // The exact comparison comes first, so leaving VOID or another name unchanged raises no message.
  if (name == e->pCopy->GetName()) return true;
  const char* refusal = nullptr;
  if (IsVoidName(e->pCopy->GetName()))
    refusal = kTextCannotChangeVoid;
  else if (name.IsEmpty())
    refusal = kTextMaterialNeedsName;
  else if (IsVoidName(name))
    refusal = kTextIllegalMaterialName;
  else if (NameTaken(name, e))
    refusal = kTextDuplicateMaterial;
  // After a refusal the shown name goes back to the stored one, and the material is not touched.
  if (refusal) {
    AfxMessageBox(refusal, MB_OK);
    m_Shown.name = e->pCopy->GetName();
    return false;
  }
  e->pCopy->SetName(name);
  m_Shown.name = name;
  return true;
}

void CMaterialDialog::OnColorChange(COLORREF color) {
  CMaterial* m = CurrentEntry() ? CurrentEntry()->pCopy : nullptr;
  if (!m) return;
  // Colours are taken as whole percents: channel 128 gives 50.2, cut to 50 and stored as 0.5.
  m->SetColor(ChannelToPercent(TvlGetR(color)) * 0.01, ChannelToPercent(TvlGetG(color)) * 0.01,
              ChannelToPercent(TvlGetB(color)) * 0.01);
  ShowCurrent();
}

// Works as a switch: on the base material it clears the flag, on another it sets the flag once the
// present base materials have given it up.
void CMaterialDialog::OnBaseMaterial() {
  Entry* cur = CurrentEntry();
  if (!cur) return;
  const CString name = cur->pCopy->GetName();
  if (name == kVoidMaterialName) {
    AfxMessageBox(kTextVoidNotBase, MB_OK);
    return;
  }
  if (cur->pCopy->IsFlagBit(CMaterial::kBaseMaterialBit)) {
    for (Entry& e : m_Working)
      if (e.pCopy->GetName() == name) e.pCopy->SetFlag(0);
    return;
  }
  // Every other base material is asked about; Cancel puts back the flags already cleared.
  std::vector<std::pair<CMaterial*, DWORD>> cleared;
  for (Entry& e : m_Working) {
    if (e.bDeleted || !e.pCopy->IsFlagBit(CMaterial::kBaseMaterialBit)) continue;
    CString question;
    question.Format(kTextBaseQuestion, e.pCopy->GetName().GetString(), name.GetString());
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) {
      for (auto& [m, flag] : cleared) m->SetFlag(flag);
      return;
    }
    // The flag word is saved before it is cleared, since SetFlag(0) wipes all of it and not just
    // the base bit.
    cleared.emplace_back(e.pCopy, e.pCopy->GetFlag());
    e.pCopy->SetFlag(0);
  }
  // A material pending deletion gives up the base flag too.
  for (Entry& e : m_Working)
    if (e.bDeleted) e.pCopy->RemoveFlagBit(CMaterial::kBaseMaterialBit);
  for (Entry& e : m_Working)
    if (!e.bDeleted && e.pCopy->GetName() == name) e.pCopy->AddFlagBit(CMaterial::kBaseMaterialBit);
}

void CMaterialDialog::OnNewMaterial(CMaterialDialogRunner& runner) {
  CDlgMatType type;
  if (runner.RunMatType(type) != IDOK) return;
  const CMaterialTemplate& t = MaterialTemplate(type.m_nType);
  // Templates are in model units and the new-material dialog works in display units, so E, G and
  // density are scaled here and divided by the same factors when the material is made.
  AddNewMaterial(runner, t.name, t.E * m_Units.dModulusFactor, t.G * m_Units.dModulusFactor, t.nu,
                 t.density * m_Units.dDensityFactor, t.red, t.green, t.blue);
}

void CMaterialDialog::AddNewMaterial(CMaterialDialogRunner& runner, const CString& name, double E, double G, double nu,
                                     double density, double red, double green, double blue) {
  CNewMaterialDlg dlg(m_Units);
  dlg.m_strName = name;
  dlg.m_dE = E;
  dlg.m_dG = G;
  dlg.m_dNu = nu;
  dlg.m_dDensity = density;
  dlg.m_dRed = red;
  dlg.m_dGreen = green;
  dlg.m_dBlue = blue;
  // The dialog opens again, with everything as entered, while the name is refused.
  for (;;) {
    if (runner.RunNewMaterial(dlg) != IDOK) return;
    const char* refusal = nullptr;
    if (dlg.m_strName.IsEmpty())
      refusal = kTextMaterialNeedsName;
    else if (IsVoidName(dlg.m_strName))
      refusal = kTextIllegalMaterialName;
    else if (NameTaken(dlg.m_strName, nullptr))
      refusal = kTextDuplicateMaterial;
    else if (!std::isfinite(dlg.m_dDensity / m_Units.dDensityFactor) ||
             !std::isfinite(dlg.m_dE / m_Units.dModulusFactor) || !std::isfinite(dlg.m_dG / m_Units.dModulusFactor))
      refusal = kDdxNotNumber;  // beyond what the material can hold (see ReadFieldTexts)
    if (!refusal) break;
    AfxMessageBox(refusal, MB_OK);
  }
  CMaterial* m =
      new CMaterial(dlg.m_strName, dlg.m_dDensity / m_Units.dDensityFactor, dlg.m_dE / m_Units.dModulusFactor,
                    dlg.m_dG / m_Units.dModulusFactor, dlg.m_dNu, kMaterialThermalExpansion);
  m->SetColor(dlg.m_dRed * 0.01, dlg.m_dGreen * 0.01, dlg.m_dBlue * 0.01);
  m->SetSat(dlg.m_dOpacity * 0.01);
  // The null original makes ApplyChanges add this one to the document. Being the last entry and
  // not deleted, it is also the last row, which is then selected.
  m_Working.push_back({m, nullptr, false});
  RebuildList();
  SelectEntry((int)m_List.size() - 1);
}

void CMaterialDialog::OnDeleteMaterial() {
  Entry* cur = CurrentEntry();
  if (m_Working.size() <= 1 || (int)m_List.size() <= 1) {
    // A second attempt on "VOID" says why "VOID" stays, not that it is the last one.
    if (!(cur && IsVoidName(cur->pCopy->GetName()) && m_Working.size() > 1)) {
      AfxMessageBox(kTextCannotDeleteLast, MB_OK);
      return;
    }
  }
  if (!cur) return;
  if (IsVoidName(cur->pCopy->GetName())) {
    AfxMessageBox(kTextCannotDeleteVoid, MB_OK);
    return;
  }
  // The copy's count dates from Init and the original's is current, so a use that began in the
  // meantime also blocks the deletion.
  if (cur->pCopy->GetElemCount() != 0 || (cur->pOriginal && cur->pOriginal->GetElemCount() != 0)) {
    AfxMessageBox(kTextCannotDeleteUsed, MB_OK);
    return;
  }
  cur->bDeleted = true;
  cur->pCopy->RemoveFlagBit(CMaterial::kBaseMaterialBit);
  RebuildList();
  m_nCurrent = -1;
  m_nSelection = -1;
  SelectEntry(0);
}

void CMaterialDialog::ApplyChanges() {
  if (!m_pMaterials) return;
  // Only a write-back that changes a material, drops one or adds one changes the document.
  bool changed = false;
  // Indices shift when entries drop out, so the current one is followed into kept: of three
  // entries with the second deleted, current 2 becomes 1.
  const int currentBefore = m_nCurrent;
  std::vector<Entry> kept;
  int newCurrent = -1;
  for (int i = 0; i < (int)m_Working.size(); ++i) {
    Entry e = m_Working[i];
    if (e.bDeleted) {
      CMaterial* orig = e.pOriginal;
      // A material that a segment or section still holds is never freed: it stays listed.
      if (orig && orig->GetElemCount() != 0) {
        e.bDeleted = false;
        if (i == currentBefore) newCurrent = (int)kept.size();
        kept.push_back(e);
        continue;
      }
      if (orig) {
        changed = true;
        POSITION pos = m_pMaterials->Find(orig);
        if (pos) m_pMaterials->RemoveAt(pos);
        delete orig;
        if (m_ppActive && *m_ppActive == orig) *m_ppActive = nullptr;
      }
      // An entry added and deleted before a write-back has no original, so just its copy goes and
      // changed stays as it was.
      delete e.pCopy;
      continue;
    }
    const CMaterial& c = *e.pCopy;
    if (e.pOriginal) {
      CMaterial& o = *e.pOriginal;
      // Compared before the setters below overwrite the original, otherwise no difference would be
      // left to find.
      changed = changed || o.GetRed() != c.GetRed() || o.GetGreen() != c.GetGreen() || o.GetBlue() != c.GetBlue() ||
                o.GetFlag() != c.GetFlag() || o.GetModOfElast() != c.GetModOfElast() ||
                o.GetModOfShear() != c.GetModOfShear() || o.GetName() != c.GetName() || o.GetNu() != c.GetNu() ||
                o.GetRho() != c.GetRho() || o.GetSat() != c.GetSat();
      o.SetColor(c.GetRed(), c.GetGreen(), c.GetBlue());
      o.SetFlag(c.GetFlag());
      o.SetModOfElast(c.GetModOfElast());
      o.SetModOfShear(c.GetModOfShear());
      o.SetName(c.GetName());
      o.SetNu(c.GetNu());
      o.SetRho(c.GetRho());
      o.SetSat(c.GetSat());
    } else {
      // The document gets an object of its own, without elements, so this dialog can still free
      // its copy.
      CMaterial* m = MakeCopy(c, false);
      m_pMaterials->AddTail(m);
      // Remembered so that a later call updates this material instead of adding it a second time.
      e.pOriginal = m;
      changed = true;
    }
    if (i == currentBefore) newCurrent = (int)kept.size();
    kept.push_back(e);
  }
  m_Working = kept;
  if (changed) m_bWrittenBack = true;
  // An active material that went follows the base material, else the first one that is not
  // "VOID", else the first one.
  if (m_ppActive && *m_ppActive == nullptr) {
    // This also runs when there was no active material to begin with. A base material ends the
    // search at once; until then the first one not named VOID is held as the candidate.
    CMaterial* pick = nullptr;
    for (POSITION pos = m_pMaterials->GetHeadPosition(); pos;) {
      CMaterial* m = DYNAMIC_DOWNCAST(CMaterial, m_pMaterials->GetNext(pos));
      if (!m) continue;
      if (m->IsFlagBit(CMaterial::kBaseMaterialBit)) {
        pick = m;
        break;
      }
      if (!pick && m->GetName() != kVoidMaterialName) pick = m;
    }
    if (!pick && !m_pMaterials->IsEmpty()) pick = DYNAMIC_DOWNCAST(CMaterial, m_pMaterials->GetHead());
    *m_ppActive = pick;
  }
  RebuildList();
  m_nCurrent = newCurrent;
  m_nSelection = -1;
  for (int k = 0; k < (int)m_List.size(); ++k)
    if (m_List[k] == m_nCurrent) m_nSelection = k;
  // Without a surviving current material row 0 takes its place; otherwise the fields are shown
  // afresh, so the texts just applied count as unchanged.
  if (m_nSelection < 0 && !m_List.empty()) {
    SelectEntry(0);
  } else {
    ShowCurrent();
  }
}

bool CMaterialDialog::OnOK(const CMaterialFieldTexts& texts) {
  CString error;
  // Everything is read and checked before anything is stored or written back.
  if (!ReadFieldTexts(texts, &error, false)) {
    AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // OnChangeName stands last in the condition because it renames and shows messages; VOID, whose
  // fields are disabled, does not reach it. A refusal returns before any field is stored.
  if (CurrentEntry() && texts.name != CurrentEntry()->pCopy->GetName() && AreFieldsEnabled() &&
      !OnChangeName(texts.name))
    return false;
  // The same texts passed the dry run above, so the result needs no check.
  StoreMaterialFields(texts);
  ApplyChanges();
  return true;
}
