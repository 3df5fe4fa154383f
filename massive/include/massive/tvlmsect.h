#pragma once
// CTvlMSect: one area section of a massive model: a closed outline of nodes and plain edges
// with a material, optional inner sections (holes of "VOID" or areas of other materials,
// again CTvlMSect) and, once meshed, a CTvlMeshOrg of six-node elements. It hands the
// solver data and the results over in one fixed element order: its own elements in
// organizer order, then its inner sections depth-first.
//
// CSectMassive: an older class name that archives may hold; it behaves as a CTvlMSect.
#include "massive/export.h"
#include "massive/tvlelement.h"
#include "mfc/mfc.h"
#include "profilelib/section.h"

class CMaterial;
class CMatrix;
class COGLDrawCommand;

class MASSIVE_API CTvlMSect : public CSectMeshArea {
  DECLARE_SERIAL(CTvlMSect)

 public:
  // Empty section (the archive and the shape creators fill it).
  CTvlMSect();
  // Sections on three or four nodes, or on a list of nodes (at least three; consecutive nodes
  // and the last and the first joined): material m, type word 0 of every node, named
  // "Triangle (%u)", "Quad (%u)" or "Polygon (%u)" (identifier minus 4000000000), validated.
  CTvlMSect(CSNode* p1, CSNode* p2, CSNode* p3, CMaterial* m);
  CTvlMSect(CSNode* p1, CSNode* p2, CSNode* p3, CSNode* p4, CMaterial* m);
  CTvlMSect(CObList* pNodes, CMaterial* m);
  ~CTvlMSect() override;

  // ---- overrides and new virtual operations, in slot order ----
  // The meshed-area record, then one reserved object reference (stored null; docs/formats/
  // massive.md). Loading checks that the mesh is a CTvlMeshOrg of CTVLElement objects (bad
  // class otherwise); the reserved reference may name any class: a back-reference is left
  // alone, a new object is kept by the section until ReleaseReserved (it cannot be freed
  // while later records may still refer to it).
  void Serialize(CArchive& ar) override;
  // A new CTvlMSect made by the protected copy constructor.
  CGraph* Copy(bool bKeepID) override;
  // A new plain CEdge between a and b.
  CEdge* CreateEdge(CSNode* a, CSNode* b) override;
  // Meshing of this section (src/calc/meshing.cpp); null on success, this section on failure.
  CObject* Discretize() override;
  // Drawing of the section along a beam axis with coloured end faces (drawing layer).
  virtual void ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1,
                               bool bCap2, double* pColor1, double* pColor2);

  // Section text (massive/areatext.h): the area and its inner sections as one block, scaled
  // by the doubles; reading fills this empty area from the next block (no materials set) and
  // returns the nodes made, 0 when no block was found or it is malformed (pList is not used).
  void ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                        int nDblOpt) override;
  int ASCIIReadGraph(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                     CObList* pList) override;

  // ---- non-virtual members ----
  // The organizer's SetForces(f, bCombine) when meshed; with bCombine the inner sections too.
  void SetForces(double f[8], bool bCombine);
  // The organizer's CalibStress when meshed.
  void CalibStress(const double* values, bool bMinimum, int n);
  // The organizer's CalibCombStress when meshed.
  void CalibCombStress();
  // For each element from element index pos / 6 on: the material identifier into elemMat and
  // the six node identifiers into conn from pos on (pos advances by six per element); then
  // every inner section likewise.
  void InsertFE(long* conn, long* elemMat, int& pos);
  // The organizer's SetStresses, then every inner section's, in the order of InsertFE.
  void SetStresses(double (*stress)[9], int& row, bool bCombine = true);
  // The process-wide stops of the meshed areas and of the mesh generator; no member changes.
  void StopCalc(bool bStop);
  // Drawing of the section and its inner sections along a beam axis (drawing layer).
  void DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1, bool bCap2);

  // The mesh as the massive organizer (null when not meshed).
  CTvlMeshOrg* GetTvlMeshOrg() const;
  // Deletes the object a loaded reserved reference brought (see Serialize), in this section and
  // its inner sections.
  void ReleaseReserved();
  bool HasReserved() const { return m_pReserved != nullptr; }

  // ---- shape creators (src/shapes.cpp); each returns a new section in no compound
  // (or appends new sections to out), owned by the caller. Sizes that are not finite and
  // positive (radii: not negative), flanges that fill the height, webs as wide as the flange,
  // walls that leave no inside, or a circle of fewer than three nodes give null (nothing is
  // made); a fillet that does not fit leaves its corner sharp ----
  static CTvlMSect* CreateCircle(CSNode* pCentre, CSNode* pPoint, CMaterial* m, int i, int j);
  static CTvlMSect* CreateRect(double a, double b, CMaterial* m);
  static void CreateCross(double a, double b, CMaterial* m, CObList* out);
  static CTvlMSect* CreateTriang(double a, double b, CMaterial* m);
  static CTvlMSect* CreateIPE(double h, double b, double tw, double tf, double r, CMaterial* m, int n);
  static CTvlMSect* CreateAngle(double a, double b, double c, double d, double r, CMaterial* m, int n, double r2,
                                int k2);
  static CTvlMSect* CreateFilletRect(double a, double b, double c, double d, double r, double r2, CMaterial* m, int n,
                                     int k2, int mode);

  // The name a constructor gives: format ("Triangle (%u)" ...) with the identifier minus
  // 4000000000.
  void SetNumberedName(const char* format);

 protected:
  // Copy of src: without bKeepID a new name by the size of the outline (at most three nodes
  // "Triangle", four "Quad", more "Polygon") with the copy's identifier; the inner sections are
  // copied too (nodes they share with src stay shared in the copy).
  CTvlMSect(const CTvlMSect& src, bool bKeepID);

 private:
  // Loading: drops the new object that the reserved reference brought (see Serialize).
  static void DiscardReserved(CArchive& ar, CObject* pReserved);
  CObject* m_pReserved = nullptr;  // owned; see Serialize
  CTvlMSect(const CTvlMSect&) = delete;
  CTvlMSect& operator=(const CTvlMSect&) = delete;
};

class MASSIVE_API CSectMassive : public CTvlMSect {
  DECLARE_SERIAL(CSectMassive)

 public:
  CSectMassive() = default;
  ~CSectMassive() override = default;

 protected:
  CSectMassive(const CSectMassive& src, bool bKeepID) : CTvlMSect(src, bKeepID) {}
};
