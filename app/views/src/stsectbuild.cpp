// The standard-section builders (views/stsectbuild.h).
//
// Massive sections: the first-quadrant piece comes from the shape creators; its outline is
// taken as points, and the other pieces are its mirror images and turns. Pieces are united
// exactly (outlineunion.h) and only then made into areas, all from one pool of nodes, so that
// neighbouring areas share the nodes (and with them the edges) of their common boundary.
//
// Thin-walled sections: the centre lines of flanges, webs and walls carrying the plate
// thicknesses; the corners of hollow sections are rounded through the view's fillet insertion.
#include "views/stsectbuild.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "appshell/dlgfillet.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "outlineunion.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"
#include "views/tools/fillet.h"

namespace {

enum class Kind { kIShape, kTube, kChannel, kAngle, kNone };

Kind KindOf(int family) {
  switch (family) {
    case 0:
    case 1:
    case 2:
    case 8:
      return Kind::kIShape;
    case 3:
    case 4:
    case 9:
    case 10:
      return Kind::kTube;
    case 5:
      return Kind::kChannel;
    case 6:
    case 7:
    case 11:
    case 12:
      return Kind::kAngle;
    default:
      return Kind::kNone;
  }
}

CMaterial* FindMaterial(CCrSectComp* comp, const char* name) {
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
    if (m && m->GetName() == name) return m;
  }
  return nullptr;
}

CMaterial* MaterialFor(const CTarvelView& view, CCrSectComp* comp) {
  if (CMaterial* m = view.ActiveMaterial()) return m;
  CObList* list = comp->GetMaterialList();
  return list->IsEmpty() ? nullptr : static_cast<CMaterial*>(list->GetHead());
}

// ---- massive pieces as point outlines ----

struct Piece {
  CString name;
  TvlOutline outer;
  std::vector<TvlOutline> holes;
};

TvlOutline OutlineOf(const CGraph& g) {
  TvlOutline o;
  for (POSITION pos = g.GetHeadPosition(); pos;) {
    auto* n = static_cast<CSNode*>(g.GetNext(pos));
    o.emplace_back(n->x, n->y);
  }
  return o;
}

// The outline (and the inner outlines) of a creator's section; the section is deleted and the
// identifier counters are left as they were. False when the creator made nothing.
template <class Make>
bool CreatorPiece(Make make, Piece& piece) {
  const ULONG graphID = CGraph::lIDGraph, nodeID = CSNode::lIDnode, edgeID = CEdge::lIDedge;
  CTvlMSect* s = make();
  bool made = s && s->GetNodeCount() >= 3;
  if (made) {
    piece.outer = OutlineOf(*s);
    if (CObList* subs = s->GetInnerSects())
      for (POSITION pos = subs->GetHeadPosition(); pos;)
        piece.holes.push_back(OutlineOf(*static_cast<CGraph*>(subs->GetNext(pos))));
  }
  delete s;
  CGraph::lIDGraph = graphID;
  CSNode::lIDnode = nodeID;
  CEdge::lIDedge = edgeID;
  return made;
}

// Point maps. A mirror image runs the other way round, so its order is reversed to keep the
// outline anticlockwise.
template <class Map>
TvlOutline Mapped(const TvlOutline& o, Map map, bool reverse) {
  TvlOutline r;
  for (const TvlPoint& p : o) r.push_back(map(p));
  if (reverse) std::reverse(r.begin(), r.end());
  return r;
}
// Across the vertical line x = c.
TvlOutline MirrorX(const TvlOutline& o, double c) {
  return Mapped(
      o,
      [c](const TvlPoint& p) {
        return TvlPoint{2.0 * c - p.first, p.second};
      },
      true);
}
// Across the horizontal line y = c.
TvlOutline MirrorY(const TvlOutline& o, double c) {
  return Mapped(
      o,
      [c](const TvlPoint& p) {
        return TvlPoint{p.first, 2.0 * c - p.second};
      },
      true);
}
// A half turn about the origin.
TvlOutline HalfTurn(const TvlOutline& o) {
  return Mapped(
      o,
      [](const TvlPoint& p) {
        return TvlPoint{-p.first, -p.second};
      },
      false);
}
// A quarter turn clockwise about the origin: the upper half comes to the right of the vertical
// axis, the side the calculation mirrors a half model from.
TvlOutline QuarterTurn(const TvlOutline& o) {
  return Mapped(
      o,
      [](const TvlPoint& p) {
        return TvlPoint{p.second, -p.first};
      },
      false);
}
Piece Named(TvlOutline o, const CString& name) {
  Piece p;
  p.outer = std::move(o);
  p.name = name;
  return p;
}

// The union of the pieces' outlines, named; false when they do not make one area.
bool Unite(const std::vector<const Piece*>& pieces, const CString& name, Piece& out) {
  std::vector<TvlOutline> outlines;
  for (const Piece* p : pieces) outlines.push_back(p->outer);
  TvlUnion u;
  if (TvlJoinOutlines(outlines, u) != TvlUnionStatus::kJoined) return false;
  out.name = name;
  out.outer = std::move(u.outer);
  out.holes = std::move(u.holes);
  return true;
}

// Nodes made once per place.
class CNodePool {
 public:
  explicit CNodePool(double scale) : m_dTol(1e-9 * (1.0 + scale)) {}
  CSNode* At(const TvlPoint& p) {
    for (CSNode* n : m_nodes)
      if (std::hypot(n->x - p.first, n->y - p.second) <= m_dTol) return n;
    m_nodes.push_back(new CSNode(p.first, p.second, 0.0));
    return m_nodes.back();
  }

 private:
  double m_dTol;
  std::vector<CSNode*> m_nodes;
};

CTvlMSect* MakeArea(CNodePool& pool, const TvlOutline& o, CMaterial* m) {
  CObList nodes;
  for (const TvlPoint& p : o) nodes.AddTail(pool.At(p));
  return new CTvlMSect(&nodes, m);
}

// What the massive builders share: the names N, N + "2ndQuadrant", ... and the dimensions.
struct PieceInput {
  explicit PieceInput(const CStSectInput& in)
      : n(in.m_strFamilyPrefix + in.m_strEntryName),
        n2(n + "2ndQuadrant"),
        n3(n + "3rdQuadrant"),
        n4(n + "4thQuadrant"),
        b(in.m_dB),
        h(in.m_dH),
        s(in.m_dS),
        t(in.m_dT),
        r(in.m_dR),
        r2(in.m_dR2),
        k1(in.m_nFilletDiv),
        k2(in.m_nFilletDiv2),
        quarter(in.m_nModel == 0),
        half(in.m_nModel == 1),
        full(!quarter && !half),
        madeOf(in.m_nMadeOf) {}
  CString n, n2, n3, n4;
  double b, h, s, t, r, r2;
  int k1, k2;
  bool quarter, half, full;
  int madeOf;
};

// I, H and W sections: the first-quadrant piece, mirrored and turned into the model's extent.
bool IShapePieces(const PieceInput& p, CMaterial* m, std::vector<Piece>& out, int& symmetry) {
  Piece p1;
  p1.name = p.n;
  if (!CreatorPiece([&] { return CTvlMSect::CreateAngle(p.h, p.b, p.s, p.t, p.r, m, p.k1, 0.0, 0); }, p1)) return false;
  const Piece p2 = Named(MirrorX(p1.outer, 0.0), p.n2);
  if (p.quarter) {
    out = {p1};
    symmetry = 4;
    return true;
  }
  if (p.half) {
    Piece u;
    if (p.madeOf == 3) {
      if (!Unite({&p1, &p2}, p.n, u)) return false;
      out = {u};
    } else {
      out = {p1, p2};
    }
    for (Piece& piece : out) piece.outer = QuarterTurn(piece.outer);
    symmetry = 2;
    return true;
  }
  const Piece p3 = Named(HalfTurn(p1.outer), p.n3), p4 = Named(HalfTurn(p2.outer), p.n4);
  Piece a, c;
  switch (p.madeOf) {
    case 0:
      out = {p1, p2, p3, p4};
      return true;
    case 1:
      if (!Unite({&p1, &p2}, p.n, a) || !Unite({&p3, &p4}, p.n3, c)) return false;
      out = {a, c};
      return true;
    case 2:
      if (!Unite({&p1, &p4}, p.n, a) || !Unite({&p2, &p3}, p.n2, c)) return false;
      out = {a, c};
      return true;
    default:
      if (!Unite({&p1, &p2, &p3, &p4}, p.n, a)) return false;
      out = {a};
      return true;
  }
}

// Hollow sections: one area with its hole, or quarter pieces of the wall.
bool TubePieces(const PieceInput& p, CMaterial* m, std::vector<Piece>& out, int& symmetry) {
  Piece p1;
  p1.name = p.n;
  if (p.full && p.madeOf == 3) {
    if (!CreatorPiece([&] { return CTvlMSect::CreateFilletRect(p.h, p.b, p.t, p.t, p.r, p.r2, m, p.k1, p.k2, 1); }, p1))
      return false;
    out = {p1};
    return true;
  }
  if (!CreatorPiece([&] { return CTvlMSect::CreateFilletRect(p.h, p.b, p.t, p.t, p.r, p.r2, m, p.k1, p.k2, 2); }, p1))
    return false;
  if (p.quarter) {
    out = {p1};
    symmetry = 4;
    return true;
  }
  const Piece p2 = Named(MirrorY(p1.outer, 0.0), p.n2);  // lower right
  Piece a, c;
  if (p.half) {
    if (p.madeOf == 3) {
      if (!Unite({&p1, &p2}, p.n, a)) return false;
      out = {a};
    } else {
      out = {p1, p2};
    }
    symmetry = 2;
    return true;
  }
  const Piece p3 = Named(MirrorX(p1.outer, 0.0), p.n3);  // upper left
  const Piece p4 = Named(MirrorX(p2.outer, 0.0), p.n4);  // lower left
  switch (p.madeOf) {
    case 0:
      out = {p1, p2, p3, p4};
      return true;
    case 1:  // a right and a left half
      if (!Unite({&p1, &p2}, p.n, a) || !Unite({&p3, &p4}, p.n3, c)) return false;
      out = {a, c};
      return true;
    default:  // an upper and a lower half
      if (!Unite({&p1, &p3}, p.n, a) || !Unite({&p2, &p4}, p.n2, c)) return false;
      out = {a, c};
      return true;
  }
}

// The channel: the upper half and its mirror image, or the half lying on its back.
bool ChannelPieces(const PieceInput& p, CMaterial* m, std::vector<Piece>& out, int& symmetry) {
  Piece p1;
  p1.name = p.n;
  if (p.half) {
    // Lying on its back: the web along the horizontal axis, the flange at x = h/2.
    if (!CreatorPiece([&] { return CTvlMSect::CreateFilletRect(2 * p.b, p.h, p.t, p.s, p.r2, p.r, m, p.k2, p.k1, 2); },
                      p1))
      return false;
    p1.outer = MirrorY(p1.outer, p.b / 2);
    out = {p1};
    symmetry = 2;
    return true;
  }
  // Opening to the right: the web along the vertical axis, the flange at y = h/2.
  if (!CreatorPiece([&] { return CTvlMSect::CreateFilletRect(p.h, 2 * p.b, p.s, p.t, p.r2, p.r, m, p.k2, p.k1, 2); },
                    p1))
    return false;
  p1.outer = MirrorX(p1.outer, p.b / 2);
  const Piece p2 = Named(MirrorY(p1.outer, 0.0), p.n2);
  if (p.madeOf == 3) {
    Piece a;
    if (!Unite({&p1, &p2}, p.n, a)) return false;
    out = {a};
  } else {
    out = {p1, p2};
  }
  return true;
}

// Angles: one area with its heel at the origin, whatever the model.
bool AnglePieces(const PieceInput& p, CMaterial* m, std::vector<Piece>& out) {
  Piece p1;
  p1.name = p.n;
  // A toe fillet runs over the end face of its leg, t long: a larger toe radius (EN 10056 gives
  // r2 = r1 / 2, more than t for the thinnest legs) is limited to t, as the US angles' toe
  // radius is, rather than left out.
  const double toe = std::min(p.r2, p.t);
  if (!CreatorPiece([&] { return CTvlMSect::CreateAngle(2 * p.h, 2 * p.b, 2 * p.t, p.t, p.r, m, p.k1, toe, p.k2); },
                    p1))
    return false;
  p1.outer = MirrorY(p1.outer, p.h / 2);  // the heel at the origin
  out = {p1};
  return true;
}

// The massive pieces of a section (first the piece named N) and the symmetry code to set
// (0: left unchanged). False when the dimensions make no section.
bool MassivePieces(const CStSectInput& in, CMaterial* m, std::vector<Piece>& out, int& symmetry) {
  const PieceInput p(in);
  symmetry = 0;
  switch (KindOf(in.m_nFamily)) {
    case Kind::kIShape:
      return IShapePieces(p, m, out, symmetry);
    case Kind::kTube:
      return TubePieces(p, m, out, symmetry);
    case Kind::kChannel:
      return ChannelPieces(p, m, out, symmetry);
    case Kind::kAngle:
      return AnglePieces(p, m, out);
    case Kind::kNone:
      break;
  }
  return false;
}

}  // namespace

CTvlMSect* BuildStandardSection(CMModelView& view, const CStSectInput& in) {
  CTvlMassive* comp = view.GetMassive();
  if (!comp) return nullptr;
  CMaterial* m = MaterialFor(view, comp);
  std::vector<Piece> pieces;
  int symmetry = 0;
  if (!MassivePieces(in, m, pieces, symmetry) || pieces.empty()) return nullptr;
  CMaterial* voidMat = FindMaterial(comp, "VOID");
  CNodePool pool(std::fabs(in.m_dB) + std::fabs(in.m_dH));
  CTvlMSect* first = nullptr;
  for (const Piece& p : pieces) {
    CTvlMSect* area = MakeArea(pool, p.outer, m);
    area->SetName(p.name);
    for (const TvlOutline& hole : p.holes) area->InsertSubSect(MakeArea(pool, hole, voidMat ? voidMat : m));
    comp->AddTail(area);
    if (!first) first = area;
  }
  if (symmetry != 0) comp->m_nSymmetry = symmetry;
  comp->ResetParam();
  return first;
}

CTvlThSect* BuildStandardSection(CThModelView& view, const CStSectInput& in) {
  CTvlThinWalled* comp = view.GetThinWalled();
  const Kind kind = KindOf(in.m_nFamily);
  const double b = in.m_dB, h = in.m_dH, s = in.m_dS, t = in.m_dT;
  if (!comp || kind == Kind::kNone) return nullptr;
  for (double v : {b, h, t})
    if (!(std::isfinite(v) && v > 0.0)) return nullptr;
  if ((kind == Kind::kIShape || kind == Kind::kChannel) && !(std::isfinite(s) && s > 0.0)) return nullptr;
  if (!(t < h) || (kind != Kind::kChannel && !(t < b)) || (kind == Kind::kChannel && !(s / 2 < b))) return nullptr;
  CMaterial* m = MaterialFor(view, comp);
  auto* sect = new CTvlThSect(comp);
  auto node = [](double x, double y) { return new CSNode(x, y, 0.0); };
  const double f = (h - t) / 2.0;
  std::vector<CSNode*> corners;
  switch (kind) {
    case Kind::kIShape: {
      CSNode *A = node(-b / 2, f), *B = node(0, f), *C = node(b / 2, f);
      CSNode *D = node(-b / 2, -f), *E = node(0, -f), *F = node(b / 2, -f);
      sect->ConnectNodes(A, B, m, t);
      sect->ConnectNodes(B, C, m, t);
      sect->ConnectNodes(D, E, m, t);
      sect->ConnectNodes(E, F, m, t);
      sect->ConnectNodes(B, E, m, s);
      break;
    }
    case Kind::kTube: {
      const double g = (b - t) / 2.0;
      CSNode *P = node(-g, f), *Q = node(g, f), *R = node(g, -f), *S = node(-g, -f);
      sect->ConnectNodes(P, Q, m, t);
      sect->ConnectNodes(Q, R, m, t);
      sect->ConnectNodes(R, S, m, t);
      sect->ConnectNodes(S, P, m, t);
      corners = {P, Q, R, S};
      break;
    }
    case Kind::kChannel: {
      CSNode *C1 = node(b - s / 2, -f), *C2 = node(0, -f), *C3 = node(0, f), *C4 = node(b - s / 2, f);
      sect->ConnectNodes(C1, C2, m, t);
      sect->ConnectNodes(C2, C3, m, s);
      sect->ConnectNodes(C3, C4, m, t);
      break;
    }
    case Kind::kAngle: {
      CSNode *L1 = node(b - t / 2, 0), *L2 = node(0, 0), *L3 = node(0, h - t / 2);
      sect->ConnectNodes(L1, L2, m, t);
      sect->ConnectNodes(L2, L3, m, t);
      break;
    }
    case Kind::kNone:
      break;
  }
  comp->AddTail(sect);
  sect->SetName(in.m_strFamilyPrefix + in.m_strEntryName);
  // Hollow sections: each corner rounded on the centre line, R = (r + r2) / 2, the mean of the
  // outer and the inner corner radius; a corner whose fillet does not fit stays sharp.
  // A fillet tool of its own picks each corner's two edges and rounds it without the dialog.
  const double radius = (in.m_dR + in.m_dR2) / 2.0;
  CFilletTool fillet(view, false);
  if (in.m_nFilletDiv > 0)
    for (CSNode* corner : corners) {
      CObList* edges = corner->GetEdgeList();
      if (edges->GetCount() != 2) continue;
      auto* e1 = static_cast<CEdge*>(edges->GetHead());
      auto* e2 = static_cast<CEdge*>(edges->GetTail());
      fillet.RoundCorner(e1, e2, in.m_nFilletDiv, APSDlgFillet::kOptionActiveWidth, radius, true);
    }
  comp->ResetParam();
  return sect;
}
