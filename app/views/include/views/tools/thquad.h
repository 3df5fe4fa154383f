#pragma once
// CThQuadTool (tool 17): four points joined in order by four sides in the active width and
// material; each point a new node, an existing node or a node inserted on a segment.
#include "views/tools/thtool.h"

class CThQuadTool : public CThTool {
 public:
  enum class Step { FirstPoint, SecondPoint, ThirdPoint, FourthPoint };
  explicit CThQuadTool(IThToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override { return UndoLastPoint(); }
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override { return FirstPointCoord(y, z); }
  int StepIndex() const override { return (int)GetStep(); }
  // The step follows the points placed.
  Step GetStep() const { return (Step)PointsPlaced(); }

 protected:
  void Restart() override {}

 private:
  void ThirdPoint(double y, double z);
  void FourthPoint(double y, double z);
};
