#pragma once
// The move and the paste of the modelling views as tools of their own: each takes the clicks of
// its edit mode (Move, Paste) with its step in its step enum; the view does the edit itself.
#include "views/tools/tool.h"

class IToolHost;

// Move (edit mode 8): the base point, then the target point; the selection moves by their
// difference (refused as a whole when it would cross the model).
class TVLVIEWS_API CMoveTool : public CViewTool {
 public:
  enum class Step { BasePoint, TargetPoint };
  explicit CMoveTool(IToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override { m_step = Step::BasePoint; }
  void Forget() override { m_step = Step::BasePoint; }
  int StepIndex() const override { return (int)m_step; }

 private:
  IToolHost& m_view;
  Step m_step = Step::BasePoint;
};

// Paste (edit mode 4): one click puts the clipboard's reference point there.
class TVLVIEWS_API CPasteTool : public CViewTool {
 public:
  enum class Step { InsertPoint };
  explicit CPasteTool(IToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override {}
  void Forget() override {}
  int StepIndex() const override { return (int)Step::InsertPoint; }

 private:
  IToolHost& m_view;
};
