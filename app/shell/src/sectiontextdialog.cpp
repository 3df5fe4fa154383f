// Section text import and export from a modelling view (shell/sectiontextdialog.h).
#include "shell/sectiontextdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "doc/tarveldoc.h"
#include "shell/childframe.h"
#include "shell/cmdrouter.h"
#include "shell/commands.h"
#include "shell/glview.h"
#include "shell/ui_service.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"
#include "views/thmodelview.h"

namespace {

const char kImportTitle[] = "Import section";
const char kExportTitle[] = "Export Section";

// The factor of the file's length unit: units of the first length unit of the system per mm.
double UnitFactor(int system) { return MetricToX(system, kQuantityLength, 0); }

// Shows the dialog modally and writes out only after OK, so on cancel the caller's values stay as
// they were and the false return ends the command. The unit system starts from iStandard, where
// anything but US counts as SI.
bool RunScaleDialog(const QString& title, const CImpExpScaleLabels& labels, QWidget* parent, CImpExpScaleValues& out) {
  CDlgImpExpScale dialog(title, labels, iStandard == kUnitSystemUS ? kUnitSystemUS : kUnitSystemSI, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  out = dialog.Values();
  return true;
}

}  // namespace

// The five fields keep one fixed order that accept() depends on: indices 0 to 2 are the scales for
// Y, Z and width, 3 and 4 the offsets for Y and Z.
CDlgImpExpScale::CDlgImpExpScale(const QString& title, const CImpExpScaleLabels& labels, int system, QWidget* parent)
    : QDialog(parent) {
  setObjectName("DlgImpExpScale");
  setWindowTitle(title);
  auto* scales = new QGroupBox("Scale", this);
  auto* offsets = new QGroupBox("Offset", this);
  auto* scaleGrid = new QGridLayout(scales);
  auto* offsetGrid = new QGridLayout(offsets);
  const QString texts[5] = {labels.scaleY, labels.scaleZ, labels.scaleWidth, labels.offsetY, labels.offsetZ};
  const char* names[5] = {"EditScaleY", "EditScaleZ", "EditScaleWidth", "EditOffsetY", "EditOffsetZ"};
  for (int i = 0; i < 5; ++i) {
    // The starting values change nothing: factor 1 and offset 0. They also matter for a hidden
    // field, because accept() checks all five and a hidden width still has to pass as a positive
    // number.
    m_pEdits[i] = new QLineEdit(i < 3 ? "1" : "0", this);
    m_pEdits[i]->setObjectName(names[i]);
    auto* label = new QLabel(texts[i], this);
    label->setBuddy(m_pEdits[i]);
    QGridLayout* grid = i < 3 ? scaleGrid : offsetGrid;
    // Each group counts its rows from 0, so index 4, the Z offset, lands in row 1 of the offset
    // grid.
    const int row = i < 3 ? i : i - 3;
    grid->addWidget(label, row, 0);
    grid->addWidget(m_pEdits[i], row, 1);
    // Without a label the field has no meaning here (the massive sections have no width).
    if (texts[i].isEmpty()) {
      label->hide();
      m_pEdits[i]->hide();
    }
  }
  m_pSystem = new QComboBox(this);
  m_pSystem->setObjectName("ComboUnitSystem");
  // The item order is fixed: accept() maps the index back to a system, with 1 meaning US and
  // anything else SI.
  m_pSystem->addItem(QString("SI (%1)").arg(FromCp1252(UnitString(kUnitSystemSI, kQuantityLength, 0))));
  m_pSystem->addItem(QString("US (%1)").arg(FromCp1252(UnitString(kUnitSystemUS, kQuantityLength, 0))));
  m_pSystem->setCurrentIndex(system == kUnitSystemUS ? 1 : 0);
  auto* systemLabel = new QLabel("&Units of the file:", this);
  systemLabel->setBuddy(m_pSystem);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgImpExpScale::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgImpExpScale::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scales);
  layout->addWidget(offsets);
  auto* systemRow = new QHBoxLayout;
  systemRow->addWidget(systemLabel);
  systemRow->addWidget(m_pSystem);
  layout->addLayout(systemRow);
  layout->addWidget(buttons);
  m_pEdits[0]->selectAll();
  m_pEdits[0]->setFocus();
}

// Checks the fields in index order and stops at the first bad one, which gets the focus while the
// dialog stays open. Nothing is stored until all five pass, so m_values never holds a partly
// checked set.
void CDlgImpExpScale::accept() {
  double v[5];
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    v[i] = m_pEdits[i]->text().trimmed().toDouble(&ok);
    // Scales must be positive, offsets any number (both of a sane size).
    const bool sane = ok && std::isfinite(v[i]) && std::fabs(v[i]) <= 1.0e12 && (i >= 3 || v[i] > 0.0);
    if (!sane) {
      ShellUi()->MessageBox(i < 3 ? "Please enter a positive number." : "Please enter a number.",
                            MB_OK | MB_ICONEXCLAMATION);
      m_pEdits[i]->setFocus();
      m_pEdits[i]->selectAll();
      return;
    }
  }
  m_values = {v[0], v[1], v[2], v[3], v[4], m_pSystem->currentIndex() == 1 ? kUnitSystemUS : kUnitSystemSI};
  QDialog::accept();
}

// Reads a section text into the massive model if there is one, otherwise into the thin-walled one.
// The file is opened before the scales are asked for, so an unreadable path doesn't cost the user
// a filled-in dialog. An early return after that leaves the closing to the CFile destructor.
void OnImportSection(CCommandContext& c) {
  CMModelView* massive = c.MassiveView();
  CThModelView* thin = c.ThinView();
  if (!massive && !thin) return;
  QStringList paths;
  if (!ShellUi()->GetOpenFileNames(kImportTitle, "ASCII text files (*)", paths) || paths.isEmpty()) return;
  const QString path = paths.front();
  CFile file;
  // A file that cannot be opened ends the command.
  if (!file.Open(QFile::encodeName(path).constData(), CFile::modeRead | CFile::shareDenyNone)) return;
  CImpExpScaleLabels labels{"Y", "Z", thin ? "Width" : "", "Y", "Z"};
  CImpExpScaleValues v;
  QWidget* parent = c.view ? c.view->View2D() : nullptr;
  if (!RunScaleDialog(kImportTitle, labels, parent, v)) return;
  // The values are in the file's unit.
  const double f = UnitFactor(v.system);
  CSectTextScale scale;
  // Dividing by f gives millimetres per file unit. With a file in centimetres f would be 0.1, so a
  // typed scale of 1 becomes 10 and an offset of 2 becomes 20 mm.
  scale.m_dScaleY = v.scaleY / f;
  scale.m_dScaleZ = v.scaleZ / f;
  scale.m_dScaleWidth = v.scaleWidth / f;
  scale.m_dOffsetY = v.offsetY / f;
  scale.m_dOffsetZ = v.offsetZ / f;
  const int read = massive ? ImportSectionText(*massive, file, scale, ToCp1252(path))
                           : ImportSectionText(*thin, file, scale, ToCp1252(path));
  file.Close();
  // The view is refitted only when the import reports something read; otherwise the user's zoom
  // stays.
  if (read > 0 && c.view && c.view->View2D()) {
    c.view->View2D()->ZoomToFit();
    c.view->View2D()->update();
  }
}

// Settles the path first, then the scales, and writes last, so cancelling either dialog leaves no
// file behind.
void OnExportSection(CCommandContext& c) {
  CTarvelView* view = c.ModelView();
  if (!view || !c.doc) return;
  // The section text beside the document, never over it.
  CTvlSaveFileDialog dlg;
  c.doc->ProposeExportFile(dlg, ".txt");
  dlg.filter = "Text file ( *.txt )|*.txt||";
  dlg.title = kExportTitle;
  if (TvlGetDocHost()->RunSaveFileDialog(dlg) != IDOK || dlg.path.IsEmpty()) return;
  QString path = QFile::decodeName(dlg.path.GetString());
  // The suffix is added before the refusal test below, so that the test sees the final name:
  // "beam" becomes "beam.txt", while "beam.dat" stays.
  if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
  if (c.doc->ExportTargetRefused(CString(QFile::encodeName(path).toStdString()))) return;
  CImpExpScaleLabels labels;
  if (c.ThinView())
    labels = {"Y", "Z", "Width", "Y", "Z"};
  else
    labels = {"Y'", "Z'", "", "Y'", "Z'"};
  CImpExpScaleValues v;
  QWidget* parent = c.view ? c.view->View2D() : nullptr;
  if (!RunScaleDialog(kExportTitle, labels, parent, v)) return;
  // The file gets the chosen unit; the offsets play no part in the export.
  const double f = UnitFactor(v.system);
  CSectTextScale scale;
  // Import divides by f, export multiplies: with f = 0.1 a scale of 1 turns 250 mm into 25.
  // Reading such a file back needs the same unit and the reciprocal scale, for example 0.5 after
  // an export with 2, to make the two factors cancel.
  scale.m_dScaleY = v.scaleY * f;
  scale.m_dScaleZ = v.scaleZ * f;
  scale.m_dScaleWidth = v.scaleWidth * f;
  ExportSectionText(*view, CString(QFile::encodeName(path).constData()), scale, ToCp1252(path));
}
