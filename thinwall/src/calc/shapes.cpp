// Thin-walled sections of standard shape (thinwall/calc/shapes.h).
#include "thinwall/calc/shapes.h"

#include <cmath>
#include <vector>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthsect.h"

namespace tvlthin {

namespace {

// Sections count from 4000000001; names carry the identifier minus 4000000000.
constexpr ULONG kSectionNameBase = 4000000000u;

bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

CTvlThSect* NewSection(CCrSectComp* owner) {
  CTvlThSect* section = new CTvlThSect(owner);
  if (owner) owner->AddTail(section);
  return section;
}

// A free node (no owner, flag 0); ConnectNodes takes it into the section.
CSNode* Node(double x, double y) { return new CSNode(x, y, 0.0, nullptr, 0); }

}  // namespace

CTvlThSect* CreateRect(double w, double h, CMaterial* material, CCrSectComp* owner) {
  if (!Positive(w) || !Positive(h)) return nullptr;
  CTvlThSect* section = NewSection(owner);
  // The wall lies along the longer side; a square gives the vertical wall.
  if (w <= h)
    section->ConnectNodes(Node(0.0, -h / 2.0), Node(0.0, h / 2.0), material, w);
  else
    section->ConnectNodes(Node(-w / 2.0, 0.0), Node(w / 2.0, 0.0), material, h);
  return section;
}

CTvlThSect* CreateRing(double r, double t, int n, CMaterial* material, CCrSectComp* owner) {
  // At least a triangle.
  if (n < 3 || n > CEdge::kMaxParts || !Positive(r) || !Positive(t)) return nullptr;
  // The section, named after its number.
  CTvlThSect* section = NewSection(owner);
  CString name;
  name.Format("Circle (%u)", (unsigned)(ULONG)(section->GetID() - kSectionNameBase));
  section->SetName(name);
  // Start node and a temporary centre that uses up no identifier.
  CSNode* start = Node(r, 0.0);
  CSNode* centre = new CSNode();
  --CSNode::lIDnode;
  // The n nodes around the circle, start first.
  CGraph::CircleNodes(section, start, centre, n, 2);
  delete centre;
  // The closed polygon: each node joined to the one before it (the first to the last).
  std::vector<CSNode*> nodes;
  for (POSITION pos = section->GetHeadPosition(); pos;)
    nodes.push_back(static_cast<CSNode*>(section->CObList::GetNext(pos)));
  if (nodes.empty()) return section;
  CSNode* p = nodes.back();
  for (CSNode* q : nodes) {
    section->ConnectNodes(q, p, material, t);
    p->AddGraph(section);
    p = q;
  }
  p->AddGraph(section);
  return section;
}

CTvlThSect* CreateIPE(double h, double b, double tw, double tf, CMaterial* material, CCrSectComp* owner) {
  if (!Positive(h) || !Positive(b) || !Positive(tw) || !Positive(tf) || !(tf < h)) return nullptr;
  CTvlThSect* section = NewSection(owner);
  const double yf = (h - tf) / 2.0;  // flange centre lines
  CSNode* A = Node(-b / 2.0, yf);
  CSNode* B = Node(0.0, yf);
  CSNode* C = Node(b / 2.0, yf);
  CSNode* D = Node(-b / 2.0, -yf);
  CSNode* E = Node(0.0, -yf);
  CSNode* F = Node(b / 2.0, -yf);
  // The flanges, each split at the web, then the web.
  section->ConnectNodes(A, B, material, tf);
  section->ConnectNodes(B, C, material, tf);
  section->ConnectNodes(D, E, material, tf);
  section->ConnectNodes(E, F, material, tf);
  section->ConnectNodes(B, E, material, tw);
  return section;
}

void CreateCross(double a, double b, CMaterial* material, CCrSectComp* owner) {
  // Without owner the section would belong to nobody: nothing is made. Arms of no length
  // (a/2 + b not positive) make nothing either.
  const double L = a / 2.0 + b;
  if (!owner || !Positive(a) || !Positive(L)) return;
  CTvlThSect* section = NewSection(owner);
  CSNode* O = Node(0.0, 0.0);
  section->ConnectNodes(O, Node(L, 0.0), material, a);
  section->ConnectNodes(O, Node(-L, 0.0), material, a);
  section->ConnectNodes(O, Node(0.0, L), material, a);
  section->ConnectNodes(O, Node(0.0, -L), material, a);
}

}  // namespace tvlthin
