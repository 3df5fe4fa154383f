/*
 * Lets the user type the visible range of a 2D view as four numbers. OnSetLimits scales the view's
 * projection volume into display units, the dialog edits those values, and LimitsFromDisplay turns
 * the accepted ones back into view units for the zoom. The dialog itself works in display units
 * throughout.
 */
#include "shell/limitsdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/ddx.h"
#include "dialogs/qt/common.h"
#include "shell/coorddialog.h"
#include "shell/glview.h"
#include "shell/ui_service.h"

// Sorts each pair after dividing, so limits typed in reverse or a negative factor still give min
// <= max: 5 and 2 with factor 0.1 become 50 and 20, returned as 20 and 50. The factor must not be
// zero.
CViewLimits LimitsFromDisplay(const CViewLimits& shown, double factor) {
  const double y1 = shown.minY / factor, y2 = shown.maxY / factor;
  const double z1 = shown.minZ / factor, z2 = shown.maxZ / factor;
  return {std::min(y1, y2), std::max(y1, y2), std::min(z1, z2), std::max(z1, z2)};
}

CDlgLimits::CDlgLimits(const CViewLimits& shown, const QString& unit, QWidget* parent)
    : QDialog(parent), m_values(shown) {
  setObjectName("DlgLimits");
  setWindowTitle("Viewing-limits");
  auto* group = new QGroupBox("Limits", this);
  auto* grid = new QGridLayout(group);
  const char* labels[4] = {"Min Y'", "Max Y'", "Min Z'", "Max Z'"};
  const char* names[4] = {"EditMinY", "EditMaxY", "EditMinZ", "EditMaxZ"};
  const double values[4] = {shown.minY, shown.maxY, shown.minZ, shown.maxZ};
  // The index order min Y', max Y', min Z', max Z' is shared by the labels, the names, the values
  // and accept(), which fills CViewLimits by position; change them together.
  for (int i = 0; i < 4; ++i) {
    m_pEdits[i] = new QLineEdit(group);
    m_pEdits[i]->setObjectName(names[i]);
    ShowField(m_pEdits[i], values[i]);
    auto* label = new QLabel(labels[i], group);
    label->setBuddy(m_pEdits[i]);
    auto* unitLabel = new QLabel(unit, group);
    unitLabel->setObjectName(QString(names[i]) + "Unit");
    grid->addWidget(label, i, 0);
    grid->addWidget(m_pEdits[i], i, 1);
    grid->addWidget(unitLabel, i, 2);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgLimits::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgLimits::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  m_pEdits[0]->selectAll();
  m_pEdits[0]->setFocus();
}

void CDlgLimits::accept() {
  double v[4];
  for (int i = 0; i < 4; ++i) {
    // The first field that fails to parse or exceeds 1.0e12 in magnitude stops the check. The
    // dialog stays open with that field selected, and m_values keeps its former contents.
    if (!DdxParseDouble(TextOf(m_pEdits[i]), v[i]) || std::fabs(v[i]) > 1.0e12) {
      ShellUi()->MessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
      m_pEdits[i]->setFocus();
      m_pEdits[i]->selectAll();
      return;
    }
  }
  // Stored only once all four fields have passed, so a partly valid entry never reaches the
  // caller.
  m_values = {v[0], v[1], v[2], v[3]};
  QDialog::accept();
}

void OnSetLimits(COGL2DView& view) {
  const double f = CoordDisplayFactor();
  double left = 0, right = 0, bottom = 0, top = 0;
  view.m_projection.Volume(left, right, bottom, top);
  CDlgLimits dialog({left * f, right * f, bottom * f, top * f}, CoordUnitLabel(), &view);
  if (dialog.exec() != QDialog::Accepted) return;
  const CViewLimits mm = LimitsFromDisplay(dialog.Values(), f);
  // The corners go in as maximum first, then minimum, which relies on the sorting done in
  // LimitsFromDisplay.
  view.ZoomToRect(mm.maxY, mm.maxZ, mm.minY, mm.minZ);
  view.update();
}
