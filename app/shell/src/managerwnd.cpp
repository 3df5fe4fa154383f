/*
 * Fills a dock window with three tabbed trees: the objects of a cross-section, its parameters and
 * its stiffnesses. The parameter and stiffness rows are fixed when the window is built; later
 * calls pass flat arrays of text lines, which are dealt out to the rows by position and replace
 * the values under them. Mouse events of the objects and stiffness trees pass through an event
 * filter, which turns a right click into a popup menu and the chosen entry into a signal. The flag
 * m_bSyncing mutes the selection and rename handlers of the objects tree while it is set.
 */
#include "shell/managerwnd.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "elastlib/material.h"
#include "netgeom/graph.h"
#include "profilelib/crsectcomp.h"
#include "shell/popupmenu.h"
#include "shell/shellframes.h"
#include "shell/ui_service.h"

const char* const kParameterGroups[3] = {"Weight and area", "Param. w/respect to principal axes",
                                         "Param. w/respect to reference axes"};
// The order is fixed by position: the constructor deals the labels out in sequence, the first 4 to
// the first group, the next 8 to the second and the last 4 to the third. A label's index also
// selects its entry in kLinesOfRow.
const char* const kParameterRows[16] = {"Area (true)",
                                        "Area (equivalent, base mat.)",
                                        "Weight",
                                        "Mass",
                                        "2nd mom. of area (Iy and Iz)",
                                        "It (St. Venant)",
                                        "I_omega (warping/Cw)",
                                        "Ir (polar)",
                                        "Section moduli (Sy and Sz)",
                                        "Radii of gyration (r_y and r_z)",
                                        "Shear constants (y and z)",
                                        "Shear-center (y,z)",
                                        "E-weighted c.o.g. (y', z')",
                                        "Shear-center (y', z')",
                                        "Angle (between y' and y)",
                                        "Iy', Iz' and Iy'z' (at c.o.g.)"};
// A label's index is also the index of its line in the array given to SetStiffnessValues.
const char* const kStiffnessRows[12] = {"Axial stiffness",
                                        "Bending stiffness EIy",
                                        "Bending stiffness EIz",
                                        "Bending stiffness EIy global",
                                        "Bending stiffness EIz global",
                                        "Bending stiffness EIyz global",
                                        "Shear stiffness y",
                                        "Shear stiffness z",
                                        "Torsion stiffness",
                                        "Unmodified shear stiffness",
                                        "Warping stiffness",
                                        "Polar torsional stiffness"};
const char* const kNotCalculated = "Not calculated in this mode";

namespace {

// Rows per group, and the number of lines each row takes.
constexpr int kRowsInGroup[3] = {4, 8, 4};
constexpr int kLinesOfRow[16] = {1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 3};

QTreeWidget* NewTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  return tree;
}

// Replaces the row's value children, keeping it expanded or collapsed as it was.
void ReplaceChildren(QTreeWidgetItem* row, const QStringList& values) {
  bool expanded = row->isExpanded();
  // takeChildren hands the detached items to the caller, so they have to be deleted here.
  qDeleteAll(row->takeChildren());
  for (const QString& v : values) new QTreeWidgetItem(row, QStringList(v));
  row->setExpanded(expanded);
}

}  // namespace

CDockingWnd::CDockingWnd(QWidget* parent) : QDockWidget("Manager Window", parent) {
  setObjectName("ManagerWindow");
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  m_pTabs = new QTabWidget(this);
  m_pParameters = NewTree(m_pTabs);
  m_pStiffnesses = NewTree(m_pTabs);
  m_pObjects = NewTree(m_pTabs);
  int row = 0;
  for (int g = 0; g < 3; ++g) {
    auto* group = new QTreeWidgetItem(m_pParameters, QStringList(kParameterGroups[g]));
    for (int r = 0; r < kRowsInGroup[g]; ++r) new QTreeWidgetItem(group, QStringList(kParameterRows[row++]));
  }
  for (const char* label : kStiffnessRows) new QTreeWidgetItem(m_pStiffnesses, QStringList(label));
  // Runs after m_pObjects exists but before its signals are connected, so this first fill reaches
  // none of the handlers below.
  RebuildObjectTree();
  m_pTabs->addTab(m_pObjects, "Objects");
  m_pTabs->addTab(m_pParameters, "Parameters");
  m_pTabs->addTab(m_pStiffnesses, "Stiffnesses");
  m_pTabs->setCurrentIndex(0);
  setWidget(m_pTabs);
  // A right click in "Objects" or "Stiffnesses" shows the context menu; in "Objects" it acts
  // on the item under the mouse.
  m_pObjects->viewport()->installEventFilter(this);
  // An item view receives its mouse events at the viewport, so the filter sits there and not on
  // the tree.
  m_pStiffnesses->viewport()->installEventFilter(this);
  // The Objects tree: several items can be selected, F2 edits a name, a double-click opens the
  // item's editor (materials through the materials dialog of the active frame).
  m_pObjects->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Leaves double-click out of the edit triggers, which keeps it free for the item's editor.
  m_pObjects->setEditTriggers(QAbstractItemView::EditKeyPressed);
  connect(m_pObjects, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int answer = EditItem(item);
    // A negative answer carries a zero-based index, shifted by one so that index 0 differs from 0:
    // -1 gives 0, -3 gives 2.
    if (answer < 0) emit editMaterialRequested(-answer - 1);
  });
  connect(m_pObjects, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!m_bSyncing) OnSelChangedObjects();
  });
  connect(m_pObjects, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!m_bSyncing) ApplyLabelEdit(item, ToCp1252(item->text(0)));
  });
}

// Returning true swallows the event before the tree sees it; returning false lets the tree handle
// it as usual, as with left clicks.
bool CDockingWnd::eventFilter(QObject* watched, QEvent* event) {
  const bool tree = watched == m_pObjects->viewport() || watched == m_pStiffnesses->viewport();
  if (!tree) return QDockWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::RightButton) return false;
      // The menu acts on the item under the mouse: one not selected becomes the selection
      // (the view's selection follows); a selected one keeps the selection it belongs to.
      if (watched == m_pObjects->viewport()) {
        // Null over empty space, and the selection then stays as it is.
        QTreeWidgetItem* item = m_pObjects->itemAt(mouse->position().toPoint());
        if (item && !item->isSelected()) m_pObjects->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
      }
      // Swallowed so that the tree does not change the selection itself; the menu waits for the
      // release.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::RightButton) return false;
      ShowContextMenu(mouse->globalPosition().toPoint());
      return true;
    }
    case QEvent::ContextMenu:
      return true;  // the menu came with the button
    default:
      return false;
  }
}

void CDockingWnd::ShowContextMenu(const QPoint& globalPos) {
  std::unique_ptr<QMenu> menu(
      BuildPopupMenu(dynamic_cast<IShellMainFrame*>(parentWidget()), PopupKind::ManagerWindow, this));
  // Set only while exec blocks in its own event loop, so a non-null pointer means the menu is
  // open.
  m_pContextMenu = menu.get();
  QAction* chosen = menu->exec(globalPos);
  m_pContextMenu = nullptr;
  // The id is read before the menu is destroyed, as the action may go with it. 0 stands for a
  // dismissed menu or an action without an id, and nothing is emitted.
  const UINT id = chosen ? chosen->data().toUInt() : 0;
  menu.reset();
  if (id) emit contextCommand(id);
}

// Maps a running row number to its group by subtracting the group sizes: 13 becomes 9, then 1, the
// second row of the third group. Numbers above 15 give null.
QTreeWidgetItem* CDockingWnd::ParameterRow(int i) const {
  for (int g = 0; g < 3; ++g) {
    if (i < kRowsInGroup[g]) return m_pParameters->topLevelItem(g)->child(i);
    i -= kRowsInGroup[g];
  }
  return nullptr;
}

QTreeWidgetItem* CDockingWnd::StiffnessRow(int i) const { return m_pStiffnesses->topLevelItem(i); }

// A null or empty array removes the values of all rows.
void CDockingWnd::SetParameterValues(const CStringArray* pLines) {
  const int n = pLines ? (int)pLines->GetSize() : 0;
  int line = 0;
  for (int r = 0; r < 16; ++r) {
    QStringList values;
    // The line counter runs on across rows. With 6 lines, rows 0 to 4 are filled, row 5 finds none
    // left and the loop ends there.
    for (int k = 0; k < kLinesOfRow[r] && line < n; ++k, ++line) values << FromCp1252(pLines->GetAt(line));
    if (values.isEmpty() && n > 0) break;  // rows after the last line keep what they show
    ReplaceChildren(ParameterRow(r), values);
  }
}

// Rows beyond the given lines show the "not calculated" text: 7 lines fill rows 0 to 6 and leave
// it in rows 7 to 11, and null puts it in all twelve. Lines after the twelfth are ignored.
void CDockingWnd::SetStiffnessValues(const CStringArray* pLines) {
  const int n = pLines ? (int)pLines->GetSize() : 0;
  for (int r = 0; r < 12; ++r) {
    QString value = r < n ? FromCp1252(pLines->GetAt(r)) : QString(kNotCalculated);
    ReplaceChildren(StiffnessRow(r), QStringList(value));
  }
}

void CDockingWnd::SetSectComp(CSectComp* pComp) {
  // The same pointer does not refresh the tree; after a change inside the compound,
  // RebuildObjectTree has to be called directly.
  if (pComp == m_pSectComp) return;
  m_pObjects->clear();
  m_pSectComp = pComp;
  RebuildObjectTree();
}
