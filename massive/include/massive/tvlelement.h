#pragma once
// CTVLElement: the six-node triangle of a massive mesh (corners 1, 2, 3, then the mid-side
// nodes of sides 1-2, 2-3, 3-1 in the node list). Per corner it keeps the nine unit stresses
// of the solver (u0 sigma_x per unit N_x, u1 per unit M_y, u2 per unit M_z, u3/u4 tau_xy/tau_xz
// per unit V_y, u5/u6 per unit V_z, u7/u8 per unit St. Venant torsion) and turns them into the
// fifteen stress kinds under the forces of the element statics (femcells/statics.h):
//
//   0 Sigma_x due to N     u0 F0          8 Tau_xz due to M_x    u8 F5
//   1 Sigma_x due to M_y   u1 F1          9 Tau_r due to M_x     sqrt(u7^2 + u8^2) F5
//   2 Sigma_x due to M_z   u2 F2         10 Resulting Sigma_x    s = u0 F0 + u1 F1 + u2 F2
//   3 Tau_xy due to V_y    u3 F3         11 Resulting Tau_xy     txy = u3 F3 + u5 F4 + u7 F5
//   4 Tau_xz due to V_y    u4 F3         12 Resulting Tau_xz     txz = u4 F3 + u6 F4 + u8 F5
//   5 Tau_xy due to V_z    u5 F4         13 Resulting Tau        sqrt(txy^2 + txz^2)
//   6 Tau_xz due to V_z    u6 F4         14 Effective stress     sqrt(s^2 + 3 (txy^2 + txz^2))
//   7 Tau_xy due to M_x    u7 F5
//
// The extremes of kinds 0-8 in the statics are unit values (scaled by the force when read);
// those of kinds 9-14 are combined values, valid for the forces current when gathered.
//
// CTvlMeshOrg: the elements of one massive section (owned).
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "massive/export.h"
#include "profilelib/stresskind.h"

// The fifteen stress kinds of a massive section (named with the thin-walled ones).
using MassStressKind = MassiveStressKind;
constexpr int kMassStressKinds = kMassiveStressKinds;

// Unit values per corner.
constexpr int kMassUnitStresses = 9;

class CDeferredLinks;

class MASSIVE_API CTVLElement : public CTriElement {
  DECLARE_SERIAL(CTVLElement)

 public:
  // The triangle on c1, c2, c3; a null mid-side node is the middle node of the edge between
  // its two corners (the existing edge, or a new plain one, split in two and kept, so that the
  // neighbour across the side finds the same node). The mid-side nodes follow the corners in
  // the node list and register the element as an owner.
  CTVLElement(CSNode* c1, CSNode* c2, CSNode* c3, CSNode* m12, CSNode* m23, CSNode* m31);
  // The triangle on three corners and three given mid-side nodes (sides 1-2, 2-3, 3-1; a null
  // one is left out) for a builder of many elements: the nodes join the element's node list
  // now and its owner lists at links.Apply (netgeom/deferredlinks.h).
  CTVLElement(CSNode* const corner[3], CSNode* const mid[3], CDeferredLinks& links);
  // Member-wise copy (same nodes, name and corner vectors).
  CTVLElement(const CTVLElement& src) : CTriElement(src) {}
  // The side edges whose middle node no other element uses go with the element.
  ~CTVLElement() override;

  // The element record (femcells' CElement). Loading refuses (bad index) an element without
  // exactly six distinct nodes or with corner vectors other than none or three of nine values.
  void Serialize(CArchive& ar) override;

  // ---- overrides, in slot order ----
  // Four six-node children (c1, m12, m31), (m12, c2, m23), (m12, m23, m31), (m31, m23, c3), each
  // named like this element, appended to list in that order. The element itself stays.
  void RefineUniform(int nLevel, CObList* list) override;
  // False when all eighteen unit extremes of kinds 0-8 are zero or kind is outside 0-14; else
  // the static extremes times the kind's force factor (exchanged when that turns them round).
  bool GetMaxMinStress(int kind, double& dMax, double& dMin) override;
  // Kind's value at corner 0, 1 or 2; corner -1 the static maximum, -2 the static minimum,
  // times the kind's force factor. 0.0 for a kind outside 0-14, another corner, or a corner
  // without results.
  double GetStressFromIndex(int kind, int corner) const override;
  // The forces of every element (the statics).
  void SetForces(double f[8]) override;

  // ---- non-virtual members ----
  // Takes rows row, row + 1, row + 2 of stress as the corners' unit values (allocated on the
  // first call), extends the unit extremes with them and, with bCombine, the combined extremes
  // with the corners' kinds 9-14; row advances by three.
  void SetStresses(double (*stress)[9], int& row, bool bCombine = true);
  // Static maximum and minimum of kinds 9-14 := this element's values at corner 1.
  void CalibCombStress();
  // Extends the static extremes of kinds 9-14 with this element's values at its three corners
  // (corner by corner, kind by kind), as GetStressFromIndex gives them.
  void WidenCombinedExtremes() const;
  // Extends the unit extremes (kinds 0-8) of the statics with v.
  static void SetMaxMinStress(const double v[9]);
  // sqrt(s^2 + 3 (txy^2 + txz^2)).
  static double GetEffStress(double s, double txy, double txz);
  // Force factor of a kind when its static extreme is read: F0, F1, F2 for kinds 0-2, F3 for
  // 3-4, F4 for 5-6, F5 for 7-8, 1.0 for 9-14 (and for other kinds).
  static double ForceFactor(int kind);
  // Name of a kind as the program shows it ("Sigma_x due to N" ...), or "" outside 0-14.
  static const char* GetStressKindName(int kind);

  // Mid-side node of side i (0: 1-2, 1: 2-3, 2: 3-1), or null.
  CSNode* GetMidNode(int i) const { return i >= 0 && i < 3 ? GetNodeAt(3 + i) : nullptr; }
  // The middle node of the side between a and b, as the constructor finds it for a null
  // mid-side node: the first edge that joins them (CGraph::GetComEdge), else a new plain edge
  // from a to b, divided in two unless it holds exactly one sub-node. Null when a or b is null
  // or both are the same.
  static CSNode* SideMiddleNode(CSNode* a, CSNode* b);

 protected:
  // Empty element for the archive.
  CTVLElement() = default;

 private:
  CTVLElement& operator=(const CTVLElement&) = delete;
};

class MASSIVE_API CTvlMeshOrg : public CMeshOrganizer {
  DECLARE_SERIAL(CTvlMeshOrg)

 public:
  CTvlMeshOrg() = default;
  // DeleteAtOnce, else the elements one by one.
  ~CTvlMeshOrg() override;

  // Deletes every element with the outcome of deleting them one by one in list order (the
  // same objects go; the lists of the nodes and edges that stay lose the same entries and keep
  // their order), in passes over the nodes in address order instead of visits to every node
  // from every element. Only for a mesh of the form the mesh generators make: six-node
  // triangles of exactly this class, each of whose mid-side nodes is the one sub-node of the
  // only edge between its two corners and has no edge of its own, owner lists in step with the
  // elements' node lists, and nodes that go taking only such side edges along. False, nothing
  // changed, for any other mesh (a damaged file, say).
  bool DeleteAtOnce();

  // Nothing for an empty list; the forces of every element (through the first); with
  // bCombine every element's three corners extend the static extremes of kinds 9-14.
  void SetForces(double f[8], bool bCombine);
  // The first element's CalibCombStress (nothing for an empty list).
  void CalibCombStress();
  // Every element in list order SetStresses(stress, row, bCombine).
  void SetStresses(double (*stress)[9], int& row, bool bCombine = true);
};
