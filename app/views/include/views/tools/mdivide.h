#pragma once
// CMDivideTool: the massive view's divide tool. The first click picks a node on the outline of
// an area, the second another node of the same outline; the area is cut along the straight
// line between them into two areas of its material. A cut that crosses the model or runs along
// one of its edges ends the tool with nothing changed; a second click on no area node is
// dropped and the tool waits for another one. A click on an edge of an outline, away from its
// nodes, makes a node there.
#include <optional>
#include <vector>

#include "views/editguards.h"
#include "views/tools/tool.h"

class IMToolHost;
class CSNode;

class CMDivideTool : public CViewTool {
 public:
  enum class Step { FirstNode, SecondNode };
  explicit CMDivideTool(IMToolHost& view);
  void Start() override;
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override;
  void Cancel() override;
  void Forget() override;
  bool HasPendingUndo() const override { return m_undo && m_undo->IsOpen(); }
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  int StepIndex() const override { return static_cast<int>(m_pFirst ? Step::SecondNode : Step::FirstNode); }
  const CSNode* FirstNode() const { return m_pFirst; }

 private:
  // The node of an area's outline within the pick region of the click, else a new node on the
  // outline's edge there (taken back when no cut is made), else null.
  CSNode* AreaNodeAt(double y, double z);
  void Divide(CSNode* n1, CSNode* n2);
  void TakeBack();
  void End();

  IMToolHost& m_view;
  CSNode* m_pFirst = nullptr;
  std::vector<CSNode*> m_made;       // nodes this tool made on edges
  std::optional<CUndoScope> m_undo;  // taken before the first node made on an edge
};
