/*
 * Edits the radius, edge count and thickness option of a fillet in a modal dialog. Run builds the
 * dialog and blocks in exec(); the constructor fills the widgets from the values, and accept()
 * copies them back to m_values. The radius is parsed before anything is stored, so a text that is
 * no number changes nothing and keeps the dialog open, and Cancel stores nothing either.
 */
#include "shell/filletdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/ddx.h"
#include "dialogs/qt/common.h"
#include "shell/ui_service.h"

CFilletDialog::CFilletDialog(APSDlgFillet& values, QWidget* parent) : QDialog(parent), m_values(values) {
  setObjectName("FilletDialog");
  setWindowTitle("Fillet");
  auto* grid = new QGridLayout;
  m_pRadius = new QLineEdit(this);
  m_pRadius->setObjectName("EditRadius");
  ShowField(m_pRadius, values.m_dRadius);
  auto* radiusLabel = new QLabel("&Radius", this);
  radiusLabel->setBuddy(m_pRadius);
  auto* unit = new QLabel(QString::fromLatin1(values.m_strUnit.GetString()), this);
  unit->setObjectName("RadiusUnit");
  grid->addWidget(radiusLabel, 0, 0);
  grid->addWidget(m_pRadius, 0, 1);
  grid->addWidget(unit, 0, 2);
  m_pEdges = new QSpinBox(this);
  m_pEdges->setObjectName("EditEdges");
  m_pEdges->setRange(1, APSDlgFillet::kMaxEdges);
  m_pEdges->setValue(values.m_nNumEdges);
  auto* edgesLabel = new QLabel("&Number of edges", this);
  edgesLabel->setBuddy(m_pEdges);
  grid->addWidget(edgesLabel, 1, 0);
  grid->addWidget(m_pEdges, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  // The texts depend on the kind of fillet. With none the Thickness group is left out, m_options
  // stays empty and accept() keeps m_nOption as it came.
  const std::vector<const char*> texts = APSDlgFillet::OptionTexts(values.m_nKind);
  if (!texts.empty()) {
    auto* group = new QGroupBox("Thickness", this);
    auto* box = new QVBoxLayout(group);
    for (size_t i = 0; i < texts.size(); ++i) {
      auto* radio = new QRadioButton(texts[i], group);
      radio->setObjectName(QString("Option%1").arg(i + 1));
      // m_nOption counts from 1, the loop from 0: option 2 checks texts[1].
      radio->setChecked((int)i + 1 == values.m_nOption);
      box->addWidget(radio);
      m_options.push_back(radio);
    }
    layout->addWidget(group);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFilletDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFilletDialog::reject);
  layout->addWidget(buttons);
  m_pRadius->selectAll();
  m_pRadius->setFocus();
}

void CFilletDialog::accept() {
  double radius = 0.0;
  if (!DdxParseDouble(TextOf(m_pRadius), radius)) {
    ShellUi()->MessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
    m_pRadius->setFocus();
    m_pRadius->selectAll();
    return;
  }
  m_values.m_dRadius = radius;
  m_values.m_nNumEdges = m_pEdges->value();
  // Back to counting from 1; with no button checked the old option stays.
  for (size_t i = 0; i < m_options.size(); ++i)
    if (m_options[i]->isChecked()) m_values.m_nOption = (int)i + 1;
  // Runs after the fields are stored, so that it sees the new values.
  m_values.OnOK();
  QDialog::accept();
}

bool CFilletDialog::Run(APSDlgFillet& values, QWidget* parent) {
  CFilletDialog dialog(values, parent);
  return dialog.exec() == QDialog::Accepted;
}
