#pragma once
// CDockingWnd: the docked manager window with the tabs "Objects", "Parameters" and
// "Stiffnesses". It computes nothing: the documents push the 25 parameter lines and the 12
// stiffness lines into it, and hand it the compound whose objects the "Objects" tab lists.
#include <QDockWidget>

#include "doc/host.h"
#include "shell/export.h"

#include <functional>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class CSectComp;
class CChildFrame;
class CTarvelDoc;
class CTarvelView;
class CCrSectComp;
class CSection;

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
  const CSectComp* ShownSectComp() const override { return m_pSectComp; }
  QTabWidget* Tabs() const { return m_pTabs; }
  QTreeWidget* ObjectsTree() const { return m_pObjects; }
  QTreeWidget* ParametersTree() const { return m_pParameters; }
  QTreeWidget* StiffnessesTree() const { return m_pStiffnesses; }
  // The 16 parameter rows in order (under their three groups) and the 12 stiffness rows.
  QTreeWidgetItem* ParameterRow(int i) const;
  QTreeWidgetItem* StiffnessRow(int i) const;
  // Number of rebuilds of the "Objects" tree (for tests of the no-rebuild rule).
  int m_nObjectRebuilds = 0;
  // What an item of the "Objects" tree stands for (its data; the text is only shown).
  enum class ItemKind : int {
    None = 0,
    Compound,
    Section,
    Segment,
    Node,
    Material,
    MaterialsLabel,
    MaterialProperty,
    NodesLabel,
    InnerLabel,
    ForcesGroup,
    Force
  };
  static ItemKind KindOf(const QTreeWidgetItem* item);
  // The model object behind an item, found by the item's data and only while it is still part
  // of the shown compound: the compound, a section, segment, node or material (a material's
  // property rows stand for their material); null for labels, forces and stale items.
  CObject* ItemToObject(const QTreeWidgetItem* item) const;
  // The position in the material list that the materials dialog opens on for an item of the
  // "Objects" tree: 0 for "Materials", the list position of the material an item stands for
  // (wherever it is shown), -1 for other items.
  int MaterialPosition(const QTreeWidgetItem* item) const;
  // Opens the editor of the first selected "Objects" item (EditItem).
  int EditSelectedObject();
  // Opens the editor of an item: 0 when done (or nothing to edit), -(k + 1) when the item
  // stands for the material at position k (the caller opens the materials dialog there).
  int EditItem(QTreeWidgetItem* item);
  // The selection of the tree handed to the active modelling view.
  void OnSelChangedObjects();
  // The active modelling view's selection shown in the tree.
  void ShowViewSelection();
  // A label edit of the compound, a section or a segment: the name applied (in an undo step),
  // or refused with a message and the old text shown again. True when applied.
  bool ApplyLabelEdit(QTreeWidgetItem* item, const CString& text);

  // The editors (on the active frame's document and view; nothing without them).
  void EditForces();
  int EditSection(CObject* pSection);
  void EditCompound();
  void EditSegment(CObject* pSegmentOrList);
  void EditNode(CObject* pNodeOrList);
  // The Edit command of the modelling views: the editor of their selection.
  void EditViewSelection();
  // Finds the active child frame (set by the main frame).
  std::function<CChildFrame*()> m_findActiveFrame;
  // The context menu of the "Objects" and "Stiffnesses" tabs ("Edit", "Delete"); null while
  // none is shown.
  class QMenu* ContextMenu() const {
    return m_pContextMenu;
  }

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
  bool m_bSyncing = false;  // the tree's selection or items change in code
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowContextMenu(const QPoint& globalPos);
  // The active frame, its document, its modelling view (null for a result view) and the
  // compound; the compound is null when there is no frame or document either.
  struct CEditTarget {
    CChildFrame* frame = nullptr;
    CTarvelDoc* doc = nullptr;
    CTarvelView* view = nullptr;
    CCrSectComp* comp = nullptr;
  };
  CEditTarget Target() const;
  bool EditOneNode(class CSNode* node);
  void EditNodeList(CObList* nodes);
};

// Texts of the editors.
extern SHELL_API const char* const kTextEnterName;      // "Please enter name"
extern SHELL_API const char* const kTextNameUsed;       // "The name is allready used"
extern SHELL_API const char* const kTextPositiveWidth;  // "Please enter a positive width"
extern SHELL_API const char* const
    kTextNodeIntersects;  // "Elements conected to node can not intersect with other edges"

// Row texts.
extern SHELL_API const char* const kParameterGroups[3];
extern SHELL_API const char* const kParameterRows[16];
extern SHELL_API const char* const kStiffnessRows[12];
extern SHELL_API const char* const kNotCalculated;
