#pragma once
// CElement: a finite element of a meshed area, a geometry graph whose node list holds its
// nodes (corners first). It keeps one result vector per corner (the unit values a solver
// returns there). The process-wide statics hold the section forces that every element
// evaluates its results with and the running extremes of all elements (femcells/statics.h).
//
// CTriElement: the triangle on three corner nodes.
//
// Ownership: an element is owned by its mesh organizer. Its nodes follow the rules of the
// geometry graph (netgeom/snode.h): a node that no element lists any more and that no object
// holds goes with the last element that listed it.
#include <vector>

#include "femcells/export.h"
#include "linalg/linalg.h"
#include "mfc/mfc.h"
#include "netgeom/graph.h"

// Number of stress kinds whose extremes the statics keep.
constexpr int kElementStressKinds = 15;
// Number of section forces the statics hold (N_x, M_y, M_z, V_y, V_z, M_x,stv, M_x,wrp, Bi).
constexpr int kElementForces = 8;

class FEMCELLS_API CElement : public CGraph {
  DECLARE_SERIAL(CElement)
  // Elements come from the process-wide pools (mfc/fixedalloc.h), derived ones by their size.
  DECLARE_FIXED_ALLOC()

 public:
  // Empty element; elements take no section identifier (their identifier is 0).
  CElement();
  // Member-wise copy: the same nodes (each registers the copy as an owner graph), the name and
  // copies of the result vectors.
  CElement(const CElement& src);
  // Frees the result vectors; the graph base releases the nodes.
  ~CElement() override;

  // The graph record, then the result vectors: a count (u32, 0 or the corner count) and per
  // vector its size (u32, at most kMaxResultSize) and its doubles.
  void Serialize(CArchive& ar) override;
  // An element on the outline of its area lists sub-nodes of the outline edges.
  bool MayListSubNodes() const override { return true; }

  // ---- result vectors, one per corner ----
  // n vectors (empty ones), replacing those before.
  void AllocateRes(int n);
  int GetResCount() const { return (int)m_res.size(); }
  bool HasRes() const { return !m_res.empty(); }
  // Vector of corner i (0-based), or null.
  CVector* GetRes(int i);
  const CVector* GetRes(int i) const;
  // Corner i's vector := the n values of v (nothing when i is out of range).
  void SetRes(int i, const double* v, int n);
  void FreeRes() { m_res.clear(); }

  // ---- virtual operations of the elements ----
  // Uniform refinement into smaller elements appended to list; the element itself stays (the
  // caller deletes it). The base makes none.
  virtual void RefineUniform(int nLevel, CObList* list);
  // Extremes of stress kind 'kind' over all elements (from the statics); the base knows no
  // kind and answers false.
  virtual bool GetMaxMinStress(int kind, double& dMax, double& dMin);
  // Value of stress kind 'kind' at corner 'corner' (0-based; -1 the static maximum, -2 the
  // static minimum); the base answers 0.0.
  virtual double GetStressFromIndex(int kind, int corner) const;
  // Section forces for every element: copies the eight values into m_dForce.
  virtual void SetForces(double f[8]);

  // Signed area of the corner polygon in the x, y plane (positive when anticlockwise); 0.0 for
  // fewer than three corners.
  double GetCornerArea() const;
  // Number of corner nodes (3 for triangles).
  virtual int GetCornerCount() const { return 0; }

  // Largest result vector a stored element may carry.
  static constexpr UINT kMaxResultSize = 64;

  // ---- process-wide statics (femcells/statics.h) ----
  static double m_dForce[kElementForces];
  static double m_strMaxStress[kElementStressKinds];
  static double m_strMinStress[kElementStressKinds];
  // Kind of element the meshers make (passed through to the mesher); 6 the six-node triangle.
  static int m_iStaticKind;
  // Number of values per node that result drawing uses.
  static int m_nNodeVal;

 protected:
  std::vector<CVector> m_res;

 private:
  CElement& operator=(const CElement&) = delete;
};

class FEMCELLS_API CTriElement : public CElement {
  DECLARE_SERIAL(CTriElement)

 public:
  // The triangle on c1, c2, c3 (each node registers the element as owner).
  CTriElement(CSNode* c1, CSNode* c2, CSNode* c3);
  CTriElement(const CTriElement& src) : CElement(src) {}
  ~CTriElement() override = default;

  int GetCornerCount() const override { return 3; }
  // Corner i (0..2), or null.
  CSNode* GetCorner(int i) const { return i >= 0 && i < 3 ? GetNodeAt(i) : nullptr; }

 protected:
  // Empty triangle for the archive.
  CTriElement() = default;

 private:
  CTriElement& operator=(const CTriElement&) = delete;
};
