#pragma once
// CThNewNodeTool (tool 23): one node inserted on a segment at the foot of the perpendicular
// from the click; a click elsewhere inserts nothing and the tool waits for another click.
#include "views/tools/thtool.h"

class CThNewNodeTool : public CThTool {
 public:
  enum class Step { OnSegment };
  explicit CThNewNodeTool(IThToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  int StepIndex() const override { return (int)Step::OnSegment; }

 protected:
  void Restart() override {}
};
