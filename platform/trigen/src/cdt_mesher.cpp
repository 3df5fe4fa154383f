// The meshing: a constrained Delaunay triangulation of the loaded points and segments with
// exact predicates, the region found by testing one point of every part that the segments
// cut out, refinement by inserted points inside the region, then smoothing.
#include "cdt_mesher.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <queue>
#include <utility>
#include <vector>

namespace trigen {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef K::Point_2 Point;

struct VertexInfo {
  int index = -1;      // load index (the first one for coincident points), -1 when generated
  double size = -1.0;  // wished element size at the vertex; below 0 when not yet known
  int ring = -1;       // place in the point table of the smoothing (-1 before it)
};
struct FaceInfo {
  bool inside = false;  // part of the region
  bool tried = false;   // refinement gave up on this face
  int part = -1;        // part of the triangulation (while the region is found)
};

typedef CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, K> Vb;
typedef CGAL::Triangulation_face_base_with_info_2<FaceInfo, K> Fbi;
typedef CGAL::Constrained_triangulation_face_base_2<K, Fbi> Fb;
typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
typedef CGAL::No_constraint_intersection_requiring_constructions_tag Itag;
typedef CGAL::Constrained_Delaunay_triangulation_2<K, Tds, Itag> CDT;
typedef CDT::Vertex_handle VH;
typedef CDT::Face_handle FH;

// The smallest element area the mesh may hold.
constexpr double kMinArea = 1e-12;
// A triangle is too large when its circumradius exceeds this factor times the wished size.
constexpr double kSizeFactor = 0.72;
// A triangle is badly shaped when circumradius / shortest edge exceeds this bound (about 20.7
// degrees smallest angle); off-centres are placed for it.
constexpr double kQualityBound = 1.4142135623730951;
// A loaded segment longer than this factor times the wished size counts as long: points keep
// kSegmentGap times the wished size away from it instead of staying out of its diametral circle.
constexpr double kLongSegment = 2.5;
constexpr double kSegmentGap = 0.6;
// The most that the element size grows per unit of distance in a refined mesh, as the
// estimate takes it.
constexpr double kGrading = 0.5;
// Loaded points up to this count are triangulated in their load order, more in spatial order.
constexpr std::size_t kOrderedInsertion = 4096;
// Smoothing passes over the generated nodes.
constexpr int kSmoothPasses = 3;

double Area2(const Point& a, const Point& b, const Point& c) {
  return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// The point of one part of the region: its inside status by counting the crossings of a ray to
// +x with the outer chains (mark 1) and with every inner chain (marks 3 and up), each on its own.
bool InRegion(const Point& p, const std::vector<MGSegment>& segs, const std::vector<Point>& pts) {
  int outer = 0;
  std::map<int, int> holes;
  for (const MGSegment& s : segs) {
    if (s.nFirst < 0 || s.nSecond < 0 || s.nFirst == s.nSecond) continue;
    if (s.nMark != 1 && s.nMark < 3) continue;
    const Point& a = pts[s.nFirst];
    const Point& b = pts[s.nSecond];
    bool aAbove = a.y() > p.y(), bAbove = b.y() > p.y();
    if (aAbove == bAbove) continue;
    // The crossing lies right of p when p is on the left of the upward-directed segment.
    CGAL::Orientation o = bAbove ? CGAL::orientation(a, b, p) : CGAL::orientation(b, a, p);
    if (o != CGAL::LEFT_TURN) continue;
    if (s.nMark == 1)
      ++outer;
    else
      ++holes[s.nMark];
  }
  if (outer % 2 == 0) return false;
  for (const auto& h : holes)
    if (h.second % 2 != 0) return false;
  return true;
}

// Integral of 1 / h^2 over a triangle of doubled area area2 on which h runs linearly between
// the values at its corners: the doubled area times the second divided difference of -ln h.
double InverseSquareIntegral(double area2, double a, double b, double c) {
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
  if (!(a > 0.0)) return 0.0;
  if (c - a <= 1e-3 * a) {
    const double m = (a + b + c) / 3.0;
    return 0.5 * area2 / (m * m);
  }
  // ln(y / x) / (y - x), which is 1 / x at y = x.
  auto slope = [](double x, double y) {
    const double t = (y - x) / x;
    return (std::fabs(t) < 1e-6 ? 1.0 - 0.5 * t : std::log1p(t) / t) / x;
  };
  return area2 * (slope(a, b) - slope(b, c)) / (c - a);
}

struct QueueEntry {
  double priority;
  FH face;
  VH v[3];
  bool operator<(const QueueEntry& o) const { return priority < o.priority; }
};

class Mesher {
 public:
  Mesher(const MesherInput& in, MesherOutput& out, CMGenerator& hooks) : m_in(in), m_out(out), m_hooks(hooks) {}
  bool Run();
  // The nodes that Run would generate, from the triangulation of the loaded points alone.
  bool Estimate(MeshEstimate& estimate);

 private:
  bool Build();
  bool Classify();
  void Refine();
  void Smooth();
  void SmoothOnFaces(double minArea2);
  bool Fill();

  double WishedSize(FH f) const;
  void Consider(FH f);
  // Tries to insert p for face f; true when inserted.
  bool TryInsert(const Point& p, FH f, double minDistance, int* encroached, VH* encA, VH* encB);
  double InterpolateSize(const Point& p, FH f) const;

  const MesherInput& m_in;
  MesherOutput& m_out;
  CMGenerator& m_hooks;
  CDT m_cdt;
  std::vector<VH> m_loaded;  // per load index (null when not loaded)
  std::vector<Point> m_pts;  // per load index (the loaded coordinates)
  std::priority_queue<QueueEntry> m_queue;
  // Work storage of TryInsert.
  std::vector<FH> m_zone;
  std::vector<CDT::Edge> m_rim;
  std::vector<VH> m_generated;
  double m_minSize = 0.0;
  double m_maxSize = 0.0;
};

bool Mesher::Estimate(MeshEstimate& estimate) {
  if (!Build() || !Classify()) return false;
  estimate = MeshEstimate();
  for (auto f = m_cdt.finite_faces_begin(); f != m_cdt.finite_faces_end(); ++f) {
    if (!f->info().inside) continue;
    const double area2 = Area2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    // The corners by size; the larger sizes grow from the smaller at most at the grading of
    // refinement (its shape bound lets the elements grow only so fast away from small ones).
    VH v[3] = {f->vertex(0), f->vertex(1), f->vertex(2)};
    std::sort(v, v + 3, [](VH p, VH q) { return p->info().size < q->info().size; });
    auto reach = [](VH from, double size, VH to) {
      return size + kGrading * std::sqrt(CGAL::squared_distance(from->point(), to->point()));
    };
    const double a = v[0]->info().size;
    const double b = std::min(v[1]->info().size, reach(v[0], a, v[1]));
    const double c = std::min({v[2]->info().size, reach(v[0], a, v[2]), reach(v[1], b, v[2])});
    estimate.integral += InverseSquareIntegral(area2, a, b, c);
  }
  estimate.loaded = (double)m_cdt.number_of_vertices();
  return true;
}

bool Mesher::Run() {
  if (!Build()) return false;
  if (!Classify()) return false;
  Refine();
  if (m_in.smooth && !m_out.stopped) Smooth();
  return Fill();
}

bool Mesher::Build() {
  const std::vector<MGPoint>& points = *m_in.points;
  const std::vector<MGSegment>& segs = *m_in.segments;
  m_minSize = m_in.scale * 1e-6;
  m_maxSize = m_in.scale;
  m_loaded.assign(points.size(), VH());
  m_pts.resize(points.size());
  // Coincident points: a point closer than this to one inserted before takes its vertex (the
  // vertex keeps the lowest load index of its points).
  const double snap = m_in.scale * 1e-12;
  std::vector<std::size_t> order;
  order.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i].bLoaded) continue;
    m_pts[i] = Point(points[i].x, points[i].y);
    order.push_back(i);
  }
  // Many points go in along a curve through the plane, so that each lands next to the one
  // before and the triangulation never holds long fans (loaded in outline order, a thin strip
  // flips its whole length at every point). A small region keeps the load order, which decides
  // the triangulation of points on one circle: its mesh stays as it always was.
  if (order.size() > kOrderedInsertion) {
    typedef CGAL::Spatial_sort_traits_adapter_2<K, CGAL::Pointer_property_map<Point>::const_type> SortTraits;
    CGAL::spatial_sort(order.begin(), order.end(), SortTraits(CGAL::make_property_map(std::as_const(m_pts))));
  }
  FH hint;
  for (std::size_t i : order) {
    const Point& p = m_pts[i];
    VH near;
    if (m_cdt.dimension() == 2) {
      CDT::Locate_type lt;
      int li;
      FH f = m_cdt.locate(p, lt, li, hint);
      if (lt == CDT::VERTEX) {
        near = f->vertex(li);
      } else if (f != FH()) {
        for (int k = 0; k < 3; ++k) {
          VH w = f->vertex(k);
          if (m_cdt.is_infinite(w)) continue;
          if (std::sqrt(CGAL::squared_distance(w->point(), p)) <= snap) near = w;
        }
      }
      hint = f;
    }
    VH v = near != VH() ? near : m_cdt.insert(p, hint);
    if (v->info().index < 0 || (int)i < v->info().index) v->info().index = (int)i;
    m_loaded[i] = v;
    hint = v->face();
  }
  if (m_cdt.dimension() < 2) {
    m_out.error = "The region to mesh has no area: its points lie on one line or are too few.";
    return false;
  }
  // Sizes at the loaded points: the mean length of the outline and hole segments that meet
  // there, or the spacing value of a refinement point (a segment from the point to itself).
  std::vector<double> sum(points.size(), 0.0), own(points.size(), -1.0);
  std::vector<int> count(points.size(), 0);
  for (const MGSegment& s : segs) {
    if (s.nFirst < 0 || s.nSecond < 0) continue;
    if (s.nFirst == s.nSecond) {
      double h = points[s.nFirst].dSpace;
      if (std::isfinite(h) && h > 0.0) own[s.nFirst] = own[s.nFirst] < 0.0 ? h : std::min(own[s.nFirst], h);
      continue;
    }
    // Refinement graphs are no division of the boundary: their nodes take the sizes around them.
    if (s.nMark == 2) continue;
    double len = std::sqrt(CGAL::squared_distance(m_pts[s.nFirst], m_pts[s.nSecond]));
    if (!(len > 0.0)) continue;
    sum[s.nFirst] += len;
    sum[s.nSecond] += len;
    ++count[s.nFirst];
    ++count[s.nSecond];
  }
  for (size_t i = 0; i < points.size(); ++i) {
    if (m_loaded[i] == VH()) continue;
    double h = count[i] > 0 ? sum[i] / count[i] : -1.0;
    if (own[i] > 0.0) h = h > 0.0 ? std::min(h, own[i]) : own[i];
    if (h <= 0.0) continue;
    h = std::clamp(h, m_minSize, m_maxSize);
    double& vs = m_loaded[i]->info().size;
    vs = vs < 0.0 ? h : std::min(vs, h);
  }
  // Loaded points without a size take the mean of their neighbours'.
  for (int pass = 0; pass < 8; ++pass) {
    bool missing = false;
    for (auto v = m_cdt.finite_vertices_begin(); v != m_cdt.finite_vertices_end(); ++v) {
      if (v->info().size > 0.0) continue;
      double s = 0.0;
      int n = 0;
      CDT::Vertex_circulator c = m_cdt.incident_vertices(v), done = c;
      do {
        if (!m_cdt.is_infinite(c) && c->info().size > 0.0) {
          s += c->info().size;
          ++n;
        }
      } while (++c != done);
      if (n > 0)
        v->info().size = s / n;
      else
        missing = true;
    }
    if (!missing) break;
  }
  for (auto v = m_cdt.finite_vertices_begin(); v != m_cdt.finite_vertices_end(); ++v)
    if (v->info().size <= 0.0) v->info().size = m_maxSize * 0.1;

  try {
    for (const MGSegment& s : segs) {
      if (s.nFirst < 0 || s.nSecond < 0) continue;
      VH a = m_loaded[s.nFirst], b = m_loaded[s.nSecond];
      if (a == b) continue;
      m_cdt.insert_constraint(a, b);
    }
  } catch (const CDT::Intersection_of_constraints_exception&) {
    m_out.error = "Boundary segments of the region cross each other: the region cannot be meshed.";
    return false;
  }
  return true;
}

bool Mesher::Classify() {
  // Parts: the faces that reach each other without crossing a constrained edge.
  for (auto f = m_cdt.all_faces_begin(); f != m_cdt.all_faces_end(); ++f) f->info() = FaceInfo();
  std::vector<FH> part, undecided;
  std::vector<char> decidedPart;
  bool any = false;
  int parts = 0;
  for (auto f0 = m_cdt.finite_faces_begin(); f0 != m_cdt.finite_faces_end(); ++f0) {
    FH start = f0;
    if (start->info().part >= 0) continue;
    part.clear();
    part.push_back(start);
    start->info().part = parts;
    for (size_t k = 0; k < part.size(); ++k) {
      FH f = part[k];
      for (int i = 0; i < 3; ++i) {
        if (m_cdt.is_constrained(CDT::Edge(f, i))) continue;
        FH g = f->neighbor(i);
        if (m_cdt.is_infinite(g) || g->info().part >= 0) continue;
        g->info().part = parts;
        part.push_back(g);
      }
    }
    // The part's largest faces give a point well inside them.
    std::vector<std::pair<double, FH>> bySize;
    bySize.reserve(part.size());
    for (FH f : part) bySize.push_back({Area2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()), f});
    size_t top = std::min<size_t>(8, bySize.size());
    std::partial_sort(bySize.begin(), bySize.begin() + top, bySize.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    bool inside = false, decided = false;
    for (size_t k = 0; k < top && !decided; ++k) {
      FH f = bySize[k].second;
      const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
      Point p((a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0);
      if (m_cdt.oriented_side(f, p) != CGAL::ON_POSITIVE_SIDE) continue;
      inside = InRegion(p, *m_in.segments, m_pts);
      decided = true;
    }
    ++parts;
    decidedPart.push_back(decided);
    if (!decided) {
      undecided.push_back(start);
      continue;
    }
    for (FH f : part) f->info().inside = inside;
    any = any || inside;
  }
  // A part of faces too thin to hold a point inside them takes the status of a neighbouring
  // part, turned over when the edge between them is a loaded outline or hole segment once.
  if (!undecided.empty()) {
    // Times each loaded segment lies on the outline or a hole (0 for refinement graphs).
    std::map<std::pair<int, int>, int> onBoundary;
    for (const MGSegment& s : *m_in.segments) {
      if (s.nFirst < 0 || s.nSecond < 0) continue;
      int a = m_loaded[s.nFirst]->info().index, b = m_loaded[s.nSecond]->info().index;
      if (a == b) continue;
      int& times = onBoundary[{std::min(a, b), std::max(a, b)}];
      if (s.nMark == 1 || s.nMark >= 3) ++times;
    }
    for (FH start : undecided) {
      int id = start->info().part;
      std::vector<FH> faces;
      for (auto f = m_cdt.finite_faces_begin(); f != m_cdt.finite_faces_end(); ++f)
        if (f->info().part == id) faces.push_back(f);
      bool found = false, inside = false;
      for (size_t k = 0; k < faces.size() && !found; ++k) {
        FH f = faces[k];
        for (int i = 0; i < 3 && !found; ++i) {
          if (!m_cdt.is_constrained(CDT::Edge(f, i))) continue;
          FH g = f->neighbor(i);
          bool across;
          if (m_cdt.is_infinite(g))
            across = false;
          else if (decidedPart[g->info().part])
            across = g->info().inside;
          else
            continue;
          int a = f->vertex(CDT::cw(i))->info().index, b = f->vertex(CDT::ccw(i))->info().index;
          // A piece of a segment that passes through a loaded point tells nothing.
          auto it = onBoundary.find({std::min(a, b), std::max(a, b)});
          if (it == onBoundary.end()) continue;
          inside = across != (it->second % 2 == 1);
          found = true;
        }
      }
      if (!found) {
        m_out.error = "The region holds points so close to a line that its inside cannot be told.";
        return false;
      }
      for (FH f : faces) f->info().inside = inside;
      decidedPart[id] = true;
      any = any || inside;
    }
  }
  if (!any) {
    m_out.error = "The region to mesh is empty: no area lies inside the outer boundary and outside the holes.";
    return false;
  }
  return true;
}

double Mesher::WishedSize(FH f) const {
  return std::min({f->vertex(0)->info().size, f->vertex(1)->info().size, f->vertex(2)->info().size});
}

// Puts a face of the region on the queue when it is too large or badly shaped.
void Mesher::Consider(FH f) {
  if (m_cdt.is_infinite(f) || !f->info().inside || f->info().tried) return;
  const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
  double r2 = CGAL::squared_distance(CGAL::circumcenter(a, b, c), a);
  double lmin2 = std::min({CGAL::squared_distance(a, b), CGAL::squared_distance(b, c), CGAL::squared_distance(c, a)});
  double h = WishedSize(f);
  double sizeRatio = r2 / (kSizeFactor * kSizeFactor * h * h);
  double shapeRatio = r2 / (kQualityBound * kQualityBound * lmin2);
  if (!std::isfinite(r2) || sizeRatio > 1.0 || shapeRatio > 1.0) {
    // Large faces first: the mesh grows finer from coarse to fine, which grades it well.
    double pr = std::isfinite(sizeRatio) ? sizeRatio : std::numeric_limits<double>::max();
    m_queue.push({pr, f, {f->vertex(0), f->vertex(1), f->vertex(2)}});
  }
}

double Mesher::InterpolateSize(const Point& p, FH f) const {
  const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
  double total = Area2(a, b, c);
  double wa = Area2(p, b, c), wb = Area2(a, p, c), wc = Area2(a, b, p);
  double h;
  if (total > 0.0 && wa >= 0.0 && wb >= 0.0 && wc >= 0.0)
    h = (wa * f->vertex(0)->info().size + wb * f->vertex(1)->info().size + wc * f->vertex(2)->info().size) / total;
  else
    h = (f->vertex(0)->info().size + f->vertex(1)->info().size + f->vertex(2)->info().size) / 3.0;
  return std::clamp(h, m_minSize, m_maxSize);
}

bool Mesher::TryInsert(const Point& p, FH f, double minDistance, int* encroached, VH* encA, VH* encB) {
  if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  CDT::Locate_type lt;
  int li;
  FH g = m_cdt.locate(p, lt, li, f);
  if (lt != CDT::FACE && lt != CDT::EDGE) return false;
  if (m_cdt.is_infinite(g) || !g->info().inside) return false;
  if (lt == CDT::EDGE) {
    // Never on a constrained edge (a loaded segment), and only between faces of the region.
    if (m_cdt.is_constrained(CDT::Edge(g, li))) return false;
    FH o = g->neighbor(li);
    if (m_cdt.is_infinite(o) || !o->info().inside) return false;
  }
  std::vector<FH>& zone = m_zone;
  std::vector<CDT::Edge>& rim = m_rim;
  zone.clear();
  rim.clear();
  m_cdt.get_conflicts_and_boundary(p, std::back_inserter(zone), std::back_inserter(rim), g);
  double minArea2 = 2.0 * std::max(kMinArea * 10.0, m_in.scale * m_in.scale * 1e-14);
  double h = InterpolateSize(p, g);
  for (const CDT::Edge& e : rim) {
    VH a = e.first->vertex(CDT::cw(e.second)), b = e.first->vertex(CDT::ccw(e.second));
    if (m_cdt.is_infinite(a) || m_cdt.is_infinite(b)) return false;
    const Point &pa = a->point(), &pb = b->point();
    // A point inside the diametral circle of a loaded segment would make a thin element on it.
    // A segment much longer than the wished size cannot get elements of that size anyway (it
    // is never split): there a point only keeps a distance of about the wished size from it.
    if (m_cdt.is_constrained(e)) {
      double dot = (pa.x() - p.x()) * (pb.x() - p.x()) + (pa.y() - p.y()) * (pb.y() - p.y());
      double len = std::sqrt(CGAL::squared_distance(pa, pb));
      bool crowds = dot <= 0.0 && (len <= kLongSegment * h || std::fabs(Area2(pa, pb, p)) < kSegmentGap * h * len);
      if (crowds) {
        if (encroached) {
          *encroached = 1;
          *encA = a;
          *encB = b;
        }
        return false;
      }
    }
    if (CGAL::squared_distance(pa, p) < minDistance * minDistance) return false;
    // The faces made with the rim stay counter-clockwise and keep an area.
    if (CGAL::orientation(pa, pb, p) != CGAL::LEFT_TURN || Area2(pa, pb, p) < minArea2) return false;
  }
  VH v = m_cdt.insert(p, lt, g, li);
  if (v->info().index >= 0) return false;  // cannot happen: p is on no vertex
  v->info().size = h;
  m_generated.push_back(v);
  ++m_out.generated;
  CDT::Face_circulator fc = m_cdt.incident_faces(v), done = fc;
  do {
    if (!m_cdt.is_infinite(fc)) fc->info() = FaceInfo{true, false, -1};
  } while (++fc != done);
  fc = done;
  do {
    Consider(fc);
  } while (++fc != done);
  if (m_in.drawSteps) {
    CDT::Vertex_circulator vc = m_cdt.incident_vertices(v), vdone = vc;
    do {
      if (!m_cdt.is_infinite(vc)) m_hooks.Draw_line(p.x(), p.y(), vc->point().x(), vc->point().y(), 1);
    } while (++vc != vdone);
  }
  return true;
}

void Mesher::Refine() {
  for (auto f = m_cdt.finite_faces_begin(); f != m_cdt.finite_faces_end(); ++f) Consider(f);
  int loadedCount = (int)m_in.points->size();
  while (!m_queue.empty()) {
    if (CMGenerator::m_bStop) {
      m_out.stopped = true;
      return;
    }
    QueueEntry e = m_queue.top();
    m_queue.pop();
    FH f = e.face;
    // A face handle may have been reused by another face since it was queued.
    if (!f->has_vertex(e.v[0]) || !f->has_vertex(e.v[1]) || !f->has_vertex(e.v[2])) continue;
    if (!f->info().inside || f->info().tried) continue;
    if (loadedCount + m_out.generated >= m_in.maxNodes) {
      m_out.hitLimit = true;
      return;
    }
    const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
    Point cc = CGAL::circumcenter(a, b, c);
    // Off-centre: on the bisector of the shortest edge, no farther from it than a point that
    // would make a triangle of the wished shape with that edge.
    int s = 0;
    double l[3] = {CGAL::squared_distance(b, c), CGAL::squared_distance(c, a), CGAL::squared_distance(a, b)};
    for (int k = 1; k < 3; ++k)
      if (l[k] < l[s]) s = k;
    const Point& p = f->vertex(CDT::ccw(s))->point();
    const Point& q = f->vertex(CDT::cw(s))->point();
    Point m((p.x() + q.x()) / 2.0, (p.y() + q.y()) / 2.0);
    double lmin = std::sqrt(l[s]);
    double dmc = std::sqrt(CGAL::squared_distance(m, cc));
    double reach = lmin * std::sqrt(kQualityBound * kQualityBound - 0.25);
    Point target = cc;
    if (dmc > reach && dmc > 0.0) {
      double t = reach / dmc;
      target = Point(m.x() + (cc.x() - m.x()) * t, m.y() + (cc.y() - m.y()) * t);
    }
    double h = WishedSize(f);
    double minDistance = std::max(m_minSize * 0.5, 0.25 * std::min(lmin, h));
    int encroached = 0;
    VH ea, eb;
    if (TryInsert(target, f, minDistance, &encroached, &ea, &eb)) continue;
    // The loaded segment it would crowd gets the apex of a well-shaped element on it instead.
    if (encroached) {
      const Point &pa = ea->point(), &pb = eb->point();
      double len = std::sqrt(CGAL::squared_distance(pa, pb));
      double nx = -(pb.y() - pa.y()) / len, ny = (pb.x() - pa.x()) / len;
      // The normal towards the side the candidate lies on.
      if ((target.x() - pa.x()) * nx + (target.y() - pa.y()) * ny < 0.0) {
        nx = -nx;
        ny = -ny;
      }
      double d = 0.8660254037844386 * len;
      Point apex((pa.x() + pb.x()) / 2.0 + nx * d, (pa.y() + pb.y()) / 2.0 + ny * d);
      if (TryInsert(apex, f, 0.5 * len, nullptr, nullptr, nullptr)) continue;
    }
    // A face that stays: refinement leaves it alone until a neighbour's insertion replaces it.
    if (f->has_vertex(e.v[0]) && f->has_vertex(e.v[1]) && f->has_vertex(e.v[2])) f->info().tried = true;
  }
}

// Quality of a triangle: twice its area over the sum of its squared edges (largest when
// equilateral); negative when it turned clockwise.
double Shape(const Point& a, const Point& b, const Point& c) {
  double s = CGAL::squared_distance(a, b) + CGAL::squared_distance(b, c) + CGAL::squared_distance(c, a);
  return s > 0.0 ? Area2(a, b, c) / s : -1.0;
}

// Interleaves the bits of two 16-bit cell numbers (a Morton key).
std::uint32_t Interleave(std::uint32_t x, std::uint32_t y) {
  auto spread = [](std::uint32_t v) {
    v &= 0xFFFF;
    v = (v | (v << 8)) & 0x00FF00FF;
    v = (v | (v << 4)) & 0x0F0F0F0F;
    v = (v | (v << 2)) & 0x33333333;
    v = (v | (v << 1)) & 0x55555555;
    return v;
  };
  return spread(x) | (spread(y) << 1);
}

void Mesher::Smooth() {
  double minArea2 = 2.0 * std::max(kMinArea * 10.0, m_in.scale * m_in.scale * 1e-14);
  // Nodes are visited in the order of a curve through the plane, so that the neighbours of a
  // node were mostly visited just before (a large speed-up for large meshes).
  if (!m_generated.empty()) {
    double x0 = m_generated[0]->point().x(), x1 = x0, y0 = m_generated[0]->point().y(), y1 = y0;
    for (VH v : m_generated) {
      x0 = std::min(x0, v->point().x());
      x1 = std::max(x1, v->point().x());
      y0 = std::min(y0, v->point().y());
      y1 = std::max(y1, v->point().y());
    }
    double span = std::max({x1 - x0, y1 - y0, m_minSize});
    std::vector<std::pair<std::uint32_t, VH>> keyed;
    keyed.reserve(m_generated.size());
    for (VH v : m_generated) {
      auto cx = (std::uint32_t)std::clamp((v->point().x() - x0) / span * 65535.0, 0.0, 65535.0);
      auto cy = (std::uint32_t)std::clamp((v->point().y() - y0) / span * 65535.0, 0.0, 65535.0);
      keyed.push_back({Interleave(cx, cy), v});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) m_generated[i] = keyed[i].second;
  }
  // The neighbours of every node in the order of the faces around it from the node's face (the
  // order in which CGAL's vertex circulator meets them: each face's vertex after the node; the
  // face's vertex before it is the next neighbour), and the points of the nodes and their
  // neighbours in one table: the passes read the table instead of the faces. The table takes
  // every move at once, so each node sees the moves made before it; the nodes take their
  // final places at the end.
  const std::size_t nodes = m_generated.size();
  std::vector<int> start(nodes + 1, 0);
  std::vector<int> ring;
  std::vector<Point> pts;
  ring.reserve(7 * nodes);
  pts.reserve(nodes + nodes / 4 + 16);
  for (std::size_t g = 0; g < nodes; ++g) {
    m_generated[g]->info().ring = (int)g;
    pts.push_back(m_generated[g]->point());
  }
  bool finite = true;
  for (std::size_t g = 0; g < nodes && finite; ++g) {
    VH v = m_generated[g];
    CDT::Face_circulator fc = m_cdt.incident_faces(v), fdone = fc;
    do {
      VH b = fc->vertex(CDT::ccw(fc->index(v)));
      if (m_cdt.is_infinite(b)) {
        finite = false;
        break;
      }
      if (b->info().ring < 0) {
        b->info().ring = (int)pts.size();
        pts.push_back(b->point());
      }
      ring.push_back(b->info().ring);
    } while (++fc != fdone);
    start[g + 1] = (int)ring.size();
  }
  if (!finite) {
    SmoothOnFaces(minArea2);
    return;
  }
  std::vector<char> moved(nodes, 0);
  auto place = [&] {
    for (std::size_t g = 0; g < nodes; ++g)
      if (moved[g]) m_generated[g]->set_point(pts[g]);
  };
  for (int pass = 0; pass < kSmoothPasses; ++pass) {
    for (std::size_t g = 0; g < nodes; ++g) {
      if (CMGenerator::m_bStop) {
        place();
        return;
      }
      const int* r = ring.data() + start[g];
      const int n = start[g + 1] - start[g];
      double sx = 0.0, sy = 0.0;
      for (int k = 0; k < n; ++k) {
        sx += pts[(std::size_t)r[k]].x();
        sy += pts[(std::size_t)r[k]].y();
      }
      if (n < 3) continue;
      const Point old = pts[g];
      const Point to(sx / n, sy / n);
      // Worst shape around the node before and after the move: the move stands only when
      // every element stays counter-clockwise with an area and the worst one does not worsen.
      double before = 1.0, after = 1.0;
      bool ok = true;
      for (int k = 0; k < n && ok; ++k) {
        const Point& b = pts[(std::size_t)r[k]];
        const Point& c = pts[(std::size_t)r[k + 1 < n ? k + 1 : 0]];
        before = std::min(before, Shape(old, b, c));
        double s = Shape(to, b, c);
        if (CGAL::orientation(to, b, c) != CGAL::LEFT_TURN || Area2(to, b, c) < minArea2) ok = false;
        after = std::min(after, s);
      }
      if (ok && after >= before) {
        pts[g] = to;
        moved[g] = 1;
      }
    }
  }
  place();
}

// The smoothing walking the faces around each node (for a node next to the infinite vertex).
void Mesher::SmoothOnFaces(double minArea2) {
  for (int pass = 0; pass < kSmoothPasses; ++pass) {
    for (VH v : m_generated) {
      if (CMGenerator::m_bStop) return;
      double sx = 0.0, sy = 0.0;
      int n = 0;
      CDT::Vertex_circulator vc = m_cdt.incident_vertices(v), vdone = vc;
      do {
        sx += vc->point().x();
        sy += vc->point().y();
        ++n;
      } while (++vc != vdone);
      if (n < 3) continue;
      Point old = v->point();
      Point moved(sx / n, sy / n);
      double before = 1.0, after = 1.0;
      bool ok = true;
      CDT::Face_circulator fc = m_cdt.incident_faces(v), fdone = fc;
      do {
        int i = fc->index(v);
        const Point& b = fc->vertex(CDT::ccw(i))->point();
        const Point& c = fc->vertex(CDT::cw(i))->point();
        before = std::min(before, Shape(old, b, c));
        double s = Shape(moved, b, c);
        if (CGAL::orientation(moved, b, c) != CGAL::LEFT_TURN || Area2(moved, b, c) < minArea2) ok = false;
        after = std::min(after, s);
      } while (ok && ++fc != fdone);
      if (ok && after >= before) v->set_point(moved);
    }
  }
}

bool Mesher::Fill() {
  const std::vector<MGPoint>& points = *m_in.points;
  int loadedCount = (int)points.size();
  m_out.nodes.assign(loadedCount, MGNode());
  std::vector<char> used(loadedCount, 0);
  for (int i = 0; i < loadedCount; ++i) {
    m_out.nodes[i].x = points[i].x;
    m_out.nodes[i].y = points[i].y;
    m_out.nodes[i].bRemoved = true;
  }
  int next = loadedCount;
  for (VH v : m_generated) v->info().index = next++;
  m_out.nodes.resize(next);
  for (VH v : m_generated) {
    MGNode& n = m_out.nodes[v->info().index];
    n.x = v->point().x();
    n.y = v->point().y();
    n.bRemoved = false;
  }
  m_out.elements.clear();
  for (auto f = m_cdt.finite_faces_begin(); f != m_cdt.finite_faces_end(); ++f) {
    if (!f->info().inside) continue;
    MGElement e;
    for (int k = 0; k < 3; ++k) e.nNode[k] = f->vertex(k)->info().index;
    double area = Area2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()) / 2.0;
    if (!(area > kMinArea)) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "The region holds points so close to a line or to each other that an element of no "
                    "area results near (%g, %g).",
                    f->vertex(0)->point().x(), f->vertex(0)->point().y());
      m_out.error = text;
      return false;
    }
    for (int k = 0; k < 3; ++k)
      if (e.nNode[k] < loadedCount) used[e.nNode[k]] = 1;
    m_out.elements.push_back(e);
  }
  for (int i = 0; i < loadedCount; ++i) m_out.nodes[i].bRemoved = !used[i];
  if (m_out.elements.empty()) {
    m_out.error = "The region to mesh is empty.";
    return false;
  }
  return true;
}

}  // namespace

bool EstimateMesher(const MesherInput& in, MeshEstimate& estimate, std::string& error, CMGenerator& hooks) {
  MesherOutput out;
  try {
    Mesher m(in, out, hooks);
    if (m.Estimate(estimate)) return true;
    error = out.error;
  } catch (const std::bad_alloc&) {
    error = "The mesh generator ran out of memory.";
  } catch (const std::exception& e) {
    error = std::string("The mesh generator failed: ") + e.what();
  }
  return false;
}

bool RunMesher(const MesherInput& in, MesherOutput& out, CMGenerator& hooks) {
  // The output's tables keep their storage from an earlier meshing.
  out.nodes.clear();
  out.elements.clear();
  out.generated = 0;
  out.hitLimit = false;
  out.stopped = false;
  out.error.clear();
  try {
    Mesher m(in, out, hooks);
    return m.Run();
  } catch (const std::bad_alloc&) {
    out.error = "The mesh generator ran out of memory.";
  } catch (const std::exception& e) {
    out.error = std::string("The mesh generator failed: ") + e.what();
  }
  out.nodes.clear();
  out.elements.clear();
  return false;
}

}  // namespace trigen
