/*
 * Edits the six clip planes and the stress scale of one child frame in a modeless dialog that
 * exists at most once through Open. Open either builds it or points the existing one at another
 * frame with SetParent. Load copies the frame's values into the fields, and Apply checks them all
 * before writing any back. Watch drops the frame pointer when the frame's window is destroyed,
 * after which Load and Apply do nothing.
 */
#include "shell/clipplanedlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "dialogs/ddx.h"
#include "dialogs/qt/common.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"
#include "shell/shellframes.h"
#include "shell/shellview.h"
#include "shell/ui_service.h"
#include "views/resview.h"

namespace {

// The dialog while it is open.
APSDlgClipPlane* g_pOpen = nullptr;

// A field left as shown reads as its exact value.
bool ReadNumber(const QLineEdit* edit, double& value) { return DdxParseDouble(TextOf(edit), value); }

// The stress scale the frame's document shows (that of its result view, else the stored one).
double ShownStressScale(const IShellChildFrame* pFrame) {
  return pFrame && pFrame->GetDocument() ? pFrame->GetDocument()->ShownScales().stress : 1.0;
}

}  // namespace

APSDlgClipPlane::APSDlgClipPlane(IShellChildFrame* pFrame, QWidget* parent) : QDialog(parent), m_pFrame(pFrame) {
  setWindowTitle("Clip planes");
  setObjectName("ClipPlaneDialog");
  auto* grid = new QGridLayout(this);
  const char* heads[] = {"a (Y')", "b (Z')", "c (height)", "d [mm]"};
  // Row 0 holds the headings and column 0 the check boxes, hence the k + 1 here and the i + 1 for
  // the planes below.
  for (int k = 0; k < 4; ++k) grid->addWidget(new QLabel(heads[k]), 0, k + 1);
  for (int i = 0; i < 6; ++i) {
    m_pEnabled[i] = new QCheckBox(QString("Plane %1").arg(i + 1));
    grid->addWidget(m_pEnabled[i], i + 1, 0);
    for (int k = 0; k < 4; ++k) {
      m_pCoef[i][k] = new QLineEdit;
      m_pCoef[i][k]->setMaximumWidth(90);
      grid->addWidget(m_pCoef[i][k], i + 1, k + 1);
    }
  }
  grid->addWidget(new QLabel("Stress scale"), 7, 0);
  m_pScale = new QLineEdit;
  grid->addWidget(m_pScale, 7, 1, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close);
  grid->addWidget(buttons, 8, 0, 1, 5);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  // Closing destroys the dialog, and the destructor then clears g_pOpen, so the next Open builds a
  // new one instead of using a dead pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  g_pOpen = this;
  Watch(pFrame);
  Load();
}

APSDlgClipPlane::~APSDlgClipPlane() {
  if (g_pOpen == this) g_pOpen = nullptr;
}

APSDlgClipPlane* APSDlgClipPlane::Current() { return g_pOpen; }

void APSDlgClipPlane::Watch(IShellChildFrame* pFrame) {
  // The former frame must be disconnected first, or its destruction would clear m_pFrame although
  // the dialog has moved on to another frame.
  disconnect(m_frameGone);
  if (pFrame)
    m_frameGone = connect(pFrame->FrameWidget(), &QObject::destroyed, this, [this] {
      m_pFrame = nullptr;
      SetStressScale(1.0);
    });
}

void APSDlgClipPlane::Load() {
  if (!m_pFrame) return;
  const CResClipPlanes& p = m_pFrame->ClipPlanes();
  for (int i = 0; i < 6; ++i) {
    m_pEnabled[i]->setChecked(p.enabled[i]);
    for (int k = 0; k < 4; ++k) ShowField(m_pCoef[i][k], p.equation[i][k]);
  }
  SetStressScale(ShownStressScale(m_pFrame));
}

void APSDlgClipPlane::SetParent(IShellChildFrame* pFrame, double dStressScale) {
  m_pFrame = pFrame;
  Watch(pFrame);
  Load();
  // Comes after Load so that the caller's scale wins over the one Load found; it also fills the
  // field when pFrame is null and Load returns at once.
  SetStressScale(dStressScale);
}

void APSDlgClipPlane::SetStressScale(double dScale) { ShowField(m_pScale, dScale); }

bool APSDlgClipPlane::Apply() {
  if (!m_pFrame) return false;
  // Values are gathered in a local copy, so a field that can't be read leaves the frame's planes
  // untouched.
  CResClipPlanes planes;
  for (int i = 0; i < 6; ++i) {
    planes.enabled[i] = m_pEnabled[i]->isChecked();
    for (int k = 0; k < 4; ++k)
      if (!ReadNumber(m_pCoef[i][k], planes.equation[i][k])) {
        ShellUi()->MessageBox("Please enter a number", MB_OK | MB_ICONEXCLAMATION);
        m_pCoef[i][k]->setFocus();
        return false;
      }
  }
  double scale = 0;
  // Written as !(scale > 0) rather than scale <= 0 so that NaN is refused too.
  if (!ReadNumber(m_pScale, scale) || !(scale > 0)) {
    ShellUi()->MessageBox("The stress scale must be a positive number", MB_OK | MB_ICONEXCLAMATION);
    m_pScale->setFocus();
    return false;
  }
  m_pFrame->ClipPlanes() = planes;
  // The result view shown takes the scale; else the document stores it for the next one.
  IShellView* shown = m_pFrame->GetActiveView();
  if (CResView* res = shown ? shown->ResultLogic() : nullptr)
    res->SetStressScale(scale);
  else if (CCrSectComp* comp = m_pFrame->GetDocument() ? m_pFrame->GetDocument()->GetCrSectComp() : nullptr)
    comp->SetStressScale(scale);
  // The planes may have changed whatever kind of view is active, so the redraw doesn't depend on
  // there being a result view.
  if (IShellView* view = m_pFrame->GetActiveView()) {
    view->View()->InvalidateList();
    view->Widget()->update();
  }
  return true;
}

APSDlgClipPlane* APSDlgClipPlane::Open(IShellChildFrame* pFrame) {
  APSDlgClipPlane* dlg = g_pOpen;
  if (!dlg) {
    // The parent is the window around the frame, not the frame itself, so the dialog can outlive a
    // closed frame. The constructor sets g_pOpen.
    dlg = new APSDlgClipPlane(pFrame, pFrame ? pFrame->FrameWidget()->window() : nullptr);
  } else {
    dlg->SetParent(pFrame, ShownStressScale(pFrame));
  }
  dlg->show();
  dlg->raise();
  return dlg;
}
