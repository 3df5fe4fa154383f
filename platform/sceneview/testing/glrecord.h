#pragma once
// A recording OpenGL layer for tests: a shared library that defines the gl* and glu* functions
// the drawing code calls and records each call instead of drawing. A test executable that
// links it ahead of the drawing libraries has its definitions found before libGL's, so the
// libraries' calls land here. Every call is kept with its numeric arguments; vertices are kept
// with the state they were given in (primitive, colour, normal, polygon mode, name stack).
#include <string>
#include <vector>

#if defined(__GNUC__)
#define GLRECORD_API __attribute__((visibility("default")))
#else
#define GLRECORD_API
#endif

namespace glrec {

struct Call {
  std::string name;       // "glBegin", "glVertex3d" ...
  std::vector<double> a;  // numeric arguments (enums as numbers)
  std::string text;       // glCallLists: the bytes drawn
};

struct Vertex {
  double x = 0, y = 0, z = 0;
  double rgba[4] = {1, 1, 1, 1};
  double normal[3] = {0, 0, 1};
  unsigned primitive = 0;         // the open primitive (GL_QUADS ...)
  unsigned polygonMode = 0x1B02;  // GL_FILL unless set (front face)
  bool offsetFill = false;        // GL_POLYGON_OFFSET_FILL enabled
  std::vector<unsigned> names;    // the name stack
  int primitiveIndex = -1;        // which glBegin (0, 1, ...) it belongs to
};

struct Label {
  double x = 0, y = 0, z = 0;  // raster position
  double rgba[4] = {1, 1, 1, 1};
  std::string text;
};

// Forgets every call and starts from the initial state (nothing enabled, white, no names).
GLRECORD_API void Reset();
GLRECORD_API const std::vector<Call>& Calls();
GLRECORD_API const std::vector<Vertex>& Vertices();
GLRECORD_API const std::vector<Label>& Labels();
// Calls of one name, in order.
GLRECORD_API std::vector<Call> CallsNamed(const std::string& name);
// Number of calls of one name.
GLRECORD_API int Count(const std::string& name);
// Lets glIsEnabled answer true for cap before the drawing runs.
GLRECORD_API void SetEnabled(unsigned cap, bool on);
// True when glBegin and glEnd balanced and no primitive is open.
GLRECORD_API bool Balanced();
// Every name pushed or loaded, in order.
GLRECORD_API std::vector<unsigned> NamesPushed();

}  // namespace glrec
