/*
 * Provides two views of the section model, one built on the OpenGL 2D view and one that draws the
 * section's edges with QPainter. Both take their background from the view mode and share the
 * parameter array kept in IShellView. A document update only invalidates what is shown; the
 * drawing follows later, in the paint pass.
 */
#include "shell/shellview.h"

#include <QPainter>
#include <algorithm>

#include "doc/tarveldoc.h"
#include "huetable/huetable.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"

// ---- the plain model view ----

CPlainModelView::CPlainModelView(UINT nMode, QWidget* parent) : COGL2DView(parent), IShellView(nMode) {
  setMinimumSize(200, 150);
}

void CPlainModelView::Background(float rgba[4]) const {
  const float* bg = m_nMode == ID_VIEW_RESULT ? fBckClrRsView : fBckClrMdView;
  for (int i = 0; i < 4; ++i) rgba[i] = bg[i];
}

void CPlainModelView::OnUpdate(CView*, LPARAM, CObject*) { InvalidateList(); }

// The array is copied into m_params first, because the second call then applies it to the view
// from there.
void CPlainModelView::SetViewParam(const double* pParams) {
  IShellView::SetViewParam(pParams);
  SetViewParam(m_params, false);
}

// The reverse order of SetViewParam: m_params is refreshed from the view before it is copied out,
// or the caller would get old values.
void CPlainModelView::GetViewParam(double* pParams) {
  SetViewParam(m_params, true);
  IShellView::GetViewParam(pParams);
}

CPainterModelView::CPainterModelView(UINT nMode, QWidget* parent) : QWidget(parent), IShellView(nMode) {
  setMinimumSize(200, 150);
}

void CPainterModelView::OnUpdate(CView*, LPARAM, CObject*) {
  COGLView::InvalidateList();
  update();
}

// The background is filled before any early return, so a view without a document or extents still
// shows a clean area.
void CPainterModelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const float* bg = m_nMode == ID_VIEW_RESULT ? fBckClrRsView : fBckClrMdView;
  painter.fillRect(rect(), QColor::fromRgbF(bg[0], bg[1], bg[2]));
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  if (!doc || !doc->GetMaxMinCoord(maxY, maxZ, minY, minZ)) return;
  C2DProjection p;
  // At least one pixel each way keeps the fit from working with a zero size.
  p.width = std::max(1, width());
  p.height = std::max(1, height());
  p.Fit(maxY, maxZ, minY, minZ);
  // The libraries keep y' in a node's x and z' in its y.
  auto toScreen = [&](const CSNode* n) {
    double x, y;
    p.ModelToWindow(n->GetX(), n->GetY(), x, y);
    return QPointF(x, y);
  };
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_nMode == ID_VIEW_RESULT ? m_contrast : QColor(0, 0, 160), 2));
  CSectComp* comp = *doc->m_ppSectComp;
  if (!comp) return;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    auto* graph = dynamic_cast<CGraph*>(comp->CObList::GetNext(pos));
    if (!graph) continue;
    graph->ForEachEdge([&](CEdge* e) {
      // An edge lacking an end node is skipped, since toScreen dereferences its node.
      if (e->GetNode1() && e->GetNode2()) painter.drawLine(toScreen(e->GetNode1()), toScreen(e->GetNode2()));
    });
  }
}

void IShellView::SetViewParam(const double* pParams) { std::copy(pParams, pParams + kViewParams, m_params); }

void IShellView::GetViewParam(double* pParams) { std::copy(m_params, m_params + kViewParams, pParams); }
