#pragma once
// CMGenerator: the tables and hooks of the unstructured triangle mesh generator.
//
// A subclass describes the region through three load hooks, which call LoadPoint and
// LoadSegment; CEasyMesh::Mesh triangulates it and fills the node and element tables, then
// calls Save, in which the subclass reads them. Conditions are reported through the three
// alert hooks. Everything is single-threaded.
//
// Marks of points and segments:
//   1        the outer boundary (closed chains)
//   2        embedded refinement: isolated points (a segment from the point to itself says
//            that the point's spacing value is the wished element size there) and graphs
//            (segments that the mesh keeps as element edges)
//   3, 4, …  inner chains, one mark per chain: holes
// Point spacing values of points that lie on segments are not read: the element size there
// follows the lengths of the loaded segments that meet at the point.
#include <vector>

#include "mfc/types.h"
#include "trigen/export.h"

// The dense-boundary question that Mesh asks (through AlertYN) before it meshes a very large
// boundary; the program answers it itself.
TRIGEN_API extern const char* const kTrigenDenseBoundaryQuestion;

// A point as loaded (the load index is its place in the point table).
struct TRIGEN_API MGPoint {
  double x = 0.0;        // first coordinate (the section's y)
  double y = 0.0;        // second coordinate (the section's z)
  double dSpace = 0.0;   // spacing value given to LoadPoint
  int nMark = 0;         // mark given to LoadPoint
  bool bLoaded = false;  // false for an index that no LoadPoint has filled
};

// A segment table entry. -1 in both point fields marks the end of a chain (the sentinel)
// and an entry never loaded; such entries are skipped.
struct TRIGEN_API MGSegment {
  int nFirst = -1;   // load index of the first point
  int nSecond = -1;  // load index of the second point (equal to nFirst: a refinement point)
  int nMark = 0;     // mark of the chain or graph
  int nValue = 0;    // value given to LoadSegment (kept, not read)
};

// A node of the finished mesh. Nodes 0 to GetPointCount()-1 are the loaded points at their
// load indices; the nodes after them are generated.
struct TRIGEN_API MGNode {
  double x = 0.0;
  double y = 0.0;
  bool bRemoved = false;  // true: the node is in no element (an index never loaded, a point
                          // that lies on an earlier loaded point, a point outside the region)
};

// An element of the finished mesh: three node indices, counter-clockwise.
struct TRIGEN_API MGElement {
  int nNode[3] = {-1, -1, -1};
  bool bRemoved = false;  // true: the element is not part of the mesh (never set in the tables
  bool bOutside = false;  //   that Mesh leaves; a subclass skips an element with either mark)
};

class TRIGEN_API CMGenerator {
 public:
  // Empty tables, expected counts 0.
  CMGenerator();
  virtual ~CMGenerator();
  // Member-wise copy (the tables are copied).
  CMGenerator(const CMGenerator&) = default;
  CMGenerator& operator=(const CMGenerator&) = default;

  // Virtual slots, in this order.
  // Writes the node and element tables as DXF lines to the file at path; false when the file
  // cannot be written.
  virtual bool draw_dxf(LPCSTR pszPath) const;
  // Clears the point and segment tables and calls LoadOuterBoundary, then LoadInnerBound and
  // LoadRefinementBoundary with the next free index (the return of LoadOuterBoundary); then
  // checks what was loaded. False, after an Alert, when a segment names a point never loaded.
  virtual bool Load();
  // Called once by Mesh when the node and element tables are final (also when m_bStop
  // stopped the meshing). The subclass reads the tables; its return is Mesh's return.
  virtual bool Save();
  // Loads the outer boundary from index 0; returns the number of points loaded.
  virtual int LoadOuterBoundary();
  // Loads refinement points and graphs from index next and advances next past them.
  virtual void LoadRefinementBoundary(int& next);
  // Loads the inner chains (holes) from index next and advances next past them. Called
  // before LoadRefinementBoundary.
  virtual void LoadInnerBound(int& next);
  // Draws one line (progress drawing of Mesh with bDrawSteps); the base does nothing.
  virtual void Draw_line(double x1, double y1, double x2, double y2, int nColour);
  // A Yes/No question; true means Yes. The base answers Yes.
  virtual bool AlertYN(LPCSTR pszText);
  // A note or an error text; the base does nothing.
  virtual void Alert(LPCSTR pszText);
  // A diagnostic value with its text; the base does nothing.
  virtual void DebugAlert(double dValue, LPCSTR pszText, int nCode);

  // The process-wide stop flag. Mesh polls it while refining and never lowers it.
  static bool m_bStop;
  // Sets m_bStop (raises it by default).
  static void Stop(bool bStop = true);

  // Services for the load hooks.
  // Enters point index (0 <= index < the node limit) at (y, z) with its spacing value and
  // mark; a later load of the same index replaces it. False (nothing entered) for an index
  // out of range or a coordinate that is not finite; Mesh then fails.
  bool LoadPoint(int index, double y, double z, double dSpace, int nMark);
  // Enters segment index joining points first and second with its mark and value; first =
  // second = -1 enters the end sentinel. A later load of the same index replaces it. False
  // (nothing entered) for an index out of range or a point index below -1 or out of range.
  bool LoadSegment(int index, int nFirst, int nSecond, int nMark, int nValue);

  // Expected counts: the point and segment counts the tables are reserved for (Mesh sets
  // both from its point estimate). A subclass may correct them; loading past them grows the
  // tables, and Mesh meshes every point and every segment entry loaded, whatever they say.
  int m_nExpectedPoints = 0;
  int m_nExpectedSegments = 0;

  // The point table: one past the highest index loaded.
  int GetPointCount() const { return (int)m_aPoints.size(); }
  const MGPoint& GetPoint(int index) const { return m_aPoints[index]; }
  // The segment table: one past the highest index loaded (sentinels included).
  int GetSegmentCount() const { return (int)m_aSegments.size(); }
  const MGSegment& GetSegment(int index) const { return m_aSegments[index]; }
  // The node table of the finished mesh (see MGNode).
  int GetNodeCount() const { return (int)m_aNodes.size(); }
  const MGNode& GetNode(int index) const { return m_aNodes[index]; }
  // The element table of the finished mesh (see MGElement).
  int GetElementCount() const { return (int)m_aElements.size(); }
  const MGElement& GetElement(int index) const { return m_aElements[index]; }

 protected:
  // Empties all four tables.
  void ClearTables();

  std::vector<MGPoint> m_aPoints;      // indexed by load index
  std::vector<MGSegment> m_aSegments;  // indexed by segment index
  std::vector<MGNode> m_aNodes;        // filled by CEasyMesh::Mesh
  std::vector<MGElement> m_aElements;  // filled by CEasyMesh::Mesh
  bool m_bLoadFailed = false;          // a LoadPoint or LoadSegment was refused
};
