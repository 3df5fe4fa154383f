#pragma once
// CThTaperTool (tool 26): the two end nodes of a segment, picked one after the other and held
// in the node selection; the taper dialog gives the widths at the first and at the second node
// (display length unit) and the number of pieces; the segment becomes that many segments of
// equal length whose thicknesses step from the first width to the second (TaperThicknesses),
// or, for one piece, takes the mean of the two. One undo step per taper, taken on OK.
#include "views/tools/thtool.h"

class CSNode;

class CThTaperTool : public CThTool {
 public:
  enum class Step { FirstNode, SecondNode };
  explicit CThTaperTool(IThToolHost& view);
  void Start() override;
  bool Click(double y, double z, UINT nFlags) override;
  // The node under the cursor is shown as the pointer shows it: the node a click picks.
  bool Hover(double y, double z) override;
  CToolBand Band() const override;
  void Cancel() override {
    CThTool::Cancel();
    m_pHover = nullptr;
  }
  void Forget() override {
    CThTool::Forget();
    m_pHover = nullptr;
  }
  int StepIndex() const override { return (int)m_step; }
  Step GetStep() const { return m_step; }
  CSNode* FirstNode() const { return m_pFirst; }

 protected:
  void Restart() override {
    m_step = Step::FirstNode;
    m_pFirst = nullptr;
  }

 private:
  // The second node goes out of the selection; the first stays picked.
  void DropSecond(CSNode* second);
  Step m_step = Step::FirstNode;
  CSNode* m_pFirst = nullptr;
  CSNode* m_pHover = nullptr;  // the node under the cursor
};
