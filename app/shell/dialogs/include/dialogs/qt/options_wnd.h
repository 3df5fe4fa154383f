#pragma once
#include "doc/host.h"
// The option pages as widgets: "Mesh control", "Renumbering", "Other" and "Screen-options",
// and the openers that build their sheets.
#include <QDialog>
#include <vector>

#include "dialogs/options.h"
#include "dialogs/qt/common.h"

class QBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QCheckBox;
class QPushButton;
class CMTvlDoc;

class CAdvancedVOptPage : public CTvlPropertyPage {
  Q_OBJECT
 public:
  explicit CAdvancedVOptPage(CAdvancedVOpt& logic, QWidget* parent = nullptr);
  bool OnKillActive() override;
  bool OnApply() override;
  // Shows a mode: its description, and "Subdivisions" writable in mode 2 only.
  void ShowMode(int mode);
  QRadioButton* Mode(int i) const { return m_pModes[i]; }
  QLineEdit* Divisions() const { return m_pDivisions; }
  QPlainTextEdit* Description() const { return m_pDescription; }
  QCheckBox* SuppressWarnings() const { return m_pSuppress; }

 private:
  CAdvancedVOpt& m_logic;
  QRadioButton* m_pModes[3];
  QLineEdit* m_pDivisions;
  QPlainTextEdit* m_pDescription;
  QCheckBox* m_pSuppress;
};

// A page of radio buttons of which one is the logic's choice.
class CChoicePage : public CTvlPropertyPage {
 public:
  QRadioButton* Choice(int i) const { return m_choices[(size_t)i]; }

 protected:
  using CTvlPropertyPage::CTvlPropertyPage;
  // The buttons of the n texts, made in box and laid out in layout; the choice's button is
  // checked, and a click makes its number the choice and the page modified.
  void AddChoices(QWidget* box, QBoxLayout* layout, const char* const* texts, int n, int& choice);

 private:
  std::vector<QRadioButton*> m_choices;
};

class CPPRenumPage : public CChoicePage {
  Q_OBJECT
 public:
  explicit CPPRenumPage(CPPRenum& logic, QWidget* parent = nullptr);
  bool OnApply() override;

 private:
  CPPRenum& m_logic;
};

class CPPOtherPage : public CTvlPropertyPage {
  Q_OBJECT
 public:
  explicit CPPOtherPage(CPPOther& logic, QWidget* parent = nullptr);
  bool OnKillActive() override;
  bool OnApply() override;
  QLineEdit* MinElems() const { return m_pMin; }
  QLineEdit* TrialNodes() const { return m_pTrial; }
  QRadioButton* Interpolation(int i) const { return m_pInterp[i]; }
  QPushButton* RestoreButton() const { return m_pRestore; }

 private:
  void Show();
  CPPOther& m_logic;
  QLineEdit *m_pMin, *m_pTrial;
  QRadioButton* m_pInterp[3];
  QPushButton* m_pRestore;
};

// The framework's two-choice page: a question, two radio buttons and a note.
class CPPTwoRadPage : public CChoicePage {
  Q_OBJECT
 public:
  explicit CPPTwoRadPage(CPPTwoRad& logic, QWidget* parent = nullptr);
  bool OnApply() override;

 private:
  CPPTwoRad& m_logic;
};

class CDlgColorOptPage : public CTvlPropertyPage {
  Q_OBJECT
 public:
  // view: the kind of the active view, asked when the page applies.
  CDlgColorOptPage(CDlgColorOpt& logic, std::function<TvlActiveView()> view = {}, std::function<void()> redraw = {},
                   QWidget* parent = nullptr);
  bool OnKillActive() override;
  bool OnApply() override;
  CColorWell* Well(int id) const;
  QLineEdit* Opacity() const { return m_pOpacity; }
  QLineEdit* Contours() const { return m_pContours; }
  QCheckBox* StressOutput() const { return m_pStress; }
  QRadioButton* GridType(int i) const { return m_pGrid[i]; }
  QPushButton* RestoreButton() const { return m_pRestore; }

 private:
  void Show();
  CDlgColorOpt& m_logic;
  std::function<TvlActiveView()> m_view;
  std::function<void()> m_redraw;
  std::vector<CColorWell*> m_wells;
  QLineEdit *m_pOpacity, *m_pContours;
  QCheckBox* m_pStress;
  QRadioButton* m_pGrid[2];
  QPushButton* m_pRestore;
};

// Command "&View Options": the sheet "View Options" with the page "Screen-options" on the
// drawing globals and the 3D views' stress-output mode; view tells the active view's kind,
// redraw repaints it.
int RunViewOptionsSheet(const CScreenGlobals& globals, int* pStressOutputMode, std::function<TvlActiveView()> view,
                        std::function<void()> redraw, QWidget* parent);
// Command "&Mesh control" of a massive document: the sheet "Advanced Mesh-control Options";
// on OK the choice goes into the compound (the document is marked modified when it changed)
// and the warning switch is set. IDOK or IDCANCEL.
int RunMeshControlSheet(CMTvlDoc& doc, QWidget* parent);
// Command "&Advanced Options" of a massive document: the sheet "Advanced Options" on the
// values the document's own command hands over: renumbering, minimum elements, trial nodes,
// interpolation and the results-valid flag it clears ("Renumbering", "Other"), and the page
// "Shear center", whose OK or Apply hands the chosen shear type to onShearTypeChanged.
int RunAdvancedOptionsSheet(CTvlAdvancedOptions& options, QWidget* parent);
