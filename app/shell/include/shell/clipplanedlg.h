#pragma once
// "Clip planes": the framework's modeless dialog of the result views' clip planes and stress
// scale. It edits the six planes of the child frame it is attached to (each an enable box and
// the coefficients a, b, c, d of a y' + b z' + c h + d >= 0, which keeps a point; y', z' and
// the height h in mm) and the stress scale of the frame's compound. "Apply" checks every
// field first: a field that is not a finite number is reported and nothing changes. One such
// dialog is open at a time (Current); it lets go of its frame when the frame goes, and the
// frame knows nothing of it.
#include <QDialog>

class IShellChildFrame;
class QCheckBox;
class QLineEdit;

class APSDlgClipPlane : public QDialog {
  Q_OBJECT
 public:
  explicit APSDlgClipPlane(IShellChildFrame* pFrame, QWidget* parent = nullptr);
  ~APSDlgClipPlane() override;

  // Attaches the dialog to a frame and shows its planes and the stress scale.
  void SetParent(IShellChildFrame* pFrame, double dStressScale);
  // The scale field shows a new stress scale.
  void SetStressScale(double dScale);
  IShellChildFrame* AttachedFrame() const { return m_pFrame; }

  // Writes the fields into the frame's planes and compound; false (a message shown, nothing
  // changed) when a field does not hold a finite number or the scale is not positive.
  bool Apply();

  QCheckBox* Enabled(int plane) const { return m_pEnabled[plane]; }
  QLineEdit* Coefficient(int plane, int k) const { return m_pCoef[plane][k]; }
  QLineEdit* Scale() const { return m_pScale; }

  // Opens the dialog for the frame (or attaches the open one to it) and shows it.
  static APSDlgClipPlane* Open(IShellChildFrame* pFrame);
  // The open dialog, null when none is open.
  static APSDlgClipPlane* Current();

 private:
  void Load();
  // Follows the frame: when it goes, the dialog is attached to none.
  void Watch(IShellChildFrame* pFrame);
  IShellChildFrame* m_pFrame;
  QMetaObject::Connection m_frameGone;
  QCheckBox* m_pEnabled[6];
  QLineEdit* m_pCoef[6][4];
  QLineEdit* m_pScale;
};
