#pragma once
// COGL2DView: the two-dimensional OpenGL view base on a QOpenGLWidget with a compatibility-
// profile context. It projects the section plane orthographically (C2DProjection), draws its
// document's model from a display list and picks objects through the OpenGL name stack; the
// libraries name objects with 32-bit handles (COGLPickNames).
#include <QOpenGLWidget>

#include "doc/tarveldoc.h"
#include "shell/export.h"
#include "shell/viewgeometry.h"
#include "viewprint/oglview.h"

class SHELL_API COGL2DView : public QOpenGLWidget, public COGLView {
  Q_OBJECT
 public:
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
  void ZoomToFit();
  void ZoomAllToFit() override { ZoomToFit(); }
  void ZoomIn(double factor = 1.2);
  void InvalidateList() override;
  // True when a context could be made (no OpenGL: nothing is drawn or picked).
  bool HasContext() const { return m_bContext; }
  C2DProjection m_projection;
  // Number of times the display list was built.
  int m_nListBuilds = 0;

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  // The model drawing of the display list; the base draws the document's compound.
  virtual void DrawScene();
  // The background colour; the base takes the modelling views' colour.
  virtual void Background(float rgba[4]) const;

 private:
  void LoadProjection(const int* pickViewport, double pickX, double pickY, double pickSize);
  unsigned m_nList = 0;
  bool m_bContext = false;
  bool m_bFitted = false;
};
