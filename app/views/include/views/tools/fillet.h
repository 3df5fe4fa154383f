#pragma once
// CFilletTool (tool 24): the first edge, then the second edge of a corner; the second pick runs
// the view's FilletEdges. Picking the first edge again keeps only the first pick. The tool
// keeps the pointer mode it found.
#include "views/tools/tool.h"

class IToolHost;

class CFilletTool : public CViewTool {
 public:
  enum class Step { FirstEdge, SecondEdge };
  explicit CFilletTool(IToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override;
  void Forget() override { Cancel(); }
  // The first edge, while the tool waits for the second.
  CToolBand Band() const override;
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const;

 private:
  IToolHost& m_view;
};
