/*
 * Provides the shared Qt pieces of the dialogs: text and color conversion, number fields that keep
 * an exact value behind a shorter display, replaceable pickers, a color button, and property pages
 * in a tabbed sheet. A page reports changes through a signal, and the sheet then recomputes
 * whether its Apply button is enabled. On Apply or OK the sheet first validates the pages and then
 * lets them write.
 */
#include "dialogs/qt/common.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

#include "dialogs/ddx.h"

QString ToQt(const CString& s) { return QString::fromStdString(Cp1252ToUtf8(s.GetString())); }
CString FromQt(const QString& s) { return CString(Utf8ToCp1252(s.toStdString()).c_str()); }

namespace {
constexpr const char* kShownProperty = "tvlShownText";
constexpr const char* kExactProperty = "tvlExactText";
}  // namespace

// While the field still shows the text ShowField put there, the exact text is returned, so
// accepting an untouched dialog does not round the value. Once the user has changed the text, what
// was typed counts. A null field gives an empty string.
CString TextOf(const QLineEdit* edit) {
  if (!edit) return CString();
  const QVariant shown = edit->property(kShownProperty);
  if (shown.isValid() && edit->text() == shown.toString()) return FromQt(edit->property(kExactProperty).toString());
  return FromQt(edit->text());
}

void ShowField(QLineEdit* edit, double shown, double factor, double scale) {
  const QString text = ToQt(DdxFieldText(shown, scale));
  // A value shown as 0 because it is negligible keeps its exact value too.
  edit->setProperty(kShownProperty, text);
  edit->setProperty(kExactProperty, ToQt(DdxFormatDisplay(shown, factor)));
  edit->setText(text);
  // Keeps the leading digits in view when the text is wider than the field.
  edit->setCursorPosition(0);
}

// Red goes in the low byte and blue in the third: red 255 with green and blue 127 gives 0x7F7FFF.
// FromColorRef unpacks the same layout.
COLORREF ToColorRef(const QColor& c) {
  return (COLORREF)((c.red() & 0xFF) | ((c.green() & 0xFF) << 8) | ((c.blue() & 0xFF) << 16));
}

void FitNumberField(QLineEdit* edit) {
  const QFontMetrics metrics(edit->font());
  // The sample text stands for a long number with sign and three-digit exponent; the extra 16
  // pixels leave room for the field's frame and margins.
  edit->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-0.0000000000000000e-000")) + 16);
}

// Records no exact value, so this suits texts that should be read back just as shown.
void ShowNumber(QLineEdit* edit, const CString& text) {
  edit->setText(ToQt(text));
  edit->setCursorPosition(0);
}
QColor FromColorRef(COLORREF c) { return QColor((int)(c & 0xFF), (int)((c >> 8) & 0xFF), (int)((c >> 16) & 0xFF)); }

namespace {
// Each picker returns false on cancel and leaves its output argument unchanged, so callers can
// pass in the current value and keep it.
CDlgPickers DefaultPickers() {
  CDlgPickers p;
  p.chooseColor = [](QWidget* parent, QColor& c) {
    QColor picked = QColorDialog::getColor(c, parent);
    if (!picked.isValid()) return false;
    c = picked;
    return true;
  };
  p.chooseFolder = [](QWidget* parent, const QString& start, QString& folder) {
    QString f = QFileDialog::getExistingDirectory(parent, QString(), start);
    if (f.isEmpty()) return false;
    folder = f;
    return true;
  };
  p.chooseFile = [](QWidget* parent, bool save, const QString& filter, const QString& ext, QString& path) {
    QFileDialog dlg(parent);
    dlg.setNameFilter(filter);
    dlg.setDefaultSuffix(ext);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The file dialog does not ask before an existing file is chosen for saving; a caller that
    // wants the question has to ask it.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    path = dlg.selectedFiles().front();
    return true;
  };
  return p;
}
}  // namespace

// Returns a reference to one shared set, created on first use, so a caller can replace single
// pickers. DlgPickersReset puts the defaults back.
CDlgPickers& DlgPickers() {
  static CDlgPickers pickers = DefaultPickers();
  return pickers;
}
void DlgPickersReset() { DlgPickers() = DefaultPickers(); }

void DlgMessage(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// ---- CColorWell ----

CColorWell::CColorWell(int id, QWidget* parent) : QWidget(parent), m_id(id), m_pButton(new QPushButton("color", this)) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_pButton);
  m_pButton->setObjectName(QString("well%1").arg(id));
  connect(m_pButton, &QPushButton::clicked, this, [this] {
    QColor c = FromColorRef(m_color);
    // The picker may be an empty function, hence the test before the call. It works on a copy, and
    // the button changes only after a confirmed choice.
    if (DlgPickers().chooseColor && DlgPickers().chooseColor(this, c)) Pick(ToColorRef(c));
  });
  SetColor(0);
}

// Sets the color without a signal, for loading values; Pick is the variant that also announces the
// change.
void CColorWell::SetColor(COLORREF c) {
  m_color = c;
  m_pButton->setStyleSheet(QString("background-color: %1").arg(FromColorRef(c).name()));
}

void CColorWell::Pick(COLORREF c) {
  SetColor(c);
  emit picked(m_id, (unsigned)c);
}

// ---- pages and sheets ----

CTvlPropertyPage::CTvlPropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

// Emits on every call, even if the flag stays the same; the sheet recomputes from all pages
// anyway.
void CTvlPropertyPage::SetModified(bool bModified) {
  m_bModified = bModified;
  emit modifiedChanged();
}

CTvlPropertySheet::CTvlPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_pTabs(new QTabWidget(this)), m_pApply(nullptr), m_nStart(startPage) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTabs);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  m_pApply = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
  m_pApply->setObjectName("apply");
  m_pApply->setEnabled(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CTvlPropertySheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CTvlPropertySheet::reject);
  connect(m_pApply, &QPushButton::clicked, this, [this] { Apply(); });
}

void CTvlPropertySheet::AddPage(CTvlPropertyPage* page) {
  m_pages.push_back(page);
  m_pTabs->addTab(page, page->Caption());
  connect(page, &CTvlPropertyPage::modifiedChanged, this, &CTvlPropertySheet::UpdateApply);
  // The start page can be selected only once its tab exists. The new page has index size minus 1,
  // so a start page of 2 is selected when the third page is added.
  if ((int)m_pages.size() - 1 == m_nStart) m_pTabs->setCurrentIndex(m_nStart);
}

CTvlPropertyPage* CTvlPropertySheet::GetPage(int i) const {
  return i >= 0 && i < (int)m_pages.size() ? m_pages[i] : nullptr;
}

void CTvlPropertySheet::UpdateApply() {
  bool any = false;
  for (CTvlPropertyPage* p : m_pages) any = any || p->IsModified();
  m_pApply->setEnabled(any);
}

// A page that fails is brought to the front and false is returned. If a page fails in the second
// loop, the pages before it have already written their values.
bool CTvlPropertySheet::Apply() {
  // Every page's fields are checked before any page writes.
  for (CTvlPropertyPage* p : m_pages)
    if (!p->OnKillActive()) {
      m_pTabs->setCurrentWidget(p);
      return false;
    }
  for (CTvlPropertyPage* p : m_pages)
    if (!p->OnApply()) {
      m_pTabs->setCurrentWidget(p);
      return false;
    }
  UpdateApply();
  return true;
}

// The sheet stays open when a page refuses, so the user can correct it.
void CTvlPropertySheet::accept() {
  if (Apply()) QDialog::accept();
}

CIconSheet::CIconSheet(const QString& caption, QWidget* parent, int startPage)
    : CTvlPropertySheet(caption, parent, startPage) {}

void CIconSheet::SetIcon(const QIcon& icon) { setWindowIcon(icon); }
