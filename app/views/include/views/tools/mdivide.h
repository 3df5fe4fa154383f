#pragma once
// CMDivideTool: the massive view's divide tool. The first click picks a node on the outline of
// an area, the second another node of the same outline; the area is cut along the straight
// line between them into two areas of its material. A cut that crosses the model or runs along
// one of its edges ends the tool with nothing changed; a second click on no area node is
// dropped and the tool waits for another one.
#include "views/tools/tool.h"

class CMModelView;
class CSNode;

class TVLVIEWS_API CMDivideTool : public CViewTool {
 public:
  enum class Step { FirstNode, SecondNode };
  explicit CMDivideTool(CMModelView& view);
  void Start() override;
  bool Click(double y, double z, UINT nFlags) override;
  bool Backspace() override;
  void Cancel() override { m_pFirst = nullptr; }
  void Forget() override { m_pFirst = nullptr; }
  CToolBand Band() const override;
  bool LastCoord(double& y, double& z) const override;
  int StepIndex() const override { return static_cast<int>(m_pFirst ? Step::SecondNode : Step::FirstNode); }
  const CSNode* FirstNode() const { return m_pFirst; }

 private:
  // The node of an area's outline within the pick region of the click, or null.
  CSNode* AreaNodeAt(double y, double z) const;
  void Divide(CSNode* n1, CSNode* n2);
  void End();

  CMModelView& m_view;
  CSNode* m_pFirst = nullptr;
};
