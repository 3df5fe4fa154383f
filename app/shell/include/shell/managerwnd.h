#pragma once
// CDockingWnd: the docked manager window with the tabs "Objects", "Parameters" and
// "Stiffnesses". It computes nothing: the documents push the 25 parameter lines and the 12
// stiffness lines into it, and hand it the compound whose objects the "Objects" tab lists.
#include <QDockWidget>

#include "doc/host.h"
#include "shell/export.h"

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class CSectComp;

class SHELL_API CDockingWnd : public QDockWidget, public CTvlManagerWnd {
  Q_OBJECT
 public:
  explicit CDockingWnd(QWidget* parent = nullptr);

  // Writes the lines under the rows of "Parameters"; an empty array (or null) empties every
  // row, so that no values of another document stay on screen.
  void SetParameterValues(const CStringArray* pLines) override;
  // Writes line i under row i of "Stiffnesses"; rows without a line show
  // "Not calculated in this mode".
  void SetStiffnessValues(const CStringArray* pLines) override;
  // The compound of the "Objects" tab (null: none); the same compound again rebuilds nothing.
  void SetSectComp(CSectComp* pComp) override;
  void RebuildObjectTree() override;

  CSectComp* GetSectComp() const { return m_pSectComp; }
  QTabWidget* Tabs() const { return m_pTabs; }
  QTreeWidget* ObjectsTree() const { return m_pObjects; }
  QTreeWidget* ParametersTree() const { return m_pParameters; }
  QTreeWidget* StiffnessesTree() const { return m_pStiffnesses; }
  // The 16 parameter rows in order (under their three groups) and the 12 stiffness rows.
  QTreeWidgetItem* ParameterRow(int i) const;
  QTreeWidgetItem* StiffnessRow(int i) const;
  // Number of rebuilds of the "Objects" tree (for tests of the no-rebuild rule).
  int m_nObjectRebuilds = 0;
  // The position in the material list that the materials dialog opens on for an item of the
  // "Objects" tree: 0 for "Materials", k for the k-th material under it, -1 for other items.
  static int MaterialPosition(const QTreeWidgetItem* item);
  // Opens the editor of the first selected "Objects" item: 0 when done (or nothing to edit),
  // -(k + 1) when the item is the material at position k (the caller opens the materials
  // dialog there).
  int EditSelectedObject();
  // The context menu of the "Objects" and "Stiffnesses" tabs ("Edit", "Delete"); null while
  // none is shown.
  class QMenu* ContextMenu() const { return m_pContextMenu; }

 signals:
  // A command of the context menu, to be routed like a menu command.
  void contextCommand(unsigned nID);
  // A double-click in the "Objects" tree asks for the materials dialog on that position.
  void editMaterialRequested(int position);

 private:
  QTabWidget* m_pTabs;
  QTreeWidget* m_pObjects;
  QTreeWidget* m_pParameters;
  QTreeWidget* m_pStiffnesses;
  CSectComp* m_pSectComp = nullptr;  // not owned
  class QMenu* m_pContextMenu = nullptr;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowContextMenu(const QPoint& globalPos);
};

// Row texts.
extern SHELL_API const char* const kParameterGroups[3];
extern SHELL_API const char* const kParameterRows[16];
extern SHELL_API const char* const kStiffnessRows[12];
extern SHELL_API const char* const kNotCalculated;
