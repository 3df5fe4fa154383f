/*
 * Lets the user pick a standard section by database, tab, family and entry, adjust its dimensions
 * and model, and edit the records of a user database. A user action calls an operation of the
 * logic, after which Refresh copies the logic's state back into the controls. TypedFields carries
 * the input the other way, as unparsed text and indexes. The logic and the window must therefore
 * agree on the order of the radios, combos and fields. RunStandardSectDialog loads the predefined
 * sections, connects the record editor and runs the window.
 */
#include "dialogs/qt/stsect_wnd.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "dialogs/ddx.h"

namespace {

// Both signals lead to virtual functions, so the accept() and reject() overrides below decide
// whether a window really closes.
QDialogButtonBox* OkCancel(QDialog* d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  b->button(QDialogButtonBox::Ok)->setText("&OK");
  b->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

// The position in kFilletItems is what TypedFields reads and Refresh sets, so the order of the
// items carries meaning.
QComboBox* FilletCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const char* item : CDlgStandardSect::kFilletItems) c->addItem(item);
  return c;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Keeps Enter in an edit field from pressing one of these buttons instead of OK.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---- the record editor ----

CDlgAddStSectWnd::CDlgAddStSectWnd(CDlgAddStSect& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setObjectName("CDlgAddStSect");
  setWindowTitle(CDlgAddStSect::kCaption);
  static const char* const kLabels[7] = {"Name", "h", "b", "s", "t", "Rad", "Rad2"};
  static const char* const kNames[7] = {"Name", "H", "B", "S", "T", "Rad", "Rad2"};
  // The three arrays and m_pFields share one index. Entry 0 is the name, which is text, so its
  // number here is just a filler that is not shown.
  const double values[7] = {0.0, logic.m_dH, logic.m_dB, logic.m_dS, logic.m_dT, logic.m_dR, logic.m_dR2};
  auto* grid = new QGridLayout;
  // The name takes the whole first row and the numbers follow in pairs: i = 4, the t field, gets
  // row 1 + 3 / 2 = 2 and column 3 % 2 = 1.
  for (int i = 0; i < 7; ++i) {
    auto* box = new QGroupBox(kLabels[i], this);
    auto* l = new QVBoxLayout(box);
    m_pFields[i] = Edit(box, kNames[i]);
    if (i == 0)
      m_pFields[i]->setText(ToQt(logic.m_strName));
    else
      ShowField(m_pFields[i], values[i]);
    l->addWidget(m_pFields[i]);
    if (i == 0)
      grid->addWidget(box, 0, 0, 1, 2);
    else
      grid->addWidget(box, 1 + (i - 1) / 2, (i - 1) % 2);
  }
  // Index 3 is s and index 6 is Rad2, the two dimensions that the logic can declare unused. A
  // disabled field is still passed to Read.
  m_pFields[3]->setEnabled(logic.UsesS());
  m_pFields[6]->setEnabled(logic.UsesR2());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(OkCancel(this));
  m_pFields[0]->setFocus();
}

// Passes the seven texts to the logic, which does the checking. On failure the dialog stays open,
// with the focus on the field whose index Read reported.
void CDlgAddStSectWnd::accept() {
  CString error;
  // Must be an index into m_pFields, 0 to 6; it starts at the name.
  int field = 0;
  if (!m_logic.Read(FromQt(m_pFields[0]->text()), TextOf(m_pFields[1]), TextOf(m_pFields[2]), TextOf(m_pFields[3]),
                    TextOf(m_pFields[4]), TextOf(m_pFields[5]), TextOf(m_pFields[6]), &error, &field)) {
    DlgMessage(error);
    m_pFields[field]->setFocus();
    // With the text selected, the next key typed replaces the rejected entry.
    m_pFields[field]->selectAll();
    return;
  }
  QDialog::accept();
}

// ---- the standard-section dialog ----

CDlgStandardSectWnd::CDlgStandardSectWnd(CDlgStandardSect& logic, QWidget* parent) : QDialog(parent), m_logic(logic) {
  setObjectName("CDlgStandardSect");
  setWindowTitle(CDlgStandardSect::kCaption);

  m_pDatabase = new QComboBox(this);
  m_pDatabase->setObjectName("Database");
  for (const char* text : CDlgStandardSect::kDatabases) m_pDatabase->addItem(text);
  m_pTabs = new QTabBar(this);
  m_pTabs->setObjectName("Tabs");
  // Adding the first tab makes it current and emits currentChanged. The signal is connected later,
  // in ConnectActions, so filling the bar does not reach the logic.
  for (const char* text : CDlgStandardSect::kTabs) m_pTabs->addTab(text);
  m_pFamily = new QComboBox(this);
  m_pFamily->setObjectName("Family");
  m_pEntries = new QListWidget(this);
  m_pEntries->setObjectName("Entries");
  m_pNote = new QLabel(this);
  m_pNote->setObjectName("Note");
  m_pPicture = new QLabel(this);
  m_pPicture->setObjectName("Picture");
  // The same size as the pixmap drawn by StSectPicture, so the picture is neither cut nor padded.
  m_pPicture->setFixedSize(143, 144);

  QGridLayout* dims = MakeDimensionFields();
  QGroupBox* model = nullptr;
  QGroupBox* madeOf = nullptr;
  MakeModelRadios(model, madeOf);
  m_pAdd = Button(this, "&Add", "Add");
  m_pSave = Button(this, "Save", "Save");
  m_pEdit = Button(this, "Edit", "Edit");
  m_pDelete = Button(this, "Delete", "Delete");
  m_pInsert = Button(this, "Insert", "Insert");

  // Needs all controls to exist, as it puts them into layouts by their members.
  LayOut(dims, model, madeOf);
  ConnectActions();
  // The logic sets up its state first; Refresh then fills the controls from it.
  m_logic.InitDialog();
  Refresh();
}

// The six dimension fields with their labels and the two fillet combos.
QGridLayout* CDlgStandardSectWnd::MakeDimensionFields() {
  auto* dims = new QGridLayout;
  // Adds one labelled row. Without a fillet combo, columns 2 and 3 stay empty.
  auto row = [&](int r, const char* label, QLineEdit* edit, QComboBox* fillets) {
    auto* l = new QLabel(label, this);
    l->setBuddy(edit);
    dims->addWidget(l, r, 0);
    dims->addWidget(edit, r, 1);
    if (fillets) {
      dims->addWidget(new QLabel("Fillets", this), r, 2);
      dims->addWidget(fillets, r, 3);
    }
  };
  m_pH = Edit(this, "H");
  m_pB = Edit(this, "B");
  m_pS = Edit(this, "S");
  m_pT = Edit(this, "T");
  m_pR = Edit(this, "R");
  m_pR2 = Edit(this, "R2");
  m_pFilletDiv = FilletCombo(this, "FilletDiv");
  m_pFilletDiv2 = FilletCombo(this, "FilletDiv2");
  row(0, "Section-height (h)", m_pH, nullptr);
  row(1, "Flange-width (b)", m_pB, nullptr);
  row(2, "Web-thickness (s)", m_pS, nullptr);
  row(3, "Flange-thickness (t)", m_pT, nullptr);
  row(4, "Radius (r)", m_pR, m_pFilletDiv);
  row(5, "Radius (r2)", m_pR2, m_pFilletDiv2);

  return dims;
}

// The radio groups "Model:" and "Made of:".
void CDlgStandardSectWnd::MakeModelRadios(QGroupBox*& model, QGroupBox*& madeOf) {
  // The two boxes go back to the constructor through the reference parameters, since LayOut has to
  // place them.
  model = new QGroupBox("Model:", this);
  auto* ml = new QVBoxLayout(model);
  m_pModelGroup = new QButtonGroup(this);
  static const char* const kModels[3] = {"Quarter", "Half", "Full"};
  for (int i = 0; i < 3; ++i) {
    m_pModel[i] = new QRadioButton(kModels[i], model);
    m_pModel[i]->setObjectName(kModels[i]);
    // The ids 0 to 2 are the model values used by ClickModel, m_nModel and the fields, so the
    // order of kModels must not change alone.
    m_pModelGroup->addButton(m_pModel[i], i);
    ml->addWidget(m_pModel[i]);
  }
  madeOf = new QGroupBox("Made of:", this);
  auto* mo = new QVBoxLayout(madeOf);
  m_pMadeOfGroup = new QButtonGroup(this);
  static const char* const kMadeOf[4] = {"Four sections", "Two sections (horis) ", "Two sections (vertical)",
                                         "One section"};
  static const char* const kMadeOfNames[4] = {"FourSections", "TwoHoris", "TwoVertical", "OneSection"};
  for (int i = 0; i < 4; ++i) {
    m_pMadeOf[i] = new QRadioButton(kMadeOf[i], madeOf);
    m_pMadeOf[i]->setObjectName(kMadeOfNames[i]);
    // The ids 0 to 3 are the madeOf values, and Refresh enables the first three buttons by these
    // same positions.
    m_pMadeOfGroup->addButton(m_pMadeOf[i], i);
    mo->addWidget(m_pMadeOf[i]);
  }
}

// The database, tabs, families, entries and user buttons on the left; the picture, the radios,
// the note and the dimensions on the right; OK and Cancel below.
void CDlgStandardSectWnd::LayOut(QGridLayout* dims, QGroupBox* model, QGroupBox* madeOf) {
  auto* left = new QVBoxLayout;
  left->addWidget(m_pDatabase);
  left->addWidget(m_pTabs);
  left->addWidget(m_pFamily);
  left->addWidget(m_pEntries, 1);
  auto* userButtons = new QHBoxLayout;
  for (QPushButton* b : {m_pAdd, m_pInsert, m_pEdit, m_pDelete, m_pSave}) userButtons->addWidget(b);
  left->addLayout(userButtons);
  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(m_pPicture);
  auto* radios = new QVBoxLayout;
  radios->addWidget(model);
  radios->addWidget(madeOf);
  top->addLayout(radios);
  right->addLayout(top);
  right->addWidget(m_pNote);
  right->addLayout(dims);
  right->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right, 1);
  // This layout alone is created on the window; the nested ones get their owner through addLayout.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(OkCancel(this));
}

// Each user action calls one operation of the logic and shows the state again.
void CDlgStandardSectWnd::ConnectActions() {
  // activated reports a choice by the user, not a setCurrentIndex from code.
  connect(m_pDatabase, &QComboBox::activated, this, [this](int i) {
    m_logic.SelectDatabase(i);
    Refresh();
  });
  // currentChanged also comes when code changes the tab, which is why Refresh blocks the tab bar's
  // signals.
  connect(m_pTabs, &QTabBar::currentChanged, this, [this](int i) {
    m_logic.SelectTab(i);
    Refresh();
  });
  // The typed fields go along, because the logic may refuse the change on their account. The combo
  // already shows the new family by then and has to be set back. Refresh is not called in that
  // case, as it would overwrite the typed text.
  connect(m_pFamily, &QComboBox::activated, this, [this](int i) {
    // A field that cannot be read keeps the family and what was typed.
    if (!m_logic.SelectFamily(i, TypedFields())) {
      const QSignalBlocker block(m_pFamily);
      m_pFamily->setCurrentIndex(m_logic.FamilyIndex());
      return;
    }
    Refresh();
  });
  connect(m_pEntries, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when the list has no current item, which is not a choice of an entry.
    if (row < 0) return;
    m_logic.SelectEntry(row);
    Refresh();
  });
  // The clicked id is put into the fields explicitly. After a refusal the radio returns to the
  // logic's model, and the typed dimensions stay.
  connect(m_pModelGroup, &QButtonGroup::idClicked, this, [this](int id) {
    CStSectFields f = TypedFields();
    f.model = id;
    if (!m_logic.ClickModel(id, f)) {
      m_pModel[m_logic.m_nModel]->setChecked(true);
      return;
    }
    Refresh();
  });
  // Add and Insert hand over what is typed, whereas Edit and Delete pass nothing and work on the
  // logic's own state.
  connect(m_pAdd, &QPushButton::clicked, this, [this] {
    m_logic.OnAdd(TypedFields());
    Refresh();
  });
  connect(m_pInsert, &QPushButton::clicked, this, [this] {
    m_logic.OnInsert(TypedFields());
    Refresh();
  });
  connect(m_pEdit, &QPushButton::clicked, this, [this] {
    m_logic.OnEdit();
    Refresh();
  });
  connect(m_pDelete, &QPushButton::clicked, this, [this] {
    m_logic.OnDelete();
    Refresh();
  });
  connect(m_pSave, &QPushButton::clicked, this, [this] {
    m_logic.SaveUserDatabase();
    Refresh();
  });
}

// Collects the controls as they stand, disabled ones included. Dimensions remain text, so reading
// them and reporting errors is up to the logic. checkedId() gives -1 if no radio of the group is
// checked.
CStSectFields CDlgStandardSectWnd::TypedFields() const {
  CStSectFields f;
  f.b = TextOf(m_pB);
  f.t = TextOf(m_pT);
  f.r = TextOf(m_pR);
  f.h = TextOf(m_pH);
  f.s = TextOf(m_pS);
  f.r2 = TextOf(m_pR2);
  f.model = m_pModelGroup->checkedId();
  f.madeOf = m_pMadeOfGroup->checkedId();
  f.filletItem = m_pFilletDiv->currentIndex();
  f.filletItem2 = m_pFilletDiv2->currentIndex();
  return f;
}

// Makes the controls show the logic's state, whatever the user did before. The blockers last until
// the function returns; without them, setting the tab would call SelectTab and lead back into
// Refresh.
void CDlgStandardSectWnd::Refresh() {
  const QSignalBlocker b1(m_pDatabase), b2(m_pTabs), b3(m_pFamily), b4(m_pEntries);
  m_pDatabase->setCurrentIndex(m_logic.Database());
  m_pTabs->setCurrentIndex(m_logic.Tab());
  // The lists are filled again only when their texts changed (a click in the entry list
  // leaves the list as it is).
  QStringList families, entries;
  for (const CString& text : m_logic.FamilyTexts()) families << ToQt(text);
  for (const CString& name : m_logic.EntryNames()) entries << ToQt(name);
  QStringList shownFamilies, shownEntries;
  for (int i = 0; i < m_pFamily->count(); ++i) shownFamilies << m_pFamily->itemText(i);
  for (int i = 0; i < m_pEntries->count(); ++i) shownEntries << m_pEntries->item(i)->text();
  // The index below is set outside this test, so the selection follows the logic even when the
  // texts are the same.
  if (families != shownFamilies) {
    m_pFamily->clear();
    m_pFamily->addItems(families);
  }
  m_pFamily->setCurrentIndex(m_logic.FamilyIndex());
  if (entries != shownEntries) {
    m_pEntries->clear();
    m_pEntries->addItems(entries);
  }
  m_pEntries->setCurrentRow(m_logic.Entry());
  m_pNote->setText(ToQt(m_logic.Note()));
  // The picture depends on the family alone, so it is drawn again only when that changes.
  if (m_nPictureFamily != m_logic.m_nFamily) {
    m_nPictureFamily = m_logic.m_nFamily;
    m_pPicture->setPixmap(StSectPicture(m_nPictureFamily));
  }

  // Supplies the combo positions and radio choices; the dimensions below come from the logic's
  // numbers instead.
  const CStSectFields f = m_logic.Fields();
  // A dimension left as shown is taken as the catalogue gives it.
  ShowField(m_pB, m_logic.m_dB);
  ShowField(m_pT, m_logic.m_dT);
  ShowField(m_pR, m_logic.m_dR);
  ShowField(m_pH, m_logic.m_dH);
  ShowField(m_pS, m_logic.m_dS);
  ShowField(m_pR2, m_logic.m_dR2);
  m_pFilletDiv->setCurrentIndex(f.filletItem);
  m_pFilletDiv2->setCurrentIndex(f.filletItem2);
  // Both values index the button arrays directly, so the logic must deliver a model of 0 to 2 and
  // a madeOf of 0 to 3.
  m_pModel[f.model]->setChecked(true);
  m_pMadeOf[f.madeOf]->setChecked(true);

  using C = CDlgStandardSect;
  m_pR->setEnabled(m_logic.Enabled(C::kR));
  m_pFilletDiv->setEnabled(m_logic.Enabled(C::kRFillets));
  m_pR2->setEnabled(m_logic.Enabled(C::kR2));
  m_pFilletDiv2->setEnabled(m_logic.Enabled(C::kR2Fillets));
  m_pS->setEnabled(m_logic.Enabled(C::kS));
  // "Full" and "One section" are not touched here and so stay available in every state.
  m_pModel[0]->setEnabled(m_logic.Enabled(C::kQuarter));
  m_pModel[1]->setEnabled(m_logic.Enabled(C::kHalf));
  m_pMadeOf[0]->setEnabled(m_logic.Enabled(C::kFour));
  m_pMadeOf[1]->setEnabled(m_logic.Enabled(C::kTwoHoris));
  m_pMadeOf[2]->setEnabled(m_logic.Enabled(C::kTwoVertical));

  // The four record buttons appear and work together. Save is shown along with them, but can be
  // pressed only if SaveEnabled() also agrees.
  const bool user = m_logic.ButtonsVisible();
  for (QPushButton* b : {m_pAdd, m_pEdit, m_pDelete, m_pInsert}) {
    b->setVisible(user);
    b->setEnabled(user);
  }
  m_pSave->setVisible(user);
  m_pSave->setEnabled(user && m_logic.SaveEnabled());
}

void CDlgStandardSectWnd::accept() {
  // The choice is checked before OnClose deals with unsaved sections, so a refused input ends the
  // attempt early. If OnClose refuses, OnOK has already run and will run again at the next OK.
  if (!m_logic.OnOK(TypedFields())) return;
  // Unsaved user sections: a save that fails keeps the dialog open with them.
  if (!m_logic.OnClose()) return;
  QDialog::accept();
}

// Cancel, Escape and the window's close button come through here, so none of them gets past
// OnClose.
void CDlgStandardSectWnd::reject() {
  if (!m_logic.OnClose()) return;
  QDialog::reject();
}

// ---- the family pictures ----

QPixmap StSectPicture(int family) {
  // Draws a white picture of 143 by 144 pixels with a simple outline of the family's shape and the
  // letters of its dimensions. The coordinates below are fixed pixels for this size and do not
  // follow the real dimensions.
  QPixmap pixmap(143, 144);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(190, 200, 215));
  QPainterPath path;
  struct Letter {
    const char* text;
    int x, y;
  };
  std::vector<Letter> letters;
  switch (StSectFamilyOf(family).layout) {
    case StSectLayout::IShape:
    case StSectLayout::WShape:
      // The web is centred under the flanges: they run from x = 26 to 116 and it runs from 64 to
      // 78, so the middle is 71 for both. It meets them exactly at y = 32 and y = 112.
      path.addRect(26, 18, 90, 14);
      path.addRect(64, 32, 14, 80);
      path.addRect(26, 112, 90, 14);
      path.setFillRule(Qt::WindingFill);
      letters = {{"b", 68, 12}, {"h", 124, 74}, {"s", 82, 74}, {"t", 14, 30}, {"r", 82, 44}};
      // Within these layouts, family 8 alone gets a second radius letter.
      if (family == 8) letters.push_back({"r2", 88, 104});
      break;
    case StSectLayout::Tube:
      // The inner rectangle lies 12 pixels inside the outer one on each side. With the odd-even
      // rule a point in the wall is inside one rectangle and is filled, while a point in the
      // middle is inside two and stays white.
      path.addRoundedRect(26, 18, 90, 108, 14, 14);
      path.addRoundedRect(38, 30, 66, 84, 7, 7);
      path.setFillRule(Qt::OddEvenFill);
      letters = {{"b", 68, 12}, {"h", 124, 74}, {"t", 42, 26}, {"r", 110, 22}, {"r2", 84, 108}};
      break;
    case StSectLayout::Channel:
      path.addRect(40, 18, 60, 14);
      path.addRect(40, 32, 14, 80);
      path.addRect(40, 112, 60, 14);
      path.setFillRule(Qt::WindingFill);
      letters = {{"b", 68, 12}, {"h", 20, 74}, {"s", 58, 74}, {"t", 104, 30}, {"r", 58, 44}, {"r2", 26, 26}};
      break;
    case StSectLayout::Angle:
      // The upright leg reaches down to y = 126 and the foot starts at its right edge, x = 48, so
      // the two touch without overlapping.
      path.addRect(34, 18, 14, 108);
      path.addRect(48, 112, 70, 14);
      path.setFillRule(Qt::WindingFill);
      letters = {{"h", 18, 74}, {"b", 80, 140}, {"t", 52, 30}, {"r", 54, 104}, {"r2", 112, 106}};
      break;
  }
  // simplified() joins the touching rectangles into one outline; otherwise the black pen would
  // also draw the seams between them.
  p.drawPath(path.simplified());
  p.setPen(Qt::darkBlue);
  for (const Letter& l : letters) p.drawText(l.x, l.y, l.text);
  return pixmap;
}

// Runs the dialog on a logic object that belongs to the caller. If the predefined sections cannot
// be loaded, no window opens and the answer is IDCANCEL.
int RunStandardSectDialog(CDlgStandardSect& logic, QWidget* parent) {
  if (!logic.LoadPredefined()) return IDCANCEL;
  CDlgStandardSectWnd window(logic, parent);
  // Gives the logic a way to open the record editor without knowing the window. The editor changes
  // the record it is given, and the result is true after OK.
  logic.runRecordEditor = [&window](CDlgAddStSect& record) {
    CDlgAddStSectWnd editor(record, &window);
    return editor.exec() == QDialog::Accepted;
  };
  const int answer = window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  // The callback refers to the local window, while the logic lives on after this function, so it
  // has to be cleared before returning.
  logic.runRecordEditor = nullptr;
  return answer;
}
