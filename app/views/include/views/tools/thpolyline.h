#pragma once
// CThPolylineTool (tool 22): segments in the active width and material from the last node to
// each clicked node; a click on an earlier node closes a cell and the polyline goes on from it.
#include "views/tools/thtool.h"

class CThPolylineTool : public CThTool {
 public:
  enum class Step { FirstNode, NextNode };
  explicit CThPolylineTool(IThToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  int StepIndex() const override { return (int)m_step; }
  Step GetStep() const { return m_step; }

 protected:
  void Restart() override { m_step = Step::FirstNode; }

 private:
  void FirstNode(double y, double z);
  void NextNode(double y, double z);
  Step m_step = Step::FirstNode;
};
