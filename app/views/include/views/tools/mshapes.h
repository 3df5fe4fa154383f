#pragma once
// The area tools of the massive view, one class per shape, each with the click step it waits
// for in its step enum (views/tools/marea.h has what they share).
#include "views/tools/marea.h"

// Tool 17: four clicks; the fourth closes the quadrilateral (a closing edge that would cross
// takes the fourth point back).
class CMQuadTool : public CMAreaTool {
 public:
  enum class Step { First, Second, Third, Fourth };
  explicit CMQuadTool(IMToolHost& view);
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return (Step)PointCount(); }

 protected:
  void TakeClick(double y, double z, bool bCtrl) override;
};

// Tool 19: three clicks; the third closes the triangle.
class CMTriangleTool : public CMAreaTool {
 public:
  enum class Step { First, Second, Third };
  explicit CMTriangleTool(IMToolHost& view);
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return (Step)PointCount(); }

 protected:
  void TakeClick(double y, double z, bool bCtrl) override;
};

// Tool 21: points until a Ctrl+click with three or more placed closes the polygon (the click
// adds a point of its own unless three are placed); the third point without Ctrl brings the
// hint how to close.
class CMPolygonTool : public CMAreaTool {
 public:
  enum class Step { First, Second, Third, Closable };
  explicit CMPolygonTool(IMToolHost& view);
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return PointCount() >= 3 ? Step::Closable : (Step)PointCount(); }

 protected:
  void TakeClick(double y, double z, bool bCtrl) override;
};

// Tool 20: the first corner, then the opposite one; the four corners are picked like clicks
// (each snaps to a node or an edge). A rectangle flatter than 1 : 200, a refused corner or a
// closing that crosses keeps the first corner for a new opposite one.
class CMRectangleTool : public CMAreaTool {
 public:
  enum class Step { FirstCorner, OppositeCorner };
  explicit CMRectangleTool(IMToolHost& view);
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return PointCount() == 0 ? Step::FirstCorner : Step::OppositeCorner; }
  CToolBand Band() const override;

 protected:
  void TakeClick(double y, double z, bool bCtrl) override;
};

// Tool 18: the centre, then a point of the ring; the circle dialog gives the number of nodes
// and, as its option, a typed radius. The ring goes through the radius point itself, so that a
// node of the model picked for it joins the circle. A radius point on the centre asks whether
// to keep the centre; a typed radius for a radius point of the model asks whether to distort
// the model (the node moves onto the radius, its edges with it); a ring that would cross the
// model is refused and the tool stays. A ring node on a model node is that node, one inside a
// model edge splits it, and a model node on a ring edge joins the ring, so that a ring edge on
// a model edge becomes that edge.
class CMCircleTool : public CMAreaTool {
 public:
  enum class Step { Centre, RadiusPoint };
  static constexpr const char* kTooCloseQuestion =
      "The point you have chosen to indicate the radius is too close to the center.\nThe current center is located at "
      "( "
      "%.3e,  %.3e ) %s\nDo you wish to continue with this location?";
  explicit CMCircleTool(IMToolHost& view);
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return PointCount() == 0 ? Step::Centre : Step::RadiusPoint; }

 protected:
  void TakeClick(double y, double z, bool bCtrl) override;

 private:
  bool TooCloseToCentre(double y, double z) const;
  void AskTooClose();
  void FinishCircle();
  // The tool ends (the circle made or given up) and the Objects tree shows the model again.
  void EndCircle();
  // A ring not taken: deleted, its radius point kept.
  static void DropCircle(CTvlMSect* pArea, CSNode* pPoint);
};
