#pragma once
// CMAreaTool: what the area tools of the massive view share (views/tools/mshapes.h has one
// class per shape). Each click becomes a tool point: an existing node near the click, a new
// node on the edge near it, or a new free node. A point whose edge from the last point would
// cross the model or the tool's own edges is refused, and every refusal says why. When the
// shape's closing rule is met the points become a CTvlMSect of the active material with a name
// unique in the compound, inserted inside the area whose outline holds it or at the top level.
#include <optional>
#include <vector>

#include "views/editguards.h"
#include "views/tools/tool.h"

class IMToolHost;
class CSNode;
class CTvlMassive;
class CTvlMSect;

class CMAreaTool : public CViewTool {
 public:
  CMAreaTool(UINT nCode, IMToolHost& view) : CViewTool(nCode), m_view(view) {}
  ~CMAreaTool() override;
  // Runs the shape's step of the click (Ctrl held or not).
  bool Click(double y, double z, UINT nFlags) final;
  bool Backspace() override;
  void Cancel() override;
  void Forget() override;
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  bool HasPendingUndo() const override { return m_undo && m_undo->IsOpen(); }
  size_t PointCount() const { return m_points.size(); }
  // The area a first click inside it named as the one the new area goes into (not owned), null
  // when none was named.
  const CTvlMSect* BoundSect() const { return m_pBoundSect; }
  // The view's edit state was reset: the next first click inside an area names one again.
  void ForgetBoundSect() { m_pBoundSect = nullptr; }

 protected:
  struct Point {
    CSNode* node;
    bool fresh;   // made by the tool, owned by it until an area takes it
    bool onEdge;  // made by the tool on an edge of the model, taken back when the point goes
  };
  // The shape's answer to a click inside the document's statics bracket.
  virtual void TakeClick(double y, double z, bool bCtrl) = 0;
  // The click as the next tool point (its edge from the last point tested with bTestEdges); the
  // document is modified. False (said) when refused.
  bool AddClickedPoint(double y, double z, bool bTestEdges);
  // True when the point became a tool point; the undo step is taken at the first.
  bool AddToolPoint(double y, double z, bool bTestEdges);
  void DropPoint(Point p);
  void DropLastPoint();
  // The node within the pick region of the point, or null.
  CSNode* PickedNode(double y, double z) const;
  // True (said) when an area of the ring would overlap another one without either holding
  // the other: it would not be calculated as drawn.
  bool RefuseOverlap(const std::vector<CToolPoint>& ring);
  // With the shape's number of points: closes it; a closing edge that would cross takes the
  // last point back, so the user places it again.
  void CloseWith(size_t nPoints);
  // Closes the loop of the tool points into an area; false when the closing edge would cross
  // (points kept) or the area would overlap another one (points dropped), each said.
  bool Close();
  // The shape is made or given up: the points are let go, the tool ends.
  void End();
  // The undo step of the shape stays.
  void CommitUndo();
  // The identifier counters after an area went into the compound: past every identifier in use.
  static void ReseedCounters(CTvlMassive* comp);

  IMToolHost& m_view;
  std::vector<Point> m_points;

 private:
  // The node at a click: an existing node within the pick region, else a new node on the edge
  // within the pick region (none on the edge between two consecutive tool points: null), else
  // a new free node.
  Point NodeAt(double y, double z);
  // True when the segment a-b crosses the model or one of the tool's own segments.
  bool Crosses(CSNode* a, CSNode* b, bool bClosing) const;
  CTvlMSect* CreateSectionFromPoints();
  void ClearPoints();

  std::optional<CUndoScope> m_undo;
  CTvlMSect* m_pBoundSect = nullptr;
};
