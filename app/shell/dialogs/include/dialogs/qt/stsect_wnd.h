#pragma once
// The standard-section dialog and its record editor as widgets. Every user action calls one
// operation of the logic (dialogs/stsect.h) and then shows its state again.
#include <QDialog>

#include "dialogs/qt/common.h"
#include "dialogs/stsect.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

class CDlgAddStSectWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgAddStSectWnd(CDlgAddStSect& logic, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* Field(int i) const { return m_pFields[i]; }  // 0 name, 1 h, 2 b, 3 s, 4 t, 5 Rad, 6 Rad2

 private:
  CDlgAddStSect& m_logic;
  QLineEdit* m_pFields[7];
};

class CDlgStandardSectWnd : public QDialog {
  Q_OBJECT
 public:
  // The logic has read "StSect.cdb" already (LoadPredefined).
  CDlgStandardSectWnd(CDlgStandardSect& logic, QWidget* parent = nullptr);
  // OK: the checks; then unsaved user sections are asked about. Cancel and the close box ask too.
  void accept() override;
  void reject() override;
  // The widgets by role (the tests find them by object name as well).
  QComboBox* Database() const { return m_pDatabase; }
  QTabBar* Tabs() const { return m_pTabs; }
  QComboBox* Family() const { return m_pFamily; }
  QListWidget* Entries() const { return m_pEntries; }
  QLabel* Picture() const { return m_pPicture; }

 private:
  // The steps of building the window.
  QGridLayout* MakeDimensionFields();
  void MakeModelRadios(QGroupBox*& model, QGroupBox*& madeOf);
  void LayOut(QGridLayout* dims, QGroupBox* model, QGroupBox* madeOf);
  void ConnectActions();
  void Refresh();
  CStSectFields TypedFields() const;
  CDlgStandardSect& m_logic;
  QComboBox* m_pDatabase;
  QTabBar* m_pTabs;
  QComboBox* m_pFamily;
  QListWidget* m_pEntries;
  QLineEdit *m_pH, *m_pB, *m_pS, *m_pT, *m_pR, *m_pR2;
  QComboBox *m_pFilletDiv, *m_pFilletDiv2;
  QRadioButton* m_pModel[3];
  QRadioButton* m_pMadeOf[4];
  QButtonGroup *m_pModelGroup, *m_pMadeOfGroup;
  QLabel* m_pNote;
  QLabel* m_pPicture;
  QPushButton *m_pAdd, *m_pSave, *m_pEdit, *m_pDelete, *m_pInsert;
  int m_nPictureFamily = -1;
};

// The family's picture: the section's outline with its dimension letters (143 by 144 pixels).
QPixmap StSectPicture(int family);

// Builds the paths, reads "StSect.cdb" and runs the dialog: IDOK with the section's values in
// mm in the logic's members, IDCANCEL on Cancel or when the database could not be read (the
// message has been shown and no window opened).
int RunStandardSectDialog(CDlgStandardSect& logic, QWidget* parent);
