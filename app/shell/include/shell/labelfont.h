#pragma once
// The label font of the OpenGL views: the glyphs of the widget toolkit's small sans-serif font
// for the code-page-1252 characters, made into display lists of bitmaps (one list per code).
#include "sceneview/gllabel.h"

class CQtLabelFont : public COGLLabelFont {
 public:
  // Makes the lists in the current context.
  bool CreateLists() override;
  void DeleteLists() override;
  unsigned GetListBase() const override { return m_nBase; }

 private:
  unsigned m_nBase = 0;
};
