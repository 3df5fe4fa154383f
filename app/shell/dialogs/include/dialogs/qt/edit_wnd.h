#pragma once
// The widgets of the edit dialogs (dialogs/edit.h) and the documents' section dialogs built on
// them. Every window reads its fields into the logic on OK; a field that is no number of its
// kind is reported and the window stays open.
#include <QDialog>

#include "dialogs/edit.h"
#include "dialogs/qt/common.h"
#include "doc/host.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The fields of the dialogs of a name, a width and a material: a segment, a section and the
// thin-walled compound.
class CNameWidthMaterialWnd : public QDialog {
 protected:
  using QDialog::QDialog;
  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pWidth = nullptr;
  QComboBox* m_pMaterial = nullptr;
};

class CDlgEditBeamWnd : public CNameWidthMaterialWnd {
  Q_OBJECT
 public:
  CDlgEditBeamWnd(CDlgEditBeam& logic, QWidget* parent = nullptr);
  void accept() override;

 private:
  CDlgEditBeam& m_logic;
};

class CDlgEditNodeWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgEditNodeWnd(CDlgEditNode& logic, QWidget* parent = nullptr);
  void accept() override;
  QCheckBox* DisconnectBox() const { return m_pDisconnect; }

 private:
  void ShowBox();
  CDlgEditNode& m_logic;
  QLineEdit* m_pY;
  QLineEdit* m_pZ;
  QLineEdit* m_pSpacing;
  QCheckBox* m_pDisconnect;
};

class CDlgEditSectionWnd : public CNameWidthMaterialWnd {
  Q_OBJECT
 public:
  CDlgEditSectionWnd(CDlgEditSection& logic, QWidget* parent = nullptr);
  void accept() override;

 private:
  CDlgEditSection& m_logic;
};

class CDlgEditThWCrSectWnd : public CNameWidthMaterialWnd {
  Q_OBJECT
 public:
  CDlgEditThWCrSectWnd(CDlgEditThWCrSect& logic, QWidget* parent = nullptr);
  void accept() override;

 private:
  CDlgEditThWCrSect& m_logic;
};

class CMassSectEditDlgWnd : public QDialog {
  Q_OBJECT
 public:
  CMassSectEditDlgWnd(CMassSectEditDlg& logic, QWidget* parent = nullptr);
  void accept() override;

 private:
  CMassSectEditDlg& m_logic;
  QLineEdit* m_pName;
  QComboBox* m_pMaterial;
};

// Each dialog run modally: IDOK or IDCANCEL.
int RunEditBeam(CDlgEditBeam& logic, QWidget* parent);
int RunEditNode(CDlgEditNode& logic, QWidget* parent);
int RunEditSection(CDlgEditSection& logic, QWidget* parent);
int RunEditThWCrSect(CDlgEditThWCrSect& logic, QWidget* parent);
int RunMassSectEdit(CMassSectEditDlg& logic, QWidget* parent);
// The documents' section dialogs on their records.
int RunMassSectionRecord(CTvlMassSectionDialog& record, QWidget* parent);
int RunThinSectionRecord(CTvlThinSectionDialog& record, QWidget* parent);
