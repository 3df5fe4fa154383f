#pragma once
// The fillet dialog on screen: the radius in the display length unit (with its unit text), the
// number of edges of the arc and the option choices of the view kind, on the values of
// APSDlgFillet. A radius that is not a number is refused with a message; the dialog stays.
#include <QDialog>
#include <vector>

#include "appshell/dlgfillet.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

class CFilletDialog : public QDialog {
  Q_OBJECT
 public:
  CFilletDialog(APSDlgFillet& values, QWidget* parent = nullptr);
  // Runs the dialog on the values; true (values read back) when OK closed it.
  static bool Run(APSDlgFillet& values, QWidget* parent);
  void accept() override;

 private:
  APSDlgFillet& m_values;
  QLineEdit* m_pRadius;
  QSpinBox* m_pEdges;
  std::vector<QRadioButton*> m_options;
};
