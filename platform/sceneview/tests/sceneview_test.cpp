// The per-pick name table, the label placement and the view transform's label offsets.
#include <gtest/gtest.h>

#include "glrecord.h"
#include "sceneview/gllabel.h"
#include "sceneview/picknames.h"
#include "sceneview/viewtransform.h"

namespace {

TEST(PickNames, HandlesAreSmallStableAndPerPick) {
  int a = 0, b = 0, c = 0;
  COGLPickNames::Begin();
  const auto ha = COGLPickNames::Name(&a);
  const auto hb = COGLPickNames::Name(&b);
  EXPECT_EQ(ha, 1u);
  EXPECT_EQ(hb, 2u);
  EXPECT_EQ(COGLPickNames::Name(&a), ha);  // named twice, one handle
  EXPECT_EQ(COGLPickNames::Object(ha), &a);
  EXPECT_EQ(COGLPickNames::Object(hb), &b);
  EXPECT_EQ(COGLPickNames::Object(0), nullptr);
  EXPECT_EQ(COGLPickNames::Object(3), nullptr);  // never handed out
  EXPECT_EQ(COGLPickNames::Name(nullptr), 0u);
  EXPECT_EQ(COGLPickNames::Count(), 2u);
  // A new pick forgets the old handles.
  COGLPickNames::Begin();
  EXPECT_EQ(COGLPickNames::Object(ha), nullptr);
  EXPECT_EQ(COGLPickNames::Name(&c), 1u);
  EXPECT_EQ(COGLPickNames::Object(1), &c);
}

TEST(ViewTransform, LabelsSubtractTheirOwnAxisOffset) {
  double t[kViewTransformSize];
  DefaultViewTransform(t);
  EXPECT_TRUE(IsPlanView(t));
  t[kViewOffsetY] = 10.0;
  t[kViewOffsetZ] = -4.0;
  EXPECT_DOUBLE_EQ(LabelCoordinate(t, 100.0, false), 90.0);
  EXPECT_DOUBLE_EQ(LabelCoordinate(t, 100.0, true), 104.0);
  t[kViewRotY] = 30.0;
  EXPECT_FALSE(IsPlanView(t));
}

TEST(GLDrawLabel, PlacesTheTextAndCallsOneListPerByte) {
  glrec::Reset();
  GLDrawLabel(1.0, 2.0, 3.0, " 1.00e+001", 10);
  GLDrawLabel(0.0, 0.0, 0.0, "", 0);  // nothing for an empty text
  ASSERT_EQ(glrec::Labels().size(), 1u);
  EXPECT_EQ(glrec::Labels()[0].text, " 1.00e+001");
  EXPECT_DOUBLE_EQ(glrec::Labels()[0].x, 1.0);
  EXPECT_DOUBLE_EQ(glrec::Labels()[0].z, 3.0);
  EXPECT_EQ(glrec::Count("glRasterPos3d"), 1);
}

}  // namespace

// The selection buffer's answer: the innermost name of the nearest hit; a record that runs past
// the buffer ends the reading, and no hit gives 0.
TEST(PickNames, NearestHitOfASelectionBuffer) {
  // Records: {count, zmin, zmax, names...}.
  const std::uint32_t two[] = {2, 500, 600, 7, 8, 1, 300, 400, 9};
  EXPECT_EQ(NearestPickHit(two, 9, 2), 9u);
  EXPECT_EQ(NearestPickHit(two, 9, 1), 8u);  // only the first record counts
  const std::uint32_t tie[] = {1, 300, 300, 4, 1, 300, 300, 5};
  EXPECT_EQ(NearestPickHit(tie, 8, 2), 5u);  // equal depths: the later hit
  const std::uint32_t cut[] = {1, 100, 100, 3, 4, 50, 50, 6};
  EXPECT_EQ(NearestPickHit(cut, 8, 2), 3u);  // the second record would run past the end
  const std::uint32_t empty[] = {0, 10, 10};
  EXPECT_EQ(NearestPickHit(empty, 3, 1), 0u);  // a hit without names
  EXPECT_EQ(NearestPickHit(two, 9, 0), 0u);
}
