// A pick in OpenGL selection mode (the drawing half of sceneview/picknames.h).
#include <GL/gl.h>

#include <vector>

#include "sceneview/picknames.h"

// The size names is counted in GLuint words; a hit takes three words plus its names.
std::uint32_t SelectionPick(int width, int height, std::size_t names,
                            const std::function<void(const int viewport[4])>& load, const std::function<void()>& draw) {
  const GLint viewport[4] = {0, 0, width, height};
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  std::vector<GLuint> buffer(names);
  glSelectBuffer((GLsizei)buffer.size(), buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  load(viewport);
  COGLPickNames::Begin();
  draw();
  // Leaving selection mode gives the hit count, or -1 on overflow, for which NearestPickHit
  // returns 0.
  const GLint hits = glRenderMode(GL_RENDER);
  return NearestPickHit(buffer.data(), buffer.size(), hits);
}
