#pragma once
// CMNewNodeTool: the massive view's new-node tool. A click near an edge of an area (and not
// near a node) puts a node at the foot of the perpendicular from the click, splits the edge
// there and places the node between the edge's ends in the area's outline; the tool ends.
// A click near no edge leaves the tool waiting.
#include "views/tools/tool.h"

class IMToolHost;

class CMNewNodeTool : public CViewTool {
 public:
  enum class Step { Point };
  explicit CMNewNodeTool(IMToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override {}
  void Forget() override {}
  int StepIndex() const override { return static_cast<int>(Step::Point); }

 private:
  IMToolHost& m_view;
};
