/*
 * Holds the state behind the dialogs that edit segments, nodes, sections and compounds, apart from
 * their widgets. Each OnInitDialog turns what the opener set into captions, visibility flags and
 * material entries; the handlers then keep the members in step with the user's choices and typing.
 * Where materials are listed in sorted order, a choice is turned back into a material by its name,
 * while the massive section keeps list order and goes by position. OnInitDialog is meant to run
 * once per opening, because it rewrites some of its own inputs.
 */
#include "dialogs/edit.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "dialogs/ddx.h"
#include "elastlib/material.h"

const char* const kDlgNoChange = "No change";
// A section name equal to this marks that several segments are being edited;
// CDlgEditSection::OnInitDialog tests for it and clears it.
const char* const kDlgSeveralSegments = "NO_NAME";

const char* const CDlgEditBeam::kCaption = "Edit Element";
const char* const CDlgEditNode::kCaption = "Edit Node";
const char* const CDlgEditSection::kCaption = "Edit Section";
const char* const CDlgEditSection::kSeveralCaption = "Edit Elements";
const char* const CDlgEditThWCrSect::kCaption = "Edit thinwalled cross section";
const char* const CMassSectEditDlg::kCaption = "Edit Section";

namespace {

// The leading number of a text as the C library reads it ("C" locale); 0 when there is none
// or it is not finite.
double LeadingNumber(const CString& text) {
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
  // No end pointer is taken, so whatever follows the number is ignored: "12 mm" gives 12.
  const double v = strtod_l(text.GetString(), nullptr, c);
  return std::isfinite(v) ? v : 0.0;
}

// "." or "0." followed by at most 39 zeros: a positive width being typed.
bool IsPartialZero(const CString& text) {
  const std::string& s = text.str();
  size_t i = 0;
  if (s.rfind("0.", 0) == 0)
    i = 2;
  else if (s.rfind(".", 0) == 0)
    i = 1;
  else
    return false;
  if (s.size() - i > 39) return false;
  // An empty remainder passes as well, so "." and "0." on their own count as a width being typed.
  return std::all_of(s.begin() + (long)i, s.end(), [](char ch) { return ch == '0'; });
}

}  // namespace

CString BracketedUnit(const CString& unit) {
  // Only the closing bracket is added: "mm" becomes "mm)", and a second call would make it "mm))".
  CString u = unit + ")";
  u.Remove(' ');
  return u;
}

std::vector<CString> MaterialNames(const CObList* pList) {
  std::vector<CString> names;
  if (!pList) return names;
  for (POSITION pos = pList->GetHeadPosition(); pos;) {
    auto* m = dynamic_cast<CMaterial*>(pList->GetNext(pos));
    // An object that is no material still gets an empty name, so that the names stay level with
    // the list positions; CMassSectEditDlg::MaterialOf depends on that.
    names.push_back(m ? m->GetName() : CString());
  }
  return names;
}

CMaterial* MaterialNamed(const CObList* pList, const CString& name) {
  CMaterial* found = nullptr;
  if (!pList) return nullptr;
  for (POSITION pos = pList->GetHeadPosition(); pos;) {
    auto* m = dynamic_cast<CMaterial*>(pList->GetNext(pos));
    // The search goes on after a hit, so of several materials with the same name the last one is
    // returned. Case matters here, unlike in FindExact.
    if (m && m->GetName() == name) found = m;
  }
  return found;
}

void CMaterialCombo::Fill(const CObList* pList, const CString& first) {
  entries.clear();
  std::vector<CString> names = MaterialNames(pList);
  // Names that differ only in case keep their list order.
  std::stable_sort(names.begin(), names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // Added after the sort so that it stays at index 0, where the handlers expect "No change".
  if (!first.IsEmpty()) entries.push_back(first);
  entries.insert(entries.end(), names.begin(), names.end());
  selection = -1;
}

int CMaterialCombo::FindExact(const CString& text) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].CompareNoCase(text) == 0) return (int)i;
  return -1;
}

// ---- segment ----

void CDlgEditBeam::OnInitDialog() {
  m_strUnit = BracketedUnit(m_strUnit);
  m_combo.Fill(m_pMaterialList);
  // Without a material, or with one that is not in the list, the selection stays at -1.
  if (m_pMaterial) m_combo.selection = m_combo.FindExact(m_pMaterial->GetName());
}

void CDlgEditBeam::OnSelchangeMaterial(int index) {
  // An index outside the entries, such as -1 for no selection, leaves the material as it was.
  if (index < 0 || index >= (int)m_combo.entries.size()) return;
  m_combo.selection = index;
  m_pMaterial = MaterialNamed(m_pMaterialList, m_combo.entries[index]);
}

// ---- node ----

void CDlgEditNode::OnInitDialog() {
  m_bShowCoordinates = !m_bOffsetMode;
  m_bShowOffsets = m_bOffsetMode;
  m_bShowNoChangeNote = m_bOffsetMode;
  m_bShowSpacing = true;
  // A spacing of -1 is the opener's mark for no spacing to edit. This has to follow the
  // assignments above, since it overrides two of them, and the mark itself is replaced by 0.
  if (m_dSpacing == -1.0) {
    m_bShowNoChangeNote = false;
    m_dSpacing = 0.0;
    m_bShowSpacing = false;
  }
  // Fixed at opening: the box keeps its third state even after a click has cleared
  // m_nUndetermined.
  m_bThreeState = m_nUndetermined == 1;
}

void CDlgEditNode::OnClickDisconnect() {
  if (!m_bThreeState) {
    m_nDisconnect = m_nDisconnect ? 0 : 1;
    return;
  }
  // undetermined -> checked -> unchecked -> undetermined
  if (m_nUndetermined == 1 && m_nDisconnect == 1) {
    m_nUndetermined = 0;
  } else if (m_nUndetermined == 0 && m_nDisconnect == 1) {
    m_nDisconnect = 0;
  } else {
    m_nUndetermined = 1;
    // The undetermined state is stored with m_nDisconnect at 1, which is what the first branch
    // needs to make the next click give checked.
    m_nDisconnect = 1;
  }
}

CDlgEditNode::CheckState CDlgEditNode::BoxState() const {
  // Tested first, because m_nDisconnect may also be 1 while the box is undetermined.
  if (m_nUndetermined == 1) return kIndeterminate;
  return m_nDisconnect ? kChecked : kUnchecked;
}

bool CDlgEditNode::ReadSpacing(const CString& text, double& value, CString* pError) {
  return DdxReadDoubleRange(text, 0.0, 1e36, value, pError);
}

// ---- thin-walled section or several segments ----

void CDlgEditSection::OnInitDialog() {
  m_strUnit = BracketedUnit(m_strUnit);
  m_strCaption = kCaption;
  m_bNameEnabled = true;
  // Must come before the name is shown: the marker is emptied and the field disabled, so that it
  // is not taken for a real name.
  if (m_strName == kDlgSeveralSegments) {
    m_strCaption = kSeveralCaption;
    m_strName.Empty();
    m_bNameEnabled = false;
  }
  m_combo.Fill(m_pMaterialList, kDlgNoChange);
  m_combo.selection = 0;
  m_pMaterial = nullptr;
}

void CDlgEditSection::OnSelchangeMaterial(int index) {
  if (index < 0 || index >= (int)m_combo.entries.size()) return;
  m_combo.selection = index;
  // Index 0 is not looked up by name, as a material could itself be called "No change". A null
  // material stands for that entry.
  m_pMaterial = index == 0 ? nullptr : MaterialNamed(m_pMaterialList, m_combo.entries[index]);
}

double CDlgEditSection::WidthFromText(CString text) {
  const int comma = text.Find(',');
  // The text is a copy, so the caller's stays as typed. ",5" becomes ".5", then "0.5", and gives
  // 0.5; a text without a number gives 0.
  if (comma >= 0) text.SetAt(comma, '.');
  if (text.GetLength() > 0 && text.GetAt(0) == '.') text.Insert(0, '0');
  return LeadingNumber(text);
}

void CDlgEditSection::OnOK() { m_dWidth = WidthFromText(m_strWidth); }

// ---- thin-walled compound ----

void CDlgEditThWCrSect::OnInitDialog() {
  m_strUnit = BracketedUnit(m_strUnit);
  m_combo.Fill(m_pMaterialList, kDlgNoChange);
  m_combo.selection = 0;
  m_pMaterial = nullptr;
}

void CDlgEditThWCrSect::OnSelchangeMaterial(int index) {
  if (index < 0 || index >= (int)m_combo.entries.size()) return;
  m_combo.selection = index;
  m_pMaterial = index == 0 ? nullptr : MaterialNamed(m_pMaterialList, m_combo.entries[index]);
}

bool CDlgEditThWCrSect::OnChangeWidth(const CString& text) {
  m_strWidth = text;
  m_dWidth = LeadingNumber(text);
  // Runs on each change of the text, so it must let through beginnings that are not yet positive:
  // "0", "0." and "0.00" pass on the way to "0.005". Other texts without a positive number, "-3"
  // or an empty one, put the field back to "No change" with width 0.
  if (text == "0" || m_dWidth > 0.0 || IsPartialZero(text)) return true;
  m_dWidth = 0.0;
  m_strWidth = kDlgNoChange;
  return false;
}

// ---- massive section ----

void CMassSectEditDlg::OnInitDialog() {
  m_entries.clear();
  // Has to be read before m_nSelection is overwritten with 0 below.
  m_bSeveral = m_nSelection == -1;
  m_bNameEnabled = !m_bSeveral;
  if (m_bSeveral) {
    m_nSelection = 0;
    m_entries.push_back(kDlgNoChange);
  }
  for (const CString& name : MaterialNames(m_pMaterialList)) m_entries.push_back(name);
}

CMaterial* CMassSectEditDlg::MaterialOf(int index) const {
  // With several sections "No change" takes index 0, so the materials are shifted by one: index 2
  // is list position 1, and index 0 gives -1 and thus no material.
  const int k = m_bSeveral ? index - 1 : index;
  if (!m_pMaterialList || k < 0) return nullptr;
  POSITION pos = m_pMaterialList->FindIndex(k);
  return pos ? dynamic_cast<CMaterial*>(m_pMaterialList->GetAt(pos)) : nullptr;
}
