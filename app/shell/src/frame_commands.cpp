// The program-wide commands of the main frame and the child frame's Edit command.
#include "shell/frame_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/qt/options_wnd.h"
#include "dialogs/qt/units_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "shell/childframe.h"
#include "shell/dialog_commands.h"
#include "shell/frame_combos.h"
#include "shell/frame_pages.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/statics.h"
#include "shell/ui_service.h"
#include "viewprint/printjob.h"

// Keys in the program's INI profile. Each is used for both reading and writing, so renaming one
// loses what users have stored under it.
const char* const kSoftwareGLKey = "Tarvel/SoftwareOpenGL";
const char* const kWindowFontKey = "Tarvel/WindowFont";
const char* const kPageSetupKey = "Tarvel/PageSetup";

namespace {

// Redraws the frame's view from scratch (its display lists are dropped first).
void RefreshChildView(CChildFrame& child) {
  if (IShellView* view = child.GetActiveView()) {
    view->View()->InvalidateList();
    view->Widget()->update();
  }
}

// Sets the combo's item texts from the list (mm) in the current length unit; the selection
// stays where it was.
void Relabel(QComboBox* combo, const double* list, int n) {
  const int selected = combo->currentIndex();
  // The list ends at its first entry that is not positive, so unused slots at its end label
  // nothing.
  for (int i = 0; i < combo->count() && i < n && list[i] > 0; ++i) combo->setItemText(i, WidthText(list[i]));
  combo->setCurrentIndex(selected);
  // The edit field follows the new item text, which replaces anything typed there but not yet
  // entered. With nothing selected (-1) the field is left alone.
  if (combo->isEditable() && selected >= 0) combo->setEditText(combo->itemText(selected));
}

}  // namespace

// ---- units ----

void RelabelLengthCombos(CMainFrame& frame) {
  CFrameSettings& s = frame.m_settings;
  for (QComboBox* combo : frame.Combos(ID_COMBO_GRID)) Relabel(combo, s.m_dGridSpacings, CFrameSettings::kGridSpacings);
  for (QComboBox* combo : frame.Combos(ID_BUTTON_WIDTH)) Relabel(combo, s.m_dWidths, CFrameSettings::kWidths);
}

void OnUnitsFormats(CMainFrame& frame) {
  // The dialog edits copies; Cancel changes nothing.
  if (RunUnitsDialog(&frame) != IDOK) return;
  // The stored lengths stay in mm; only the texts made from them depend on the unit and have to be
  // built again.
  RelabelLengthCombos(frame);
  if (CChildFrame* child = ActiveChildFrame(frame)) {
    RefreshChildView(*child);
    child->UpdateDockPanes();
  }
  // Sent after the combos and the active child are up to date; the other child frames are not
  // refreshed directly here.
  emit frame.unitsChanged();
  frame.update();
}

// ---- view options ----

void OnViewOptions(CMainFrame& frame) {
  CScreenGlobals g;
  g.fBckClrRsView = fBckClrRsView;
  g.fBckClrMdView = fBckClrMdView;
  g.dMaterialColor = dMaterialColor;
  g.dAxisColor = dAxisColor;
  g.dGridColor = dGridColor;
  g.glcTextClr = glcTextClr;
  // The fringe number, the grid type and the stress output mode below go in as addresses, so the
  // page's logic reaches the program's own variables and not copies.
  g.uiFringeNum = &uiFringeNum;
  g.uiGridType = &ShellState::uiGridType;
  g.glcInvBckGrnd = glcInvBckGrnd;
  CMainFrame* f = &frame;
  // Looks up the active child at each call instead of fixing it when the sheet is built; without a
  // child or a view it answers None.
  auto view = [f] {
    CChildFrame* child = ActiveChildFrame(*f);
    if (!child || !child->GetActiveView()) return TvlActiveView::None;
    return child->GetActiveView()->IsResultView() ? TvlActiveView::ThreeD : TvlActiveView::TwoD;
  };
  auto redraw = [f] {
    if (CChildFrame* child = ActiveChildFrame(*f)) RefreshChildView(*child);
  };
  // Declared before the sheet and so destroyed after it: the page built on this logic does not
  // outlive it.
  CDlgColorOpt logic(g);
  logic.m_pStressOutputMode = &ShellState::iDrawSelNum;
  CTvlPropertySheet sheet("View Options", &frame);
  sheet.AddPage(new CDlgColorOptPage(logic, view, redraw, &sheet));
  sheet.AddPage(new APSPPLight(redraw, &sheet));
  // The folder needs its closing slash, since the page appends the bare file name to it.
  // m_programDir must end in a separator for the same reason.
  sheet.AddPage(new APSPPColorScale(frame.m_programDir + "Ext/Palettes/", redraw, &sheet));
  sheet.exec();
}

// ---- print setup ----

QPrinter& ProgramPrinter() {
  // Made on first use and kept to the end of the process (it must not outlive Qt's own
  // objects in a static destructor): A4 portrait with 10 mm margins until Print Setup.
  static QPrinter* printer = [] {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                 QPageLayout::Millimeter));
    return p;
  }();
  return *printer;
}

void ApplyPageSetup(CPrintTarget& target) {
  const QPageLayout layout = ProgramPrinter().pageLayout();
  // The page size does not turn with the orientation: landscape A4 still gives 210 x 297, and
  // bLandscape carries the turn.
  const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
  target.dPaperWidthMm = paper.width();
  target.dPaperHeightMm = paper.height();
  target.bLandscape = layout.orientation() == QPageLayout::Landscape;
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  // Left, top, right, bottom: the order in which SavePageSetup stores the margins and
  // LoadPageSetup hands them to QMarginsF.
  target.dMarginsMm[0] = m.left();
  target.dMarginsMm[1] = m.top();
  target.dMarginsMm[2] = m.right();
  target.dMarginsMm[3] = m.bottom();
}

void SavePageSetup(const QString& profilePath) {
  if (profilePath.isEmpty()) return;
  // The print target serves as a carrier here, so the profile gets the same millimetre values that
  // printing uses.
  CPrintTarget t;
  ApplyPageSetup(t);
  QSettings profile(profilePath, QSettings::IniFormat);
  // LoadPageSetup reads these seven values by position, so the order and the count must change in
  // both. A4 portrait with the default margins is stored as 210, 297, 0, 10, 10, 10, 10.
  profile.setValue(kPageSetupKey, QVariantList{t.dPaperWidthMm, t.dPaperHeightMm, t.bLandscape ? 1 : 0, t.dMarginsMm[0],
                                               t.dMarginsMm[1], t.dMarginsMm[2], t.dMarginsMm[3]});
}

void LoadPageSetup(const QString& profilePath) {
  if (profilePath.isEmpty()) return;
  const QVariantList v = QSettings(profilePath, QSettings::IniFormat).value(kPageSetupKey).toList();
  // A missing key reads as an empty list and ends here too, leaving the printer's layout as it is.
  if (v.size() != 7) return;
  double d[7];
  for (int i = 0; i < 7; ++i) {
    bool ok = false;
    d[i] = v[i].toDouble(&ok);
    // One bad value drops the whole entry; the printer is not touched until all seven have passed.
    if (!ok || !std::isfinite(d[i]) || d[i] < 0 || d[i] > 10000) return;  // a damaged entry: A4 stays
  }
  // The loop lets 0 through because a margin or the landscape flag may be 0, but paper needs a
  // real size.
  if (d[0] < 1 || d[1] < 1) return;
  QPageLayout layout(QPageSize(QSizeF(d[0], d[1]), QPageSize::Millimeter),
                     d[2] != 0 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
  // The layout starts with zero margins; setMargins refuses margins outside the limits of the
  // page, and the zeros then stay.
  layout.setMargins(QMarginsF(d[3], d[4], d[5], d[6]));
  ProgramPrinter().setPageLayout(layout);
}

void OnPrintSetup(CMainFrame& frame) {
  // The dialog works on the shared printer itself, so an accepted setup holds for this run even
  // without a profile; saving carries it to the next one.
  QPageSetupDialog dialog(&ProgramPrinter(), &frame);
  dialog.setWindowTitle("Print Setup");
  if (dialog.exec() != QDialog::Accepted) return;
  SavePageSetup(frame.m_profilePath);
}

// ---- toolbars ----

void OnToolbars(CMainFrame& frame) {
  QDialog dialog(&frame);
  dialog.setWindowTitle("Toolbars");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Show the toolbars:", &dialog));
  std::vector<std::pair<QToolBar*, QCheckBox*>> boxes;
  for (QToolBar* bar : frame.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    auto* box = new QCheckBox(bar->windowTitle(), &dialog);
    // isHidden() tells the bar's own state. isVisible() would also be false for a shown bar whose
    // window is not visible.
    box->setChecked(!bar->isHidden());
    layout->addWidget(box);
    boxes.push_back({bar, box});
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  // The bars change only after OK. The check boxes belong to the dialog, which lives until this
  // function returns.
  for (auto& [bar, box] : boxes) bar->setVisible(box->isChecked());
}

// ---- window font ----

void OnWindowFont(CMainFrame& frame) {
  QFontDialog dialog(QApplication::font(), &frame);
  dialog.setWindowTitle("Window font");
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return;
  QApplication::setFont(dialog.selectedFont());
  // Without a profile the font lasts until the program ends. The text form written here is what
  // ApplyStoredFont parses at a later start.
  if (!frame.m_profilePath.isEmpty())
    QSettings(frame.m_profilePath, QSettings::IniFormat).setValue(kWindowFontKey, dialog.selectedFont().toString());
}

void ApplyStoredFont(const QString& profilePath) {
  if (profilePath.isEmpty()) return;
  const QString text = QSettings(profilePath, QSettings::IniFormat).value(kWindowFontKey).toString();
  QFont font;
  // A missing or unreadable entry leaves the application's font alone.
  if (!text.isEmpty() && font.fromString(text)) QApplication::setFont(font);
}

// ---- help ----

void OnHelpTopics(CMainFrame& frame) { frame.OpenManual("u_manual.pdf"); }

// ---- software OpenGL ----

namespace {
// The switch as last read or written, so that the menu's idle update reads no file.
struct SoftwareGLCache {
  // The profile that the cached switch belongs to; another path makes SoftwareOpenGLWanted read
  // again.
  QString path;
  bool wanted = false;
};
SoftwareGLCache& GLCache() {
  static SoftwareGLCache cache;
  return cache;
}
}  // namespace

bool SoftwareOpenGLWanted(const QString& profilePath) {
  if (profilePath.isEmpty()) return false;
  SoftwareGLCache& cache = GLCache();
  // The file is read when the path changes, not at each call, so an edit of the file from
  // elsewhere goes unnoticed while the path stays the same.
  if (cache.path != profilePath) {
    cache.path = profilePath;
    cache.wanted = QSettings(profilePath, QSettings::IniFormat).value(kSoftwareGLKey, false).toBool();
  }
  return cache.wanted;
}

void OnToggleSoftwareOpenGL(CMainFrame& frame) {
  if (frame.m_profilePath.isEmpty()) return;
  // This call also ties the cache to this path, so that the value set below belongs to the right
  // profile.
  const bool wanted = !SoftwareOpenGLWanted(frame.m_profilePath);
  QSettings(frame.m_profilePath, QSettings::IniFormat).setValue(kSoftwareGLKey, wanted);
  GLCache().wanted = wanted;
  ShellUi()->MessageBox(wanted ? "OpenGL hardware acceleration is switched off when Tarvel starts the next time."
                               : "OpenGL hardware acceleration is used again when Tarvel starts the next time.",
                        MB_OK | MB_ICONINFORMATION);
}

// ---- child frame: Edit ----

void OnObjectEdit(CChildFrame& frame) {
  CDockingWnd* manager = dynamic_cast<CDockingWnd*>(TvlGetDocHost()->GetManagerWnd());
  if (!manager) return;
  const int answer = manager->EditSelectedObject();
  // A negative answer asks for the materials dialog and encodes the position as -position - 1,
  // which keeps position 0 apart from an answer of 0: -1 means position 0, -3 means position 2.
  if (answer >= 0) return;
  EditMaterial(frame, -answer - 1);
  // EditMaterial rebuilds the tree after a write-back; this call covers Cancel as well.
  manager->RebuildObjectTree();
}

// ---- the frame's controls ----

void ConnectFrameControls(CMainFrame& frame) {
  CMainFrame* f = &frame;
  // The manager window's context menu runs its commands like menu commands.
  QObject::connect(frame.GetManagerWnd(), &CDockingWnd::contextCommand, f, [f](unsigned nID) {
    // The router is fetched at each command and may be null, in which case the command is dropped.
    if (f->Router()) f->Router()->Run(nID);
  });
  ConnectFrameCombos(frame);
}
