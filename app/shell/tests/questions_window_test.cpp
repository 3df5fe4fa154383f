// The model's questions and notes reach the user through the shell's service, in the window:
// the mesh generator's note that the node limit was reached shows as a message box when a
// massive section is calculated from the menu.
#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"
#include "trigen/easymesh.h"

namespace shelltest {
namespace {

using QuestionsWindowTest = AppTest;

TEST_F(QuestionsWindowTest, TheMeshGeneratorsNoteIsAMessageBoxOfTheCalculation) {
  MakeFixtures({Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
  ASSERT_EQ(Frames().size(), 1u);
  CEasyMesh::m_nMaxNodes = 250;  // fewer corner nodes than the fine mesh of the IPE has
  ui.boxTexts.clear();
  Trigger(ID_CALCULATE);
  int info[4] = {0, 0, 0, 0};
  Frames()[0]->GetDocument()->GetCrSectComp()->GetModelInfo(info);
  ASSERT_FALSE(ui.boxTexts.empty()) << info[0] << " nodes, limit " << CEasyMesh::NodeLimit();
  EXPECT_TRUE(ui.Said("The mesh reached the node limit of 250 nodes")) << ui.boxTexts.front();
  // The note answered, the calculation goes on with the coarser mesh.
  EXPECT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
}

}  // namespace
}  // namespace shelltest
