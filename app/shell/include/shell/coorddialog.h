#pragma once
// "Enter coordinates": a point typed as Y' and Z' in the display length unit (the "Length"
// slot of the current unit system, read each time the dialog opens), converted to mm at the
// dialog's edge. A field that is not a number is refused with a message; the dialog stays.
#include <QDialog>

class QLabel;
class QLineEdit;

// mm times this is the display length of the current unit system; and its unit label.
double CoordDisplayFactor();
QString CoordUnitLabel();
// A typed coordinate in display units to mm: decimal point as in the "C" locale, an exponent
// allowed, blanks around it ignored. False for anything else, for a value that is not finite,
// and for more than 1e9 mm.
bool ParseCoordinate(const QString& text, double factor, double& mm);

class CCoordInputDialog : public QDialog {
  Q_OBJECT
 public:
  // The fields start with the point (mm) shown in display units.
  CCoordInputDialog(double y, double z, QWidget* parent = nullptr);
  // The point entered (mm); valid after the dialog was accepted.
  double Y() const { return m_dY; }
  double Z() const { return m_dZ; }
  // Runs the dialog on (y, z) (mm); true with the entered point when OK closed it.
  static bool Run(QWidget* parent, double& y, double& z);
  void accept() override;

 private:
  QLineEdit* m_pEditY;
  QLineEdit* m_pEditZ;
  double m_dFactor;
  double m_dY = 0.0, m_dZ = 0.0;
};
