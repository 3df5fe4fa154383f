#pragma once
// COGLDIB: an off-screen OpenGL picture for printing. PreDraw makes an OpenGL 1.x context of its
// own current on a bitmap of the given size (EGL pbuffer with Mesa, on the surfaceless platform
// when there is no display) and clears it to the colour; the caller draws with OpenGL; PostDraw
// reads the bitmap back and gives the previous context back; PrintStrech copies the bitmap,
// stretched, into a device context. Without OpenGL the bitmap is the cleared colour alone, so
// colour swatches print in any case. With UseFontBMPs(true) PreDraw also makes display lists of
// the 256 character bitmaps of the font selected in the device context, at GetFontListBase().
#include "viewprint/dc.h"
#include "viewprint/export.h"

class VIEWPRINT_API COGLDIB {
 public:
  COGLDIB();
  ~COGLDIB();
  COGLDIB(const COGLDIB&) = delete;
  COGLDIB& operator=(const COGLDIB&) = delete;

  void UseFontBMPs(bool bUse) { m_bFontBitmaps = bUse; }
  // rgba: red, green, blue (0 to 1) and opacity (not used: the bitmap is opaque); a null
  // colour clears to white. The last two arguments are reserved (0). True when OpenGL draws.
  bool PreDraw(CDC* pDC, CSize size, const float* rgba, long lReserved1, long lReserved2);
  // Ends the drawing: the bitmap is read back and the context released.
  void PostDraw();
  // Copies the source-size bitmap stretched to target size at (x, y) of the output context.
  void PrintStrech(HDC hDC, int x, int y, CSize source, CSize target);

  bool HasOpenGL() const { return m_bGL; }
  const CTvlImage& Image() const { return m_image; }
  CTvlImage& Image() { return m_image; }
  // First display list of the character bitmaps while drawing with font bitmaps (list base +
  // character code draws the character at the raster position); 0 otherwise.
  static unsigned GetFontListBase();
  // Whether off-screen OpenGL works on this machine (tried once).
  static bool IsOpenGLAvailable();

 private:
  struct Context;
  Context* m_pContext = nullptr;
  CTvlImage m_image;
  bool m_bFontBitmaps = false;
  bool m_bGL = false;
};
