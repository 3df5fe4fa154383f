// The print document's images and its OpenGL views as a group.
#include <gtest/gtest.h>

#include "viewprint/printdoc.h"

namespace {

struct ListView : COGLView {
  int zooms = 0;
  void ZoomAllToFit() override { ++zooms; }
};
struct PlainView : CView {};

TEST(PrintDoc, ViewsAsAGroupAndImages) {
  COGLPrintDoc doc;
  PlainView plain;
  ListView a, b;
  doc.AddView(&plain);
  doc.AddView(&a);
  doc.AddView(&b);
  a.m_bListValid = b.m_bListValid = true;
  doc.InvalidateLists();
  EXPECT_FALSE(a.m_bListValid);
  EXPECT_FALSE(b.m_bListValid);
  doc.ZoomAllToFit();
  EXPECT_EQ(a.zooms + b.zooms, 2);
  EXPECT_EQ(doc.GetFirstViewOfType(RUNTIME_CLASS(COGLView)), &a);
  EXPECT_EQ(doc.GetFirstViewOfType(RUNTIME_CLASS(CView)), &plain);

  EXPECT_FALSE(doc.HasTmpImage());
  EXPECT_EQ(doc.AddTmpImage(), -1);
  double bounds[6] = {-1, 1, -2, 2, -3, 3};
  double transform[kViewTransformSize];
  a.GetViewTransform(transform);
  EXPECT_EQ(transform[0], 1.0);
  EXPECT_EQ(transform[1], 0.0);
  // The base hands out the default view in the views' layout: zoom 1, no offset, no rotation,
  // so a picture of it is a plan view with its frame annotated.
  for (int i = kViewOffsetY; i < kViewTransformSize; ++i) EXPECT_EQ(transform[i], 0.0) << i;
  EXPECT_TRUE(IsPlanView(transform));
  double background[4] = {0.1, 0.2, 0.3, 1.0};
  doc.SetTmpImage(bounds, transform, 5, 2.5, background, 0x80);
  bounds[0] = 99;  // the image keeps its own copy
  ASSERT_TRUE(doc.HasTmpImage());
  EXPECT_EQ(doc.GetTmpImage().bounds[0], -1);
  EXPECT_EQ(doc.GetTmpImage().stressComponent, 5);
  EXPECT_EQ(doc.GetTmpImage().stressScale, 2.5);
  EXPECT_EQ(doc.GetTmpImage().background[2], 0.3);
  EXPECT_EQ(doc.GetTmpImage().viewMode, 0x80u);
  EXPECT_EQ(doc.AddTmpImage(), 0);
  EXPECT_EQ(doc.GetImageCount(), 1);
  double* none = nullptr;
  EXPECT_EQ(a.GetViewVolume(none), 0);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
