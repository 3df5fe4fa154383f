// NODELIST drawing (immediate-mode OpenGL into the caller's current context).
#include <GL/gl.h>

#include <unordered_set>

#include "netgeom/edge.h"
#include "netgeom/nodelist.h"
#include "netgeom/snode.h"

void NODELIST::DrawNodesGL() const {
  glBegin(GL_POINTS);
  for (const CSNode* node : m_nodes) glVertex3d(node->x, node->y, node->z);
  glEnd();
}

// An edge between two listed nodes hangs in both their edge lists, so the set lets only the first
// meeting draw it; edges leading out of the list are drawn too.
void NODELIST::DrawEdgesGL() const {
  std::unordered_set<const CEdge*> drawn;
  glBegin(GL_LINES);
  for (const CSNode* node : m_nodes) {
    const CObList* edges = node->GetEdgeList();
    for (POSITION pos = edges->GetHeadPosition(); pos;) {
      auto* edge = static_cast<const CEdge*>(edges->GetNext(pos));
      if (drawn.insert(edge).second) edge->GLLine(false, nullptr);
    }
  }
  glEnd();
}

void NODELIST::DrawOpNodesGL() const {
  glBegin(GL_POINTS);
  // Counts edges to unlisted nodes as well: 0 or 1 draws the point, 2 does not.
  for (const CSNode* node : m_nodes)
    if (node->GetEdgeCount() < 2) glVertex3d(node->x, node->y, node->z);
  glEnd();
}
