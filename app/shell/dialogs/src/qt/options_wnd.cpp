/*
 * Puts the option sheets on screen: mesh control, the advanced options with renumbering, and the
 * view options. Each Run function makes logic objects on the stack, adds pages that hold
 * references to them, and runs the sheet modally. Radio buttons and colours go into the logic
 * object at once, while typed numbers are checked in OnKillActive, which returns false to refuse
 * them. The settings are carried out by the pages' OnApply or, for mesh control, by the Run
 * function once the sheet is accepted.
 */
#include "dialogs/qt/options_wnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ddx.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "profilelib/section.h"

// ---- mesh control ----

CAdvancedVOptPage::CAdvancedVOptPage(CAdvancedVOpt& logic, QWidget* parent)
    : CTvlPropertyPage(CAdvancedVOpt::kPageCaption, parent), m_logic(logic) {
  auto* layout = new QVBoxLayout(this);
  auto* control = new QGroupBox("Control-type", this);
  auto* cl = new QGridLayout(control);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    m_pModes[i] = new QRadioButton(CAdvancedVOpt::kModes[i], control);
    group->addButton(m_pModes[i], i);
    cl->addWidget(m_pModes[i], i, 0);
  }
  m_pDivisions = new QLineEdit(QString::number(logic.m_nDivisions), control);
  cl->addWidget(m_pDivisions, 2, 1);
  cl->addWidget(new QLabel("Subdivisions", control), 2, 2);
  layout->addWidget(control);
  auto* desc = new QGroupBox("Description", this);
  auto* dl = new QVBoxLayout(desc);
  m_pDescription = new QPlainTextEdit(desc);
  m_pDescription->setReadOnly(true);
  dl->addWidget(m_pDescription);
  layout->addWidget(desc);
  m_pSuppress = new QCheckBox("Suppress &warnings", this);
  m_pSuppress->setChecked(logic.m_bSuppressWarnings);
  layout->addWidget(m_pSuppress);
  // A mode outside 0 to 2 leaves the three buttons unchecked and the description empty until a
  // mode is picked or a readable count is typed.
  if (logic.m_nControlMode >= 0 && logic.m_nControlMode < 3) {
    m_pModes[logic.m_nControlMode]->setChecked(true);
    ShowMode(logic.m_nControlMode);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    ShowMode(id);
    SetModified();
  });
  connect(m_pDivisions, &QLineEdit::textEdited, this, [this] {
    // A count being typed is checked when the page is left; a readable one is shown at once.
    if (!m_logic.ReadDivisions(TextOf(m_pDivisions), nullptr)) return;
    // setChecked does not raise idClicked, so ShowMode has to be called by hand. Index 2 is the
    // mode whose row holds the count box.
    m_pModes[2]->setChecked(true);
    ShowMode(2);
    SetModified();
  });
  connect(m_pSuppress, &QCheckBox::clicked, this, [this] { SetModified(); });
}

// Stores the mode as well as showing it, so callers need not write m_nControlMode themselves. CR
// LF pairs in the description become single line breaks for the text box.
void CAdvancedVOptPage::ShowMode(int mode) {
  m_logic.m_nControlMode = mode;
  m_pDescription->setPlainText(ToQt(m_logic.DescriptionText(mode)).replace("\r\n", "\n"));
  m_pDivisions->setReadOnly(CAdvancedVOpt::DivisionsReadOnly(mode));
}

// The check box state is copied to m_logic only here; its click handler merely marks the page as
// modified. ApplyToCompound therefore sees a change to it only after this method has returned
// true.
bool CAdvancedVOptPage::OnKillActive() {
  CString error;
  if (!m_logic.ReadDivisions(TextOf(m_pDivisions), &error)) {
    DlgMessage(error);
    return false;
  }
  m_logic.m_bSuppressWarnings = m_pSuppress->isChecked() ? TRUE : FALSE;
  return true;
}

bool CAdvancedVOptPage::OnApply() { return CTvlPropertyPage::OnApply(); }

// The document is left alone until the sheet is accepted: the page edits the local logic object,
// and Cancel simply drops it. When GetMassive gives null, the function returns IDCANCEL and shows
// nothing.
int RunMeshControlSheet(CMTvlDoc& doc, QWidget* parent) {
  CTvlMassive* comp = doc.GetMassive();
  if (!comp) return IDCANCEL;
  CAdvancedVOpt logic;
  const int program = comp->CalcNumEdgeDiv(0.0, 0.0);
  // The cast is made only after the sign test: -1 would turn into 4294967295 as an unsigned value,
  // but is passed on as 0.
  logic.FillFromCompound(*comp, program > 0 ? (UINT)program : 0u, CSectMeshArea::m_bNotifyWarning);
  CTvlPropertySheet sheet(CAdvancedVOpt::kSheetCaption, parent);
  sheet.AddPage(new CAdvancedVOptPage(logic, &sheet));
  if (sheet.exec() != QDialog::Accepted) return IDCANCEL;
  bool notify = CSectMeshArea::m_bNotifyWarning;
  // The document is marked as changed only when ApplyToCompound returns true, but the views are
  // updated after every accepted run. notify goes back to the static after the call, with whatever
  // value the call left in it.
  if (logic.ApplyToCompound(*comp, notify)) doc.SetModifiedFlag(TRUE);
  CSectMeshArea::m_bNotifyWarning = notify;
  doc.UpdateAllViews(nullptr);
  return IDOK;
}

// ---- renumbering ----

void CChoicePage::AddChoices(QWidget* box, QBoxLayout* layout, const char* const* texts, int n, int& choice) {
  // The handler captures choice by reference, so the int passed in must outlive the page; both
  // callers pass a member of their logic object. A click writes the button id, which runs from 0
  // to n - 1, straight into it.
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < n; ++i) {
    m_choices.push_back(new QRadioButton(texts[i], box));
    group->addButton(m_choices.back(), i);
    layout->addWidget(m_choices.back());
  }
  // Indexing starts at the front of m_choices, which fits because each page here calls AddChoices
  // once. With n = 4, a choice of -1 or 4 checks no button.
  if (choice >= 0 && choice < n) m_choices[(size_t)choice]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this, &choice](int id) {
    choice = id;
    SetModified();
  });
}

CPPRenumPage::CPPRenumPage(CPPRenum& logic, QWidget* parent) : CChoicePage(CPPRenum::kCaption, parent), m_logic(logic) {
  AddChoices(this, new QVBoxLayout(this), CPPRenum::kChoices, 4, logic.m_nChoice);
}

bool CPPRenumPage::OnApply() {
  m_logic.OnApply();
  return CTvlPropertyPage::OnApply();
}

// ---- other ----

CPPOtherPage::CPPOtherPage(CPPOther& logic, QWidget* parent)
    : CTvlPropertyPage(CPPOther::kCaption, parent), m_logic(logic) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Minimum number of elements:", this), 0, 0);
  m_pMin = new QLineEdit(this);
  layout->addWidget(m_pMin, 0, 1);
  layout->addWidget(new QLabel("Number of 'trial-nodes' while generating mesh:", this), 1, 0);
  m_pTrial = new QLineEdit(this);
  layout->addWidget(m_pTrial, 1, 1);
  auto* box = new QGroupBox("Interpolation of nodal position", this);
  auto* bl = new QHBoxLayout(box);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    m_pInterp[i] = new QRadioButton(CPPOther::kInterpolation[i], box);
    group->addButton(m_pInterp[i], i);
    bl->addWidget(m_pInterp[i]);
  }
  layout->addWidget(box, 2, 0, 1, 2);
  m_pRestore = new QPushButton("&Restore default", this);
  m_pRestore->setAutoDefault(false);
  layout->addWidget(m_pRestore, 3, 1);
  Show();
  connect(m_pMin, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(m_pTrial, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    m_logic.m_nInterpolation = id;
    SetModified();
  });
  // OnRestoreDefault works on m_logic, so Show must follow to bring the boxes and buttons into
  // line. setText and setChecked raise neither textEdited nor idClicked, which is why SetModified
  // is called explicitly.
  connect(m_pRestore, &QPushButton::clicked, this, [this] {
    m_logic.OnRestoreDefault();
    Show();
    SetModified();
  });
}

void CPPOtherPage::Show() {
  m_pMin->setText(QString::number(m_logic.m_nMinElems));
  m_pTrial->setText(QString::number(m_logic.m_nTrialNodes));
  if (m_logic.m_nInterpolation >= 0 && m_logic.m_nInterpolation < 3)
    m_pInterp[m_logic.m_nInterpolation]->setChecked(true);
}

// Typing in the two number boxes only marks the page as modified; the numbers reach m_logic here,
// both in one ReadTexts call.
bool CPPOtherPage::OnKillActive() {
  CString error;
  if (!m_logic.ReadTexts(TextOf(m_pMin), TextOf(m_pTrial), &error)) {
    DlgMessage(error);
    return false;
  }
  return true;
}

// OnKillActive has to run first, because numbers that were only typed are not in m_logic yet and
// its OnApply could not use them.
bool CPPOtherPage::OnApply() {
  m_logic.OnApply();
  return CTvlPropertyPage::OnApply();
}

// ---- two-choice page ----

CPPTwoRadPage::CPPTwoRadPage(CPPTwoRad& logic, QWidget* parent)
    : CChoicePage(CPPTwoRad::kCaption, parent), m_logic(logic) {
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(CPPTwoRad::kQuestion, this);
  AddChoices(box, new QVBoxLayout(box), CPPTwoRad::kChoices, 2, logic.m_nChoice);
  layout->addWidget(box);
  layout->addWidget(new QLabel(CPPTwoRad::kNote, this));
  layout->addStretch();
}

bool CPPTwoRadPage::OnApply() {
  m_logic.OnApply();
  return CTvlPropertyPage::OnApply();
}

int RunAdvancedOptionsSheet(CTvlAdvancedOptions& options, QWidget* parent) {
  // Without these two pointers no sheet is shown and the caller gets the same answer as for
  // Cancel. pKeep is handed to the logic of both the first and the second page.
  if (!options.pRenumbering || !options.pKeep) return IDCANCEL;
  CPPRenum renum(options.pRenumbering, options.pKeep);
  CPPOther other(options.pMinElems, options.pMaxNodes, options.pKeep, options.pInterpolation);
  CPPTwoRad shear(options.shearType, options.onShearTypeChanged);
  CTvlPropertySheet sheet("Advanced Options", parent);
  sheet.AddPage(new CPPRenumPage(renum, &sheet));
  sheet.AddPage(new CPPOtherPage(other, &sheet));
  sheet.AddPage(new CPPTwoRadPage(shear, &sheet));
  return sheet.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// ---- screen options ----

CDlgColorOptPage::CDlgColorOptPage(CDlgColorOpt& logic, std::function<TvlActiveView()> view,
                                   std::function<void()> redraw, QWidget* parent)
    : CTvlPropertyPage(CDlgColorOpt::kCaption, parent),
      m_logic(logic),
      m_view(std::move(view)),
      m_redraw(std::move(redraw)) {
  logic.OnInitDialog();
  auto* layout = new QGridLayout(this);
  // Puts one colour well per pair into a group box, label in column 0 and well in column 1, and
  // returns box and layout so that more rows can be added. The surface box has its single well in
  // row 0, so its opacity line goes to row 1. An empty label gets no widget.
  auto wellBox = [this](const QString& title, std::initializer_list<std::pair<const char*, int>> wells) {
    auto* box = new QGroupBox(title, this);
    auto* l = new QGridLayout(box);
    int r = 0;
    for (auto [label, id] : wells) {
      if (label[0]) l->addWidget(new QLabel(label, box), r, 0);
      auto* w = new CColorWell(id, box);
      m_wells.push_back(w);
      l->addWidget(w, r, 1);
      connect(w, &CColorWell::picked, this, [this](int id, unsigned c) {
        m_logic.OnColorChange(id, c);
        SetModified();
      });
      ++r;
    }
    return std::make_pair(box, l);
  };
  auto [surface, sl] = wellBox("Surface/wireframe", {{"", CDlgColorOpt::kSurface}});
  sl->addWidget(new QLabel("Opacity", surface), 1, 0);
  m_pOpacity = new QLineEdit(surface);
  sl->addWidget(m_pOpacity, 1, 1);
  sl->addWidget(new QLabel("%", surface), 1, 2);
  layout->addWidget(surface, 0, 0);
  auto [background, bl] = wellBox("Background-color", {{"Results-view", CDlgColorOpt::kResultBackground},
                                                       {"Modelling-view", CDlgColorOpt::kModelBackground}});
  (void)bl;
  layout->addWidget(background, 0, 1);
  auto [grid, gl] = wellBox("Grid", {{"", CDlgColorOpt::kGrid}});
  m_pGrid[0] = new QRadioButton("Lines", grid);
  m_pGrid[1] = new QRadioButton("Points", grid);
  gl->addWidget(m_pGrid[0], 1, 0);
  gl->addWidget(m_pGrid[1], 1, 1);
  layout->addWidget(grid, 1, 0);
  auto [axis, al] = wellBox("Axis", {{"", CDlgColorOpt::kAxis}});
  (void)al;
  layout->addWidget(axis, 1, 1);
  auto [stress, stl] = wellBox("&Stress-output", {{"", CDlgColorOpt::kStressOutput}});
  m_pStress = new QCheckBox("&Stress-output", stress);
  stl->addWidget(m_pStress, 1, 0, 1, 2);
  layout->addWidget(stress, 2, 0);
  auto* contour = new QGroupBox("Contour-plot", this);
  auto* cl = new QHBoxLayout(contour);
  cl->addWidget(new QLabel("Number of contours", contour));
  m_pContours = new QLineEdit(contour);
  cl->addWidget(m_pContours);
  layout->addWidget(contour, 2, 1);
  m_pRestore = new QPushButton("&Restore defaults", this);
  m_pRestore->setAutoDefault(false);
  layout->addWidget(m_pRestore, 3, 1);
  // Show looks up all six wells by id, and Well returns null for an id not yet created, so this
  // call has to come after the last wellBox call.
  Show();
  connect(m_pOpacity, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(m_pContours, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(m_pStress, &QCheckBox::clicked, this, [this](bool on) {
    m_logic.m_bStressOutput = on ? 1 : 0;
    SetModified();
  });
  for (int i = 0; i < 2; ++i)
    connect(m_pGrid[i], &QRadioButton::clicked, this, [this, i] {
      m_logic.m_nGridType = i;
      SetModified();
    });
  connect(m_pRestore, &QPushButton::clicked, this, [this] {
    m_logic.OnRestoreDefaults();
    Show();
    SetModified();
  });
}

CColorWell* CDlgColorOptPage::Well(int id) const {
  for (CColorWell* w : m_wells)
    if (w->Id() == id) return w;
  return nullptr;
}

void CDlgColorOptPage::Show() {
  Well(CDlgColorOpt::kSurface)->SetColor(m_logic.m_clrSurface);
  Well(CDlgColorOpt::kResultBackground)->SetColor(m_logic.m_clrResultBackground);
  Well(CDlgColorOpt::kModelBackground)->SetColor(m_logic.m_clrModelBackground);
  Well(CDlgColorOpt::kGrid)->SetColor(m_logic.m_clrGrid);
  Well(CDlgColorOpt::kAxis)->SetColor(m_logic.m_clrAxis);
  Well(CDlgColorOpt::kStressOutput)->SetColor(m_logic.m_clrStressOutput);
  ShowField(m_pOpacity, m_logic.m_dOpacity);
  m_pContours->setText(QString::number(m_logic.m_uiContours));
  m_pStress->setChecked(m_logic.m_bStressOutput != 0);
  if (m_logic.m_nGridType == 0 || m_logic.m_nGridType == 1) m_pGrid[m_logic.m_nGridType]->setChecked(true);
}

// Opacity and the number of contours reach m_logic only here; colours, grid type and the stress
// flag are already there from their click handlers.
bool CDlgColorOptPage::OnKillActive() {
  CString error;
  if (!m_logic.ReadTexts(TextOf(m_pOpacity), TextOf(m_pContours), &error)) {
    DlgMessage(error);
    return false;
  }
  return true;
}

bool CDlgColorOptPage::OnApply() {
  // The view is asked for at the moment of applying, not when the sheet opens, and counts as None
  // if no function was given. OnApply stands first in the condition, so it runs in any case; the
  // redraw follows only if it returns true and a redraw function exists.
  if (m_logic.OnApply(m_view ? m_view() : TvlActiveView::None) && m_redraw) m_redraw();
  return CTvlPropertyPage::OnApply();
}

int RunViewOptionsSheet(const CScreenGlobals& globals, int* pStressOutputMode, std::function<TvlActiveView()> view,
                        std::function<void()> redraw, QWidget* parent) {
  CDlgColorOpt logic(globals);
  // Has to be set before the page is made, because the page's constructor already calls
  // OnInitDialog on this object.
  logic.m_pStressOutputMode = pStressOutputMode;
  CTvlPropertySheet sheet("View Options", parent);
  sheet.AddPage(new CDlgColorOptPage(logic, std::move(view), std::move(redraw), &sheet));
  return sheet.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
