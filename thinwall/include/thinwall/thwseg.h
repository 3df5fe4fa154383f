#pragma once
// CThWSeg: a segment of a thin-walled section, a straight wall piece between two nodes with a
// wall thickness ("height"), a material (not owned; each segment that refers to a material
// counts as one use of it) and a name. It carries the data of the calculation: its sub-edges
// (the thin-walled elements, owned CThWSeg objects that are not part of the section graph),
// the solver's unit-stress block and the unit stresses along it.
// CBeam is the older segment class that files may still name; it behaves as a segment.
#include "linalg/linalg.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/stresskind.h"
#include "thinwall/export.h"
#include "thinwall/stressforces.h"

class CMaterial;
class COGLDrawCommand;

class THINWALL_API CThWSeg : public CEdge {
  DECLARE_SERIAL(CThWSeg)

 public:
  // Segment from node1 to node2 with material (a use is counted when not null) and
  // thickness; takes the next edge identifier; name "Seg. %u" with identifier - 100000000.
  CThWSeg(CSNode* node1, CSNode* node2, CMaterial* material, double thickness);
  // Deletes the sub-edges, releases the material use, frees the stress data.
  ~CThWSeg() override;

  // The segment record: edge part, thickness, reserved double, reserved object reference
  // (a CAxis, read and discarded), material reference, name (docs/formats/thinwall.md).
  void Serialize(CArchive& ar) override;

  // ---- overrides of CEdge ----
  // Rebuilds the sub-edges from the sub-nodes; returns null.
  CObList* SubDivide() override;
  // The base's node replacement; then node's section merges into the section of the start
  // node when the two differ.
  void SetNewNode(CSNode* node, CSNode* other) override;
  // Deletes sub-edges and stress data, releases the material (material := null), then the
  // base's Reset.
  void Reset() override;
  // At node: two pieces start-node and node-end (through the start node's section's
  // ConnectNodes when it has one), named with "_1" and "_2", returned through first and
  // second; without keep the segment deletes itself, with keep it is parked there and Reset.
  // False (nothing changed) when node is null or an end, or the segment is unconnected.
  bool Split(CSNode* node, CEdge*& first, CEdge*& second, CObList* keep) override;
  // The edge's other two forms serve segments as they are: into n equal parts through the
  // segment's NewSubNode and NewEdge, and at a node through the form above.
  using CEdge::Split;
  // New segment a-b with this thickness and material: null for a null or repeated node.
  // m_nStressP starts at 10; name, sub-edges and stresses are not copied.
  CEdge* Copy(CSNode* a, CSNode* b) override;
  // New segment of this run-time class a-b with this thickness, material and m_nStressP and
  // its own default name.
  CEdge* NewEdge(CSNode* a, CSNode* b) override;

  // ---- new virtual operations, in slot order ----
  // Calls callback with the start node of every sub-edge and then the end node of the last.
  virtual void DM_OnNodes(void (*callback)(CSNode*, void*), void* data);
  // Calls callback with every sub-edge in order.
  virtual void DM_OnElements(void (*callback)(CObject*, void*), void* data);
  // DeleteSubEdges.
  virtual void DM_Clean();
  // DXF output of the wall: the edge base's LINE entity (src/thwseg_dxf.cpp). Not constant,
  // so it stands beside the base's constant operation of the same arguments (which stays
  // visible).
  using CEdge::DrawDFX;
  virtual void DrawDFX(CString strLayer, CFile* file);
  // Length times thickness, mm^2, whatever the material.
  virtual double GetArea();
  // The segment as a primitive of its own: not filled the base's line, filled one quad of
  // GLLine (src/gl/thwseg_gl.cpp); stands beside the base's constant one.
  using CEdge::DrawGL;
  virtual void DrawGL(bool bFilled, CSNode* node);

  // ---- drawing (src/gl/thwseg_gl.cpp; immediate-mode OpenGL into the current context) ----
  // The wall for the caller's primitive: not filled the two end vertices (line), filled the
  // four corners of the wall outline (quad) in the material's colour. Nothing when node is
  // given and is not the start node.
  void GLLine(bool bFilled, const CSNode* node) const override;
  // The name as bitmap text (current display-list font) at the midpoint.
  void DrawEdgeNameGL() override;
  // The stress diagram of kind for the forces in unit-stress order, into the caller's quad
  // primitive: style 0x80 alone the colour band on the wall, 0x80 with other bits the flat
  // diagram in the section plane, without 0x80 the diagram standing out of the plane.
  // polygonMode GL_LINE (6913) draws in the contrast colour, otherwise each point in the ramp
  // colour of its value within the range +-max(|scale max|, |scale min|). A divided segment
  // draws its sub-edges.
  void GLDraw3D(int kind, const double forces[8], int style, int polygonMode, float scale, double max, double min);
  // Arrows of the shear-flow direction (kinds 4, 5, 6, 7 and 10) into the caller's triangle
  // primitive, at most size long.
  void GLDrawShearArrows(int kind, double size, const double forces[8]);
  // Value labels of a stress kind in the current OpenGL context of a result view: start,
  // end and interior value of GetResStress for the forces in unit-stress order, in display
  // units, at the tips of the diagram scaled by scale (in the section plane with flag 0x80).
  // A divided segment labels its sub-edges. A value below 1e-12 of zeroScale (the largest size
  // of the kind in the section; 0 for none) is rounding noise and is written as 0.
  void WriteStressGL(int kind, int flags, float scale, const double forces[8], double zeroScale = 0.0);
  // The wall as a prism between the heights z1 and z2, into the caller's quad primitive
  // (the two flags have no effect). Nothing without material or for "VOID".
  void GLExtrudeDraw(bool bFirst, bool bSecond, double z1, double z2);
  // The wall as a prism between two placements (position and frame of the start and of the
  // end of the member; frames as in CCrSectComp::DrawBeamGL), with end caps on request.
  void GLExtrudeDraw(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1, bool bCap2);

  // ---- accessors ----
  CString GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  double GetHeight() const { return m_dHeight; }
  void SetHeight(double thickness) { m_dHeight = thickness; }
  // The largest wall thickness (mm) a model segment may have, as a coordinate's bound; a
  // thickness is a model thickness when it is a finite number from 0 to that. Loading and the
  // section text refuse any other.
  static constexpr double kLargestThickness = CSNode::kLargestCoordinate;
  static bool IsModelThickness(double thickness) {
    return thickness >= 0.0 && thickness <= kLargestThickness;  // false for a NaN too
  }
  CMaterial* GetMaterial() const { return m_pMaterial; }
  // Releases the use of the old material (when any) and counts a use of the new one.
  void SetMaterial(CMaterial* material);
  // The sub-edge list (null when the segment was never divided) and its size.
  CObList* GetSubEdges() const { return m_pSubEdges; }
  int GetSubEdgeCount() const { return m_pSubEdges ? (int)m_pSubEdges->GetCount() : 0; }
  // Deletes every sub-edge and the list (list := null).
  void DeleteSubEdges();
  // Stress points of one segment at most: a tiny spacing from a short first segment must not
  // make long segments allocate without bound (each point holds a 3 x 9 block of doubles).
  static constexpr int kMaxStressP = 10000;
  // Number of stress points (10 for a new segment, never below 3).
  int GetNStressP() const { return m_nStressP; }
  // Sub-edges first; n := max(3, floor(length / spacing + 1.5)), at most kMaxStressP.
  // Spacing must be positive (others leave n).
  void SetStressP(double spacing);
  // Sub-edges first; mode 0: n := count, -1: n -= count, 1: n += count, other: n := 5; then
  // within 3 ... kMaxStressP.
  void SetStressP(int count, int mode);
  // Node order: node 1 becomes the end with the smaller x, on equal x the smaller y.
  void SetEdgePosDef();
  // The unit-stress block (3 stations by 9 values, row by row) or null.
  const double* GetStressBlock() const { return m_pStressBlock; }
  // The reserved object that an older file held in the segment record (owned), or null.
  CObject* GetReservedObject() const { return m_pReservedObject; }

  // ---- stresses (thinwall/calc/segstress.h) ----
  // Copies the element's 3 x 9 unit-stress block (allocated on first use) and cleans it: in
  // each column the values at or below a thousandth of its largest magnitude become 0.0.
  void SetStresses(const double block[27]);
  // True and the block; false and 27 zeros without one.
  bool GetStresses(double block[27]) const;
  // Frees the unit-stress block, the unit-stress matrix and the diagram points: the element
  // is back to having no results.
  void ClearStresses();
  // With sub-edges: each sub-edge's PostCalc. Else, with a block: the unit-stress matrix and
  // the diagram points at the stress points.
  void PostCalc();
  // {value at start, at end, interior value, its position or -1.0} of a StressKind for the
  // forces in unit-stress order, over the whole segment: a divided segment joins its elements
  // (JoinElementBlocks). False when an element has no block.
  bool GetResStress(int kind, double result[4], const double forces[8]);
  // Widens the running maxima and minima of the twelve kinds (sub-edges first); nothing without
  // a post-calculated matrix.
  void CalcMaxMinStress(double* maxima, double* minima, const double forces[8]);
  // The unit-stress matrix (m_nStressP x 9) and the diagram points (m_nStressP x 6: left
  // face, right face, centre line) of the last PostCalc; unallocated / null before.
  const CMatrix& GetStressMatrix() const { return m_StressMat; }
  const double* GetDiagramPoints() const { return m_pDiagramPts; }

  // Default name of a segment of this identifier: "Seg. %u" with identifier - 100000000.
  static CString DefaultName(ULONG id);

  // Flows instead of stresses (process-wide; thinwall/statics.h).
  static bool m_iDrawFlow;

 protected:
  // Unconnected segment: thickness 0.0, no material, empty name, 10 stress points.
  CThWSeg();
  // A new array (caller deletes[]) of the m_nStressP values of kind along the segment times
  // scale; null without a block or post-calculated matrix or for a kind that is no StressKind.
  double* GetStressArray(const double forces[8], double scale, int kind);

  CString m_strName;
  double m_dHeight = 0.0;
  CMaterial* m_pMaterial = nullptr;  // not owned; one use counted
  CMatrix m_StressMat;               // m_nStressP x 9 unit stresses along the segment
  CObList* m_pSubEdges = nullptr;    // owned list of owned sub-edges
  int m_nStressP = 10;
  double* m_pStressBlock = nullptr;  // owned, 3 x 9
  double* m_pDiagramPts = nullptr;   // owned, m_nStressP x 6

 private:
  // Builds the sub-edges from the sub-node list (SubDivide).
  void CreateSubEdges();
  // The segment's own fields of the record (behind the edge part).
  void StoreOwnPart(CArchive& ar);
  void LoadOwnPart(CArchive& ar);
  // Frees the unit-stress block and the diagram points.
  void FreeStressData();

  CThWSeg* m_pParentSeg = nullptr;       // the segment whose sub-edge this is, or null
  CObject* m_pReservedObject = nullptr;  // owned: what an older file held in the reserved field

  CThWSeg(const CThWSeg&) = delete;
  CThWSeg& operator=(const CThWSeg&) = delete;
};

// The older segment class of the files: loads and stores as "CBeam", behaves as CThWSeg.
class THINWALL_API CBeam : public CThWSeg {
  DECLARE_SERIAL(CBeam)

 protected:
  CBeam() = default;
};
