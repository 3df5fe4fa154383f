#pragma once
// "Viewing-limits": the window of the model that a modelling view shows, typed as its least
// and largest Y' and Z' in the display length unit. OK takes a minimum entered above its
// maximum as the other end (the two are swapped); Cancel changes nothing.
#include <QDialog>

class QLineEdit;
class COGL2DView;

// A window of the section plane (mm).
struct CViewLimits {
  double minY = 0.0, maxY = 0.0, minZ = 0.0, maxZ = 0.0;
};
// The limits typed in display units (factor: mm times factor is the display value) as a
// window in mm, the smaller value of each direction its minimum.
CViewLimits LimitsFromDisplay(const CViewLimits& shown, double factor);

class CDlgLimits : public QDialog {
  Q_OBJECT
 public:
  // The four fields start with the window (display units); unit: the unit label.
  CDlgLimits(const CViewLimits& shown, const QString& unit, QWidget* parent = nullptr);
  // The values entered (display units), after OK.
  CViewLimits Values() const { return m_values; }
  void accept() override;

 private:
  QLineEdit* m_pEdits[4];  // min Y', max Y', min Z', max Z'
  CViewLimits m_values;
};

// "Set &Limits" of a view: the dialog on the window shown; OK zooms to the window entered.
void OnSetLimits(COGL2DView& view);
