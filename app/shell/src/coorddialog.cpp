/*
 * Asks for a point's two coordinates in the user's length unit and hands them back in millimetres.
 * Run() opens the dialog with the caller's values; the constructor fixes the display factor once
 * in m_dFactor and shows millimetres times that factor, and accept() divides by the same factor
 * through ParseCoordinate(). The results are stored only when both fields are valid, and after a
 * cancel the caller's values are unchanged.
 */
#include "shell/coorddialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/qt/common.h"
#include "dimconv/dimconv.h"
#include "shell/ui_service.h"

double CoordDisplayFactor() {
  const int system = iStandard == 1 ? 1 : 0;
  return MetricToX(system, 3, iConv[system][0][0]);
}

QString CoordUnitLabel() {
  // Must select the system and unit exactly as CoordDisplayFactor() does, or the label would not
  // match the numbers shown.
  const int system = iStandard == 1 ? 1 : 0;
  return QString::fromLatin1(UnitString(system, 3, iConv[system][0][0]).GetString());
}

bool ParseCoordinate(const QString& text, double factor, double& mm) {
  bool ok = false;
  // QString::toDouble reads the "C" locale's form whatever the user's locale is.
  const double shown = text.trimmed().toDouble(&ok);
  // Writing !(factor > 0) also rejects NaN, for which every comparison is false. On any failure mm
  // keeps its old value.
  if (!ok || !std::isfinite(shown) || !(factor > 0) || !std::isfinite(factor)) return false;
  // With a factor of 0.1, 125 mm is shown as 12.5, and typing 12.5 gives 125 again.
  const double value = shown / factor;
  if (!std::isfinite(value) || std::fabs(value) > 1.0e9) return false;
  mm = value;
  return true;
}

CCoordInputDialog::CCoordInputDialog(double y, double z, QWidget* parent)
    : QDialog(parent), m_dFactor(CoordDisplayFactor()) {
  setObjectName("CoordInputDialog");
  setWindowTitle("Enter coordinates");
  const QString unit = CoordUnitLabel();
  auto* grid = new QGridLayout;
  auto field = [&](int row, const QString& label, double mm, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    ShowField(edit, mm * m_dFactor, m_dFactor);
    auto* text = new QLabel(label, this);
    text->setBuddy(edit);
    auto* unitLabel = new QLabel(unit, this);
    unitLabel->setObjectName(QString(name) + "Unit");
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unitLabel, row, 2);
    return edit;
  };
  m_pEditY = field(0, "&Y':", y, "EditY");
  m_pEditZ = field(1, "&Z':", z, "EditZ");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CCoordInputDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CCoordInputDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  m_pEditY->selectAll();
  m_pEditY->setFocus();
  KeepTitleWhole(this);
}

void CCoordInputDialog::accept() {
  double y = 0.0, z = 0.0;
  QLineEdit* bad = nullptr;
  // A field left as shown reads as its exact value.
  auto text = [](const QLineEdit* e) { return QString::fromLatin1(TextOf(e).GetString()); };
  // Z is parsed only if Y was valid, so the message and the focus concern the first wrong field.
  if (!ParseCoordinate(text(m_pEditY), m_dFactor, y))
    bad = m_pEditY;
  else if (!ParseCoordinate(text(m_pEditZ), m_dFactor, z))
    bad = m_pEditZ;
  if (bad) {
    ShellUi()->MessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
    bad->setFocus();
    bad->selectAll();
    return;
  }
  m_dY = y;
  m_dZ = z;
  QDialog::accept();
}

bool CCoordInputDialog::Run(QWidget* parent, double& y, double& z) {
  CCoordInputDialog dialog(y, z, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  y = dialog.Y();
  z = dialog.Z();
  return true;
}
