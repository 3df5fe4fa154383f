#pragma once
// The small dialogs as widgets: "Logfile settings", "Symmetry properties", "Comments",
// "Image resolution", and the parameter export settings sheet with its pages.
#include <QDialog>
#include <memory>

#include "dialogs/logfile.h"
#include "dialogs/qt/common.h"
#include "dialogs/small.h"
#include "doc/export_settings.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;
class QSlider;
class QListWidget;
class CMTvlDoc;

class CDLGLogfileWnd : public QDialog {
  Q_OBJECT
 public:
  CDLGLogfileWnd(CDLGLogfile& logic, QWidget* parent = nullptr);
  void accept() override;
  QCheckBox* Produce() const { return m_pProduce; }
  QRadioButton* DirMode(int i) const { return m_pDirModes[i]; }
  QRadioButton* NameMode(int i) const { return m_pNameModes[i]; }
  QLineEdit* Folder() const { return m_pDir; }
  QLineEdit* MassiveName() const { return m_pMassive; }
  QLineEdit* ThinName() const { return m_pThin; }
  QLineEdit* Extension() const { return m_pExt; }
  QPushButton* BrowseButton() const { return m_pBrowse; }
  QPushButton* ResetButton() const { return m_pReset; }

 private:
  void TakeControls();
  void ShowControls();
  void ApplyRules();
  CDLGLogfile& m_logic;
  QCheckBox* m_pProduce;
  QRadioButton* m_pDirModes[3];
  QRadioButton* m_pNameModes[2];
  QLineEdit *m_pDir, *m_pMassive, *m_pThin, *m_pExt;
  QPushButton *m_pBrowse, *m_pReset;
};

class CDlgSymmWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgSymmWnd(CDlgSymm& logic, QWidget* parent = nullptr);
  void accept() override;
  QRadioButton* Choice(int i) const { return m_pChoices[i]; }

 private:
  CDlgSymm& m_logic;
  QRadioButton* m_pChoices[3];
};

class CDlgCommentWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgCommentWnd(CDlgComment& logic, QWidget* parent = nullptr);
  void accept() override;
  QPlainTextEdit* Text() const { return m_pText; }
  QCheckBox* Submit() const { return m_pSubmit; }

 private:
  CDlgComment& m_logic;
  QPlainTextEdit* m_pText;
  QCheckBox* m_pSubmit;
};

class CDlgResolutionWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgResolutionWnd(CDlgResolution& logic, QWidget* parent = nullptr);
  QSlider* Slider() const { return m_pSlider; }
  QPlainTextEdit* HintText() const { return m_pHint; }
  // The slider let go (a mouse release).
  void OnReleasedCaptureSlider();

 private:
  CDlgResolution& m_logic;
  QSlider* m_pSlider;
  QPlainTextEdit* m_pHint;
};

// CDlgList: a list of choices; choosing one closes the dialog with OK.
class CDlgListWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgListWnd(const CStringArray* pChoices, QWidget* parent = nullptr);
  QListWidget* List() const { return m_pList; }
  CString m_strChosen;

 private:
  QListWidget* m_pList;
};

// CSelectProp: a parameter export settings page ("Massive", "Thin-Walled") on the page logic.
class CSelectPropPage : public CTvlPropertyPage {
  Q_OBJECT
 public:
  // The page takes over the logic.
  CSelectPropPage(std::unique_ptr<CParamExportPage> logic, QWidget* parent = nullptr);
  bool OnApply() override;
  CParamExportPage& Logic() { return *m_pLogic; }
  QListWidget* Items() const { return m_pItems; }
  QCheckBox* Option(int id) const;
  QRadioButton* Radio(int id) const;
  QPushButton* Button(const char* name) const;
  // The list's "new item": the choices dialog (tests replace it; the chosen text or false).
  std::function<bool(const CStringArray*, CString&)> chooseItem;
  void OnNewItem();
  void OnDeleteItem();
  void OnMoveItem(int delta);

 private:
  void TakeOptions();
  void Show();
  std::unique_ptr<CParamExportPage> m_pLogic;
  QListWidget* m_pItems;
  bool m_bFilling = false;
};

// The openers of the small dialogs.
// Command "Cross section S&ymmetry" of a massive document.
int RunSymmetryDialog(CMTvlDoc& doc, QWidget* parent);
// The same dialog on a radio choice alone (0 none, 1 about z, 2 both, -1 no button), set before
// and read after IDOK: what the massive document's own command asks of the program.
int RunSymmetryChoice(int& choice, QWidget* parent);
// The documents' comment dialog (the host's RunCommentDialog).
int RunCommentDialog(CString& text, int& submit, QWidget* parent);
// The image resolution before printing: the percentage unless cancelled.
int RunResolutionDialog(int& percentage, QWidget* parent);
// Command "&Logfile settings" on the seven settings, with the default folder.
int RunLogfileDialog(LONG* pProduce, CString* pDir, CString* pMassiveName, CString* pThinName, CString* pExtension,
                     int* pDirMode, int* pNameMode, const CString& defaultDir, QWidget* parent);
// Command "Para&meter export settings": the sheet with the pages "Massive" and "Thin-Walled".
int RunParamExportSheet(const CString& settingsDir, const CString& appDir, QWidget* parent);
