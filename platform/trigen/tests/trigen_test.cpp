/*
 * Checks that TrigenResetStatics undoes changes to the generator's shared static settings.
 */
#include <gtest/gtest.h>

#include "trigen/trigen.h"

TEST(TrigenStatics, ResetGivesDefaults) {
  CMGenerator::Stop();
  CEasyMesh::m_nMaxNodes = 7;
  TrigenResetStatics();
  EXPECT_FALSE(CMGenerator::m_bStop);
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, kTrigenDefaultMaxNodes);
}
