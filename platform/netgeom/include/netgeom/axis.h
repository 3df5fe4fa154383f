#pragma once
// CAxis: an axis system given by three nodes that it owns: the origin, a point on the
// direction (the first axis) and a point on the normal. The principal axes of a section are
// stored this way.
#include "mfc/mfc.h"
#include "netgeom/export.h"

class CSNode;
class CVector;
class CMatrix;

class NETGEOM_API CAxis : public CObject {
  DECLARE_SERIAL(CAxis)

 public:
  // An axis without nodes (for loading; the nodes come from the archive).
  CAxis();
  // Takes over the three nodes (each must be non-null, not held by another object and not in a
  // graph); the axis deletes them.
  CAxis(CSNode* origin, CSNode* direction, CSNode* normal);
  ~CAxis() override;

  // Stores or loads the three node references (each a new object on loading).
  void Serialize(CArchive& ar) override;

  CSNode* GetOrigin() const { return m_pOrigin; }
  CSNode* GetDirNode() const { return m_pDirection; }
  CSNode* GetNormalNode() const { return m_pNormal; }
  // Moves the three nodes by (dx, dy, dz).
  void Translate(double dx, double dy, double dz);
  // Angle of the direction (origin to direction point) in the x, y plane, atan2 in (-pi, pi].
  double GetAngle() const;
  // Angle at centre from the direction towards from to the direction towards to, in the x, y
  // plane, anticlockwise positive, in (-pi, pi]; 0 when a node is null or coincides with centre.
  static double GetAngle(const CSNode* from, const CSNode* centre, const CSNode* to);
  // A new axis with copies of the three nodes (same places and identifiers).
  CAxis* Copy() const;

  // OpenGL (current context; src/gl/): the two axes as lines from the origin, the first to
  // the direction point and the second of the same length turned by a quarter about the
  // normal (origin to normal point); nothing for an axis without nodes.
  void DrawGL() const;
  // The frame's three axes at a placement: lines from position to position + row i of frame
  // (i = 0, 1, 2; rows are the axes in world coordinates, their length the drawn length).
  static void DrawGL(const CVector& position, const CMatrix& frame);

  // Class-version byte of the document file (read back only).
  static BYTE m_cVer;

 private:
  friend class CSNode;
  // Called by a point being destroyed by someone else: forget it.
  void ForgetNode(const CSNode* node);
  // Takes over one node (holder := this).
  CSNode* Adopt(CSNode* node);
  CSNode* m_pOrigin = nullptr;     // owned
  CSNode* m_pDirection = nullptr;  // owned
  CSNode* m_pNormal = nullptr;     // owned

  CAxis(const CAxis&) = delete;
  CAxis& operator=(const CAxis&) = delete;
};
