#pragma once
// COGL3DView: the three-dimensional OpenGL view base of the result views on a QOpenGLWidget
// with a compatibility-profile context. It turns the model about its rotation centre
// (C3DProjection), shows it orthographically or in perspective, lifts it by the stress heights
// and lights it only while the lighting flag is set, draws its scene from a display list and
// picks through the OpenGL name stack: sections, nodes and edges by the libraries' 32-bit
// handles (COGLPickNames), result nodes (kind 8) by their result pick names.
#include <QOpenGLWidget>
#include <QPoint>

#include "doc/tarveldoc.h"
#include "sceneview/projection3d.h"
#include "viewprint/oglview.h"

class COGL3DView : public QOpenGLWidget, public COGLView {
  Q_OBJECT
 public:
  explicit COGL3DView(QWidget* parent = nullptr);
  ~COGL3DView() override;

  // Switches on one light at the viewer with two-sided lighting and coloured materials in the
  // current context; false when there is no current context.
  static bool GLLightEnabling();

  // Stress-height extents (the active stress times the stress scale, mm); they lift the model
  // only while m_bLighting is set.
  double m_dMaxStressHeight = 0.0;
  double m_dMinStressHeight = 0.0;
  bool m_bLighting = false;

  void Rotate(int axis, double degrees);
  void SetRotCent(double y, double z);
  void ZoomToFit();
  void ZoomAllToFit() override { ZoomToFit(); }
  void ZoomIn(double factor = 1.2);
  void ZoomOut(double factor = 1.2);
  void SetPerspective(bool bPerspective);
  bool IsPerspective() const { return m_projection.perspective; }
  // Window point to the section-plane point under it (in place; unchanged when the plane is
  // seen edge-on), and a section-plane point to its window point.
  void GetRealCoord(double& x, double& y) const;
  void GetScreenCoord(double& y, double& z) const;
  // The object drawn nearest the viewer within aperture pixels of the window point among the
  // kinds (1 sections, 2 nodes, 4 edges, or 8 result nodes alone); pName receives the name
  // picked (0: none). Result nodes answer null: their names are decoded by the result views.
  const void* PickObject(int x, int y, unsigned kinds, int aperture, unsigned* pName = nullptr);
  void InvalidateList() override;
  int GetViewVolume(double*& bounds) override;
  void GetViewTransform(double* transform) override;
  bool HasContext() const { return m_bContext; }

  C3DProjection m_projection;
  int m_nListBuilds = 0;
  // Degrees of turn per pixel of a drag with the left button.
  double m_dDragDegrees = 0.5;

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The scene of the display list; the base draws the document's compound as a model.
  virtual void DrawScene();
  // The stress component of the results this view shows (picking draws the results of it);
  // the base, which shows none, names 0.
  virtual int ShownStressKind() const { return 0; }
  // The scales of the results this view shows (picking draws them so); the base's are 1.0.
  virtual CResultScales ShownScales() const { return {}; }
  // The background; the base takes the result views' colour.
  virtual void Background(float rgba[4]) const;
  // The model's box (section-plane extents and, while lighting, the stress heights); false
  // without a model.
  bool ModelBox(double min[3], double max[3]) const;
  // The projection and model-view matrices of the scene (column-major); the base takes them
  // from m_projection.
  virtual void ViewMatrices(double projection[16], double modelView[16]) const;
  // Loads them (with the pick matrix first when pickViewport is given).
  void LoadMatrices(const int* pickViewport, double pickX, double pickY, double pickSize);

 private:
  unsigned m_nList = 0;
  bool m_bContext = false;
  bool m_bFitted = false;
  QPoint m_lastDrag;
};
