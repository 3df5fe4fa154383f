/*
 * Shows the document's section in a 2D OpenGL widget and turns mouse, wheel and menu input into
 * panning, zooming, grid settings and picks. Painting, coordinate conversion and picking go
 * through m_projection, so they agree as long as its width and height follow the widget. The model
 * is compiled into one display list that the next paint rebuilds once it is marked invalid; the
 * grid and the drag rectangle depend on the current view and are drawn at each paint. Changes to
 * the projection alone therefore need just update(). The mouse handlers share m_drag, which also
 * tells the paint whether to draw a rectangle.
 */
#include "shell/glview.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <cmath>
#include <limits>
#include <vector>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/picknames.h"
#include "shell/statics.h"

COGL2DView::COGL2DView(QWidget* parent) : QOpenGLWidget(parent) { setFormat(Format()); }

COGL2DView::~COGL2DView() {
  // Lists can be deleted only with their context current. A widget that was never shown has no
  // context, and then nothing is freed.
  if ((m_nList || m_font.GetListBase()) && context()) {
    makeCurrent();
    if (m_nList) glDeleteLists(m_nList, 1);
    m_font.DeleteLists();
    doneCurrent();
  }
}

QSurfaceFormat COGL2DView::Format() {
  QSurfaceFormat f;
  // The drawing uses glBegin, display lists and the matrix stack, which a core profile does not
  // offer.
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  return f;
}

bool COGL2DView::OpenGLAvailable() {
  // The probe context is created on the first call only; its answer then holds for the rest of the
  // process.
  static const bool available = [] {
    QOpenGLContext probe;
    probe.setFormat(Format());
    return probe.create() && probe.isValid();
  }();
  return available;
}

// Converts in place: window pixels go in, section coordinates y' and z' come out in the same
// variables. GetScreenCoord is the way back.
void COGL2DView::GetRealCoord(double& x, double& y) const {
  double mY, mZ;
  m_projection.WindowToModel(x, y, mY, mZ);
  x = mY;
  y = mZ;
}

void COGL2DView::GetScreenCoord(double& y, double& z) const {
  double wx, wy;
  m_projection.ModelToWindow(y, z, wx, wy);
  y = wx;
  z = wy;
}

void COGL2DView::initializeGL() {
  m_bContext = context() && context()->isValid();
  // Without a depth test the order of drawing decides what lies on top, which paintGL relies on.
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
  if (m_bContext) m_font.CreateLists();
}

void COGL2DView::resizeGL(int w, int h) {
  m_projection.width = std::max(1, w);
  m_projection.height = std::max(1, h);
  // A view shown the first time shows the whole model.
  if (!m_bFitted) {
    // The flag is set even when there is no model to fit yet. While it stands, a resize keeps the
    // user's zoom.
    m_bFitted = true;
    ZoomToFit();
  }
}

void COGL2DView::LoadProjection(const int* pickViewport, double pickX, double pickY, double pickSize) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The pick matrix must come before glOrtho, since each call multiplies onto the matrix already
  // there. It narrows the volume to a square of pickSize around the pick point; painting passes a
  // null viewport and skips it.
  if (pickViewport) gluPickMatrix(pickX, pickY, pickSize, pickSize, const_cast<GLint*>(pickViewport));
  double l, r, b, t;
  m_projection.Volume(l, r, b, t);
  glOrtho(l, r, b, t, -1.0e6, 1.0e6);
  glMatrixMode(GL_MODELVIEW);
  // The libraries draw the section plane as OpenGL's x (y') and y (z').
  glLoadIdentity();
}

// Runs while paintGL compiles the display list, so the style bits and the SolidDrawing() result
// read here stay frozen until the list is invalidated.
void COGL2DView::DrawScene() {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  CCrSectComp* comp = doc ? doc->GetCrSectComp() : nullptr;
  if (!comp) return;
  comp->DrawModelGL(SolidDrawing(), 3.0f, false);
  DrawNames(comp);
}

void COGL2DView::DrawNames(CCrSectComp* comp) {
  if (!comp || !(m_uiStyle & (kStyleSectionNames | kStyleNodeNames | kStyleEdgeNames))) return;
  // The list stores this color by value: a changed glcInvBckGrnd shows in the names only after a
  // rebuild, whereas paintGL asks for the background at each paint.
  glColor4fv(glcInvBckGrnd);
  if (!m_bOffscreenPicture) m_font.Select();
  comp->DrawNameGL((m_uiStyle & kStyleSectionNames) != 0, (m_uiStyle & kStyleNodeNames) != 0,
                   (m_uiStyle & kStyleEdgeNames) != 0);
}

void COGL2DView::Background(float rgba[4]) const {
  for (int i = 0; i < 4; ++i) rgba[i] = fBckClrMdView[i];
}

void COGL2DView::DrawGrid() {
  if (!ShowsGrid()) return;
  double l, r, b, t;
  m_projection.Volume(l, r, b, t);
  CGridLines ys, zs;
  const double scale = m_projection.Scale();
  // If either direction gives no usable lines, no grid is drawn at all, rather than lines in one
  // direction.
  if (!GridLines(l, r, m_dGridSpacing, scale, kGridMinPixels, ys) ||
      !GridLines(b, t, m_dGridSpacing, scale, kGridMinPixels, zs))
    return;
  glColor4d(dGridColor[0], dGridColor[1], dGridColor[2], 1.0);
  if (ShellState::uiGridType == 1) {
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    // One point per crossing: 40 by 30 grid lines give 1200 points, where the line style below
    // draws 70 lines.
    for (int i = 0; i < ys.count; ++i)
      for (int j = 0; j < zs.count; ++j) glVertex2d(ys.first + i * ys.step, zs.first + j * zs.step);
    glEnd();
  } else {
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    for (int i = 0; i < ys.count; ++i) {
      glVertex2d(ys.first + i * ys.step, b);
      glVertex2d(ys.first + i * ys.step, t);
    }
    for (int j = 0; j < zs.count; ++j) {
      glVertex2d(l, zs.first + j * zs.step);
      glVertex2d(r, zs.first + j * zs.step);
    }
    glEnd();
  }
}

void COGL2DView::DrawDragRect() {
  if (m_drag != kDragZoomRect && m_drag != kDragSelectRect) return;
  // The corners are kept in window pixels and converted at each paint, so the rectangle stays
  // under the cursor even if the wheel zooms during the drag.
  double y0 = m_dragStart.x(), z0 = m_dragStart.y(), y1 = m_dragNow.x(), z1 = m_dragNow.y();
  GetRealCoord(y0, z0);
  GetRealCoord(y1, z1);
  glColor4fv(glcInvBckGrnd);
  glLineWidth(1.0f);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x0F0F);
  glBegin(GL_LINE_LOOP);
  glVertex2d(y0, z0);
  glVertex2d(y1, z0);
  glVertex2d(y1, z1);
  glVertex2d(y0, z1);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void COGL2DView::paintGL() {
  // The projection counts logical pixels, the framebuffer device pixels. At a ratio of 1.5 a width
  // of 401 gives 601.5, rounded to 602.
  glViewport(0, 0, (GLsizei)std::lround(m_projection.width * devicePixelRatioF()),
             (GLsizei)std::lround(m_projection.height * devicePixelRatioF()));
  float bg[4];
  Background(bg);
  glClearColor(bg[0], bg[1], bg[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadProjection(nullptr, 0, 0, 0);
  DrawGrid();
  // The first paint has no list name yet; later rebuilds keep the name and replace its content.
  if (!m_bListValid || !m_nList) {
    if (!m_nList) m_nList = glGenLists(1);
    glNewList(m_nList, GL_COMPILE);
    DrawScene();
    glEndList();
    m_bListValid = true;
    ++m_nListBuilds;
  }
  m_font.Select();
  glCallList(m_nList);
  DrawDynamicScene();
  DrawDragRect();
}

void COGL2DView::InvalidateList() {
  COGLView::InvalidateList();
  update();
}

// ---- zoom and pan ----

void COGL2DView::CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const {
  // The starting values form an empty box, maximum below minimum, which is what remains without a
  // document.
  maxY = maxZ = -1.0;
  minY = minZ = 0.0;
  if (auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument)) doc->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  AddFitMargins(maxY, maxZ, minY, minZ);
}

void COGL2DView::ZoomToFit() {
  // A fit may be asked for before resizeGL has run, so the size is then taken from the widget.
  if (m_projection.width <= 1 && m_projection.height <= 1) {
    m_projection.width = std::max(1, width());
    m_projection.height = std::max(1, height());
  }
  double maxY, maxZ, minY, minZ;
  CalcModelExtents(maxY, maxZ, minY, minZ);
  // An empty model gives extents whose maximum lies below the minimum: the view stays.
  m_projection.ZoomToRect(maxY, maxZ, minY, minZ);
  update();
}

void COGL2DView::ZoomToRect(double maxY, double maxZ, double minY, double minZ) {
  m_projection.ZoomToRect(maxY, maxZ, minY, minZ);
  update();
}

void COGL2DView::ZoomIn(double factor) {
  m_projection.ZoomAt(0.5 * m_projection.width, 0.5 * m_projection.height, factor);
  update();
}

void COGL2DView::ZoomOut(double factor) {
  // Zooming out by 1.2 is zooming in by 1 / 1.2, about 0.833, so one step in and one step out
  // cancel. Factors of zero or less are ignored.
  if (factor > 0) ZoomIn(1.0 / factor);
}

void COGL2DView::OnZoomIn() { ZoomIn(1.2); }
void COGL2DView::OnZoomOut() { ZoomOut(1.2); }
void COGL2DView::OnZoomModel() { ZoomToFit(); }

void COGL2DView::OnZoomWindow() {
  // The command toggles: a second call leaves the zoom-window mode and drops a rectangle already
  // being dragged.
  m_bZoomWindow = !m_bZoomWindow;
  if (!m_bZoomWindow && m_drag == kDragZoomRect) m_drag = kDragNone;
  update();
}

// ---- grid ----

void COGL2DView::SetSnapSpace(double spacing, bool snap) {
  // A zero, negative, infinite or NaN spacing is refused and the old one kept; the snap flag is
  // taken over either way.
  if (spacing > 0 && std::isfinite(spacing)) m_dGridSpacing = spacing;
  m_bSnap = snap;
  update();
}

void COGL2DView::SnapToGridPoint(double& y, double& z) const {
  if (!m_bSnap) return;
  y = SnapToGrid(y, m_dGridSpacing);
  z = SnapToGrid(z, m_dGridSpacing);
}

void COGL2DView::OnViewGrid() {
  m_bGrid = !m_bGrid;
  update();
}

void COGL2DView::OnSnapToGrid() { m_bSnap = !m_bSnap; }

void COGL2DView::ToggleStyle(UINT bit) {
  m_uiStyle ^= bit;
  // Names are part of the display list, so a changed bit needs a rebuild, while the grid toggle
  // gets by with update().
  InvalidateList();
}

void COGL2DView::OnSectionNames() { ToggleStyle(kStyleSectionNames); }
void COGL2DView::OnNodeNames() { ToggleStyle(kStyleNodeNames); }
void COGL2DView::OnEdgeNames() { ToggleStyle(kStyleEdgeNames); }

// With bGet the view's state goes into values, otherwise it is read from there. Slot 0 is the
// style word, 13 the grid and 14 the snap flag, so the array needs at least 15 entries.
int COGL2DView::SetViewParam(double* values, bool bGet) {
  constexpr UINT kNameBits = kStyleSectionNames | kStyleNodeNames | kStyleEdgeNames;
  if (bGet) {
    // The other bits of the style word belong to the other views of the record.
    const double stored = std::isfinite(values[0]) && values[0] >= 0 && values[0] < 4294967296.0 ? values[0] : 0.0;
    // If the name bits were 0x70, a stored 0x135 and a style of 0x20 would give 0x125: only the
    // bits under the mask change.
    const UINT word = ((UINT)stored & ~kNameBits) | (m_uiStyle & kNameBits);
    values[0] = (double)word;
    values[13] = m_bGrid ? 1.0 : 0.0;
    values[14] = m_bSnap ? 1.0 : 0.0;
  } else {
    // Converting a double outside the range of UINT is undefined, so such a value counts as 0,
    // which turns the names off.
    const double stored = std::isfinite(values[0]) && values[0] >= 0 && values[0] < 4294967296.0 ? values[0] : 0.0;
    m_uiStyle = (m_uiStyle & ~kNameBits) | ((UINT)stored & kNameBits);
    m_bGrid = values[13] != 0.0;
    m_bSnap = values[14] != 0.0;
    COGLView::InvalidateList();
  }
  return kViewParamCount;
}

// ---- mouse and keys ----

bool COGL2DView::ViewMousePress(QMouseEvent* event) {
  // Returning true means the event is used up and is not passed to QOpenGLWidget. Panning is
  // tested first, so it also works while a zoom window is awaited.
  if (event->button() == Qt::MiddleButton) {
    m_drag = kDragPan;
    m_dragStart = m_dragNow = event->position();
    setCursor(Qt::ClosedHandCursor);
    return true;
  }
  if (event->button() == Qt::LeftButton && m_bZoomWindow) {
    m_drag = kDragZoomRect;
    m_dragStart = m_dragNow = event->position();
    return true;
  }
  return false;
}

bool COGL2DView::ViewMouseMove(QMouseEvent* event) {
  if (m_drag == kDragPan) {
    // During a pan m_dragNow is the position last handled: moves from 0 to 10 and then to 25 pan
    // by 10 and by 15.
    const QPointF d = event->position() - m_dragNow;
    m_dragNow = event->position();
    m_projection.Pan(d.x(), d.y());
    update();
    return true;
  }
  if (m_drag == kDragZoomRect) {
    m_dragNow = event->position();
    update();
    return true;
  }
  return false;
}

bool COGL2DView::ViewMouseRelease(QMouseEvent* event) {
  if (m_drag == kDragPan && event->button() == Qt::MiddleButton) {
    // The release can lie beyond the last reported move, so it is handled as one more step while
    // m_drag still says kDragPan.
    ViewMouseMove(event);
    m_drag = kDragNone;
    unsetCursor();
    return true;
  }
  if (m_drag == kDragZoomRect && event->button() == Qt::LeftButton) {
    m_dragNow = event->position();
    m_drag = kDragNone;
    const QPointF d = m_dragNow - m_dragStart;
    if (std::fabs(d.x()) > kDragPixels && std::fabs(d.y()) > kDragPixels) {
      // The window is shown; a click without a drag keeps waiting for one.
      double y0 = m_dragStart.x(), z0 = m_dragStart.y(), y1 = m_dragNow.x(), z1 = m_dragNow.y();
      GetRealCoord(y0, z0);
      GetRealCoord(y1, z1);
      m_bZoomWindow = false;
      // The drag may run in any direction, so the corners are sorted into maximum and minimum.
      ZoomToRect(std::max(y0, y1), std::max(z0, z1), std::min(y0, y1), std::min(z0, z1));
    }
    update();
    return true;
  }
  // Another button released during a drag is swallowed and the drag goes on.
  return m_drag == kDragPan || m_drag == kDragZoomRect;
}

bool COGL2DView::ViewKeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (m_bZoomWindow || m_drag != kDragNone)) {
    m_bZoomWindow = false;
    if (m_drag == kDragPan) unsetCursor();
    m_drag = kDragNone;
    update();
    return true;
  }
  return false;
}

void COGL2DView::mousePressEvent(QMouseEvent* event) {
  if (!ViewMousePress(event)) QOpenGLWidget::mousePressEvent(event);
}

void COGL2DView::mouseMoveEvent(QMouseEvent* event) {
  if (!ViewMouseMove(event)) QOpenGLWidget::mouseMoveEvent(event);
}

void COGL2DView::mouseReleaseEvent(QMouseEvent* event) {
  if (!ViewMouseRelease(event)) QOpenGLWidget::mouseReleaseEvent(event);
}

void COGL2DView::keyPressEvent(QKeyEvent* event) {
  if (!ViewKeyPress(event)) QOpenGLWidget::keyPressEvent(event);
}

void COGL2DView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch reports 120. Half a notch gives 0.5 and a factor of about 1.095; the clamp
  // below limits one event to 1.2^10, about 6.2.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0.0 || !std::isfinite(steps)) {
    QOpenGLWidget::wheelEvent(event);
    return;
  }
  // Each notch zooms by 1.2 about the cursor.
  m_projection.ZoomAt(event->position().x(), event->position().y(), std::pow(1.2, std::clamp(steps, -10.0, 10.0)));
  update();
  event->accept();
}

const void* COGL2DView::PickObject(int x, int y, unsigned kinds, int aperture, unsigned* pName) {
  if (pName) *pName = 0;
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  if (!doc || !m_bContext || !isValid()) return nullptr;
  makeCurrent();
  // The widget's pixels may be device pixels; the pick works in the framebuffer's.
  const double ratio = devicePixelRatioF();
  // Picks at the pixel's center, with y turned over because OpenGL counts from the bottom: in a
  // viewport 600 high at ratio 1, y = 10 becomes 589.5. An aperture of 5 gives a square of 10
  // pixels.
  const GLuint best = SelectionPick((int)(m_projection.width * ratio), (int)(m_projection.height * ratio), 64 * 1024,
                                    [&](const int viewport[4]) {
                                      LoadProjection(viewport, (x + 0.5) * ratio, viewport[3] - (y + 0.5) * ratio,
                                                     2.0 * aperture * ratio);
                                    },
                                    [&] { doc->PickDraw(kinds & 7u); });
  doneCurrent();
  if (pName) *pName = best;
  return best ? COGLPickNames::Object(best) : nullptr;
}
