/*
 * Shows two linked windows: one for entering the section forces, and one for converting them
 * between axes and points of application. The forces window turns its texts into a copy of its
 * record, passes that copy to the transformation window, and shows the returned values in its
 * fields; the record itself is written when OK is pressed. The transformation window finds its
 * fields by object name through a table of names and members. Before each change of axes or point
 * it reads all fields, lets the logic convert them, and shows the result.
 */
#include "dialogs/qt/forces_wnd.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ddx.h"

namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QLineEdit* UnitField(QWidget* parent, const CString& text) {
  auto* e = new QLineEdit(ToQt(text), parent);
  e->setReadOnly(true);
  e->setMaximumWidth(90);
  return e;
}

// The button texts are parameters because the two windows label them differently. Both connections
// reach the windows' own accept through virtual dispatch.
QDialogButtonBox* OkCancel(QDialog* d, const char* ok, const char* cancel) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  b->button(QDialogButtonBox::Ok)->setText(ok);
  b->button(QDialogButtonBox::Cancel)->setText(cancel);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

}  // namespace

// ---- transformation ----

CDlgTransForceWnd::CDlgTransForceWnd(CDlgTransForce& t, QWidget* parent) : QDialog(parent), m_logic(t) {
  setWindowTitle(CDlgTransForce::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* axes = new QGroupBox("Coordinate system", this);
  auto* axesLayout = new QHBoxLayout(axes);
  auto* principal = new QRadioButton("Principal axes", axes);
  principal->setObjectName("principal");
  auto* reference = new QRadioButton("Reference axes", axes);
  reference->setObjectName("reference");
  axesLayout->addWidget(principal);
  axesLayout->addWidget(reference);
  layout->addWidget(axes);

  // Builds one choice of O, C or S with its two offset fields, which go back through y and z. The
  // prefix forms the object names, such as "axialC" or "axialOffsetY"; ShowFields and kBindings
  // look up exactly these, so they must change together.
  auto pointGroup = [this](QWidget* parent, const char* prefix, QLineEdit*& y, QLineEdit*& z) {
    auto* box = new QGroupBox("Offset from", parent);
    auto* g = new QGridLayout(box);
    const char* names[3] = {"O", "C", "S"};
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < 3; ++i) {
      auto* r = new QRadioButton(names[i], box);
      r->setObjectName(QString("%1%2").arg(prefix).arg(names[i]));
      // The button's id is its position, 0 for O, 1 for C and 2 for S, and is passed unchanged to
      // the logic as the point.
      group->addButton(r, i);
      g->addWidget(r, 0, i);
    }
    g->addWidget(new QLabel("y", box), 1, 0);
    y = Edit(box, (std::string(prefix) + "OffsetY").c_str());
    g->addWidget(y, 1, 1, 1, 2);
    g->addWidget(new QLabel("z", box), 2, 0);
    z = Edit(box, (std::string(prefix) + "OffsetZ").c_str());
    g->addWidget(z, 2, 1, 1, 2);
    return std::make_pair(box, group);
  };

  auto* axial = new QGroupBox(this);
  auto* ag = new QGridLayout(axial);
  ag->addWidget(new QLabel("N_x =", axial), 0, 0);
  ag->addWidget(Edit(axial, "Nx"), 0, 1);
  ag->addWidget(UnitField(axial, t.m_strNxUnit), 0, 2);
  QLineEdit *ay = nullptr, *az = nullptr;
  // The axial force and the shear forces each get a group of their own, so their points are chosen
  // independently.
  auto [abox, agroup] = pointGroup(axial, "axial", ay, az);
  ag->addWidget(abox, 1, 0, 1, 3);
  ag->addWidget(new QLabel("M_y =", axial), 2, 0);
  ag->addWidget(Edit(axial, "My"), 2, 1);
  ag->addWidget(UnitField(axial, t.m_strMyUnit), 2, 2);
  ag->addWidget(new QLabel("M_z =", axial), 3, 0);
  ag->addWidget(Edit(axial, "Mz"), 3, 1);
  ag->addWidget(UnitField(axial, t.m_strMzUnit), 3, 2);
  ag->addWidget(new QLabel("O - origin of reference axes\nC - origin of principal axes\nS- shear center", axial), 4, 0,
                1, 3);
  layout->addWidget(axial);

  auto* shear = new QGroupBox(this);
  auto* sg = new QGridLayout(shear);
  sg->addWidget(new QLabel("V_y =", shear), 0, 0);
  sg->addWidget(Edit(shear, "Vy"), 0, 1);
  sg->addWidget(UnitField(shear, t.m_strVyUnit), 0, 2);
  sg->addWidget(new QLabel("V_z =", shear), 1, 0);
  sg->addWidget(Edit(shear, "Vz"), 1, 1);
  sg->addWidget(UnitField(shear, t.m_strVzUnit), 1, 2);
  QLineEdit *sy = nullptr, *sz = nullptr;
  auto [sbox, sgroup] = pointGroup(shear, "shear", sy, sz);
  sg->addWidget(sbox, 2, 0, 1, 3);
  m_pTorsion = new QLabel(ToQt(t.TorsionLabel()), shear);
  m_pTorsion->setObjectName("torsionLabel");
  sg->addWidget(m_pTorsion, 3, 0);
  sg->addWidget(Edit(shear, "Tstv"), 3, 1);
  sg->addWidget(UnitField(shear, t.m_strTstvUnit), 3, 2);
  layout->addWidget(shear);

  auto* warp = new QGroupBox(this);
  auto* wg = new QGridLayout(warp);
  wg->addWidget(new QLabel("T_wrp =", warp), 0, 0);
  QLineEdit* twrp = Edit(warp, "Twrp");
  wg->addWidget(twrp, 0, 1);
  wg->addWidget(UnitField(warp, t.m_strTwrpUnit), 0, 2);
  wg->addWidget(new QLabel("Bi =", warp), 1, 0);
  QLineEdit* bi = Edit(warp, "Bi");
  wg->addWidget(bi, 1, 1);
  wg->addWidget(UnitField(warp, t.m_strBiUnit), 1, 2);
  // Without warping the two fields are only disabled. They still exist and are still read and
  // shown with the others.
  twrp->setEnabled(t.WarpingEnabled());
  bi->setEnabled(t.WarpingEnabled());
  layout->addWidget(warp);
  layout->addWidget(OkCancel(this, "OK", "Cancel"));

  // Needs every widget above to exist, since it finds them by name. Later calls do not trigger the
  // handlers below, because clicked is not emitted when a button is checked from code.
  ShowFields();
  connect(reference, &QRadioButton::clicked, this, [this] {
    // A click on the axes already in use must not convert the forces a second time.
    if (m_logic.m_nAxes == 0) return;
    // The click has already moved the button. If a field cannot be read, ShowFields puts back the
    // button and the values the logic still holds.
    if (!ReadFields()) return ShowFields();
    m_logic.OnReferenceAxes();
    ShowFields();
  });
  connect(principal, &QRadioButton::clicked, this, [this] {
    if (m_logic.m_nAxes == 1) return;
    if (!ReadFields()) return ShowFields();
    m_logic.OnPrincipalAxes();
    ShowFields();
  });
  connect(agroup, &QButtonGroup::idClicked, this, [this](int id) {
    // The typed numbers must be in the logic before it moves the forces to the new point;
    // otherwise it would convert old values. ShowFields runs in both cases, which also undoes the
    // button change after a bad entry.
    if (ReadFields()) m_logic.OnAxialForcePoint(id);
    ShowFields();
  });
  connect(sgroup, &QButtonGroup::idClicked, this, [this](int id) {
    if (ReadFields()) m_logic.OnShearForcePoint(id);
    ShowFields();
  });
}

// Gives null for a name that no widget has. The callers use the result without a test, so each
// name in kBindings needs a field with that object name.
QLineEdit* CDlgTransForceWnd::Field(const char* name) const { return findChild<QLineEdit*>(name); }
QRadioButton* CDlgTransForceWnd::Radio(const char* name) const { return findChild<QRadioButton*>(name); }

namespace {
// Pairs a field's object name with the logic member it shows, so reading and showing can share one
// loop.
struct Binding {
  const char* name;
  double CDlgTransForce::*member;
};
// Drives both ReadFields and ShowFields. A new quantity needs a row here and a field created under
// the same name.
const Binding kBindings[] = {
    {"Nx", &CDlgTransForce::m_dNx},
    {"axialOffsetY", &CDlgTransForce::m_dAxialOffsetY},
    {"axialOffsetZ", &CDlgTransForce::m_dAxialOffsetZ},
    {"Bi", &CDlgTransForce::m_dBi},
    {"Tstv", &CDlgTransForce::m_dTstv},
    {"Twrp", &CDlgTransForce::m_dTwrp},
    {"My", &CDlgTransForce::m_dMy},
    {"Vy", &CDlgTransForce::m_dVy},
    {"Vz", &CDlgTransForce::m_dVz},
    {"Mz", &CDlgTransForce::m_dMz},
    {"shearOffsetY", &CDlgTransForce::m_dShearOffsetY},
    {"shearOffsetZ", &CDlgTransForce::m_dShearOffsetZ},
};
}  // namespace

// Works in two passes: all texts are parsed into a local array first, and the members are written
// only if every one is valid. The first bad field is reported and gets the focus, and the logic
// stays as it was.
bool CDlgTransForceWnd::ReadFields() {
  double values[std::size(kBindings)];
  for (size_t i = 0; i < std::size(kBindings); ++i) {
    CString error;
    if (!DdxReadDouble(TextOf(Field(kBindings[i].name)), values[i], &error)) {
      DlgMessage(error);
      Field(kBindings[i].name)->setFocus();
      return false;
    }
  }
  for (size_t i = 0; i < std::size(kBindings); ++i) m_logic.*(kBindings[i].member) = values[i];
  return true;
}

// Brings the whole window in line with the logic: the numbers, the axes button and both point
// buttons.
void CDlgTransForceWnd::ShowFields() {
  for (const Binding& b : kBindings) ShowField(Field(b.name), m_logic.*(b.member));
  // Axes value 0 stands for the reference axes; any other value selects the principal axes.
  Radio(m_logic.m_nAxes == 0 ? "reference" : "principal")->setChecked(true);
  const char* points[3] = {"O", "C", "S"};
  // The range test protects the array access; for a point outside 0 to 2 the buttons stay as they
  // are.
  if (m_logic.m_nAxialPoint >= 0 && m_logic.m_nAxialPoint < 3)
    Radio((std::string("axial") + points[m_logic.m_nAxialPoint]).c_str())->setChecked(true);
  if (m_logic.m_nShearPoint >= 0 && m_logic.m_nShearPoint < 3)
    Radio((std::string("shear") + points[m_logic.m_nShearPoint]).c_str())->setChecked(true);
}

// TransformForces runs only after the current texts have been stored, so that it works on what the
// user sees. A bad entry keeps the window open.
void CDlgTransForceWnd::accept() {
  if (!ReadFields()) return;
  m_logic.TransformForces();
  QDialog::accept();
}

// ---- section forces ----

CDlgForcesWnd::CDlgForcesWnd(CTvlForcesDialog& record, QWidget* parent) : QDialog(parent), m_record(record) {
  const bool thin = record.bThinWalled;
  setWindowTitle(thin ? CDlgForcesTexts::kThinCaption : CDlgForcesTexts::kMassiveCaption);
  auto* layout = new QVBoxLayout(this);
  auto* topLine = new QHBoxLayout;
  topLine->addWidget(new QLabel(CDlgForcesTexts::kTopLine, this));
  m_pOther = new QPushButton("&Other", this);
  m_pOther->setObjectName("other");
  // Push buttons in a dialog are auto-default otherwise, and Enter in a field could then open the
  // transformation instead of confirming.
  m_pOther->setAutoDefault(false);
  m_pOther->setEnabled(ForcesOtherEnabled(record));
  topLine->addWidget(m_pOther);
  layout->addLayout(topLine);
  // The fields are created in record order, before the groups that arrange them on screen in a
  // different order. The index is thus the link between a field, its value and its label.
  for (int i = 0; i < ForceValueCount(record); ++i) {
    m_pFields[i] = new QLineEdit(this);
    m_pFields[i]->setObjectName(QString("force%1").arg(i));
  }
  // The record's positions of the fields.
  enum { NX = 0 };
  // Thin-walled records have T_wrp at position 2, which moves the later values up by one: M_y is
  // at 2 in a massive record and at 3 in a thin-walled one. Bi at 7 is likewise used only for
  // thin-walled sections.
  const int TS = 1, MY = thin ? 3 : 2, VY = thin ? 4 : 3, MZ = thin ? 5 : 4, VZ = thin ? 6 : 5, TW = 2, BI = 7;
  auto group = [this](const QString& title, std::initializer_list<std::pair<const char*, int>> rows) {
    auto* box = new QGroupBox(title, this);
    auto* g = new QGridLayout(box);
    int r = 0;
    for (auto [label, index] : rows) {
      g->addWidget(new QLabel(label, box), r, 0);
      // Adding the field to this layout moves it from the window into the group box.
      g->addWidget(m_pFields[index], r, 1);
      g->addWidget(UnitField(box, m_record.labels[index]), r, 2);
      ++r;
    }
    return box;
  };
  layout->addWidget(group("Axial force (at c. o. g.)", {{"N_x =", NX}}));
  layout->addWidget(group("Shear forces (at shear-center)", {{"V_y =", VY}, {"V_z =", VZ}}));
  auto* moment = new QGroupBox("Moment", this);
  auto* ml = new QVBoxLayout(moment);
  if (!thin) {
    ml->addWidget(group("Torsion", {{"M_x =", TS}}));
    ml->addWidget(group("Bending", {{"M_y =", MY}, {"M_z =", MZ}}));
  } else {
    ml->addWidget(group("Bending", {{"M_y =", MY}, {"M_z =", MZ}}));
    ml->addWidget(group("Torsion (St. Venant/Warping)", {{"T_stv =", TS}, {"T_wrp =", TW}}));
    ml->addWidget(group("Bimoment", {{"Bi =", BI}}));
  }
  layout->addWidget(moment);
  layout->addWidget(OkCancel(this, "&OK", "&Cancel"));
  ShowValues();
  // Kept as a function member so that the way the transformation is run can be replaced; OnOther
  // relies only on the filled object and on IDOK.
  runTrans = [this](CDlgTransForce& t) {
    CDlgTransForceWnd w(t, this);
    return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  };
  connect(m_pOther, &QPushButton::clicked, this, &CDlgForcesWnd::OnOther);
}

void CDlgForcesWnd::ShowValues() {
  for (int i = 0; i < ForceValueCount(m_record); ++i) ShowField(m_pFields[i], m_record.values[i]);
}

// Passes the typed forces through the transformation and back into the fields. The work is done on
// a copy, so the record stays unchanged until accept, even after the transformation was confirmed.
void CDlgForcesWnd::OnOther() {
  // Eight entries cover the largest layout, whose last position is 7; a massive section leaves the
  // rest empty.
  CString texts[8];
  for (int i = 0; i < ForceValueCount(m_record); ++i) texts[i] = TextOf(m_pFields[i]);
  CTvlForcesDialog read = m_record;
  CString error;
  if (!ReadForceTexts(texts, read, &error)) {
    DlgMessage(error);
    return;
  }
  // Without a known shear center, zero is passed for both of its coordinates.
  CDlgTransForce t(m_record.pAxis, m_record.bShearCentre ? m_record.dShearY : 0.0,
                   m_record.bShearCentre ? m_record.dShearZ : 0.0, CUnitSettings::Current());
  LoadTransForce(read, t);
  if (runTrans(t) != IDOK) return;
  TakeTransForce(t, read);
  // ShowField also stores the exact text of each converted value, so accept later reads it without
  // loss from the shorter display.
  for (int i = 0; i < ForceValueCount(m_record); ++i) ShowField(m_pFields[i], read.values[i]);
}

// Parses the texts straight into the record. If one is refused, the message is shown and the
// window stays open.
void CDlgForcesWnd::accept() {
  CString texts[8];
  for (int i = 0; i < ForceValueCount(m_record); ++i) texts[i] = TextOf(m_pFields[i]);
  CString error;
  if (!ReadForceTexts(texts, m_record, &error)) {
    DlgMessage(error);
    return;
  }
  QDialog::accept();
}

// The window writes to the caller's record by reference, so after IDOK the forces are already
// there.
int RunForcesDialog(CTvlForcesDialog& record, QWidget* parent) {
  CDlgForcesWnd w(record, parent);
  return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
