#pragma once
// CQuadMesher: structured mesher of a four-sided area. It decides whether the outline (four
// nodes joined by four edges) can be gridded, places a grid of nodes over it and asks its
// subclass to turn the strips of grid cells into elements (MakeCellElems).
//
// The grid: R rows by C columns of nodes, anticlockwise whatever the sense of the outline:
// row 0 runs along the first side from corner 0 to corner 1, column 0 along the last side
// from corner 0 to corner 3, so that grid(r, i), grid(r, i + 1), grid(r + 1, i) turn
// anticlockwise. The boundary nodes are the copies of the outline corners (CSNode::Copy) and
// the edges' sub-nodes, so that neighbouring meshes share them; the inner nodes are new.
//
// The area is gridded when: the outline has four nodes in a closed chain of four edges, each
// pair of opposite edges carries the same number of sub-nodes, every corner angle lies
// between minAngle and pi - minAngle, and every grid cell comes out convex and anticlockwise.
// A refused area is left exactly as it was: nothing is created before all checks pass.
#include <vector>

#include "femcells/export.h"
#include "mfc/mfc.h"

class CGraph;
class CSNode;
class NODELIST;

// A matrix of node pointers (not owned), entries addressed by row, then column.
class FEMCELLS_API CObjMat {
 public:
  CObjMat(int rows, int cols) : m_nRows(rows), m_nCols(cols), m_p((size_t)rows * (size_t)cols, nullptr) {}
  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }
  CSNode*& operator()(int r, int c) { return m_p[(size_t)r * (size_t)m_nCols + (size_t)c]; }
  CSNode* operator()(int r, int c) const { return m_p[(size_t)r * (size_t)m_nCols + (size_t)c]; }

 private:
  int m_nRows;
  int m_nCols;
  std::vector<CSNode*> m_p;
};

class FEMCELLS_API CQuadMesher {
 public:
  // The mesher of section (not owned) filling elements (not owned; the subclass appends).
  CQuadMesher(CGraph* pSection, CObList* pElements, CString strName);
  virtual ~CQuadMesher();

  // ---- virtual operations, in slot order ----
  // Makes the elements of the strips row, row + 2, ... of grid (rows r and r + 1 each).
  virtual void MakeCellElems(int kind, int row, int pattern, CObjMat& grid) = 0;
  // Makes all elements of grid: MakeCellElems(kind, 0, evenPattern) and (kind, 1, oddPattern).
  virtual void GenElems(int kind, int evenPattern, int oddPattern, CObjMat& grid);

  // Meshes the section: true when it was gridded and the elements were made; false (nothing
  // created) when it is refused. evenPattern and oddPattern pass to MakeCellElems for the
  // even and the odd strips; minAngle (radians) bounds the corner angles.
  bool Mesh(int kind, int evenPattern, int oddPattern, double minAngle);

  // The document's separate nodes (not owned): a corner listed there gets a mesh node of its
  // own in every section rather than the shared copy.
  static NODELIST* m_pSepNodeList;
  // The node limit of this mesher: a grid of more corner nodes is refused (Mesh returns false)
  // before anything is allocated. No limit unless set; the caller sets it for each mesh.
  void SetNodeLimit(int corners) { m_nMaxNodes = corners; }
  int GetNodeLimit() const { return m_nMaxNodes; }

  CGraph* GetSection() const { return m_pSection; }
  CObList* GetElementList() const { return m_pElements; }
  const CString& GetName() const { return m_strName; }

 protected:
  CGraph* m_pSection;
  CObList* m_pElements;
  CString m_strName;

 private:
  int m_nMaxNodes = 2147483647;

  CQuadMesher(const CQuadMesher&) = delete;
  CQuadMesher& operator=(const CQuadMesher&) = delete;
};
