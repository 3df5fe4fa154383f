#include "shell/mainframe.h"
#include "views/statics.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <cmath>
#include <cstdlib>

#include "dimconv/dimconv.h"
#include "elastlib/material.h"
#include "mfc/format.h"
#include "shell/childframe.h"
#include "shell/command_icons.h"
#include "shell/commands.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/managerwnd.h"
#include "shell/statics.h"
#include "shell/ui_service.h"

const char* const CMainFrame::kLayoutKey = "Tarvel/ToolbarLayout";
const char* const CMainFrame::kGeometryKey = "Tarvel/WindowGeometry";

namespace {

constexpr int kManagerWidth = 220;

}  // namespace

double CMainFrame::WidthFactor() {
  int system = iStandard == 1 ? 1 : 0;
  return MetricToX(system, 3, iConv[system][0][0]);
}

QString WidthText(double mm) { return QString::fromStdString(TvlFormatStd("%f", mm * CMainFrame::WidthFactor())); }

CMainFrame::CMainFrame(const CMainFrameHooks& hooks) : m_settings(iStandard), m_hooks(hooks) {
  setObjectName("MainFrame");
  setWindowTitle("Tarvel");
  setAcceptDrops(true);
  m_selectFilter << "Nodes"
                 << "Edges"
                 << "Sections"
                 << "All";
  m_pMdi = new QMdiArea(this);
  m_pMdi->setViewMode(QMdiArea::SubWindowView);
  // A window that becomes active keeps its own state: the workspace's maximizing of it, as it
  // restores the one maximized before, left a reopened document without its frame at its
  // cascade size (and Restore then shrank it). A document opened while the windows are
  // maximized is maximized by the application.
  m_pMdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  // A window activated after a maximized one (Ctrl+Tab) is maximized too, once its activation
  // is over: maximized within it, it kept its cascade size without a frame.
  connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
    if (!w) return;  // the main window lost the activation: the last one stays the last
    QPointer<QMdiSubWindow> last = m_pLastActiveSub, now = w;
    m_pLastActiveSub = w;
    if (!last || last == now) return;
    QTimer::singleShot(0, this, [this, last, now] {
      if (!last || !now || !last->isMaximized() || now->isMaximized() || !now->isVisible()) return;
      UpdateTitle(nullptr);
      now->showMaximized();
    });
  });
  setCentralWidget(m_pMdi);
  setDockOptions(dockOptions() | QMainWindow::AllowTabbedDocks);
  // The manager window docks on the left, 220 pixels wide; the log window below the documents.
  m_pManager = new CDockingWnd(this);
  addDockWidget(Qt::LeftDockWidgetArea, m_pManager);
  resizeDocks({m_pManager}, {kManagerWidth}, Qt::Horizontal);
  m_pLog = new CLogWindow(this);
  addDockWidget(Qt::BottomDockWidgetArea, m_pLog);
  // The status bar shows the shown log's latest line, so that it never holds an older message.
  connect(m_pLog, &CLogWindow::LatestLineChanged, this, &CMainFrame::ShowLatestLogLine);
  // The caption is the active document's, whatever the workspace sets (a maximized window
  // writes its title in brackets after the caption it found).
  connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
    if (title != m_caption) setWindowTitle(m_caption);
  });
  resizeDocks({m_pLog}, {140}, Qt::Vertical);
  resize(1100, 760);
  BuildActions();
  BuildToolBars();
  if (m_hooks.connectControls) m_hooks.connectControls(*this);
  ShowLatestLogLine();
  ShowMenu(128);
  // Idle updates of the toolbar buttons, as the framework's idle handler does.
  auto* idle = new QTimer(this);
  connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
  idle->start(250);
  qApp->installEventFilter(this);
  APSSetMainFrame(this);
}

CMainFrame::~CMainFrame() {
  if (APSGetMainFrame() == this) APSSetMainFrame(nullptr);
  // The modelling views' clipboards live as long as the main frame.
  TvlViewsResetStatics();
}

APSLogWnd* CMainFrame::GetLogWindow() { return m_pLog; }

QStatusBar* CMainFrame::StatusBar() { return statusBar(); }

QAction* CMainFrame::MakeAction(UINT nID, const QString& text, QObject* parent) {
  auto* action = new QAction(text, parent);
  action->setData(nID);
  connect(action, &QAction::triggered, this, [this, nID] {
    if (m_pRouter) m_pRouter->Run(nID);
  });
  return action;
}

void CMainFrame::BuildActions() {
  for (const CCommand& c : CommandTable()) {
    if (!c.text || m_actions.count(c.nID)) continue;
    QAction* action = MakeAction(c.nID, FromCp1252(CommandMenuText(c)), this);
    const CString key = CommandKey(c);
    if (!key.IsEmpty()) {
      action->setShortcut(QKeySequence(FromCp1252(key)));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setToolTip(FromCp1252(CommandToolTip(c)));
    action->setStatusTip(FromCp1252(CommandStatusText(c)));
    action->setIcon(CommandIcon(c.nID));
    // The keys work whether or not a menu holds the command.
    addAction(action);
    m_actions[c.nID] = action;
  }
}

void CMainFrame::BuildToolBars() {
  // The framework's own toolbars: the selection filter and the grid spacing.
  auto* filterBar = addToolBar("Selection filter");
  filterBar->setObjectName("ToolBar_SelectFilter");
  auto* gridBar = addToolBar("Grid");
  gridBar->setObjectName("ToolBar_Grid");
  auto addCombo = [this](QToolBar* bar, UINT buttonID) {
    const CComboDef* def = FindComboDef(buttonID);
    auto* combo = new QComboBox(bar);
    combo->setObjectName(QString("Combo_%1").arg(def->comboID));
    combo->setProperty("commandId", def->comboID);
    combo->setEditable(def->style == 2);
    combo->setMinimumWidth(def->minimumWidth);
    combo->setFixedWidth(def->defaultWidth);
    combo->setMaxVisibleItems(qMax(1, def->dropHeight / 20));
    if (const CCommand* c = FindCommand(buttonID)) combo->setToolTip(FromCp1252(CommandToolTip(*c)));
    if (combo->isEditable()) combo->setInsertPolicy(QComboBox::NoInsert);
    bar->addWidget(combo);
    m_combos[buttonID].push_back(combo);
    return combo;
  };
  QComboBox* filter = addCombo(filterBar, ID_COMBO_SELECT_FILTER);
  filter->addItems(m_selectFilter);
  filter->setCurrentIndex(3);
  QComboBox* grid = addCombo(gridBar, ID_COMBO_GRID);
  (void)grid;

  int index = 0;
  for (const CToolBarDef& def : ToolBarDefs()) {
    QToolBar* bar = new QToolBar(def.title, this);
    bar->setObjectName(QString("ToolBar_%1").arg(def.smallRes));
    bar->setProperty("smallResource", def.smallRes);
    bar->setProperty("largeResource", def.largeRes);
    bar->setAllowedAreas(def.alignment == 0xA000 ? (Qt::TopToolBarArea | Qt::BottomToolBarArea) : Qt::AllToolBarAreas);
    addToolBar(def.dockRight ? Qt::RightToolBarArea : Qt::TopToolBarArea, bar);
    for (UINT id : def.buttons) {
      if (id == 0) {
        bar->addSeparator();
      } else if (FindComboDef(id)) {
        QComboBox* combo = addCombo(bar, id);
        if (id == ID_BUTTON_WIDTH) {
          // The combo window is set up: it shows the active width.
          combo->addItem(WidthText(m_settings.m_dActiveWidth));
          combo->setCurrentIndex(0);
        }
      } else if (QAction* action = FindAction(id)) {
        bar->addAction(action);
      }
    }
    m_toolBars.push_back(bar);
    ++index;
  }
  UpdateMaterialCombo(nullptr, nullptr);
  UpdateStressCombo(0);
}

std::vector<std::pair<QString, std::vector<UINT>>> CMainFrame::ButtonGroups() const {
  std::vector<std::pair<QString, std::vector<UINT>>> groups;
  for (const char* title : ButtonGroupTitles()) {
    for (const CToolBarDef& def : ToolBarDefs()) {
      if (QString(def.title) == title) groups.push_back({title, def.buttons});
    }
  }
  return groups;
}

std::vector<QComboBox*> CMainFrame::Combos(UINT buttonID) const {
  auto it = m_combos.find(buttonID);
  return it == m_combos.end() ? std::vector<QComboBox*>() : it->second;
}

void CMainFrame::UpdateWidthCombo() {
  for (QComboBox* combo : Combos(ID_BUTTON_WIDTH)) {
    combo->clear();
    int selection = 0;
    for (int i = 0; i < CFrameSettings::kWidths && m_settings.m_dWidths[i] > 0; ++i) {
      combo->insertItem(i, WidthText(m_settings.m_dWidths[i]));
      if (m_settings.m_dWidths[i] == m_settings.m_dActiveWidth) selection = i;
    }
    combo->setCurrentIndex(combo->count() ? selection : -1);
  }
}

void CMainFrame::UpdateMaterialCombo(CObList* pMaterials, CMaterial* pCurrent) {
  for (QComboBox* combo : Combos(ID_BUTTON_MATERIAL)) {
    combo->clear();
    int selection = 0;
    if (pMaterials && !pMaterials->IsEmpty()) {
      int i = 0;
      for (POSITION pos = pMaterials->GetHeadPosition(); pos; ++i) {
        auto* m = static_cast<CMaterial*>(pMaterials->GetNext(pos));
        combo->insertItem(i, FromCp1252(m->GetName()));
        if (m == pCurrent) selection = i;
      }
    } else {
      combo->insertItem(0, "NONE");
    }
    combo->setCurrentIndex(selection);
  }
}

void CMainFrame::UpdateStressCombo(int nSelection) {
  for (QComboBox* combo : Combos(ID_COMBO_STRESS)) {
    combo->clear();
    if (!m_stressComponents.empty()) {
      for (size_t i = 0; i < m_stressComponents.size(); ++i)
        combo->insertItem((int)i, FromCp1252(m_stressComponents[i]));
    } else {
      combo->insertItem(0, "NONE");
    }
    combo->setCurrentIndex(nSelection >= 0 && nSelection < combo->count() ? nSelection : 0);
  }
}

void CMainFrame::SetStressComponentList(int nKind, int nSelection) {
  bool thinShown = m_stressComponents.size() > 3 && m_stressComponents[3] == "Sigma_x due to B";
  const std::vector<const char*>* names = nullptr;
  if (nKind == 1 && (m_stressComponents.empty() || thinShown)) names = &MassiveStressNames();
  if (nKind != 1 && (m_stressComponents.empty() || !thinShown)) names = &ThinWalledStressNames();
  if (names) {
    m_stressComponents.assign(names->begin(), names->end());
    ++m_nStressListLoads;
  }
  UpdateStressCombo(nSelection);
}

void CMainFrame::UpdateGridList() {
  for (QComboBox* combo : Combos(ID_COMBO_GRID)) {
    combo->clear();
    int selection = 0;
    for (int i = 0; i < CFrameSettings::kGridSpacings && m_settings.m_dGridSpacings[i] > 0; ++i) {
      combo->insertItem(i, WidthText(m_settings.m_dGridSpacings[i]));
      if (m_settings.m_dGridSpacings[i] == m_settings.m_dGridSpacing) selection = i;
    }
    combo->setCurrentIndex(combo->count() ? selection : -1);
  }
}

void CMainFrame::OnGridAndWidth() {
  const double factor = WidthFactor();
  // The pages edit display lengths of the leading positive entries.
  auto toDisplay = [factor](const double* list, int n) {
    std::vector<double> out;
    for (int i = 0; i < n && list[i] > 0; ++i) out.push_back(list[i] * factor);
    return out;
  };
  std::vector<double> grid = toDisplay(m_settings.m_dGridSpacings, CFrameSettings::kGridSpacings);
  std::vector<double> widths = toDisplay(m_settings.m_dWidths, CFrameSettings::kWidths);
  std::vector<CShellUi::NumberListPage> pages = {{"Grid Spacing", &grid, CFrameSettings::kGridSpacings},
                                                 {"Segment width", &widths, CFrameSettings::kWidths}};
  if (!ShellUi()->RunNumberListSheet("Grid & Active width", pages)) return;
  // The positive, finite entries in order (at most ten); the rest of a list is unused.
  auto store = [factor](const std::vector<double>& in, double* list, int n) {
    int k = 0;
    for (double d : in) {
      if (k < n && d > 0 && std::isfinite(d)) list[k++] = d / factor;
    }
    for (int i = k; i < n; ++i) list[i] = -1.0;
    return k;
  };
  // A list left empty keeps its entries: a grid and a width are always there.
  double gridCopy[CFrameSettings::kGridSpacings], widthCopy[CFrameSettings::kWidths];
  if (store(grid, gridCopy, CFrameSettings::kGridSpacings) > 0) {
    std::copy(gridCopy, gridCopy + CFrameSettings::kGridSpacings, m_settings.m_dGridSpacings);
    m_settings.m_dGridSpacing = m_settings.m_dGridSpacings[0];
  }
  if (store(widths, widthCopy, CFrameSettings::kWidths) > 0) {
    std::copy(widthCopy, widthCopy + CFrameSettings::kWidths, m_settings.m_dWidths);
    m_settings.m_dActiveWidth = m_settings.m_dWidths[0];
  }
  UpdateGridList();
  UpdateWidthCombo();
  if (m_hooks.applyGridSpacing) m_hooks.applyGridSpacing(*this);
}

void CMainFrame::OnSettingsLoaded() {
  UpdateGridList();
  UpdateWidthCombo();
  UpdateStressCombo(0);
  UpdateMaterialCombo(nullptr, nullptr);
}

void CMainFrame::OnViewManager() {
  // Docked at the left edge again, then shown or hidden.
  const bool visible = m_pManager->isVisible();
  m_pManager->setFloating(false);
  addDockWidget(Qt::LeftDockWidgetArea, m_pManager);
  resizeDocks({m_pManager}, {kManagerWidth}, Qt::Horizontal);
  m_pManager->setVisible(!visible);
}

void CMainFrame::OnViewLogWindow() { m_pLog->setVisible(!m_pLog->isVisible()); }

void CMainFrame::OnViewStatusBar() { statusBar()->setVisible(!statusBar()->isVisible()); }

void CMainFrame::OpenManual(const QString& name) {
  QString path = m_programDir + name;
  if (!QFileInfo(path).isFile()) {
    ShellUi()->MessageBox(ToCp1252(QString("The file %1 could not be found.").arg(path)), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!ShellUi()->OpenWithDesktop(path)) {
    ShellUi()->MessageBox(ToCp1252(QString("No program could be started to open %1.").arg(path)),
                          MB_OK | MB_ICONEXCLAMATION);
  }
}

void CMainFrame::ShowMenu(UINT nMenuID) {
  if (nMenuID == m_nMenu) return;
  m_nMenu = nMenuID;
  QMenuBar* bar = menuBar();
  // The popups of the previous menu go with it (the bar does not delete them).
  for (QAction* a : bar->actions())
    if (QMenu* m = a->menu()) m->deleteLater();
  bar->clear();
  for (QAction* a : m_renamedActions) a->deleteLater();
  m_renamedActions.clear();
  m_pRecentMenu = nullptr;
  for (const CMenuPopupDef& popup : MenuDef(nMenuID)) {
    QMenu* menu = bar->addMenu(popup.title);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    for (const CMenuItemDef& item : popup.items) {
      if (item.nID == 0) {
        menu->addSeparator();
      } else if (item.nID == ID_FILE_MRU_FILE1) {
        const CCommand* c = FindCommand(item.nID);
        m_pRecentMenu = menu->addMenu(c ? FromCp1252(CommandMenuText(*c)) : QString("Recent File"));
        m_pRecentMenu->menuAction()->setData(item.nID);
      } else if (item.text) {
        // The same command under another name: an action of its own, without the key.
        QAction* action = MakeAction(item.nID, item.text, menu);
        if (QAction* main = FindAction(item.nID)) action->setStatusTip(main->statusTip());
        menu->addAction(action);
        m_renamedActions.push_back(action);
      } else if (QAction* action = FindAction(item.nID)) {
        menu->addAction(action);
      }
    }
  }
  SetRecentFiles(m_recentFiles);
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
  m_recentFiles = files.mid(0, 10);
  if (!m_pRecentMenu) return;
  m_pRecentMenu->clear();
  int i = 1;
  for (const QString& f : m_recentFiles) {
    QAction* a = m_pRecentMenu->addAction(QString("&%1 %2").arg(i++).arg(f));
    connect(a, &QAction::triggered, this, [this, f] {
      if (m_onRecent) m_onRecent(f);
    });
  }
  m_pRecentMenu->setEnabled(!m_recentFiles.isEmpty());
}

void CMainFrame::AddRecentFile(const QString& path) {
  QStringList recent = m_recentFiles;
  recent.removeAll(path);
  recent.prepend(path);
  SetRecentFiles(recent);
}

void CMainFrame::UpdateTitle(const QMdiSubWindow* active) {
  if (!active)
    m_caption = "Tarvel";
  else if (active->isMaximized())
    m_caption = QString("Tarvel - [%1]").arg(active->windowTitle());
  else
    m_caption = "Tarvel - " + active->windowTitle();
  setWindowTitle(m_caption);
}

void CMainFrame::FollowWindowState(QMdiSubWindow* changed, Qt::WindowStates old, Qt::WindowStates now) {
  // Restored from its maximized state (not minimized), the window takes along the others that
  // are maximized behind it. (A window maximized maximizes the others as each becomes the
  // active one: a maximized window puts its buttons into the menu bar.)
  if (m_bFollowingState || !changed || !old.testFlag(Qt::WindowMaximized) || now.testFlag(Qt::WindowMaximized) ||
      now.testFlag(Qt::WindowMinimized))
    return;
  m_bFollowingState = true;
  QMdiSubWindow* active = m_pMdi->activeSubWindow();
  for (QMdiSubWindow* other : m_pMdi->subWindowList())
    if (other != changed && other->isMaximized()) {
      other->showNormal();
      other->update();
    }
  // The active window stays the active one, in front.
  if (active && m_pMdi->activeSubWindow() != active) m_pMdi->setActiveSubWindow(active);
  if (active) active->raise();
  m_bFollowingState = false;
  UpdateTitle(m_pMdi->activeSubWindow());
}

void CMainFrame::ShowLatestLogLine() {
  const QString line = m_pLog->LatestLine();
  statusBar()->showMessage(line.isEmpty() ? QString("Ready") : line);
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
    ShowLatestLogLine();
    return true;
  }
  return QMainWindow::event(event);
}

void CMainFrame::RedrawViews() {
  for (QMdiSubWindow* w : m_pMdi->subWindowList())
    if (QWidget* view = w->widget()) view->update();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A dialog that closes leaves no part of a view undrawn behind it.
  if (event->type() == QEvent::Hide && qobject_cast<QDialog*>(watched) && static_cast<QWidget*>(watched)->isWindow())
    QTimer::singleShot(0, this, &CMainFrame::RedrawViews);
  if (event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    QWindow* window = widget ? nullptr : qobject_cast<QWindow*>(watched);
    // This window's children, also those in a floating dock (not the dialogs over it).
    const QWidget* top = widget ? widget->window() : nullptr;
    const bool here = top ? top == this || (qobject_cast<const QDockWidget*>(top) && top->parentWidget() == this)
                          : window && window == windowHandle();
    if (here) UpdateCommandUI();
    if (auto* tree = qobject_cast<QTreeView*>(widget); tree && here && m_pManager->isAncestorOf(tree)) {
      auto* key = static_cast<QKeyEvent*>(event);
      const int k = key->key();
      const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
      if ((k == Qt::Key_Asterisk || k == Qt::Key_Plus || k == Qt::Key_Minus) &&
          (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        event->accept();
        return true;
      }
    }
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      ForwardEscapeToView(qobject_cast<QWidget*>(watched)))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::ForwardEscapeToView(QWidget* w) {
  // Only the key as it arrives at the focus widget (not as it climbs to the parents), and not
  // in a field being edited: there Escape is the field's.
  if (!w || w != QApplication::focusWidget()) return false;
  // In this window or a floating dock of it: not in a dialog or a popup menu over it.
  const QWidget* top = w->window();
  if (top != this && !(qobject_cast<const QDockWidget*>(top) && top->parentWidget() == this)) return false;
  auto* plain = qobject_cast<QPlainTextEdit*>(w);
  auto* rich = qobject_cast<QTextEdit*>(w);
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
      (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly()))
    return false;
  // Over the document window: the manager window's trees, the log, the frame around the view.
  QWidget* view = nullptr;
  if (CChildFrame* child = ActiveChild(); child && child->GetActiveView()) view = child->GetActiveView()->Widget();
  if (!view || w == view || view->isAncestorOf(w)) return false;
  bool over = false;
  for (QWidget* p = w; p && !over; p = p->parentWidget())
    over = p == m_pManager || p == m_pLog || qobject_cast<QMdiSubWindow*>(p);
  if (!over) return false;
  // The view ends its running tool as Escape in the view does.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(view, &escape);
  return true;
}

QAction* CMainFrame::FindAction(UINT nID) const {
  auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::UpdateCommandUI() {
  if (!m_pRouter) return;
  auto apply = [this](QAction* a) {
    CShellCmdUI ui = m_pRouter->Update(a->data().toUInt());
    a->setEnabled(ui.m_bEnabled);
    // A menu item has no third state: the indeterminate check (2) shows a partial box.
    ShowCheckState(a, ui.m_nCheck);
    if (ui.m_bTextSet) a->setText(FromCp1252(ui.m_strText));
  };
  for (auto& [id, a] : m_actions) apply(a);
  for (QAction* a : m_renamedActions) apply(a);
  UpdateCombos();
}

void CMainFrame::UpdateCombos() {
  if (m_hooks.updateCombos) m_hooks.updateCombos(*this);
}

CChildFrame* CMainFrame::ActiveChild() const {
  QMdiSubWindow* w = m_pMdi->activeSubWindow();
  if (!w) w = m_pMdi->currentSubWindow();
  return dynamic_cast<CChildFrame*>(w);
}

void CMainFrame::SaveLayout(const QString& profilePath) const {
  QSettings profile(profilePath, QSettings::IniFormat);
  profile.setValue(kLayoutKey, saveState());
  profile.setValue(kGeometryKey, saveGeometry());
  profile.setValue("Tarvel/RecentFiles", m_recentFiles);
  profile.sync();
}

bool CMainFrame::RestoreLayout(const QString& profilePath) {
  QSettings profile(profilePath, QSettings::IniFormat);
  SetRecentFiles(profile.value("Tarvel/RecentFiles").toStringList());
  // The first start fills most of the screen; later starts restore the window as it was.
  QByteArray geometry = profile.value(kGeometryKey).toByteArray();
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect available = screen->availableGeometry();
      const QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
      resize(size);
      move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
  }
  QByteArray state = profile.value(kLayoutKey).toByteArray();
  return !state.isEmpty() && restoreState(state);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (m_onClose && !m_onClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  if (m_onDrop && !files.isEmpty()) m_onDrop(files);
  event->acceptProposedAction();
}
