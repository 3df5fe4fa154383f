// The result view as a print view of the appendix: the results drawn into an off-screen
// picture as the window shows them (its projection, clip planes, blending and light, and the
// legend in orthographic mode).
#include <GL/gl.h>

#include <algorithm>

#include "shell/resultscene.h"
#include "shell/reswidget.h"
#include "viewprint/ogldib.h"

namespace {

// The picture's own character lists (made by the off-screen picture) as a label font.
class CPictureFont : public COGLLabelFont {
 public:
  bool CreateLists() override { return GetListBase() != 0; }
  void DeleteLists() override {}
  unsigned GetListBase() const override { return COGLDIB::GetFontListBase(); }
};

}  // namespace

CSize CResWidget::GetClientSize() const { return CSize(std::max(1, width()), std::max(1, height())); }

COGLDIB* CResWidget::MakeOGLDIB(CSize size, CDC* pDC) {
  auto* dib = new COGLDIB;
  dib->UseFontBMPs(true);
  float bg[4];
  Background(bg);
  if (!dib->PreDraw(pDC, size, bg, 0, 0)) return dib;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_SMOOTH);
  // The window's matrices: the picture has the window's aspect.
  LoadMatrices(nullptr, 0, 0, 0);
  m_pLogic->CalcModelExtents();
  m_dMaxStressHeight = m_pLogic->m_dMaxStressHeight;
  m_dMinStressHeight = m_pLogic->m_dMinStressHeight;
  auto* doc = m_pLogic->GetDocument();
  if (doc && !doc->IsEmpty()) {
    ApplyResultListState(m_pLogic->m_uiStyle, ClipPlanes(), m_bLighting);
    DrawResultsGL();
  }
  for (int i = 0; i < CResClipPlanes::kPlanes; ++i) glDisable(GL_CLIP_PLANE0 + i);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_COLOR_MATERIAL);
  // The legend as the window shows it, in the same place of the picture.
  if (!m_pLogic->m_bPerspective) {
    const CPictureFont font;
    DrawStressLegendGL(m_pLogic->StressLegend(), m_projection.width, m_projection.height,
                       font.GetListBase() ? &font : nullptr);
  }
  // The derived views' picked objects over it.
  DrawOverlayGL(true);
  glFinish();
  dib->PostDraw();
  return dib;
}
