#pragma once
// The framework's two pages of the "View Options" sheet: the light of the result views
// (APSPPLight) and the colour scale of the stress plots (APSPPColorScale). Each page edits
// copies and writes the drawing globals (huetable) on the sheet's OK or Apply.
#include <QString>
#include <functional>

#include "dialogs/qt/common.h"
#include "huetable/huetable.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QLabel;

class APSPPLight : public CTvlPropertyPage {
  Q_OBJECT
 public:
  explicit APSPPLight(std::function<void()> redraw = {}, QWidget* parent = nullptr);
  bool OnKillActive() override;
  bool OnApply() override;
  QLineEdit* Position(int i) const { return m_pPosition[i]; }
  QSpinBox* Ambient() const { return m_pAmbient; }
  QSpinBox* Diffuse() const { return m_pDiffuse; }

 private:
  bool Read(float position[3]) const;
  std::function<void()> m_redraw;
  QLineEdit* m_pPosition[3];
  QSpinBox* m_pAmbient;
  QSpinBox* m_pDiffuse;
};

class APSPPColorScale : public CTvlPropertyPage {
  Q_OBJECT
 public:
  // paletteFolder: where the "*.pal" palette files lie (ends in "/").
  explicit APSPPColorScale(const QString& paletteFolder, std::function<void()> redraw = {}, QWidget* parent = nullptr);
  bool OnApply() override;
  QComboBox* Scales() const { return m_pScales; }
  QLabel* Preview() const { return m_pPreview; }
  // The scale chosen last (its name), shown first when the page opens again.
  static QString s_currentScale;
  // The built-in scales in the order the page lists them.
  static const QStringList& BuiltInScales();

 private:
  bool Ramp(int index, double ramp[kHueRampSize][4], QString* error) const;
  void ShowPreview();
  QString m_folder;
  std::function<void()> m_redraw;
  QComboBox* m_pScales;
  QLabel* m_pPreview;
};

// A built-in scale by its position in BuiltInScales (0 the default rainbow).
void BuiltInRamp(int index, double ramp[kHueRampSize][4]);
// A palette file's text: one colour a line as three numbers 0 to 255 (red, green, blue),
// lines starting with "#" and empty lines skipped, 2 to 256 colours, spread evenly over the
// 256 entries with linear blending between them. False (ramp untouched) with the reason.
bool ParsePalette(const QByteArray& text, double ramp[kHueRampSize][4], QString* error);
