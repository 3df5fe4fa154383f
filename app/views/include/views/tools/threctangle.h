#pragma once
// CThRectangleTool (tool 20): the first corner, then the opposite corner; the four sides in the
// active width and material, new corners lined up with the existing nodes and segments they
// fall on (AlignRectangleCorners).
#include "views/tools/thtool.h"

class CThRectangleTool : public CThTool {
 public:
  enum class Step { FirstCorner, OppositeCorner };
  explicit CThRectangleTool(IThToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override;
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  int StepIndex() const override { return (int)m_step; }
  Step GetStep() const { return m_step; }

 protected:
  void Restart() override { m_step = Step::FirstCorner; }

 private:
  void FirstCorner(double y, double z);
  void OppositeCorner(double y, double z);
  Step m_step = Step::FirstCorner;
};
