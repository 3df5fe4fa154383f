// The recording OpenGL layer (glrecord.h).
#include "glrecord.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <map>

namespace {

// What the recorder knows since the last Reset. The colour, normal and polygon mode start at
// OpenGL's own initial values, so a vertex drawn before they are set is recorded as OpenGL would
// see it.
struct State {
  std::vector<glrec::Call> calls;
  std::vector<glrec::Vertex> vertices;
  std::vector<glrec::Label> labels;
  // The name stack as it stands now; AddVertex copies it into each vertex.
  std::vector<unsigned> names;
  // Each name given to glPushName or glLoadName, in order; popping does not remove it.
  std::vector<unsigned> pushed;
  std::map<unsigned, bool> enabled;
  double rgba[4] = {1, 1, 1, 1};
  double normal[3] = {0, 0, 1};
  double raster[3] = {0, 0, 0};
  unsigned polygonMode = GL_FILL;
  unsigned primitive = 0;
  bool open = false;
  // Counts the glBegin calls, so the open primitive has the index primitiveCount - 1.
  int primitiveCount = 0;
  int depth = 0;
  // Once false it stays so until Reset, so a single mismatch anywhere in a drawing is still seen
  // at its end.
  bool balanced = true;
  unsigned listBase = 0;
};

State& S() {
  static State s;
  return s;
}

void Record(const char* name, std::initializer_list<double> a) { S().calls.push_back({name, a, {}}); }

void Color(double r, double g, double b, double a) {
  S().rgba[0] = r;
  S().rgba[1] = g;
  S().rgba[2] = b;
  S().rgba[3] = a;
}

// Copies the current state into the vertex, so later colour, normal or name changes do not alter
// what was recorded. Outside glBegin and glEnd the primitive is 0, which is also the value of
// GL_POINTS; the index -1 tells the two apart.
void AddVertex(double x, double y, double z) {
  State& s = S();
  glrec::Vertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  std::memcpy(v.rgba, s.rgba, sizeof v.rgba);
  std::memcpy(v.normal, s.normal, sizeof v.normal);
  v.primitive = s.open ? s.primitive : 0;
  v.polygonMode = s.polygonMode;
  // Looking up a capability that was never set inserts it as false, so it counts as disabled.
  v.offsetFill = s.enabled[GL_POLYGON_OFFSET_FILL];
  v.names = s.names;
  v.primitiveIndex = s.open ? s.primitiveCount - 1 : -1;
  s.vertices.push_back(v);
}

// A tessellator object of the recorder: it draws nothing, the vertices are recorded.
struct RecTess {
  int dummy = 0;
};

}  // namespace

namespace glrec {

// The state object is assigned to, not replaced, so references from Calls, Vertices and Labels
// stay bound and then show empty lists.
void Reset() { S() = State{}; }
const std::vector<Call>& Calls() { return S().calls; }
const std::vector<Vertex>& Vertices() { return S().vertices; }
const std::vector<Label>& Labels() { return S().labels; }
std::vector<Call> CallsNamed(const std::string& name) {
  std::vector<Call> out;
  for (const Call& c : S().calls)
    if (c.name == name) out.push_back(c);
  return out;
}
int Count(const std::string& name) { return (int)CallsNamed(name).size(); }
// Sets the flag without recording a call, so a test can prepare a state that does not show up in
// Calls.
void SetEnabled(unsigned cap, bool on) { S().enabled[cap] = on; }
// A primitive still open counts as unbalanced, but names left on the stack do not.
bool Balanced() { return S().balanced && !S().open; }
std::vector<unsigned> NamesPushed() { return S().pushed; }

}  // namespace glrec

extern "C" {

// The functions from here on carry OpenGL's and GLU's names with C linkage, so drawing code linked
// against them is recorded and needs no context. A glBegin inside an open primitive marks the
// imbalance and still starts a new primitive.
void glBegin(GLenum mode) {
  Record("glBegin", {(double)mode});
  State& s = S();
  if (s.open) s.balanced = false;
  s.open = true;
  s.primitive = mode;
  ++s.primitiveCount;
}
void glEnd() {
  Record("glEnd", {});
  if (!S().open) S().balanced = false;
  S().open = false;
}
void glVertex2d(GLdouble x, GLdouble y) {
  Record("glVertex2d", {x, y});
  AddVertex(x, y, 0.0);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  Record("glVertex3d", {x, y, z});
  AddVertex(x, y, z);
}
void glVertex3dv(const GLdouble* v) {
  Record("glVertex3dv", {v[0], v[1], v[2]});
  AddVertex(v[0], v[1], v[2]);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  Record("glVertex3f", {x, y, z});
  AddVertex(x, y, z);
}
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
  Record("glNormal3d", {x, y, z});
  S().normal[0] = x;
  S().normal[1] = y;
  S().normal[2] = z;
}
void glNormal3dv(const GLdouble* v) {
  Record("glNormal3dv", {v[0], v[1], v[2]});
  S().normal[0] = v[0];
  S().normal[1] = v[1];
  S().normal[2] = v[2];
}
void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
  Record("glColor3d", {r, g, b});
  Color(r, g, b, 1.0);
}
void glColor3dv(const GLdouble* v) {
  Record("glColor3dv", {v[0], v[1], v[2]});
  Color(v[0], v[1], v[2], 1.0);
}
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) {
  Record("glColor4d", {r, g, b, a});
  Color(r, g, b, a);
}
void glColor4dv(const GLdouble* v) {
  Record("glColor4dv", {v[0], v[1], v[2], v[3]});
  Color(v[0], v[1], v[2], v[3]);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Record("glColor4f", {r, g, b, a});
  Color(r, g, b, a);
}
void glColor4fv(const GLfloat* v) {
  Record("glColor4fv", {v[0], v[1], v[2], v[3]});
  Color(v[0], v[1], v[2], v[3]);
}
void glLineWidth(GLfloat w) { Record("glLineWidth", {w}); }
void glPointSize(GLfloat s) { Record("glPointSize", {s}); }
void glPolygonMode(GLenum face, GLenum mode) {
  Record("glPolygonMode", {(double)face, (double)mode});
  // The face is only recorded: the last mode given applies to the vertices that follow, whichever
  // face it was set for.
  S().polygonMode = mode;
}
void glPolygonOffset(GLfloat f, GLfloat u) { Record("glPolygonOffset", {f, u}); }
void glEnable(GLenum cap) {
  Record("glEnable", {(double)cap});
  S().enabled[cap] = true;
}
void glDisable(GLenum cap) {
  Record("glDisable", {(double)cap});
  S().enabled[cap] = false;
}
// A query leaves no entry in Calls, and a capability never touched reads as GL_FALSE.
GLboolean glIsEnabled(GLenum cap) { return S().enabled[cap] ? GL_TRUE : GL_FALSE; }
void glHint(GLenum target, GLenum mode) { Record("glHint", {(double)target, (double)mode}); }
void glLineStipple(GLint f, GLushort p) { Record("glLineStipple", {(double)f, (double)p}); }
void glClipPlane(GLenum plane, const GLdouble* eq) {
  Record("glClipPlane", {(double)plane, eq[0], eq[1], eq[2], eq[3]});
}
void glPushName(GLuint name) {
  Record("glPushName", {(double)name});
  S().names.push_back(name);
  S().pushed.push_back(name);
}
void glPopName() {
  Record("glPopName", {});
  if (!S().names.empty())
    S().names.pop_back();
  else
    S().balanced = false;
}
// Replaces the top of the stack, so the depth stays the same. On an empty stack there is nothing
// to replace; the name is then noted in pushed only.
void glLoadName(GLuint name) {
  Record("glLoadName", {(double)name});
  if (S().names.empty())
    S().balanced = false;
  else
    S().names.back() = name;
  S().pushed.push_back(name);
}
void glRasterPos3d(GLdouble x, GLdouble y, GLdouble z) {
  Record("glRasterPos3d", {x, y, z});
  S().raster[0] = x;
  S().raster[1] = y;
  S().raster[2] = z;
}
void glListBase(GLuint base) {
  Record("glListBase", {(double)base});
  S().listBase = base;
}
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
  glrec::Call c{"glCallLists", {(double)n, (double)type}, {}};
  // The bytes are taken as passed, without adding the list base, and n gives their number, so no
  // terminator is needed. With another type the label is still added, with an empty text.
  if (type == GL_UNSIGNED_BYTE && lists && n > 0) c.text.assign((const char*)lists, (size_t)n);
  S().calls.push_back(c);
  glrec::Label l;
  // Copies three doubles starting at l.x, so Label must hold its coordinates as adjacent doubles
  // in the order x, y, z.
  std::memcpy(&l.x, S().raster, sizeof S().raster);
  std::memcpy(l.rgba, S().rgba, sizeof l.rgba);
  l.text = c.text;
  S().labels.push_back(l);
}
void glShadeModel(GLenum mode) { Record("glShadeModel", {(double)mode}); }
void glBlendFunc(GLenum s, GLenum d) { Record("glBlendFunc", {(double)s, (double)d}); }
void glDepthMask(GLboolean f) { Record("glDepthMask", {(double)f}); }

GLUtesselator* gluNewTess() {
  Record("gluNewTess", {});
  // The object only supplies a non-null address of its own, so that a caller testing for failure,
  // as COGLTesselator does, goes on.
  return reinterpret_cast<GLUtesselator*>(new RecTess);
}
void gluDeleteTess(GLUtesselator* t) {
  Record("gluDeleteTess", {});
  delete reinterpret_cast<RecTess*>(t);
}
// The callback itself is not kept and so never runs: a tessellated polygon appears in Calls as
// gluTessVertex entries and adds nothing to Vertices.
void gluTessCallback(GLUtesselator*, GLenum which, _GLUfuncptr) { Record("gluTessCallback", {(double)which}); }
void gluTessProperty(GLUtesselator*, GLenum which, GLdouble value) {
  Record("gluTessProperty", {(double)which, value});
}
void gluTessNormal(GLUtesselator*, GLdouble x, GLdouble y, GLdouble z) { Record("gluTessNormal", {x, y, z}); }
void gluTessBeginPolygon(GLUtesselator*, GLvoid*) { Record("gluTessBeginPolygon", {}); }
void gluTessBeginContour(GLUtesselator*) { Record("gluTessBeginContour", {}); }
void gluTessVertex(GLUtesselator*, GLdouble* location, GLvoid*) {
  Record("gluTessVertex", {location[0], location[1], location[2]});
}
void gluTessEndContour(GLUtesselator*) { Record("gluTessEndContour", {}); }
void gluTessEndPolygon(GLUtesselator*) { Record("gluTessEndPolygon", {}); }

}  // extern "C"
