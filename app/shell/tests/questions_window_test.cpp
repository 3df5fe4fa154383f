// The model's questions and notes reach the user through the shell's service, in the window:
// when a massive section is calculated from the menu and its mesh would pass the node limit, the
// program asks once, before meshing, whether to go on with a coarser mesh; Yes calculates, No
// stops with a box that names the cause.
#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"
#include "trigen/easymesh.h"

namespace shelltest {
namespace {

using QuestionsWindowTest = AppTest;

TEST_F(QuestionsWindowTest, TheNodeLimitIsAQuestionOfTheCalculation) {
  struct Case {
    const char* what;
    int answer;
    short state;            // the document's calculation state afterwards
    const char* secondBox;  // the box after the question, or null
  } cases[] = {
      {"go on with the coarser mesh", IDYES, 1, nullptr},
      {"stop", IDNO, 0, "An error occurred while generating mesh\nThe mesh would have about "},
  };
  MakeFixtures({Path("ipe.tvm")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
    ASSERT_EQ(Frames().size(), 1u);
    CEasyMesh::m_nMaxNodes = 250;  // fewer corner nodes than the fine mesh of the IPE has
    ui.boxTexts.clear();
    ui.boxAnswers = {c.answer};
    Trigger(ID_CALCULATE);
    int info[4] = {0, 0, 0, 0};
    Frames()[0]->GetDocument()->GetCrSectComp()->GetModelInfo(info);
    ASSERT_FALSE(ui.boxTexts.empty()) << info[0] << " nodes, limit " << CEasyMesh::NodeLimit();
    EXPECT_TRUE(ui.Said("corner nodes, more than the node limit of 250.")) << ui.boxTexts.front();
    // Asked once, then the calculation's own box when it stopped.
    ASSERT_EQ(ui.boxTexts.size(), c.secondBox ? 2u : 1u);
    if (c.secondBox) {
      EXPECT_EQ(ui.boxTexts[1].rfind(c.secondBox, 0), 0u) << ui.boxTexts[1];
    }
    EXPECT_EQ(Frames()[0]->GetDocument()->m_nCalcState, c.state);
    app.reset();
    Pump();
  }
}

}  // namespace
}  // namespace shelltest
