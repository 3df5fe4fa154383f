#pragma once
// CFilletTool (tool 24): the first edge, then the second edge of a corner; the second pick runs
// the view's fillet of the two (its dialog and insertion). Picking the first edge again keeps
// only the first pick. The tool owns its two picked edges and keeps the pointer mode it found.
// The standard-section builder drives one of its own to round corners with given values.
#include "views/tools/tool.h"

class CEdge;
class IToolHost;

class CFilletTool : public CViewTool {
 public:
  enum class Step { FirstEdge, SecondEdge };
  // bPointerMode: the view's pointer mode when the tool started, kept while it runs.
  CFilletTool(IToolHost& view, bool bPointerMode);
  bool Click(double y, double z, UINT nFlags) override;
  void Cancel() override;
  void Forget() override { Cancel(); }
  bool PointerMode() const override { return m_bPointerMode; }
  // The first edge, while the tool waits for the second.
  CToolBand Band() const override;
  int StepIndex() const override { return (int)GetStep(); }
  Step GetStep() const;

  // The picked edge (index 1 and 2), null when not picked.
  CEdge* GetEdge(int index) const { return index == 1 ? m_pEdge1 : m_pEdge2; }
  // The two edges as picked (both may be null).
  void SetEdges(CEdge* pEdge1, CEdge* pEdge2);
  // An edge that leaves the model is no pick any more.
  void DropEdge(const CEdge* pEdge);
  // The view's fillet of the two picked edges (the dialog, the arc, its insertion); the picks
  // that a refusal keeps stay. True when the fillet is done (inserted, or the dialog cancelled).
  bool FilletEdges();
  // The corner of the two edges rounded in nEdges pieces of radius (mm) with the fillet
  // dialog's option and graded flag, without the dialog. False when the corner cannot be
  // rounded (nothing changed). The picks are let go either way.
  bool RoundCorner(CEdge* pEdge1, CEdge* pEdge2, int nEdges, int nOption, double radius, bool bGraded);

 private:
  IToolHost& m_view;
  bool m_bPointerMode;
  CEdge* m_pEdge1 = nullptr;
  CEdge* m_pEdge2 = nullptr;
};
