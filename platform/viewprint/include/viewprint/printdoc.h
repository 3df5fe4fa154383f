#pragma once
// COGLPrintDoc: the print document, document side. It keeps the report images (a temporary
// image and a list of images, each a picture setting of a view) and reaches the OpenGL views
// of the document as a group (display lists, zoom). Printing itself belongs to the report.
#include <vector>

#include "mfc/mfc.h"
#include "viewprint/export.h"
#include "viewprint/oglview.h"

// The setting of one report image: what a view showed and how.
struct VIEWPRINT_API COGLReportImage {
  double bounds[6] = {0, 0, 0, 0, 0, 0};      // visible volume, mm
  double transform[kViewTransformSize] = {};  // rotations and offsets
  int stressComponent = 0;                    // stress shown
  double stressScale = 1.0;
  double background[4] = {0, 0, 0, 0};        // red, green, blue, opacity
  unsigned viewMode = 0;                      // display-mode word
};

class VIEWPRINT_API COGLPrintDoc : public CDocument {
  DECLARE_DYNAMIC(COGLPrintDoc)
 public:
  COGLPrintDoc() = default;
  ~COGLPrintDoc() override = default;

  // InvalidateList of every OpenGL view of the document.
  void InvalidateLists();
  // ZoomAllToFit of every OpenGL view of the document.
  void ZoomAllToFit();
  // The first view of the class (or of a class derived from it), or null.
  CView* GetFirstViewOfType(const CRuntimeClass* pClass) const;

  // Report images. SetTmpImage copies the arrays (bounds 6, transform kViewTransformSize,
  // background 4 doubles; a null array leaves zeros) into the temporary image.
  void SetTmpImage(const double* bounds, const double* transform, int stressComponent, double stressScale,
                   const double* background, unsigned viewMode);
  bool HasTmpImage() const { return m_bHasTmpImage; }
  const COGLReportImage& GetTmpImage() const { return m_tmpImage; }
  void ClearTmpImage() { m_bHasTmpImage = false; }
  // Appends the temporary image to the image list (nothing without one); returns its index or -1.
  int AddTmpImage();
  int GetImageCount() const { return (int)m_images.size(); }
  const COGLReportImage& GetImage(int i) const { return m_images.at((size_t)i); }
  void RemoveAllImages() { m_images.clear(); }

 private:
  COGLReportImage m_tmpImage;
  bool m_bHasTmpImage = false;
  std::vector<COGLReportImage> m_images;
};
