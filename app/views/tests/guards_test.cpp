// The scope guards of an edit: the statics bracket and the undo step balance on every way out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "appshell/apsdoc.h"
#include "views/editguards.h"

namespace {

struct CountingDoc : APSDocSectComp {
  int published = 0, withdrawn = 0, taken = 0, dropped = 0;
  void UpdateStatics(bool bActivate) override { ++(bActivate ? published : withdrawn); }
  void UpdateUndo(bool bTake) override { ++(bTake ? taken : dropped); }
};

// An edit that leaves early, commits, or throws half way.
enum class Exit { Early, Commit, Throw };
void Edit(CountingDoc& doc, Exit exit) {
  CStaticsScope statics(&doc);
  CUndoScope undo(&doc);
  if (exit == Exit::Early) return;
  if (exit == Exit::Throw) throw std::runtime_error("failed half way");
  undo.Commit();
}

TEST(EditGuards, BalancedOnEveryWayOut) {
  struct Case {
    Exit exit;
    int dropped;
  };
  for (const Case c : {Case{Exit::Early, 1}, Case{Exit::Commit, 0}, Case{Exit::Throw, 1}}) {
    CountingDoc doc;
    if (c.exit == Exit::Throw)
      EXPECT_THROW(Edit(doc, c.exit), std::runtime_error);
    else
      Edit(doc, c.exit);
    EXPECT_EQ(doc.published, 1);
    EXPECT_EQ(doc.withdrawn, 1);
    EXPECT_EQ(doc.taken, 1);
    EXPECT_EQ(doc.dropped, c.dropped) << (int)c.exit;
  }
}

TEST(EditGuards, ADroppedStepIsDroppedOnceAndANullDocumentIsLeftAlone) {
  CountingDoc doc;
  {
    CUndoScope undo(&doc);
    EXPECT_TRUE(undo.IsOpen());
    undo.Drop();
    EXPECT_FALSE(undo.IsOpen());
    EXPECT_EQ(doc.dropped, 1);
    undo.Commit();  // too late: nothing changes
  }
  EXPECT_EQ(doc.taken, 1);
  EXPECT_EQ(doc.dropped, 1);
  // Nested brackets close in order.
  {
    CStaticsScope outer(&doc);
    {
      CStaticsScope inner(&doc);
      EXPECT_EQ(doc.published, 2);
    }
    EXPECT_EQ(doc.withdrawn, 1);
  }
  EXPECT_EQ(doc.withdrawn, 2);
  CStaticsScope none(nullptr);
  CUndoScope noUndo(nullptr);
  EXPECT_FALSE(noUndo.IsOpen());
}

}  // namespace
