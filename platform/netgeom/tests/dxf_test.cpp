// DXF entities of a graph: one LINE per edge on layer "0".
#include "geom_fixture.h"

namespace {

using NetgeomDxf = GeomTest;

}  // namespace

TEST_F(NetgeomDxf, EveryEdgeOnceAsALineOnLayerZero) {
  // An L of two walls (drawn in the y-z plane of the section: node x is the drawing's X).
  CGraph graph;
  auto n = AddNodes(graph, {{-50, -100}, {50, -100}, {50, 100.5}});
  graph.ConnectNodes(n[0], n[1]);
  graph.ConnectNodes(n[2], n[1]);  // drawn from its far end: written from that end
  CMemFile file;
  graph.DrawDXF(&file);
  const std::vector<BYTE>& data = file.GetData();
  const std::string text(data.begin(), data.end());
  EXPECT_EQ(text,
            "0\r\nLINE\r\n8\r\n0\r\n10\r\n-50.000000\r\n20\r\n-100.000000\r\n30\r\n0.000000\r\n"
            "11\r\n50.000000\r\n21\r\n-100.000000\r\n31\r\n0.000000\r\n"
            "0\r\nLINE\r\n8\r\n0\r\n10\r\n50.000000\r\n20\r\n100.500000\r\n30\r\n0.000000\r\n"
            "11\r\n50.000000\r\n21\r\n-100.000000\r\n31\r\n0.000000\r\n");
  // A graph without edges writes nothing.
  CGraph empty;
  empty.NewNode(1, 2, 0);
  CMemFile none;
  empty.DrawDXF(&none);
  EXPECT_TRUE(none.GetData().empty());
}
