#pragma once
// The dialogs of the thin-walled tools as widgets: "Taper" and "Circle".
#include <QDialog>

#include "dialogs/qt/common.h"
#include "dialogs/tooldlgs.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class CDlgFaseWnd : public QDialog {
  Q_OBJECT
 public:
  CDlgFaseWnd(CDlgFase& logic, QWidget* parent = nullptr);
  // Reads the fields; a field that is not a valid value is reported and the dialog stays.
  void accept() override;
  QLineEdit* Width1() const { return m_pWidth1; }
  QLineEdit* Width2() const { return m_pWidth2; }
  QLineEdit* Pieces() const { return m_pPieces; }

 private:
  CDlgFase& m_logic;
  QLineEdit *m_pWidth1, *m_pWidth2, *m_pPieces;
};

class APSDlgCircleWnd : public QDialog {
  Q_OBJECT
 public:
  APSDlgCircleWnd(APSDlgCircle& logic, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* Nodes() const { return m_pNodes; }
  QCheckBox* SetRadius() const { return m_pOption; }
  QLineEdit* Radius() const { return m_pRadius; }

 private:
  APSDlgCircle& m_logic;
  QLineEdit* m_pNodes;
  QCheckBox* m_pOption;
  QLineEdit* m_pRadius;
};

// Run the dialog modally on the values; true with the values entered when OK closed it.
bool RunTaperDialog(CDlgFase& values, QWidget* parent);
bool RunCircleDialog(APSDlgCircle& values, QWidget* parent);
