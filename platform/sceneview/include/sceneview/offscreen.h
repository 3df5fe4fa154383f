#pragma once
// COGLOffscreenContext: an OpenGL context without a window, for pictures rendered off the
// screen (the printed model picture, pixel tests, benchmarks). EGL on Mesa's surfaceless
// platform (else the default EGL display) with a pbuffer of the given size and a desktop
// OpenGL context (compatibility profile, so the immediate-mode drawing runs); needs no
// display. The constructor makes it current and the destructor gives the thread back the
// context that was current before. Where no EGL or OpenGL context can be made, Valid() is
// false with the reason in Why() and nothing was made current.
#include <string>
#include <vector>

#include "sceneview/export.h"

class SCENEVIEW_API COGLOffscreenContext {
 public:
  // width and height in pixels, each held to 1 .. 8192.
  COGLOffscreenContext(int width, int height);
  ~COGLOffscreenContext();
  COGLOffscreenContext(const COGLOffscreenContext&) = delete;
  COGLOffscreenContext& operator=(const COGLOffscreenContext&) = delete;

  bool Valid() const { return m_valid; }
  const std::string& Why() const { return m_why; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The colour at pixel (x, y), y counted from the bottom, as three 0 .. 255 values (zeros
  // outside the picture or without a context).
  std::vector<int> Pixel(int x, int y) const;
  // All pixels as RGBA bytes, rows from the bottom up (empty without a context).
  std::vector<unsigned char> ReadPixels() const;
  // True when a context can be made on this machine (tried once per process).
  static bool IsAvailable();

 private:
  struct Handles;
  int m_width, m_height;
  bool m_valid = false;
  std::string m_why;
  Handles* m_pHandles = nullptr;
};
