#pragma once
// Section text import and export from a modelling view: the file dialogs of the UI service,
// the scale-and-offset dialog and the views' import and export.
#include <QDialog>

class QComboBox;
class QLineEdit;
struct CCommandContext;

// What the scale-and-offset dialog gives: scales of Y', Z' and the width, offsets of Y' and
// Z' in the first length unit of the chosen unit system, and that system (0 SI, 1 US).
struct CImpExpScaleValues {
  double scaleY = 1.0, scaleZ = 1.0, scaleWidth = 1.0, offsetY = 0.0, offsetZ = 0.0;
  int system = 0;
};

// The labels of the five fields (an empty width label hides the width row).
struct CImpExpScaleLabels {
  QString scaleY, scaleZ, scaleWidth, offsetY, offsetZ;
};

class CDlgImpExpScale : public QDialog {
  Q_OBJECT
 public:
  // The fields start at scales 1 and offsets 0, the unit system at system.
  CDlgImpExpScale(const QString& title, const CImpExpScaleLabels& labels, int system, QWidget* parent = nullptr);
  CImpExpScaleValues Values() const { return m_values; }
  void accept() override;

 private:
  QLineEdit* m_pEdits[5];  // scale Y', Z', width, offset Y', Z'
  QComboBox* m_pSystem;
  CImpExpScaleValues m_values;
};

// "Import section" (32801) and "Export Section" (32803) of the active modelling view.
void OnImportSection(CCommandContext& c);
void OnExportSection(CCommandContext& c);
