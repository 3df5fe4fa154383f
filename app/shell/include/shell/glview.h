#pragma once
// COGL2DView: the two-dimensional OpenGL view base on a QOpenGLWidget with a compatibility-
// profile context. It projects the section plane orthographically (C2DProjection), draws the
// grid and its document's model from a display list, picks objects through the OpenGL name
// stack (the libraries name objects with 32-bit handles, COGLPickNames), and gives the zoom
// (wheel about the cursor, in, out, to the model, to a dragged window), the middle-button pan,
// the grid with its snapping and the name display of its style word.
#include <QOpenGLWidget>
#include <QPointF>

#include "doc/tarveldoc.h"
#include "shell/labelfont.h"
#include "shell/viewgeometry.h"
#include "viewprint/oglview.h"

class CCrSectComp;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The view commands of the two-dimensional views.
enum : UINT {
  ID_VIEW_SECTION_NAMES = 50003,
  ID_VIEW_NODE_NAMES = 50004,
  ID_VIEW_EDGE_NAMES = 50005,
  ID_VIEW_GRID = 50007,
  ID_EDIT_ENTER_COORD = 50012,
  ID_VIEW_SNAP_GRID = 50014,
  ID_VIEW_ZOOM_WINDOW = 50016,
  ID_VIEW_ZOOM_IN = 50018,
  ID_VIEW_ZOOM_OUT = 50019,
  ID_VIEW_ZOOM_MODEL = 50020,
};

// Style word bits of the name display.
constexpr UINT kStyleSectionNames = 0x800;
constexpr UINT kStyleNodeNames = 0x1000;
constexpr UINT kStyleEdgeNames = 0x2000;

class COGL2DView : public QOpenGLWidget, public COGLView {
  Q_OBJECT
 public:
  // Entries of the view-parameter record the view uses: 0 the style word (only the name bits
  // are this view's), 13 grid shown, 14 snap to grid; the modelling views add theirs at 15.
  static constexpr int kViewParamCount = 15;
  // Drawn grid lines lie at least this many pixels apart (every k-th line is drawn).
  static constexpr double kGridMinPixels = 8.0;
  // A left drag becomes a rectangle beyond this many pixels.
  static constexpr int kDragPixels = 4;

  explicit COGL2DView(QWidget* parent = nullptr);
  ~COGL2DView() override;

  // The context format the views ask for: OpenGL 2.1, compatibility profile.
  static QSurfaceFormat Format();
  // True when the platform gives such a context (asked once).
  static bool OpenGLAvailable();
  // Window point to model point (in place) and back.
  void GetRealCoord(double& x, double& y) const;
  void GetScreenCoord(double& y, double& z) const;
  // The object drawn nearest the window point within aperture pixels among the kinds (1
  // sections, 2 nodes, 4 edges), or null; the handle picked in pName (0 when none).
  const void* PickObject(int x, int y, unsigned kinds, int aperture, unsigned* pName = nullptr);

  // ---- zoom and pan ----
  // The model extents with their margins (largest Y', largest Z', smallest Y', smallest Z').
  virtual void CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const;
  // Shows the model extents; an empty model keeps the view. Also the call after a section
  // was inserted.
  void ZoomToFit();
  void ZoomAllToFit() override { ZoomToFit(); }
  // Shows the rectangle (mm) as large as the window allows.
  void ZoomToRect(double maxY, double maxZ, double minY, double minZ);
  // Zoom about the window's centre (factor > 1 enlarges) and its inverse.
  void ZoomIn(double factor = 1.2);
  void ZoomOut(double factor = 1.2);
  void InvalidateList() override;

  // ---- grid ----
  // The grid spacing (mm) and whether the cursor snaps to it (the grid combo sets both).
  void SetSnapSpace(double spacing, bool snap);
  double GridSpacing() const { return m_dGridSpacing; }
  bool SnapsToGrid() const { return m_bSnap; }
  bool GridShown() const { return m_bGrid; }
  // The point on the nearest grid point while snapping is on (in place).
  void SnapToGridPoint(double& y, double& z) const;

  // ---- view parameters ----
  // With bGet the view's values go into the record, else it takes them from it; the number of
  // entries used (kViewParamCount).
  virtual int SetViewParam(double* values, bool bGet);

  // ---- commands (the command table calls them) ----
  void OnZoomIn();
  void OnZoomOut();
  void OnZoomModel();
  // Waits for a rectangle dragged with the left button (again, or Escape: no longer).
  void OnZoomWindow();
  void OnViewGrid();
  void OnSnapToGrid();
  void OnSectionNames();
  void OnNodeNames();
  void OnEdgeNames();
  bool ZoomWindowPending() const { return m_bZoomWindow; }

  // True when a context could be made (no OpenGL: nothing is drawn or picked).
  bool HasContext() const { return m_bContext; }
  C2DProjection m_projection;
  // The style word: bits 0x800, 0x1000, 0x2000 draw section, node and edge names.
  UINT m_uiStyle = 0;
  // Number of times the display list was built.
  int m_nListBuilds = 0;

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The view's own mouse work (pan, zoom window) and keys (Escape); true when the event was
  // the view's and the caller leaves it.
  bool ViewMousePress(QMouseEvent* event);
  bool ViewMouseMove(QMouseEvent* event);
  bool ViewMouseRelease(QMouseEvent* event);
  bool ViewKeyPress(QKeyEvent* event);
  // The model drawing of the display list; the base draws the document's compound and the
  // names its style word asks for.
  virtual void DrawScene();
  // The names of the style word in the contrast colour.
  void DrawNames(CCrSectComp* comp);
  // Whether the model is drawn filled (the modelling views' "Solid").
  virtual bool SolidDrawing() const { return true; }
  // Drawn on every repaint over the cached model (rubber bands, markers, selection).
  virtual void DrawDynamicScene() {}
  // The background colour; the base takes the modelling views' colour.
  virtual void Background(float rgba[4]) const;
  void DrawGrid();
  // Whether this view draws the grid (the result views draw none).
  virtual bool ShowsGrid() const { return m_bGrid; }
  // True while the scene is drawn into an off-screen picture for printing: the labels take
  // the picture's own font lists, not the window's.
  bool m_bOffscreenPicture = false;

  // A rectangle dragged with the left button (window points): zoom window or selection.
  enum DragKind { kDragNone, kDragPan, kDragZoomRect, kDragSelectRect };
  DragKind m_drag = kDragNone;
  QPointF m_dragStart, m_dragNow;
  bool m_bZoomWindow = false;

 private:
  void LoadProjection(const int* pickViewport, double pickX, double pickY, double pickSize);
  void DrawDragRect();
  void ToggleStyle(UINT bit);
  unsigned m_nList = 0;
  CQtLabelFont m_font;
  bool m_bContext = false;
  bool m_bFitted = false;
  double m_dGridSpacing = 10.0;
  bool m_bGrid = true;
  bool m_bSnap = true;
};
