#pragma once
// The widgets of the section-forces dialogs (both kinds on the document's CTvlForcesDialog
// record) and of the transformation of section forces.
#include <QDialog>

#include "dialogs/forces.h"
#include "dialogs/qt/common.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

class CDlgTransForceWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgTransForceWnd(CDlgTransForce& logic, QWidget* parent = nullptr);
  // Reads the fields; a text that is not a number is shown and false returned.
  bool ReadFields();
  void ShowFields();
  void accept() override;
  QLineEdit* Field(const char* name) const;
  QRadioButton* Radio(const char* name) const;
  QLabel* TorsionLabel() const { return m_pTorsion; }

 private:
  CDlgTransForce& m_logic;
  QLabel* m_pTorsion;
};

class CDlgForcesWnd : public QDialog {
  Q_OBJECT
 public:
  // The massive or the thin-walled dialog, as the record says; OK reads the fields back into
  // the record.
  CDlgForcesWnd(CTvlForcesDialog& record, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* Field(int index) const { return m_pFields[index]; }
  QPushButton* OtherButton() const { return m_pOther; }
  // "&Other": the transformation on the values read; text that is not a number keeps this
  // dialog as it is. runTrans runs the transformation dialog (tests replace it).
  void OnOther();
  std::function<int(CDlgTransForce&)> runTrans;

 private:
  void ShowValues();
  CTvlForcesDialog& m_record;
  QLineEdit* m_pFields[8] = {};
  QPushButton* m_pOther;
};

// The host's forces dialog as widgets: IDOK or IDCANCEL.
int RunForcesDialog(CTvlForcesDialog& record, QWidget* parent);
