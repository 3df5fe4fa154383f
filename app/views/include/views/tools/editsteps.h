#pragma once
// The edit tools of the modelling views: the move, the paste and the base point of a copy or a
// cut, each with its click steps in its step enum and its points its own; the view does the
// edit itself with the points the tool hands it. Beside them the pointer switched off with
// nothing running.
#include "views/tools/geometry.h"
#include "views/tools/tool.h"

class IToolHost;

// Move (edit mode 8): the base point, then the target point; the selection moves by their
// difference (refused as a whole when it would cross the model).
class CMoveTool : public CViewTool {
 public:
  enum class Step { BasePoint, TargetPoint };
  explicit CMoveTool(IToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override { m_step = Step::BasePoint; }
  void Forget() override { m_step = Step::BasePoint; }
  int StepIndex() const override { return (int)m_step; }
  UINT EditMode() const override { return kEditMove; }
  bool Done() const override { return m_bDone; }
  // The base point while the target point is awaited.
  bool LastCoord(double& y, double& z) const override;

 private:
  IToolHost& m_view;
  Step m_step = Step::BasePoint;
  CToolPoint m_base;
  bool m_bDone = false;
};

// Paste (edit mode 4): one click puts the clipboard's reference point there.
class CPasteTool : public CViewTool {
 public:
  enum class Step { InsertPoint };
  explicit CPasteTool(IToolHost& view);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override {}
  void Forget() override {}
  int StepIndex() const override { return (int)Step::InsertPoint; }
  UINT EditMode() const override { return kEditPaste; }
  bool Done() const override { return m_bDone; }

 private:
  IToolHost& m_view;
  bool m_bDone = false;
};

// Copy (edit mode 1) or cut (edit mode 2): one click gives the clipboard's reference point; the
// cut then deletes the selected sections.
class CBasePointTool : public CViewTool {
 public:
  enum class Step { BasePoint };
  CBasePointTool(IToolHost& view, bool bCut);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override {}
  void Forget() override {}
  int StepIndex() const override { return (int)Step::BasePoint; }
  UINT EditMode() const override { return m_bCut ? kEditCut : kEditCopy; }
  bool Done() const override { return m_bDone; }

 private:
  IToolHost& m_view;
  bool m_bCut;
  bool m_bDone = false;
};

// The pointer mode switched off with no tool and no edit mode (the Pointer command while the
// fillet ran with the pointer mode on): clicks do nothing until a command ends it.
class CPointerOffTool : public CViewTool {
 public:
  enum class Step { Idle };
  CPointerOffTool() : CViewTool(kToolNone) {}
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override {}
  void Forget() override {}
  int StepIndex() const override { return (int)Step::Idle; }
};
