#pragma once
// The widgets of the materials dialogs: "Edit materials" on CMaterialDialog, the type choice
// "Tarvel" on CDlgMatType and "New material" on CNewMaterialDlg.
#include <QDialog>
#include <functional>
#include <memory>

#include "dialogs/materials.h"
#include "dialogs/qt/common.h"

class QListWidget;
class QLineEdit;
class QLabel;
class QCheckBox;
class QPushButton;
class QRadioButton;

class CDlgMatTypeWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgMatTypeWnd(CDlgMatType& dlg, QWidget* parent = nullptr);
  QRadioButton* Choice(int i) const { return m_pChoices[i]; }
  void accept() override;

 private:
  CDlgMatType& m_dlg;
  QRadioButton* m_pChoices[4];
};

class CNewMaterialDlgWnd : public QDialog {
  Q_OBJECT
 public:
  CNewMaterialDlgWnd(CNewMaterialDlg& dlg, QWidget* parent = nullptr);
  // Reads and checks the fields; a failure is shown and keeps the dialog open.
  void accept() override;
  QLineEdit* Field(const char* name) const;
  CColorWell* Well() const { return m_pWell; }

 private:
  CNewMaterialDlg& m_dlg;
  QLineEdit *m_pName, *m_pE, *m_pNu, *m_pDensity, *m_pG, *m_pRed, *m_pGreen, *m_pBlue, *m_pOpacity;
  CColorWell* m_pWell;
};

// The sub-dialogs as widgets.
class CQtMaterialRunner : public CMaterialDialogRunner {
 public:
  explicit CQtMaterialRunner(QWidget* parent) : m_pParent(parent) {}
  int RunMatType(CDlgMatType& dlg) override;
  int RunNewMaterial(CNewMaterialDlg& dlg) override;

 private:
  QWidget* m_pParent;
};

class CMaterialDialogWnd : public QDialog {
  Q_OBJECT
 public:
  // The dialog on the compound's material list (not owned), opened on position selection;
  // ppActive is the child frame's active material. onApplied runs after every Apply (the view
  // drops its display lists and repaints). runner: the sub-dialogs (null: the widgets).
  CMaterialDialogWnd(CObList* pMaterials, int selection, CMaterial** ppActive = nullptr,
                     std::function<void()> onApplied = {}, CMaterialDialogRunner* runner = nullptr,
                     QWidget* parent = nullptr);
  CMaterialDialog& Logic() { return m_logic; }
  void accept() override;

  QListWidget* List() const { return m_pList; }
  QLineEdit* Field(const char* name) const;
  QCheckBox* BaseCheck() const { return m_pBase; }
  QPushButton* Button(const char* name) const;
  CColorWell* Well() const { return m_pWell; }
  QLabel* ElementCount() const { return m_pCount; }

 private:
  void Refresh();
  void RefreshList();
  CMaterialFieldTexts Texts() const;
  void StoreFields();

  CMaterialDialog m_logic;
  std::unique_ptr<CQtMaterialRunner> m_pOwnRunner;
  CMaterialDialogRunner* m_pRunner;
  std::function<void()> m_onApplied;
  QListWidget* m_pList;
  QLineEdit *m_pName, *m_pE, *m_pNu, *m_pDensity, *m_pG, *m_pRed, *m_pGreen, *m_pBlue, *m_pOpacity;
  QLabel* m_pCount;
  QCheckBox* m_pBase;
  CColorWell* m_pWell;
  bool m_bFilling = false;
};
