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
  int Height() const override { return m_nHeight; }
  int Descent() const override { return m_nDescent; }

 private:
  unsigned m_nBase = 0;
  int m_nHeight = 13, m_nDescent = 3;
};
