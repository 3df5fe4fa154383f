/*
 * Shows a set of small dialogs and the parameter export pages, with the values and rules kept in
 * separate logic objects. A window fills its controls from the logic and writes them back on OK;
 * the log file window and the export page also do so while the user works. The dialogs hold their
 * logic by reference, so it must outlive them, whereas an export page owns its logic. The Run
 * functions build both, run the window modally and answer IDOK or IDCANCEL. For symmetry, comment
 * and resolution the caller's value changes after OK alone.
 */
#include "dialogs/qt/small_wnd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"

namespace {
// The texts are set by hand because standard buttons otherwise carry the captions of the platform
// or style. QDialog::accept is virtual, so a window that overrides it gets its own version called
// when OK is pressed and can refuse to close.
QDialogButtonBox* OkCancel(QDialog* d, const char* ok = "&OK", const char* cancel = "&Cancel") {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  b->button(QDialogButtonBox::Ok)->setText(ok);
  b->button(QDialogButtonBox::Cancel)->setText(cancel);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}
// The radio texts break their lines with "\n\r"; Qt wants one line break.
QString RadioText(const char* text) { return QString(text).replace("\n\r", "\n"); }

// A slider that says when the mouse lets go of it, after a drag of the handle or a click on the
// track alike (QSlider::sliderReleased comes only after the handle was held).
class CReleasedSlider : public QSlider {
 public:
  CReleasedSlider(std::function<void()> released, QWidget* parent)
      : QSlider(Qt::Horizontal, parent), m_released(std::move(released)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base class goes first, so the slider has finished handling the release before the
    // callback reads its value.
    QSlider::mouseReleaseEvent(e);
    // Calling an empty std::function throws, hence the test.
    if (m_released) m_released();
  }

 private:
  std::function<void()> m_released;
};
}  // namespace

// ---- log file ----

CDLGLogfileWnd::CDLGLogfileWnd(CDLGLogfile& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setWindowTitle(CDLGLogfile::kCaption);
  auto* layout = new QVBoxLayout(this);
  m_pProduce = new QCheckBox("Produce logfile", this);
  layout->addWidget(m_pProduce);
  auto* dest = new QGroupBox("Destination", this);
  auto* dl = new QGridLayout(dest);
  auto* dirGroup = new QButtonGroup(this);
  m_pDirModes[0] = new QRadioButton(ToQt(logic.DefaultCaption()), dest);
  m_pDirModes[1] = new QRadioButton("Model file location", dest);
  m_pDirModes[2] = new QRadioButton("Choose desination:", dest);
  // The button id, the grid row and the value of m_nDirMode are the same number: id 1, "Model file
  // location", stands in row 1 and is stored as mode 1.
  for (int i = 0; i < 3; ++i) {
    dirGroup->addButton(m_pDirModes[i], i);
    dl->addWidget(m_pDirModes[i], i, 0, 1, 2);
  }
  m_pDir = new QLineEdit(dest);
  m_pBrowse = new QPushButton("...", dest);
  // Push buttons in a dialog are auto-default in Qt, so without this Enter in an edit field could
  // open the folder picker instead of pressing OK.
  m_pBrowse->setAutoDefault(false);
  dl->addWidget(m_pDir, 3, 0);
  dl->addWidget(m_pBrowse, 3, 1);
  layout->addWidget(dest);
  auto* names = new QGroupBox("Filename", this);
  auto* nl = new QGridLayout(names);
  auto* nameGroup = new QButtonGroup(this);
  m_pNameModes[0] = new QRadioButton(QString(), names);
  m_pNameModes[1] = new QRadioButton("   Use file name of model", names);
  nameGroup->addButton(m_pNameModes[0], 0);
  nameGroup->addButton(m_pNameModes[1], 1);
  m_pMassive = new QLineEdit(names);
  m_pThin = new QLineEdit(names);
  m_pExt = new QLineEdit(names);
  // The limit covers the two names; the extension field has none.
  for (QLineEdit* e : {m_pMassive, m_pThin}) e->setMaxLength(CDLGLogfile::kMaxNameLength);
  // This radio has no text of its own and spans two rows, since it stands for the Massive and
  // ThinWalled fields beside it.
  nl->addWidget(m_pNameModes[0], 0, 0, 2, 1);
  nl->addWidget(new QLabel("Massive", names), 0, 1);
  nl->addWidget(m_pMassive, 0, 2);
  nl->addWidget(new QLabel("ThinWalled", names), 1, 1);
  nl->addWidget(m_pThin, 1, 2);
  nl->addWidget(m_pNameModes[1], 2, 0, 1, 3);
  nl->addWidget(new QLabel("Extension:", names), 3, 1);
  nl->addWidget(m_pExt, 3, 2);
  layout->addWidget(names);
  auto* bottom = new QHBoxLayout;
  m_pReset = new QPushButton("&Reset", this);
  m_pReset->setAutoDefault(false);
  bottom->addWidget(m_pReset);
  bottom->addWidget(OkCancel(this));
  layout->addLayout(bottom);
  // ShowControls has to come first. ApplyRules starts by reading the controls back, and the still
  // empty fields would otherwise wipe the names and the folder held by the logic.
  ShowControls();
  ApplyRules();
  // idClicked comes from clicks, not from setChecked, so ShowControls can set the radios without
  // starting the rules.
  connect(dirGroup, &QButtonGroup::idClicked, this, [this] { ApplyRules(); });
  connect(nameGroup, &QButtonGroup::idClicked, this, [this] { ApplyRules(); });
  connect(m_pBrowse, &QPushButton::clicked, this, [this] {
    // What was typed is taken before the picker opens: the picker then starts in the folder on
    // screen, and the ShowControls below does not throw the other edits away. With no picker set,
    // or after a cancel, the same values are simply shown again.
    TakeControls();
    QString folder;
    if (DlgPickers().chooseFolder && DlgPickers().chooseFolder(this, ToQt(m_logic.m_strDir), folder))
      m_logic.OnBrowse(FromQt(folder));
    ShowControls();
  });
  connect(m_pReset, &QPushButton::clicked, this, [this] {
    // The controls are not read first here. The logic's state after the reset overwrites them, and
    // ApplyRules then enables the fields to match.
    m_logic.OnReset();
    ShowControls();
    ApplyRules();
  });
}

// Copies the controls into the logic without checking them. A mode keeps its former value when no
// radio of its group is checked.
void CDLGLogfileWnd::TakeControls() {
  m_logic.m_bProduce = m_pProduce->isChecked() ? TRUE : FALSE;
  for (int i = 0; i < 3; ++i)
    if (m_pDirModes[i]->isChecked()) m_logic.m_nDirMode = i;
  for (int i = 0; i < 2; ++i)
    if (m_pNameModes[i]->isChecked()) m_logic.m_nNameMode = i;
  m_logic.m_strDir = TextOf(m_pDir);
  m_logic.m_strMassiveName = TextOf(m_pMassive);
  m_logic.m_strThinName = TextOf(m_pThin);
  m_logic.m_strExtension = TextOf(m_pExt);
}

// A mode outside its range checks no radio. If m_nDirMode is 5 when the window opens, all three
// stay off, and TakeControls finds none checked and leaves the 5 in place.
void CDLGLogfileWnd::ShowControls() {
  m_pProduce->setChecked(m_logic.m_bProduce != 0);
  if (m_logic.m_nDirMode >= 0 && m_logic.m_nDirMode < 3) m_pDirModes[m_logic.m_nDirMode]->setChecked(true);
  if (m_logic.m_nNameMode >= 0 && m_logic.m_nNameMode < 2) m_pNameModes[m_logic.m_nNameMode]->setChecked(true);
  m_pDir->setText(ToQt(m_logic.m_strDir));
  m_pMassive->setText(ToQt(m_logic.m_strMassiveName));
  m_pThin->setText(ToQt(m_logic.m_strThinName));
  m_pExt->setText(ToQt(m_logic.m_strExtension));
}

// Brings the enabled states in line with the radios. The logic decides from its own members, so
// the controls are taken first. When a query returns false, the fields it concerns keep the state
// they had.
void CDLGLogfileWnd::ApplyRules() {
  TakeControls();
  bool browse = false, names = false, ext = false;
  if (m_logic.BrowseEnabled(browse)) m_pBrowse->setEnabled(browse);
  if (m_logic.NameFieldsEnabled(names, ext)) {
    m_pMassive->setEnabled(names);
    m_pThin->setEnabled(names);
    m_pExt->setEnabled(ext);
  }
}

// Closes the window only if the logic accepts the values. After a refusal the message is shown and
// the dialog stays open with the entries as typed.
void CDLGLogfileWnd::accept() {
  TakeControls();
  CString error;
  if (!m_logic.OnOK(&error)) {
    DlgMessage(error);
    return;
  }
  QDialog::accept();
}

// ---- symmetry ----

CDlgSymmWnd::CDlgSymmWnd(CDlgSymm& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setWindowTitle(CDlgSymm::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  // The index ties things together: choice i has text kChoices[i], button i and the value i in
  // m_nChoice.
  for (int i = 0; i < 3; ++i) {
    m_pChoices[i] = new QRadioButton(RadioText(CDlgSymm::kChoices[i]), this);
    group->addButton(m_pChoices[i], i);
    layout->addWidget(m_pChoices[i]);
  }
  // A choice outside 0 to 2 leaves all three radios off; accept() then finds none checked and
  // keeps that value.
  if (logic.m_nChoice >= 0 && logic.m_nChoice < 3) m_pChoices[logic.m_nChoice]->setChecked(true);
  layout->addWidget(OkCancel(this));
}

void CDlgSymmWnd::accept() {
  for (int i = 0; i < 3; ++i)
    if (m_pChoices[i]->isChecked()) m_logic.m_nChoice = i;
  QDialog::accept();
}

// Works on a bare choice number, with no document. The logic holds a copy, so a cancel leaves the
// caller's choice alone.
int RunSymmetryChoice(int& choice, QWidget* parent) {
  CDlgSymm logic;
  logic.m_nChoice = choice;
  CDlgSymmWnd w(logic, parent);
  if (w.exec() != QDialog::Accepted) return IDCANCEL;
  choice = logic.m_nChoice;
  return IDOK;
}

// Edits the symmetry of the document's massive section. Without such a section no window opens and
// the answer is IDCANCEL.
int RunSymmetryDialog(CMTvlDoc& doc, QWidget* parent) {
  CTvlMassive* comp = doc.GetMassive();
  if (!comp) return IDCANCEL;
  CDlgSymm logic;
  logic.m_nChoice = CDlgSymm::ChoiceFromCode(comp->m_nSymmetry);
  CDlgSymmWnd w(logic, parent);
  if (w.exec() != QDialog::Accepted) return IDCANCEL;
  // The component stores a code, not the radio index, so the choice is translated on the way in
  // and out. The code held so far is passed as well, and must therefore be the one from before the
  // assignment below.
  const int code = CDlgSymm::CodeFromChoice(logic.m_nChoice, comp->m_nSymmetry);
  comp->m_nSymmetry = code;
  // Each OK marks the document as modified, even if the code came out the same.
  doc.SetModifiedFlag(TRUE);
  return IDOK;
}

// ---- comment ----

CDlgCommentWnd::CDlgCommentWnd(CDlgComment& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setWindowTitle(CDlgComment::kCaption);
  auto* layout = new QVBoxLayout(this);
  m_pText = new QPlainTextEdit(this);
  // The editor works with single line feeds, the model with CR LF. "a\r\nb" is shown as "a\nb" and
  // accept() turns it back into "a\r\nb"; a lone line feed in the incoming text also returns as CR
  // LF.
  m_pText->setPlainText(ToQt(logic.m_strComment).replace("\r\n", "\n"));
  layout->addWidget(m_pText);
  layout->addWidget(new QLabel(CDlgComment::kPrompt, this));
  m_pSubmit = new QCheckBox(CDlgComment::kSubmit, this);
  m_pSubmit->setChecked(logic.m_bSubmit != 0);
  layout->addWidget(m_pSubmit);
  layout->addWidget(OkCancel(this));
}

void CDlgCommentWnd::accept() {
  // Line breaks typed with Enter are kept as the model's CR LF.
  m_logic.m_strComment = FromQt(m_pText->toPlainText().replace("\n", "\r\n"));
  m_logic.m_bSubmit = m_pSubmit->isChecked() ? 1 : 0;
  QDialog::accept();
}

// The text and the submit flag are edited as copies in the logic and go back to the caller
// together, after OK.
int RunCommentDialog(CString& text, int& submit, QWidget* parent) {
  CDlgComment logic;
  logic.m_strComment = text;
  logic.m_bSubmit = submit;
  CDlgCommentWnd w(logic, parent);
  if (w.exec() != QDialog::Accepted) return IDCANCEL;
  text = logic.m_strComment;
  submit = logic.m_bSubmit;
  return IDOK;
}

// ---- resolution ----

CDlgResolutionWnd::CDlgResolutionWnd(CDlgResolution& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setWindowTitle(CDlgResolution::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox("Resolution in % of printer-capacity", this);
  auto* bl = new QHBoxLayout(box);
  // The slider with its end labels right under its ends, the hint beside them.
  auto* track = new QVBoxLayout;
  // The callback uses m_pHint, which is created further down. That holds because it runs on a
  // mouse release, which needs the finished window.
  m_pSlider = new CReleasedSlider([this] { OnReleasedCaptureSlider(); }, box);
  m_pSlider->setRange(CDlgResolution::kMin, CDlgResolution::kMax);
  m_pSlider->setTickInterval(10);
  m_pSlider->setTickPosition(QSlider::TicksBelow);
  // The logic and the slider start from the same value, so that they agree before the first
  // release. Whatever percentage the logic held earlier is replaced.
  m_logic.m_nPercentage = CDlgResolution::kStart;
  m_pSlider->setValue(CDlgResolution::kStart);
  track->addWidget(m_pSlider);
  auto* ends = new QHBoxLayout;
  // The end labels are fixed texts that do not follow kMin and kMax; a change of the range has to
  // be made here too.
  ends->addWidget(new QLabel("30 %", box));
  ends->addStretch(1);
  ends->addWidget(new QLabel("100 %", box));
  track->addLayout(ends);
  track->addStretch(1);
  bl->addLayout(track, 1);
  m_pHint = new QPlainTextEdit(box);
  m_pHint->setReadOnly(true);
  m_pHint->setPlainText(ToQt(m_logic.m_strHint).replace("\r\n", "\n"));
  bl->addWidget(m_pHint, 1);
  layout->addWidget(box);
  layout->addWidget(OkCancel(this, "OK", "Cancel"));
}

// Hands the raw slider position to the logic, then shows the percentage and hint the logic holds
// afterwards, so the handle moves if the logic settled on another value. setValue causes no mouse
// release, so this does not call itself.
void CDlgResolutionWnd::OnReleasedCaptureSlider() {
  m_logic.OnReleasedCaptureSlider(m_pSlider->value());
  m_pSlider->setValue(m_logic.m_nPercentage);
  m_pHint->setPlainText(ToQt(m_logic.m_strHint).replace("\r\n", "\n"));
}

// The percentage is an output: its incoming value is not read, and it is written only after OK.
int RunResolutionDialog(int& percentage, QWidget* parent) {
  CDlgResolution logic;
  CDlgResolutionWnd w(logic, parent);
  if (w.exec() != QDialog::Accepted) return IDCANCEL;
  percentage = logic.m_nPercentage;
  return IDOK;
}

int RunLogfileDialog(LONG* pProduce, CString* pDir, CString* pMassiveName, CString* pThinName, CString* pExtension,
                     int* pDirMode, int* pNameMode, const CString& defaultDir, QWidget* parent) {
  CDLGLogfile logic(pProduce, pDir, pMassiveName, pThinName, pExtension, pDirMode, pNameMode);
  // Set before the window is built, because the window's constructor asks the logic for its
  // default caption and shows its values at once.
  logic.m_strDefaultDir = defaultDir;
  CDLGLogfileWnd w(logic, parent);
  // Nothing is copied back here; the logic was given the caller's pointers and its OnOK runs from
  // the window's accept().
  return w.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// ---- list picker ----

CDlgListWnd::CDlgListWnd(const CStringArray* pChoices, QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  m_pList = new QListWidget(this);
  layout->addWidget(m_pList);
  // A null array gives an empty list.
  if (pChoices)
    for (INT_PTR i = 0; i < pChoices->GetSize(); ++i) m_pList->addItem(ToQt(pChoices->GetAt(i)));
  // One click both chooses and closes, as there is no OK button. The text is stored before
  // accept(), so that it is ready when exec() returns to the caller; closing the window by Escape
  // gives a rejection.
  connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_strChosen = FromQt(item->text());
    accept();
  });
}

// ---- parameter export page ----

namespace {
// Ties a checkbox to one int of CParamExportOptions through a pointer to member, so that
// TakeOptions and Show can run over one table. The id also forms the object name: 1005 becomes
// "option1005".
struct OptionBinding {
  int id;
  const char* text;
  int CParamExportOptions::*member;
};
// The table order is the order of the rows on the page.
const OptionBinding kChecks[] = {
    {1005, "Linebreak after comment", &CParamExportOptions::m_bLineBreakAfterComment},
    {1006, "Linebreak after param. name", &CParamExportOptions::m_bLineBreakAfterName},
    {1003, "Prefix w/param. name and unit", &CParamExportOptions::m_bIncludeName},
    {1004, "Prefix w/tabulator", &CParamExportOptions::m_bPrefixTab},
    {1012, "Linebreak after param.", &CParamExportOptions::m_bLineBreakAfterParam},
    {1013, "Postfix w/tabulator", &CParamExportOptions::m_bPostfixTab},
};
// Several rows share a member and differ in value: the radio that is checked decides the number
// stored. Choosing 16153 puts 2 into m_nNumberFormat.
struct RadioBinding {
  int id;
  const char* text;
  int CParamExportOptions::*member;
  int value;
};
// The constructor relies on this order: the first three entries form the number format group, the
// last three the decimal separator group. A new entry needs the counts there changed as well.
const RadioBinding kRadios[] = {
    {16144, "Use program settings", &CParamExportOptions::m_nNumberFormat, 0},
    {16145, "Sci", &CParamExportOptions::m_nNumberFormat, 1},
    {16153, "Float", &CParamExportOptions::m_nNumberFormat, 2},
    {16154, "Comma ( , )", &CParamExportOptions::m_nDecimalPoint, 0},
    {446, "Full stop ( . )", &CParamExportOptions::m_nDecimalPoint, 1},
    {447, "MS default", &CParamExportOptions::m_nDecimalPoint, 2},
};
const char* const kExportFilter = "Export files ( *.exp ) (*.exp);;Text files (*.txt) (*.txt)";
}  // namespace

CSelectPropPage::CSelectPropPage(std::unique_ptr<CParamExportPage> logic, QWidget* parent)
    : CTvlPropertyPage(ToQt(logic->m_strTitle), parent), m_pLogic(std::move(logic)) {
  // The title was read from the logic before the pointer was moved, as the base class is
  // initialised ahead of m_pLogic. From here on only m_pLogic may be used; the parameter is empty.
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("&Items:", this), 0, 0);
  m_pItems = new QListWidget(this);
  m_pItems->setObjectName("items");
  layout->addWidget(m_pItems, 1, 0, 6, 1);
  auto* listButtons = new QHBoxLayout;
  // The object names are what Button() searches for, so they must stay distinct within the page.
  auto addButton = [this](QBoxLayout* l, const char* text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
  };
  QPushButton* add = addButton(listButtons, "New", "newItem");
  QPushButton* del = addButton(listButtons, "Delete", "deleteItem");
  QPushButton* up = addButton(listButtons, "Up", "upItem");
  QPushButton* down = addButton(listButtons, "Down", "downItem");
  layout->addLayout(listButtons, 7, 0);
  // Row 0 holds the "Items" label. The six checkboxes take rows 1 to 6 beside the list, the group
  // box takes row 7 and the file buttons row 8.
  int row = 1;
  for (const OptionBinding& o : kChecks) {
    auto* c = new QCheckBox(o.text, this);
    c->setObjectName(QString("option%1").arg(o.id));
    layout->addWidget(c, row++, 1);
    // Checkbox 1013 only stores its state; the others also tell the logic about the change and
    // mark the page as modified.
    if (o.id != 1013)
      connect(c, &QCheckBox::clicked, this, [this] {
        TakeOptions();
        m_pLogic->OnOptionChanged();
        SetModified();
      });
    else
      connect(c, &QCheckBox::clicked, this, [this] { TakeOptions(); });
  }
  auto* box = new QGroupBox("Number format  and decimal separator", this);
  auto* bl = new QGridLayout(box);
  auto* formats = new QButtonGroup(this);
  auto* points = new QButtonGroup(this);
  // Index i gives both group and place: i = 4 joins the separator group and lands in row 4 % 3 =
  // 1, column 4 / 3 = 1.
  for (int i = 0; i < 6; ++i) {
    auto* r = new QRadioButton(kRadios[i].text, box);
    r->setObjectName(QString("radio%1").arg(kRadios[i].id));
    (i < 3 ? formats : points)->addButton(r, i);
    bl->addWidget(r, i % 3, i / 3);
    connect(r, &QRadioButton::clicked, this, [this] {
      TakeOptions();
      m_pLogic->OnOptionChanged();
      SetModified();
    });
  }
  layout->addWidget(box, row++, 1);
  auto* fileButtons = new QHBoxLayout;
  QPushButton* import = addButton(fileButtons, "&Import settings", "import");
  QPushButton* exportButton = addButton(fileButtons, "&Export settings", "export");
  QPushButton* reset = addButton(fileButtons, "&Reset", "reset");
  layout->addLayout(fileButtons, row, 1);

  // The logic is initialised before Show, which reads its items and options.
  m_pLogic->OnInitDialog();
  Show();
  // A cancelled list returns false and leaves chosen as it was, and OnNewItem then adds nothing.
  chooseItem = [this](const CStringArray* choices, CString& chosen) {
    CDlgListWnd list(choices, this);
    if (list.exec() != QDialog::Accepted) return false;
    chosen = list.m_strChosen;
    return true;
  };
  connect(add, &QPushButton::clicked, this, &CSelectPropPage::OnNewItem);
  connect(del, &QPushButton::clicked, this, &CSelectPropPage::OnDeleteItem);
  connect(up, &QPushButton::clicked, this, [this] { OnMoveItem(-1); });
  connect(down, &QPushButton::clicked, this, [this] { OnMoveItem(1); });
  // itemChanged also comes when code alters an item, as the setFlags call in Show does; m_bFilling
  // keeps those from being taken as edits. A text the logic refuses is reported, and Show puts the
  // logic's text back. Show deletes the list's items, so item must not be used after it.
  connect(m_pItems, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (m_bFilling) return;
    const int row = m_pItems->row(item);
    if (!m_pLogic->SetItemText(row, FromQt(item->text()))) DlgMessage(CheckExportItem(FromQt(item->text())));
    m_pLogic->SetModified();
    SetModified();
    Show();
  });
  // A missing picker or a cancelled one leaves everything unchanged. After an import Show must
  // run, or the next TakeOptions would write the old control states over the imported options.
  connect(import, &QPushButton::clicked, this, [this] {
    QString path;
    if (!DlgPickers().chooseFile || !DlgPickers().chooseFile(this, false, kExportFilter, "exp", path)) return;
    m_pLogic->OnImportSettings(FromQt(path));
    SetModified();
    Show();
  });
  connect(exportButton, &QPushButton::clicked, this, [this] {
    QString path;
    // The options on screen are taken first, so that the exported settings match what the user
    // sees.
    TakeOptions();
    if (!DlgPickers().chooseFile || !DlgPickers().chooseFile(this, true, kExportFilter, "exp", path)) return;
    m_pLogic->OnExportSettings(FromQt(path));
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    m_pLogic->OnResetSettings();
    SetModified();
    Show();
  });
}

// Option, Radio and Button look controls up by object name and return null for an unknown one.
// TakeOptions and Show use the results unchecked, which works because they pass ids from the
// tables the controls were made from.
QCheckBox* CSelectPropPage::Option(int id) const { return findChild<QCheckBox*>(QString("option%1").arg(id)); }
QRadioButton* CSelectPropPage::Radio(int id) const { return findChild<QRadioButton*>(QString("radio%1").arg(id)); }
QPushButton* CSelectPropPage::Button(const char* name) const { return findChild<QPushButton*>(name); }

// Checkboxes are stored as 0 or 1. For the radios just the checked one writes its value, so a
// group with none checked leaves its option unchanged.
void CSelectPropPage::TakeOptions() {
  CParamExportOptions& o = m_pLogic->m_Options;
  for (const OptionBinding& b : kChecks) o.*(b.member) = Option(b.id)->isChecked() ? 1 : 0;
  for (const RadioBinding& r : kRadios)
    if (Radio(r.id)->isChecked()) o.*(r.member) = r.value;
}

// Rebuilds the list and sets the options from the logic. m_bFilling stays true throughout, so the
// itemChanged handler ignores the changes made here.
void CSelectPropPage::Show() {
  m_bFilling = true;
  // Noted before clear(), which loses the selection. The row is restored only if it still exists:
  // with row 3 of four items deleted, the count is 3 and nothing is restored.
  const int current = m_pItems->currentRow();
  m_pItems->clear();
  const CStringArray& items = m_pLogic->m_Items;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    auto* item = new QListWidgetItem(ToQt(items.GetAt(i)), m_pItems);
    // A parameter key cannot be edited in place; a comment can.
    if (m_pLogic->CanBeginEdit((int)i)) item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  if (current >= 0 && current < m_pItems->count()) m_pItems->setCurrentRow(current);
  const CParamExportOptions& o = m_pLogic->m_Options;
  // Only the value 1 counts as on.
  for (const OptionBinding& b : kChecks) Option(b.id)->setChecked(o.*(b.member) == 1);
  // Qt does not let the checked radio of an exclusive group be switched off, so the change comes
  // from the one whose value matches; a value without a radio leaves the group as it was.
  for (const RadioBinding& r : kRadios) Radio(r.id)->setChecked(o.*(r.member) == r.value);
  m_bFilling = false;
}

// Adds an item picked from the choices. The current row goes along and is -1 when nothing is
// selected; a negative index in return means nothing was added.
void CSelectPropPage::OnNewItem() {
  CString chosen;
  if (!chooseItem || !chooseItem(m_pLogic->m_pChoices, chosen)) return;
  bool startEdit = false;
  const int index = m_pLogic->NewItem(chosen, m_pItems->currentRow(), &startEdit);
  if (index < 0) return;
  m_pLogic->SetModified();
  SetModified();
  Show();
  // Selecting and editing have to wait until Show has rebuilt the list, as it restores the old row
  // and replaces the item objects.
  m_pItems->setCurrentRow(index);
  if (startEdit && isVisible()) m_pItems->editItem(m_pItems->item(index));
}

void CSelectPropPage::OnDeleteItem() {
  const int row = m_pItems->currentRow();
  if (row < 0 || !m_pLogic->DeleteItem(row)) return;
  m_pLogic->SetModified();
  SetModified();
  Show();
}

// Moves the selected item by delta, -1 for up and 1 for down. The target may lie outside the list,
// as row 0 moved up gives -1; it is left to MoveItem to refuse it, and a refusal changes nothing
// here.
void CSelectPropPage::OnMoveItem(int delta) {
  const int row = m_pItems->currentRow();
  if (row < 0 || !m_pLogic->MoveItem(row, row + delta)) return;
  m_pLogic->SetModified();
  SetModified();
  Show();
  // The selection follows the moved item, where Show had restored the old row.
  m_pItems->setCurrentRow(row + delta);
}

bool CSelectPropPage::OnApply() {
  // Reads the controls once more, so that the state written is the one on screen.
  TakeOptions();
  // Applies only when the working copy was written; otherwise the sheet stays open.
  if (!m_pLogic->OnApply()) return false;
  return CTvlPropertyPage::OnApply();
}

int RunParamExportSheet(const CString& settingsDir, const CString& appDir, QWidget* parent) {
  // The choices outlive the sheet that offers them.
  CStringArray massiveChoices, thinChoices;
  // Declared after the two arrays, so the sheet and its pages are destroyed before the choices
  // they point to.
  CIconSheet sheet(kExportSettingsCaption, parent, 0);
  sheet.SetIcon(QApplication::windowIcon());
  GetExportChoices(TvlSectKind::Massive, massiveChoices);
  GetExportChoices(TvlSectKind::ThinWalled, thinChoices);
  // Each page gets the sheet as its parent and is deleted with it. The two pages differ in the
  // section kind, which selects the settings paths and the choices.
  sheet.AddPage(new CSelectPropPage(
      std::make_unique<CParamExportPage>(kMassiveExportPage, ExportSettingsPath(settingsDir, TvlSectKind::Massive),
                                         ExportSettingsPath(appDir, TvlSectKind::Massive), &massiveChoices),
      &sheet));
  sheet.AddPage(new CSelectPropPage(
      std::make_unique<CParamExportPage>(kThinWallExportPage, ExportSettingsPath(settingsDir, TvlSectKind::ThinWalled),
                                         ExportSettingsPath(appDir, TvlSectKind::ThinWalled), &thinChoices),
      &sheet));
  return sheet.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
