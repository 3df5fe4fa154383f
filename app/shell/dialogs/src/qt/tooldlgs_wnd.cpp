/*
 * Shows two small modal dialogs, one for a taper and one for a circle, on top of logic objects
 * that do the checking. A constructor fills its fields from the logic object; OK runs the window's
 * accept, which passes the field texts to the logic's Read and closes only when Read agrees. When
 * Read refuses, its message is shown and the field it points to gets the focus. The Run functions
 * block until the dialog ends and return true only when it was accepted.
 */
#include "dialogs/qt/tooldlgs_wnd.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/ddx.h"

namespace {

// accept is virtual, so connecting QDialog::accept still runs the override in the dialog's own
// class, and OK passes through its checks.
QDialogButtonBox* Buttons(QDialog* d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

// A labelled field in a row of the grid, with its unit label (read-only) when one is given.
QLineEdit* Field(QDialog* d, QGridLayout* grid, int row, const char* label, const CString& text, const char* name,
                 const CString* unit) {
  auto* edit = new QLineEdit(ToQt(text), d);
  edit->setObjectName(name);
  auto* caption = new QLabel(label, d);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  if (unit) {
    auto* u = new QLabel(ToQt(*unit), d);
    u->setObjectName(QString(name) + "Unit");
    grid->addWidget(u, row, 2);
  }
  return edit;
}

// The whole text is selected so that the next keystroke replaces the refused entry.
void Refuse(QLineEdit* field, const CString& message) {
  DlgMessage(message);
  field->setFocus();
  field->selectAll();
}

}  // namespace

// ---- taper ----

CDlgFaseWnd::CDlgFaseWnd(CDlgFase& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setObjectName("CDlgFase");
  setWindowTitle(CDlgFase::kCaption);
  auto* grid = new QGridLayout;
  m_pWidth1 = Field(this, grid, 0, CDlgFase::kWidth1Label, CString(), "Width1", &logic.m_strUnit1);
  ShowField(m_pWidth1, logic.m_dWidth1);
  m_pWidth2 = Field(this, grid, 1, CDlgFase::kWidth2Label, CString(), "Width2", &logic.m_strUnit2);
  ShowField(m_pWidth2, logic.m_dWidth2);
  m_pPieces = Field(this, grid, 2, CDlgFase::kPiecesLabel, TvlFormat("%u", logic.m_nPieces), "Pieces", nullptr);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(Buttons(this));
  m_pWidth1->selectAll();
  m_pWidth1->setFocus();
}

void CDlgFaseWnd::accept() {
  CString error;
  int field = 0;
  if (!m_logic.Read(TextOf(m_pWidth1), TextOf(m_pWidth2), TextOf(m_pPieces), &error, &field)) {
    // The order must match the index that Read reports: 0 for the first width, 1 for the second, 2
    // for the pieces.
    QLineEdit* fields[3] = {m_pWidth1, m_pWidth2, m_pPieces};
    Refuse(fields[field], error);
    return;
  }
  // Only this base class call ends exec with Accepted; the early return above keeps the dialog
  // open with the entries as typed.
  QDialog::accept();
}

bool RunTaperDialog(CDlgFase& values, QWidget* parent) {
  CDlgFaseWnd w(values, parent);
  return w.exec() == QDialog::Accepted;
}

// ---- circle ----

APSDlgCircleWnd::APSDlgCircleWnd(APSDlgCircle& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setObjectName("APSDlgCircle");
  setWindowTitle(APSDlgCircle::kCaption);
  auto* grid = new QGridLayout;
  m_pNodes = Field(this, grid, 0, APSDlgCircle::kNodesLabel, TvlFormat("%d", logic.m_nNodes), "Nodes", nullptr);
  m_pOption = new QCheckBox(APSDlgCircle::kOptionLabel, this);
  m_pOption->setObjectName("SetRadius");
  m_pOption->setChecked(logic.m_nOption != 0);
  grid->addWidget(m_pOption, 1, 0, 1, 3);
  m_pRadius = Field(this, grid, 2, APSDlgCircle::kRadiusLabel, CString(), "Radius", &logic.m_strUnit);
  ShowField(m_pRadius, logic.m_dRadius);
  // The radius is the distance clicked unless it is set here.
  m_pRadius->setEnabled(m_pOption->isChecked());
  // toggled fires only on a change, so the starting state has to be set separately above.
  connect(m_pOption, &QCheckBox::toggled, m_pRadius, &QLineEdit::setEnabled);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(Buttons(this));
  m_pNodes->selectAll();
  m_pNodes->setFocus();
}

void APSDlgCircleWnd::accept() {
  CString error;
  int field = 0;
  if (!m_logic.Read(TextOf(m_pNodes), m_pOption->isChecked(), TextOf(m_pRadius), &error, &field)) {
    // Index 0 is the node count; any other index puts the focus on the radius.
    Refuse(field == 0 ? m_pNodes : m_pRadius, error);
    return;
  }
  QDialog::accept();
}

bool RunCircleDialog(APSDlgCircle& values, QWidget* parent) {
  APSDlgCircleWnd w(values, parent);
  return w.exec() == QDialog::Accepted;
}
