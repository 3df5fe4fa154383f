#pragma once
// The views as the tools see them: IToolHost is what every tool reaches of its view (document,
// selection, picking, the edits of the edit tools, the fillet, the end of the tool),
// IThToolHost adds the thin-walled view's node picking, IMToolHost the massive view's areas.
// The views implement them; the tools know their view only through them.
#include <vector>

#include "doc/tarveldoc.h"
#include "mfc/mfc.h"
#include "views/modelviewhost.h"
#include "views/selection.h"
#include "views/tools/geometry.h"

class CCrSectComp;
class CEdge;
class CSNode;
class CSection;
class CSectArea;
class CTvlMassive;
class CTvlMSect;

// What a fillet of two picked edges leaves of the picks: done (the tool ends), both kept (the
// insertion was refused), the first kept, or none (the user picks again from the first edge).
enum class CFilletEnd { kDone, kKeepBoth, kKeepFirst, kRepick };

class IToolHost {
 public:
  virtual ~IToolHost() = default;
  // One line into the log tab of the main frame's log window (the line brings its "\r\n").
  static void WriteToLog(const CString& line);

  virtual CTarvelDoc* GetDocument() const = 0;
  virtual CCrSectComp* GetComp() const = 0;
  virtual CTvlSelection* GetInterfHandler() = 0;
  virtual IModelViewHost& Host() const = 0;
  // Why a click was refused: the reason as a line of the log window and in the status bar.
  virtual void Refuse(const CString& why) = 0;
  // The running tool is done (nLastTool is remembered for "Repeat").
  virtual void EndTool(UINT nLastTool) = 0;
  virtual void ResetEditState() = 0;
  virtual void ResetTmpNodes() = 0;
  // The object under a model point among the kinds (1 sections, 2 nodes, 4 edges) within
  // aperture pixels; null when none. *pKind gets the kind.
  virtual CObject* PickObject(double y, double z, unsigned kinds, double aperture, int* pKind) const = 0;
  // Every section of the model the picking looks at.
  virtual void CollectSections(std::vector<CSection*>& out) const = 0;

  // ---- the edit tools ----
  // The selection moves by to - from.
  virtual void MoveSelection(const CToolPoint& from, const CToolPoint& to) = 0;
  // Copies of the clipboard go with its reference point to the point.
  virtual void PasteClipboard(const CToolPoint& at) = 0;
  // The clipboard's reference point of a copy or a cut; the cut deletes the selected sections.
  virtual bool PlaceBasePoint(const CToolPoint& at, bool bCut) = 0;

  // ---- the fillet (the fillet tool holds the two edges) ----
  virtual CEdge* PickEdge(double y, double z) const = 0;
  // The fillet of the two picked edges (the dialog, the arc, its insertion); what the tool keeps
  // of its picks.
  virtual CFilletEnd FilletEdges(CEdge* pEdge1, CEdge* pEdge2) = 0;
  // The fillet's chain of new nodes (taken over) replaces the corner of the two edges; graded:
  // thickness graded from the first to the second edge. False when refused (nothing changed).
  virtual bool InsertFillet(CEdge* pEdge1, CEdge* pEdge2, CObList* pNodes, CSNode* pCorner, bool bGraded) = 0;
};

// Pick status of IThToolHost::PickOrCreateNode.
enum : int {
  kPickNone = 0,
  kPickNew = 1,
  kPickExisting = 2,
  kPickOnEdge = 4,
  kPickToolEdge = 0x10,
  kPickToolNode = 0x20,
};

// The points of a running thin-walled tool: the polyline's last node, the shape tools' points
// 1 to 4 and the sides they made (a side that reused an existing segment stays null).
struct CThToolPoints {
  CSNode* last = nullptr;
  CSNode* nodes[4] = {nullptr, nullptr, nullptr, nullptr};
  CEdge* edges[4] = {nullptr, nullptr, nullptr, nullptr};
};

class IThToolHost : public virtual IToolHost {
 public:
  virtual CSNode* PickOrCreateNode(const double point[2], int* pStatus) = 0;
  virtual CSNode* PickNode(double y, double z) const = 0;
  virtual void UndoToolPoint() = 0;
  virtual void TakeBackNode(CSNode* pNode) = 0;
  virtual int SegmentCrossing(CEdge* pSeg) const = 0;
};

class IMToolHost : public virtual IToolHost {
 public:
  virtual CTvlMassive* GetMassive() const = 0;
  virtual void InsertSection(CTvlMSect* pSect, bool bFix) = 0;
  virtual void MakeNameUnique(CSectArea* pArea) const = 0;
  virtual std::vector<CTvlMSect*> Areas() const = 0;
  virtual CTvlMSect* AreaStrictlyAt(double y, double z) const = 0;
  virtual CSNode* InsertNodeOnEdge(CEdge* pEdge, double y, double z) = 0;
  virtual void TakeBackEdgeNode(CSNode* pNode) = 0;
};
