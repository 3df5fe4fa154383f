/*
 * Runs the settings dialog for units, number formats and forces over a CPPSettings object. One set
 * of controls serves all tabs: FillTab loads a page and calls OnSelectQuantity for its first
 * entry, and accepted edits go to the logic object and redraw their list row. m_nPreviousTab tells
 * which page is shown; leaving it or pressing OK needs CommitPage to succeed first. m_bFilling
 * marks changes made by the code itself, so that the signal handlers ignore them. RunUnitsDialog
 * writes the settings back only after OK.
 */
#include "dialogs/qt/units_wnd.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "dialogs/ddx.h"

CPPSettingsWnd::CPPSettingsWnd(CPPSettings& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setWindowTitle(CPPSettings::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* systems = new QHBoxLayout;
  m_pSI = new QRadioButton("&SI (metric)", this);
  m_pUS = new QRadioButton("&US/Imperial", this);
  systems->addWidget(m_pSI);
  systems->addWidget(m_pUS);
  layout->addLayout(systems);
  m_pTabs = new QTabBar(this);
  for (const char* t : CPPSettings::kTabs) m_pTabs->addTab(QString(t).replace("&&", "&"));
  layout->addWidget(m_pTabs);

  auto* set = new QGroupBox("Set", this);
  auto* g = new QGridLayout(set);
  m_pQuantity = new QComboBox(set);
  m_pUnit = new QComboBox(set);
  m_pFormat = new QComboBox(set);
  for (int f = 0; f < 3; ++f) m_pFormat->addItem(CPPSettings::FormatEntry(f));
  m_pDecimals = new QLineEdit(set);
  m_pForceValue = new QLineEdit(set);
  m_pForceUnit = new QLineEdit(set);
  m_pForceUnit->setReadOnly(true);
  g->addWidget(m_pQuantity, 0, 0);
  g->addWidget(m_pUnit, 0, 1);
  g->addWidget(m_pFormat, 0, 2);
  g->addWidget(m_pDecimals, 0, 3);
  // The force value and force unit share grid cells with the unit and format combos. FillTab shows
  // only one of each pair, so a control added here needs its visibility set there too.
  g->addWidget(m_pForceValue, 0, 1);
  g->addWidget(m_pForceUnit, 0, 2);
  layout->addWidget(set);
  m_pOverview = new QListWidget(this);
  m_pForces = new QListWidget(this);
  layout->addWidget(m_pOverview);
  layout->addWidget(m_pForces);
  auto* restore = new QGroupBox("Restore current set to default", this);
  auto* rl = new QHBoxLayout(restore);
  m_pRestoreUnits = new QPushButton("U&nits && Formats", restore);
  m_pRestoreForces = new QPushButton("&Forces", restore);
  for (QPushButton* b : {m_pRestoreUnits, m_pRestoreForces}) {
    // Without this a restore button could become the dialog's default button, and Enter would then
    // reset the set instead of pressing OK.
    b->setAutoDefault(false);
    rl->addWidget(b);
  }
  layout->addWidget(restore);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPPSettingsWnd::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  (m_logic.System() ? m_pUS : m_pSI)->setChecked(true);
  m_pTabs->setCurrentIndex(0);
  // Must be set before FillTab, which takes the page from this member and not from the tab bar.
  m_logic.m_nPreviousTab = 0;
  FillTab();

  // The handlers are connected after the first fill, so that building the page does not run them.
  connect(m_pTabs, &QTabBar::currentChanged, this, &CPPSettingsWnd::OnTabChange);
  m_pQuantity->installEventFilter(this);
  connect(m_pQuantity, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_bFilling) OnSelectQuantity();
  });
  connect(m_pUnit, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The index is -1 when the combo is emptied, and the slot is -1 on the forces page; neither
    // may reach the logic object.
    if (m_bFilling || i < 0 || CurrentSlot() < 0) return;
    m_logic.Unit(CurrentSlot()) = i;
    RebuildLine();
  });
  connect(m_pFormat, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (m_bFilling || i < 0 || CurrentSlot() < 0) return;
    m_logic.Format(CurrentSlot()) = i;
    RebuildLine();
  });
  // editingFinished comes on Enter and when the field loses the focus, so a half-typed number is
  // not checked.
  connect(m_pDecimals, &QLineEdit::editingFinished, this, &CPPSettingsWnd::OnDecimalsDone);
  connect(m_pForceValue, &QLineEdit::editingFinished, this, &CPPSettingsWnd::OnForceValueDone);
  for (QListWidget* l : {m_pOverview, m_pForces})
    connect(l, &QListWidget::currentRowChanged, this, [this](int row) {
      if (m_bFilling || row < 0) return;
      {
        // The combo follows the list silently; otherwise its own handler would run
        // OnSelectQuantity a second time.
        QSignalBlocker block(m_pQuantity);
        m_pQuantity->setCurrentIndex(row);
      }
      OnSelectQuantity();
    });
  // clicked is sent for user clicks only, so the setChecked call above does not trigger a change
  // of system.
  connect(m_pSI, &QRadioButton::clicked, this, [this] { OnChangeSystem(0); });
  connect(m_pUS, &QRadioButton::clicked, this, [this] { OnChangeSystem(1); });
  connect(m_pRestoreUnits, &QPushButton::clicked, this, [this] {
    m_logic.OnRestoreUnits();
    FillTab();
  });
  connect(m_pRestoreForces, &QPushButton::clicked, this, [this] {
    m_logic.OnRestoreForces();
    FillTab();
  });
}

// Maps the shown page and the chosen quantity to the logic's slot, or gives -1 on the forces page,
// where entries have no unit, format or decimals. Callers must test for a negative result before
// using it.
int CPPSettingsWnd::CurrentSlot() const {
  if (m_logic.m_nPreviousTab >= CPPSettings::kForcesTab) return -1;
  return CPPSettings::SlotOf(m_logic.m_nPreviousTab, m_pQuantity->currentIndex());
}

// Rebuilds the page named by m_nPreviousTab and selects its first entry. Row n of the combo and
// row n of the visible list stand for the same quantity, and the handlers rely on this.
void CPPSettingsWnd::FillTab() {
  m_bFilling = true;
  const int tab = m_logic.m_nPreviousTab;
  const bool forces = tab == CPPSettings::kForcesTab;
  m_pUnit->setVisible(!forces);
  m_pFormat->setVisible(!forces);
  m_pDecimals->setVisible(!forces);
  m_pOverview->setVisible(!forces);
  m_pForces->setVisible(forces);
  m_pForceValue->setVisible(forces);
  m_pForceUnit->setVisible(forces);
  m_pQuantity->clear();
  m_pOverview->clear();
  m_pForces->clear();
  if (forces) {
    for (int i = 0; i < 8; ++i) {
      m_pQuantity->addItem(CPPSettings::kForceNames[i]);
      m_pForces->addItem(ToQt(m_logic.ForceLine(i)));
    }
  } else {
    const std::vector<CString> lines = m_logic.OverviewLines(tab);
    for (int c = 0; c < CPPSettings::QuantityCount(tab); ++c) {
      m_pQuantity->addItem(ToQt(SlotName(CPPSettings::SlotOf(tab, c))));
      m_pOverview->addItem(ToQt(lines[c]));
    }
  }
  m_pQuantity->setCurrentIndex(0);
  // The flag is a plain bool, not a counter: OnSelectQuantity sets and clears it itself, so it is
  // released before the call.
  m_bFilling = false;
  OnSelectQuantity();
}

// Loads the controls for the chosen entry from the logic object, replacing whatever they showed.
// The list's current row is moved as well, under m_bFilling, so that the list handler does not
// call back into this method.
void CPPSettingsWnd::OnSelectQuantity() {
  m_bFilling = true;
  const int c = m_pQuantity->currentIndex();
  if (m_logic.m_nPreviousTab == CPPSettings::kForcesTab) {
    if (c >= 0) {
      ShowField(m_pForceValue, m_logic.DisplayForce(c), m_logic.ForceFactor(c));
      m_pForceUnit->setText(ToQt(m_logic.ForceLabel(c)));
      m_pForces->setCurrentRow(c);
    }
    m_bFilling = false;
    return;
  }
  const int slot = CurrentSlot();
  m_pUnit->clear();
  if (slot >= 0) {
    for (const CString& e : m_logic.UnitEntries(slot)) m_pUnit->addItem(ToQt(e));
    m_pUnit->setCurrentIndex(m_logic.Unit(slot));
    const int f = m_logic.Format(slot);
    // The combo has three entries; 0 and 1 map to themselves and any other stored format shows the
    // third.
    m_pFormat->setCurrentIndex(f == 0 ? 0 : f == 1 ? 1 : 2);
    m_pOverview->setCurrentRow(c);
    m_logic.m_nDecimals = (unsigned)m_logic.Decimals(slot);
    m_pDecimals->setText(QString::number(m_logic.m_nDecimals));
  }
  m_bFilling = false;
}

// Rewrites the overview row of the current quantity from the combo texts and the stored decimals,
// so a change has to be in the logic object before this is called.
void CPPSettingsWnd::RebuildLine() {
  const int c = m_pQuantity->currentIndex();
  const int slot = CurrentSlot();
  if (c < 0 || slot < 0) return;
  m_bFilling = true;
  CString line = CPPSettings::OverviewLine(SlotName(slot), FromQt(m_pUnit->currentText()),
                                           FromQt(m_pFormat->currentText()), (unsigned)m_logic.Decimals(slot));
  // takeItem hands over ownership, so the old item must be deleted here. Removing it also moves
  // the current row, which is why m_bFilling is set and the row is selected again afterwards.
  delete m_pOverview->takeItem(c);
  m_pOverview->insertItem(c, ToQt(line));
  m_pOverview->setCurrentRow(c);
  m_bFilling = false;
}

void CPPSettingsWnd::OnDecimalsDone() {
  if (m_logic.m_nPreviousTab >= CPPSettings::kForcesTab || CurrentSlot() < 0) return;
  long long v = 0;
  CString error;
  if (!DdxParseInteger(TextOf(m_pDecimals), v) || v < 0) {
    DlgMessage(DdxIntRangeMessage(0, kMaxDecimals));
    return;
  }
  // Too large a number is reported and then limited to kMaxDecimals, while text that is no integer
  // or a negative number is reported and not stored.
  if (v > kMaxDecimals) DlgMessage(DdxIntRangeMessage(0, kMaxDecimals));
  m_logic.m_nDecimals = m_logic.CommitDecimals(CurrentSlot(), v > kMaxDecimals ? kMaxDecimals : (unsigned)v);
  // Shows what CommitDecimals returned, so the field agrees with the logic object even after the
  // limit was applied.
  m_pDecimals->setText(QString::number(m_logic.m_nDecimals));
  RebuildLine();
}

void CPPSettingsWnd::OnForceValueDone() {
  if (m_logic.m_nPreviousTab != CPPSettings::kForcesTab) return;
  const int i = m_pQuantity->currentIndex();
  if (i < 0) return;
  double v = 0.0;
  CString error;
  if (!DdxReadDouble(TextOf(m_pForceValue), v, &error)) {
    DlgMessage(error);
    return;
  }
  // The typed value is in the display unit, the one whose label stands beside the field.
  m_logic.SetDisplayForce(i, v);
  m_bFilling = true;
  delete m_pForces->takeItem(i);
  m_pForces->insertItem(i, ToQt(TvlFormat("%s\t%s  %s", CPPSettings::kForceNames[i],
                                          m_logic.FormatForce(i, v).GetString(), m_logic.ForceLabel(i).GetString())));
  m_pForces->setCurrentRow(i);
  m_bFilling = false;
}

// Checks and stores the visible page before it is left; false means that a message was shown and
// the page must stay. Unlike OnDecimalsDone, it refuses decimals above kMaxDecimals instead of
// limiting them.
bool CPPSettingsWnd::CommitPage() {
  if (m_logic.m_nPreviousTab == CPPSettings::kForcesTab) {
    double v = 0.0;
    CString error;
    // Parsed here first because OnForceValueDone returns nothing and could not tell the caller
    // about a bad number.
    if (!DdxReadDouble(TextOf(m_pForceValue), v, &error)) {
      DlgMessage(error);
      return false;
    }
    OnForceValueDone();
    return true;
  }
  long long v = 0;
  if (!DdxParseInteger(TextOf(m_pDecimals), v) || v < 0 || v > kMaxDecimals) {
    DlgMessage(DdxIntRangeMessage(0, kMaxDecimals));
    return false;
  }
  if (CurrentSlot() >= 0) m_logic.CommitDecimals(CurrentSlot(), (unsigned)v);
  return true;
}

void CPPSettingsWnd::OnTabChange(int tab) {
  if (m_bFilling) return;
  if (!CommitPage()) {
    // The tab bar has already moved when this handler runs. On refusal it is put back with its
    // signals blocked, or the move back would commit the page again.
    QSignalBlocker block(m_pTabs);
    m_pTabs->setCurrentIndex(m_logic.m_nPreviousTab);
    return;
  }
  // Changed only after CommitPage, which needs the old tab to know which fields to read.
  m_logic.m_nPreviousTab = tab;
  FillTab();
}

void CPPSettingsWnd::OnChangeSystem(int system) {
  m_logic.m_nUnitSystem = system;
  FillTab();
}

// Checks the number beside the combo when the combo loses the focus. Decimals go only to
// m_nDecimals here; the slot itself is written by CommitDecimals elsewhere.
bool CPPSettingsWnd::OnQuantityKillFocus() {
  bool ok = true;
  if (m_logic.m_nPreviousTab == CPPSettings::kForcesTab) {
    double v = 0.0;
    CString error;
    if (!DdxReadDouble(TextOf(m_pForceValue), v, &error)) {
      DlgMessage(error);
      ok = false;
    }
  } else {
    long long v = 0;
    if (DdxParseInteger(TextOf(m_pDecimals), v) && v >= 0 && v <= kMaxDecimals) {
      m_logic.m_nDecimals = (unsigned)v;
    } else {
      DlgMessage(DdxIntRangeMessage(0, kMaxDecimals));
      ok = false;
    }
  }
  // The same entry again, without running the selection handler.
  QSignalBlocker block(m_pQuantity);
  m_pQuantity->setCurrentIndex(m_pQuantity->currentIndex());
  return ok;
}

bool CPPSettingsWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_pQuantity && event->type() == QEvent::FocusOut && !m_bChecking && !m_bFilling) {
    // The combo's own list and a deactivated window (a message box) are no real leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      // Guards against a nested check, since the message box opened inside moves the focus itself.
      m_bChecking = true;
      OnQuantityKillFocus();
      m_bChecking = false;
    }
  }
  // The event is passed on in every case, so the combo still handles its own loss of focus.
  return QDialog::eventFilter(watched, event);
}

void CPPSettingsWnd::accept() {
  // Only the visible page needs committing; the others were committed when their tab was left.
  if (!CommitPage()) return;
  QDialog::accept();
}

int RunUnitsDialog(QWidget* parent) {
  // The dialog edits a local object, so on Cancel the changes vanish with it and the current
  // settings stay as they were.
  CPPSettings logic;
  logic.CopyFromCurrent();
  CPPSettingsWnd w(logic, parent);
  if (w.exec() != QDialog::Accepted) return IDCANCEL;
  logic.WriteBackToCurrent();
  return IDOK;
}
