#pragma once
// The widget of the units and number formats dialog "Units" on CPPSettings.
#include <QDialog>

#include "dialogs/qt/common.h"
#include "dialogs/units.h"

class QTabBar;
class QComboBox;
class QListWidget;
class QLineEdit;
class QRadioButton;
class QPushButton;

class CPPSettingsWnd : public QDialog {
  Q_OBJECT
 public:
  // On the dialog's copies (filled by the opener; read back after OK).
  CPPSettingsWnd(CPPSettings& logic, QWidget* parent = nullptr);
  void accept() override;

  QTabBar* Tabs() const { return m_pTabs; }
  QComboBox* Quantities() const { return m_pQuantity; }
  QComboBox* Units() const { return m_pUnit; }
  QComboBox* Formats() const { return m_pFormat; }
  QListWidget* Overview() const { return m_pOverview; }
  QListWidget* ForcesList() const { return m_pForces; }
  QLineEdit* DecimalsEdit() const { return m_pDecimals; }
  QLineEdit* ForceValue() const { return m_pForceValue; }
  QLineEdit* ForceUnit() const { return m_pForceUnit; }
  QRadioButton* SystemRadio(int system) const { return system ? m_pUS : m_pSI; }
  QPushButton* RestoreUnitsButton() const { return m_pRestoreUnits; }
  QPushButton* RestoreForcesButton() const { return m_pRestoreForces; }

  // The handlers (also run by the widgets' signals).
  void OnTabChange(int tab);
  void OnSelectQuantity();
  void OnDecimalsDone();
  void OnForceValueDone();
  void OnChangeSystem(int system);
  // The quantity combo lost its focus: reads and checks the field of the tab (the decimals,
  // or the force value on "Default forces") into the dialog's member, reporting a bad entry,
  // then selects the same quantity again. False when the field was refused.
  bool OnQuantityKillFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int CurrentSlot() const;
  void FillTab();
  void RebuildLine();
  bool CommitPage();
  CPPSettings& m_logic;
  QTabBar* m_pTabs;
  QComboBox *m_pQuantity, *m_pUnit, *m_pFormat;
  QListWidget *m_pOverview, *m_pForces;
  QLineEdit *m_pDecimals, *m_pForceValue, *m_pForceUnit;
  QRadioButton *m_pSI, *m_pUS;
  QPushButton *m_pRestoreUnits, *m_pRestoreForces;
  bool m_bFilling = false;
  bool m_bChecking = false;  // a focus check is showing its message
};

// The opener of command "&Units && Formats": the copies in, the dialog, and on OK the copies
// written back (Cancel changes nothing). IDOK or IDCANCEL.
int RunUnitsDialog(QWidget* parent);
