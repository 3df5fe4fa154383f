/*
 * Builds the Qt windows for choosing a material type, entering a new material and editing the
 * material list. The constructors fill the widgets from a logic object, and accept hands the
 * user's input back to it; where texts are checked, the window closes only once they are taken.
 * The runner opens the first two windows modally when the edit window's logic needs them. In the
 * edit window, user actions go to m_logic first and the widgets are then redrawn from it.
 * m_bFilling is set during redraws so that handlers ignore changes made by the code itself.
 */
#include "dialogs/qt/materials_wnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dimconv/dimconv.h"

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, int id) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setProperty("controlId", id);
  return e;
}

// A push button in a QDialog is auto-default unless told otherwise, and Enter would then press
// whichever one has the focus. Switching it off leaves Enter to the button marked as default.
QPushButton* MakeButton(QWidget* parent, const char* text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---- type choice ----

CDlgMatTypeWnd::CDlgMatTypeWnd(CDlgMatType& dlg, QWidget* parent) : QDialog(parent), m_dlg(dlg) {
  setWindowTitle(CDlgMatType::kCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(CDlgMatType::kPrompt, this));
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    m_pChoices[i] = new QRadioButton(CDlgMatType::kChoices[i], this);
    m_pChoices[i]->setObjectName(QString("type%1").arg(i));
    group->addButton(m_pChoices[i], i);
    layout->addWidget(m_pChoices[i]);
  }
  // An m_nType outside 0 to 3, say -1 or 7, falls back to the first choice, so one button is
  // checked from the start and accept finds an index to store.
  m_pChoices[(dlg.m_nType >= 0 && dlg.m_nType < 4) ? dlg.m_nType : 0]->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Overrides the virtual QDialog::accept, so the button box's accepted signal lands here although
// it is connected to the base method. m_nType is written only now; Cancel leaves the caller's
// object as it was.
void CDlgMatTypeWnd::accept() {
  for (int i = 0; i < 4; ++i)
    if (m_pChoices[i]->isChecked()) m_dlg.m_nType = i;
  QDialog::accept();
}

// ---- new material ----

CNewMaterialDlgWnd::CNewMaterialDlgWnd(CNewMaterialDlg& dlg, QWidget* parent) : QDialog(parent), m_dlg(dlg) {
  setWindowTitle("New material");
  auto* grid = new QGridLayout(this);
  m_pName = MakeEdit(this, "name", 388);
  m_pE = MakeEdit(this, "E", 369);
  m_pG = MakeEdit(this, "G", 386);
  m_pNu = MakeEdit(this, "nu", 382);
  m_pDensity = MakeEdit(this, "density", 374);
  m_pRed = MakeEdit(this, "red", 391);
  m_pGreen = MakeEdit(this, "green", 394);
  m_pBlue = MakeEdit(this, "blue", 396);
  m_pOpacity = MakeEdit(this, "opacity", 426);
  for (QLineEdit* e : {m_pRed, m_pGreen, m_pBlue}) e->setEnabled(false);
  for (QLineEdit* e : {m_pE, m_pG, m_pDensity}) FitNumberField(e);
  int row = 0;
  // row is captured by reference and moves on with each call, so the order of calls is the order
  // on screen. The ten calls below take rows 0 to 9, which leaves row 10 for the button box.
  auto add = [&](const QString& label, QWidget* w, const CString& unit) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(w, row, 1);
    if (!unit.IsEmpty()) grid->addWidget(new QLabel(ToQt(unit), this), row, 2);
    ++row;
  };
  add("Name:", m_pName, "");
  add("E =", m_pE, dlg.m_strEUnit);
  add("G =", m_pG, dlg.m_strGUnit);
  add("Poisson's ratio =", m_pNu, "");
  add("Density =", m_pDensity, dlg.m_strDensityUnit);
  add("Red", m_pRed, "%");
  add("Green", m_pGreen, "%");
  add("Blue", m_pBlue, "%");
  m_pWell = new CColorWell(415, this);
  add("Color", m_pWell, "");
  add("Opacity", m_pOpacity, "%");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  grid->addWidget(buttons, row, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const CNewMaterialTexts t = dlg.GetTexts();
  m_pName->setText(ToQt(t.name));
  ShowNumber(m_pE, t.E);
  ShowNumber(m_pG, t.G);
  m_pNu->setText(ToQt(t.nu));
  ShowNumber(m_pDensity, t.density);
  m_pRed->setText(ToQt(t.red));
  m_pGreen->setText(ToQt(t.green));
  m_pBlue->setText(ToQt(t.blue));
  m_pOpacity->setText(ToQt(t.opacity));
  m_pWell->SetColor(dlg.GetColor());
  // A picked colour goes only into the three percent boxes here; it reaches m_dlg when accept
  // reads their texts.
  connect(m_pWell, &CColorWell::picked, this, [this](int, unsigned c) {
    m_pRed->setText(QString::number(ChannelToPercent(TvlGetR(c))));
    m_pGreen->setText(QString::number(ChannelToPercent(TvlGetG(c))));
    m_pBlue->setText(QString::number(ChannelToPercent(TvlGetB(c))));
  });
}

QLineEdit* CNewMaterialDlgWnd::Field(const char* name) const { return findChild<QLineEdit*>(name); }

// On a refusal the method returns before QDialog::accept, so the window stays open with the typed
// texts untouched and the modal loop goes on.
void CNewMaterialDlgWnd::accept() {
  CNewMaterialTexts t;
  t.name = TextOf(m_pName);
  t.E = TextOf(m_pE);
  t.nu = TextOf(m_pNu);
  t.density = TextOf(m_pDensity);
  t.red = TextOf(m_pRed);
  t.green = TextOf(m_pGreen);
  t.blue = TextOf(m_pBlue);
  t.G = TextOf(m_pG);
  t.opacity = TextOf(m_pOpacity);
  CString error;
  if (!m_dlg.ReadTexts(t, &error)) {
    DlgMessage(error);
    return;
  }
  QDialog::accept();
}

int CQtMaterialRunner::RunMatType(CDlgMatType& dlg) {
  CDlgMatTypeWnd w(dlg, m_pParent);
  return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int CQtMaterialRunner::RunNewMaterial(CNewMaterialDlg& dlg) {
  CNewMaterialDlgWnd w(dlg, m_pParent);
  return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// ---- edit materials ----

CMaterialDialogWnd::CMaterialDialogWnd(CObList* pMaterials, int selection, CMaterial** ppActive,
                                       std::function<void()> onApplied, CMaterialDialogRunner* runner, QWidget* parent)
    : QDialog(parent),
      m_logic(CMaterialUnits::FromSettings(CUnitSettings::Current())),
      m_pOwnRunner(runner ? nullptr : new CQtMaterialRunner(this)),
      m_pRunner(runner ? runner : m_pOwnRunner.get()),
      m_onApplied(std::move(onApplied)) {
  // Members are initialised in the order the class declares them, so m_pOwnRunner has to stand
  // before m_pRunner there, as the latter reads it. A runner passed in is not owned and must
  // outlive the window; without one, the window makes its own with itself as parent.
  setWindowTitle("Edit materials");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  m_pList = new QListWidget(this);
  m_pList->setObjectName("materials");
  left->addWidget(m_pList);
  QPushButton* newButton = MakeButton(this, "&New material", "new");
  QPushButton* deleteButton = MakeButton(this, "&Delete material", "delete");
  left->addWidget(newButton);
  left->addWidget(deleteButton);
  top->addLayout(left);

  auto* grid = new QGridLayout;
  m_pName = MakeEdit(this, "name", 16200);
  m_pE = MakeEdit(this, "E", 366);
  m_pNu = MakeEdit(this, "nu", 376);
  m_pDensity = MakeEdit(this, "density", 371);
  m_pG = MakeEdit(this, "G", 381);
  m_pRed = MakeEdit(this, "red", 391);
  m_pGreen = MakeEdit(this, "green", 394);
  m_pBlue = MakeEdit(this, "blue", 396);
  m_pOpacity = MakeEdit(this, "opacity", 445);
  for (QLineEdit* e : {m_pRed, m_pGreen, m_pBlue}) e->setEnabled(false);
  for (QLineEdit* e : {m_pE, m_pG, m_pDensity}) FitNumberField(e);
  const CMaterialUnits& u = m_logic.GetUnits();
  int row = 0;
  auto add = [&](const QString& label, QWidget* w, const QString& unit) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(w, row, 1);
    if (!unit.isEmpty()) {
      auto* l = new QLabel(unit, this);
      grid->addWidget(l, row, 2);
    }
    ++row;
  };
  add("Name:", m_pName, QString());
  add("E =", m_pE, ToQt(u.strModulus));
  add("G =", m_pG, ToQt(u.strModulus));
  add("Poisson's ratio =", m_pNu, QString());
  add("Density =", m_pDensity, ToQt(u.strDensity));
  m_pCount = new QLabel(this);
  m_pCount->setObjectName("count");
  grid->addWidget(m_pCount, row++, 0, 1, 3);
  m_pBase = new QCheckBox("Base-material", this);
  m_pBase->setObjectName("base");
  grid->addWidget(m_pBase, row++, 0, 1, 3);
  add("Red", m_pRed, "%");
  add("Green", m_pGreen, "%");
  add("Blue", m_pBlue, "%");
  m_pWell = new CColorWell(414, this);
  add("Color", m_pWell, QString());
  add("Opacity", m_pOpacity, "%");
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = MakeButton(this, "&OK", "ok");
  ok->setDefault(true);
  QPushButton* cancel = MakeButton(this, "&Cancel", "cancel");
  QPushButton* apply = MakeButton(this, "&Apply", "apply");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  grid->addLayout(buttons, row, 0, 1, 3);
  top->addLayout(grid);

  // Init has to come first, because both refresh calls read the list, the selection and the field
  // texts from m_logic. The handlers are connected only after this first fill.
  m_logic.Init(pMaterials, selection, ppActive);
  RefreshList();
  Refresh();

  connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list moves the current row to -1 and rebuilding it moves it again; without this
    // test such changes would select entries in m_logic.
    if (m_bFilling || row < 0) return;
    m_logic.SelectEntry(row);
    Refresh();
  });
  // textEdited is raised by typing but not by setText, so redraws do not come back here. The name
  // is left out and taken when its editing ends, as the list is rebuilt with it.
  for (QLineEdit* e : {m_pE, m_pNu, m_pDensity, m_pG, m_pRed, m_pGreen, m_pBlue, m_pOpacity})
    connect(e, &QLineEdit::textEdited, this, [this] { StoreFields(); });
  connect(m_pName, &QLineEdit::editingFinished, this, [this] {
    // The signal comes on Enter or when the field loses the focus, which may happen while a redraw
    // disables it; no name must be taken then.
    if (m_bFilling || !m_pName->isEnabled()) return;
    m_logic.OnChangeName(TextOf(m_pName));
    RefreshList();
    Refresh();
  });
  connect(m_pWell, &CColorWell::picked, this, [this](int, unsigned c) {
    m_logic.OnColorChange(c);
    Refresh();
  });
  connect(m_pBase, &QCheckBox::clicked, this, [this] {
    m_logic.OnBaseMaterial();
    Refresh();
  });
  connect(newButton, &QPushButton::clicked, this, [this] {
    // The runner gives m_logic the means to open the other windows during this call. No result is
    // looked at, so list and fields are redrawn in either case.
    m_logic.OnNewMaterial(*m_pRunner);
    RefreshList();
    Refresh();
  });
  connect(deleteButton, &QPushButton::clicked, this, [this] {
    m_logic.OnDeleteMaterial();
    RefreshList();
    Refresh();
  });
  connect(apply, &QPushButton::clicked, this, [this] {
    // The texts are stored first so that OnApply works on what the boxes show at this moment. The
    // callback comes last, after the redraw, and may be empty.
    m_logic.StoreMaterialFields(Texts());
    m_logic.OnApply();
    RefreshList();
    Refresh();
    if (m_onApplied) m_onApplied();
  });
  connect(ok, &QPushButton::clicked, this, &CMaterialDialogWnd::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CMaterialDialogWnd::Field(const char* name) const { return findChild<QLineEdit*>(name); }
QPushButton* CMaterialDialogWnd::Button(const char* name) const { return findChild<QPushButton*>(name); }

CMaterialFieldTexts CMaterialDialogWnd::Texts() const {
  CMaterialFieldTexts t;
  t.name = TextOf(m_pName);
  t.E = TextOf(m_pE);
  t.nu = TextOf(m_pNu);
  t.density = TextOf(m_pDensity);
  t.G = TextOf(m_pG);
  t.red = TextOf(m_pRed);
  t.green = TextOf(m_pGreen);
  t.blue = TextOf(m_pBlue);
  t.opacity = TextOf(m_pOpacity);
  return t;
}

void CMaterialDialogWnd::StoreFields() {
  if (m_bFilling) return;
  // While typing, what can be read is taken; the rest is reported by OK.
  const CMaterialFieldTexts before = m_logic.GetFieldTexts(), typed = Texts();
  m_logic.StoreMaterialFields(typed);
  // A field the user is not typing in shows what the material gives now: a G derived from E
  // and Poisson's ratio follows them.
  const CMaterialFieldTexts& now = m_logic.GetFieldTexts();
  m_bFilling = true;
  // With G shown as 80, editing E from 200 to 210 leaves typed.G equal to before.G, so the G box
  // takes the value m_logic now holds. Typing 81 into G makes the two differ, so the box and its
  // cursor are left alone.
  if (typed.G == before.G) ShowNumber(m_pG, now.G);
  m_bFilling = false;
}

void CMaterialDialogWnd::RefreshList() {
  m_bFilling = true;
  m_pList->clear();
  for (int i = 0; i < m_logic.GetListCount(); ++i) m_pList->addItem(ToQt(m_logic.GetListEntry(i)));
  m_pList->setCurrentRow(m_logic.GetSelection());
  m_bFilling = false;
}

// m_bFilling is a plain flag, not a counter. RefreshList and Refresh both clear it at the end, so
// they are called one after the other, not from inside each other; a nested call would end the
// protection early.
void CMaterialDialogWnd::Refresh() {
  m_bFilling = true;
  const CMaterialFieldTexts& t = m_logic.GetFieldTexts();
  m_pName->setText(ToQt(t.name));
  ShowNumber(m_pE, t.E);
  ShowNumber(m_pNu, t.nu);
  ShowNumber(m_pDensity, t.density);
  ShowNumber(m_pG, t.G);
  m_pRed->setText(ToQt(t.red));
  m_pGreen->setText(ToQt(t.green));
  m_pBlue->setText(ToQt(t.blue));
  m_pOpacity->setText(ToQt(t.opacity));
  const bool enabled = m_logic.AreFieldsEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{m_pName, m_pE, m_pNu, m_pDensity, m_pG, m_pBase})
    w->setEnabled(enabled);
  m_pBase->setChecked(m_logic.IsBase());
  m_pCount->setText(QString("Applies to %1 segments/sections").arg(m_logic.GetElemCount()));
  m_pWell->SetColor(m_logic.GetColor());
  if (m_logic.GetSelection() >= 0 && m_pList->currentRow() != m_logic.GetSelection())
    m_pList->setCurrentRow(m_logic.GetSelection());
  m_bFilling = false;
}

void CMaterialDialogWnd::accept() {
  // The name being typed counts as entered.
  if (m_logic.OnOK(Texts())) {
    QDialog::accept();
    return;
  }
  // The fields keep what was typed, so that it can be mended; a refused name is shown back.
  m_bFilling = true;
  m_pName->setText(ToQt(m_logic.GetFieldTexts().name));
  m_bFilling = false;
  // Refresh is not called, since it would replace the contents of all the boxes with the texts
  // from m_logic. The list alone is rebuilt, so that it agrees with the name put back.
  RefreshList();
}
