#pragma once
// CThCircleTool (tool 18): the centre, then a point on the circle; the circle dialog gives the
// number of nodes (and, as its option, a radius typed in the display length unit); a closed
// ring of that many segments in the active width and material goes through the point on the
// circle, and the centre is taken back. The tool ends at its second click whatever the
// answer; a ring that would cross the model is refused.
#include <vector>

#include "views/tools/thtool.h"

class CThCircleTool : public CThTool {
 public:
  enum class Step { Centre, PointOnCircle };
  // The number of nodes of a ring: at least a triangle, and a bounded ring.
  static constexpr int kMinNodes = 3;
  static constexpr int kMaxNodes = 1000;
  static constexpr const char* kDistortQuestion = "This action will distort the model\nContinue?";

  explicit CThCircleTool(IThToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override { return UndoLastPoint(); }
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override { return FirstPointCoord(y, z); }
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const { return PointsPlaced() ? Step::PointOnCircle : Step::Centre; }

 protected:
  void Restart() override {}

 private:
  void PointOnCircle(double y, double z);
  // The centre and the point on the circle go (each through its own section), the step goes.
  void Abandon();
};
