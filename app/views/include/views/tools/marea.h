#pragma once
// CMAreaTool: the drawing tools of the massive view (rectangle, quadrilateral, triangle,
// polygon, circle). Each click becomes a tool point (an existing node near the click or a new
// free node); a tool started inside an area draws an inner section of it. A point whose edge
// from the last point would cross the model or the tool's own edges is refused. When the
// tool's closing rule is met the points become a CTvlMSect of the active material with a name
// unique in the compound, inserted into its bounding section or at the top level.
#include <optional>
#include <vector>

#include "views/editguards.h"
#include "views/tools/tool.h"

class CMModelView;
class CSNode;
class CTvlMSect;

class TVLVIEWS_API CMAreaTool : public CViewTool {
 public:
  enum class Step { FirstPoint, NextPoint };
  CMAreaTool(UINT nCode, CMModelView& view) : CViewTool(nCode), m_view(view) {}
  ~CMAreaTool() override;
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override;
  void Cancel() override;
  void Forget() override;
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  bool HasPendingUndo() const override { return m_undo && m_undo->IsOpen(); }
  int StepIndex() const override { return m_points.empty() ? 0 : 1; }
  size_t PointCount() const { return m_points.size(); }

 private:
  struct Point {
    CSNode* node;
    bool fresh;   // made by the tool, owned by it until an area takes it
    bool onEdge;  // made by the tool on an edge of the model, taken back when the point goes
  };
  // The node at a click: an existing node within the pick region, else a new node on the edge
  // within the pick region (none on the edge between two consecutive tool points: null), else
  // a new free node.
  Point NodeAt(double y, double z);
  // True when the click became a tool point (bCorner: a computed rectangle corner).
  bool AddToolPoint(double y, double z, bool bTestEdges);
  void DropPoint(Point p);
  // True when the segment a-b crosses the model or one of the tool's own segments.
  bool Crosses(CSNode* a, CSNode* b, bool bClosing) const;
  // The circle's radius point on its centre: the question whether to keep the centre.
  bool TooCloseToCentre(double y, double z) const;
  void AskTooClose();
  // True (said) when an area of the ring would overlap another one without either holding
  // the other: it would not be calculated as drawn.
  bool RefuseOverlap(const std::vector<CToolPoint>& ring);
  void FinishRectangle();
  void FinishCircle();
  // Closes the loop of the tool points into an area; false when the closing edge would cross
  // (points kept) or the area would overlap another one (points dropped), each said.
  bool Close();
  CTvlMSect* CreateSectionFromPoints();
  void End();
  void ClearPoints();

  CMModelView& m_view;
  std::vector<Point> m_points;
  std::optional<CUndoScope> m_undo;
};
