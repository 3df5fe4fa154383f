/*
 * Builds the Qt windows for editing segments, nodes, thin-walled sections and compounds, and
 * massive sections. Each window holds a reference to a logic object, runs its OnInitDialog first,
 * and creates its widgets from the members found there. Material choices go to the logic at once,
 * while most other fields are handed over when OK is pressed. The Run functions show a window
 * modally and return IDOK or IDCANCEL, and two of them also copy between a plain record and the
 * logic.
 */
#include "dialogs/qt/edit_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ddx.h"

namespace {

QDialogButtonBox* OkCancel(QDialog* d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  // accept is virtual, so the connection reaches the override in each window and its checks run
  // before the dialog closes.
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, const CString& text = CString()) {
  auto* e = new QLineEdit(ToQt(text), parent);
  e->setObjectName(name);
  return e;
}

QLineEdit* UnitField(QWidget* parent, const char* name, const CString& text) {
  QLineEdit* e = Edit(parent, name, text);
  e->setReadOnly(true);
  e->setMaximumWidth(90);
  return e;
}

QComboBox* Combo(QWidget* parent, const char* name, const std::vector<CString>& entries, int selection) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const CString& e : entries) c->addItem(ToQt(e));
  // The selection is set before the callers connect their handlers, so filling the box does not
  // count as a material change in the logic.
  c->setCurrentIndex(selection);
  return c;
}

// A number field that shows its value (shown = stored x factor) as every field does.
QLineEdit* NumberEdit(QWidget* parent, const char* name, double shown, double factor = 1.0) {
  QLineEdit* e = Edit(parent, name);
  FitNumberField(e);
  // Keeps the exact value behind the displayed text, so an untouched field is read back by TextOf
  // without rounding.
  ShowField(e, shown, factor);
  return e;
}

// Reads a number field; false (with the framework's message, the field focused) otherwise.
bool ReadNumber(QLineEdit* field, double& value) {
  CString error;
  if (DdxReadDouble(TextOf(field), value, &error)) return true;
  DlgMessage(error);
  field->setFocus();
  // With the whole text selected, the next key replaces the rejected entry.
  field->selectAll();
  return false;
}

// The name group and the "Change all elements properties" group of the section dialogs.
template <class Logic>
void BuildSectionLayout(QDialog* d, Logic& logic, const char* nameGroup, QLineEdit*& name, QLineEdit*& width,
                        QComboBox*& material) {
  // A template, because the logic classes need only share the member names used here. The created
  // name, width and material widgets go back through the reference parameters, and the caller
  // connects their signals.
  auto* layout = new QVBoxLayout(d);
  auto* ng = new QGroupBox(nameGroup, d);
  auto* nl = new QVBoxLayout(ng);
  name = Edit(ng, "name", logic.m_strName);
  nl->addWidget(name);
  layout->addWidget(ng);
  auto* all = new QGroupBox("Change all elements properties", d);
  auto* g = new QGridLayout(all);
  g->addWidget(new QLabel("Width", all), 0, 0);
  // The width is a plain text field, not a number field, because it can hold the "No change" text
  // as well as a number.
  width = Edit(all, "width", logic.m_strWidth);
  g->addWidget(width, 0, 1);
  g->addWidget(UnitField(all, "unit", logic.m_strUnit), 0, 2);
  g->addWidget(new QLabel("Material", all), 1, 0);
  material = Combo(all, "material", logic.m_combo.entries, logic.m_combo.selection);
  g->addWidget(material, 1, 1, 1, 2);
  layout->addWidget(all);
  layout->addWidget(OkCancel(d));
}

}  // namespace

// ---- segment ----

CDlgEditBeamWnd::CDlgEditBeamWnd(CDlgEditBeam& logic, QWidget* parent) : CNameWidthMaterialWnd(parent), m_logic(logic) {
  // Must come before the widgets are built, since they copy their first contents from the logic's
  // members.
  logic.OnInitDialog();
  setWindowTitle(CDlgEditBeam::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* ng = new QGroupBox("Element name", this);
  auto* nl = new QVBoxLayout(ng);
  m_pName = Edit(ng, "name", logic.m_strName);
  nl->addWidget(m_pName);
  layout->addWidget(ng);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Width", this), 0, 0);
  m_pWidth = NumberEdit(this, "width", logic.m_dWidth);
  g->addWidget(m_pWidth, 0, 1);
  g->addWidget(UnitField(this, "unit", logic.m_strUnit), 0, 2);
  g->addWidget(new QLabel("Material", this), 1, 0);
  m_pMaterial = Combo(this, "material", logic.m_combo.entries, logic.m_combo.selection);
  g->addWidget(m_pMaterial, 1, 1, 1, 2);
  layout->addLayout(g);
  layout->addWidget(OkCancel(this));
  // The material reaches the logic as soon as it changes, even if the dialog is cancelled later.
  // Callers should therefore use the logic's result only after IDOK.
  connect(m_pMaterial, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.OnSelchangeMaterial(i); });
}

// The width is checked first; if it cannot be read, nothing is stored and the window stays open on
// that field.
void CDlgEditBeamWnd::accept() {
  double width = 0.0;
  if (!ReadNumber(m_pWidth, width)) return;
  m_logic.m_dWidth = width;
  m_logic.m_strName = TextOf(m_pName);
  QDialog::accept();
}

// ---- node ----

CDlgEditNodeWnd::CDlgEditNodeWnd(CDlgEditNode& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  logic.OnInitDialog();
  setWindowTitle(CDlgEditNode::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* idGroup = new QGroupBox("Node ID", this);
  auto* il = new QVBoxLayout(idGroup);
  QLineEdit* id = Edit(idGroup, "id", TvlFormat("%u", logic.m_uID));
  id->setReadOnly(true);
  il->addWidget(id);
  layout->addWidget(idGroup);
  auto* coords = new QGroupBox(logic.m_bShowOffsets ? "Offset coordinates" : "Coordinates", this);
  coords->setObjectName(logic.m_bShowOffsets ? "offsetCoordinates" : "coordinates");
  auto* cl = new QGridLayout(coords);
  cl->addWidget(new QLabel("Y Coord", coords), 0, 0);
  // The member is already in the displayed unit, and accept stores the typed number back without
  // scaling. The factor only serves the exact text kept behind the field.
  m_pY = NumberEdit(coords, "y", logic.m_dY, logic.m_dUnitFactor);
  cl->addWidget(m_pY, 0, 1);
  cl->addWidget(UnitField(coords, "unitY", logic.m_strUnitY), 0, 2);
  cl->addWidget(new QLabel("Z Coord", coords), 1, 0);
  m_pZ = NumberEdit(coords, "z", logic.m_dZ, logic.m_dUnitFactor);
  cl->addWidget(m_pZ, 1, 1);
  cl->addWidget(UnitField(coords, "unitZ", logic.m_strUnitZ), 1, 2);
  if (logic.m_bShowNoChangeNote) {
    auto* note = new QLabel("0 indicates no change", coords);
    note->setObjectName("noChangeNote");
    cl->addWidget(note, 2, 0, 1, 3);
  }
  layout->addWidget(coords);
  auto* spacing = new QGroupBox("Node-spacing (Mesh-control)", this);
  spacing->setObjectName("spacingGroup");
  auto* sl = new QGridLayout(spacing);
  m_pSpacing = NumberEdit(spacing, "spacing", logic.m_dSpacing, logic.m_dUnitFactor);
  // The logic holds this as a number; any nonzero value locks the field, though its text can still
  // be read by accept.
  m_pSpacing->setReadOnly(logic.m_nSpacingReadOnly != 0);
  sl->addWidget(m_pSpacing, 0, 0);
  sl->addWidget(UnitField(spacing, "unitSpacing", logic.m_strUnitSpacing), 0, 1);
  // The group is hidden rather than left out, so m_pSpacing always exists. accept looks at the
  // same flag to decide whether to read it.
  spacing->setVisible(logic.m_bShowSpacing);
  layout->addWidget(spacing);
  auto* assoc = new QGroupBox("Associated elem.", this);
  auto* al = new QVBoxLayout(assoc);
  QLineEdit* count = Edit(assoc, "associated", TvlFormat("%u", logic.m_uAssociated));
  count->setReadOnly(true);
  al->addWidget(count);
  layout->addWidget(assoc);
  m_pDisconnect = new QCheckBox("Disconnect node", this);
  m_pDisconnect->setObjectName("disconnect");
  m_pDisconnect->setTristate(logic.m_bThreeState);
  layout->addWidget(m_pDisconnect);
  layout->addWidget(OkCancel(this));
  // Shows the logic's starting state before the click handler is connected.
  ShowBox();
  // The logic decides each state; the box only shows it.
  connect(m_pDisconnect, &QCheckBox::clicked, this, [this] {
    // Qt has already switched the box by itself when this runs. ShowBox then replaces that state
    // with the one the logic decided on.
    m_logic.OnClickDisconnect();
    ShowBox();
  });
}

// Copies the logic's state to the box with signals blocked, so that showing a state is not
// reported as a change. States other than indeterminate and checked appear as unchecked.
void CDlgEditNodeWnd::ShowBox() {
  const QSignalBlocker block(m_pDisconnect);
  switch (m_logic.BoxState()) {
    case CDlgEditNode::kIndeterminate:
      m_pDisconnect->setCheckState(Qt::PartiallyChecked);
      break;
    case CDlgEditNode::kChecked:
      m_pDisconnect->setCheckState(Qt::Checked);
      break;
    default:
      m_pDisconnect->setCheckState(Qt::Unchecked);
      break;
  }
}

void CDlgEditNodeWnd::accept() {
  // The spacing starts from the stored value, so a hidden field hands back what was there before.
  double y = 0.0, z = 0.0, spacing = m_logic.m_dSpacing;
  if (!ReadNumber(m_pY, y) || !ReadNumber(m_pZ, z)) return;
  if (m_logic.m_bShowSpacing) {
    CString error;
    // The spacing has its own reader instead of ReadNumber, so the logic class decides which
    // entries it accepts.
    if (!CDlgEditNode::ReadSpacing(TextOf(m_pSpacing), spacing, &error)) {
      DlgMessage(error);
      m_pSpacing->setFocus();
      return;
    }
  }
  // Stored only after all the fields have been read, so a bad entry in one does not leave the node
  // partly changed.
  m_logic.m_dY = y;
  m_logic.m_dZ = z;
  m_logic.m_dSpacing = spacing;
  QDialog::accept();
}

// ---- thin-walled section or several segments ----

CDlgEditSectionWnd::CDlgEditSectionWnd(CDlgEditSection& logic, QWidget* parent)
    : CNameWidthMaterialWnd(parent), m_logic(logic) {
  logic.OnInitDialog();
  setWindowTitle(ToQt(logic.m_strCaption));
  BuildSectionLayout(this, logic, "Section name", m_pName, m_pWidth, m_pMaterial);
  // A disabled name field still holds its text, and accept copies it back unchanged.
  m_pName->setEnabled(logic.m_bNameEnabled);
  connect(m_pMaterial, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.OnSelchangeMaterial(i); });
}

// Hands over the raw texts and leaves their evaluation to the logic's OnOK, which needs both
// strings set first. There is no refusal here: the window closes whatever the width text was.
void CDlgEditSectionWnd::accept() {
  m_logic.m_strName = TextOf(m_pName);
  m_logic.m_strWidth = TextOf(m_pWidth);
  m_logic.OnOK();
  QDialog::accept();
}

// ---- thin-walled compound ----

CDlgEditThWCrSectWnd::CDlgEditThWCrSectWnd(CDlgEditThWCrSect& logic, QWidget* parent)
    : CNameWidthMaterialWnd(parent), m_logic(logic) {
  logic.OnInitDialog();
  setWindowTitle(CDlgEditThWCrSect::kCaption);
  // The layout helper sets the three widget pointers, so the connections below have to come after
  // it.
  BuildSectionLayout(this, logic, "Cross section name", m_pName, m_pWidth, m_pMaterial);
  connect(m_pMaterial, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.OnSelchangeMaterial(i); });
  // Each change of the width text passes the filter; an unusable text shows "No change".
  connect(m_pWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!m_logic.OnChangeWidth(FromQt(text))) {
      // Blocks the field's signals while its text is replaced, so that listeners are not told of a
      // change the user did not make.
      const QSignalBlocker block(m_pWidth);
      m_pWidth->setText(ToQt(m_logic.m_strWidth));
      // Selecting the replacement text lets the next key overwrite it instead of adding to it.
      m_pWidth->selectAll();
    }
  });
}

// The width goes through the filter once more because textEdited fires only for typing; a text
// that was never touched would otherwise not reach it. The return value is not needed, since the
// logic keeps its own width state and the window closes either way.
void CDlgEditThWCrSectWnd::accept() {
  m_logic.m_strName = TextOf(m_pName);
  m_logic.OnChangeWidth(TextOf(m_pWidth));
  QDialog::accept();
}

// ---- massive section ----

CMassSectEditDlgWnd::CMassSectEditDlgWnd(CMassSectEditDlg& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  logic.OnInitDialog();
  setWindowTitle(CMassSectEditDlg::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* ng = new QGroupBox("Section name", this);
  auto* nl = new QVBoxLayout(ng);
  m_pName = Edit(ng, "name", logic.m_strName);
  // As in the section window, the logic decides whether the name may be edited, for example when
  // it does not apply to the selection being changed.
  m_pName->setEnabled(logic.m_bNameEnabled);
  nl->addWidget(m_pName);
  layout->addWidget(ng);
  auto* mg = new QGroupBox("Section material", this);
  auto* ml = new QVBoxLayout(mg);
  m_pMaterial = Combo(mg, "material", logic.m_entries, logic.m_nSelection);
  ml->addWidget(m_pMaterial);
  layout->addWidget(mg);
  layout->addWidget(OkCancel(this));
  connect(m_pMaterial, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.OnSelchangeMaterial(i); });
}

// Only the name is left to store, because the material was passed on with each change of the box.
void CMassSectEditDlgWnd::accept() {
  m_logic.m_strName = TextOf(m_pName);
  QDialog::accept();
}

// ---- running them ----

namespace {
// The window lives only for this call and refers to the caller's logic object, which therefore
// holds the results afterwards. Closing the window in any way other than accepting it counts as
// IDCANCEL.
template <class Wnd, class Logic>
int Run(Logic& logic, QWidget* parent) {
  Wnd w(logic, parent);
  return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
}  // namespace

int RunEditBeam(CDlgEditBeam& logic, QWidget* parent) { return Run<CDlgEditBeamWnd>(logic, parent); }
int RunEditNode(CDlgEditNode& logic, QWidget* parent) { return Run<CDlgEditNodeWnd>(logic, parent); }
int RunEditSection(CDlgEditSection& logic, QWidget* parent) { return Run<CDlgEditSectionWnd>(logic, parent); }
int RunEditThWCrSect(CDlgEditThWCrSect& logic, QWidget* parent) { return Run<CDlgEditThWCrSectWnd>(logic, parent); }
int RunMassSectEdit(CMassSectEditDlg& logic, QWidget* parent) { return Run<CMassSectEditDlgWnd>(logic, parent); }

// Runs the dialog on a temporary logic object and copies the name and selection back only after
// IDOK, so cancelling leaves the record as it was.
int RunMassSectionRecord(CTvlMassSectionDialog& record, QWidget* parent) {
  CMassSectEditDlg logic;
  logic.m_strName = record.name;
  // The list and the selection must be in place before the window is constructed, because its
  // constructor fills the material box.
  logic.Prepare(record.pMaterials, record.selection);
  if (RunMassSectEdit(logic, parent) != IDOK) return IDCANCEL;
  record.name = logic.m_strName;
  record.selection = logic.m_nSelection;
  return IDOK;
}

// Same pattern as RunMassSectionRecord: everything is set on a local logic object, and the record
// changes only after IDOK.
int RunThinSectionRecord(CTvlThinSectionDialog& record, QWidget* parent) {
  CDlgEditSection logic;
  // The caption is appended to the unit text the logic starts with and does not replace it.
  logic.m_strUnit += record.widthCaption;
  logic.m_strName = record.name;
  logic.m_pMaterialList = record.pMaterials;
  // The width starts as "No change", so a width is set only if the user enters one.
  logic.m_strWidth = kDlgNoChange;
  if (RunEditSection(logic, parent) != IDOK) return IDCANCEL;
  record.name = logic.m_strName;
  record.pChosen = logic.m_pMaterial;
  // This is the number held by the logic, not the text; it is read after the window's accept has
  // called OnOK.
  record.width = logic.m_dWidth;
  return IDOK;
}
