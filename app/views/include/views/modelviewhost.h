#pragma once
// IModelViewHost: what the widget (or a test) supplies to the view logic and its tools.
#include "mfc/mfc.h"

class APSDlgFillet;
class CMaterial;

// What the widget (or a test) supplies to the view logic.
class IModelViewHost {
 public:
  virtual ~IModelViewHost() = default;
  // Millimetres per pixel at the current zoom (the pick aperture is given in pixels).
  virtual double PixelSize() const { return 1.0; }
  // Grid snapping of a cursor point (in place); none by default.
  virtual void TruncateCursor(double& y, double& z) const {
    (void)y;
    (void)z;
  }
  // The active segment width in mm and the active material (may be null).
  virtual double ActiveWidth() const { return 1.0; }
  virtual CMaterial* ActiveMaterial() const { return nullptr; }
  virtual void SetActiveMaterial(CMaterial* pMaterial) { (void)pMaterial; }
  // Redraw requests; the model's display list is stale.
  virtual void Invalidate(bool bErase) { (void)bErase; }
  virtual void InvalidateList() {}
  // The manager window's Objects tree follows the model.
  virtual void RebuildObjectTree() {}
  // Pane 1 (Y') or 2 (Z') of the status bar shows the text.
  virtual void StatusBarCoordText(const CString& text, int nPane) {
    (void)text;
    (void)nPane;
  }
  // The status bar's message pane shows the text (why a click was refused).
  virtual void StatusMessage(const CString& text) { (void)text; }
  // Runs the fillet dialog on its values; true when OK closed it (the values are read back).
  virtual bool RunFilletDialog(APSDlgFillet& dlg) {
    (void)dlg;
    return false;
  }
};
