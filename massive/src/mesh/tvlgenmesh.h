#pragma once
// CTvlGenMesh: the unstructured mesh generator on one massive section. It loads the section's
// outline with the sub-nodes of its edges, its inner cells (holes for this mesh) and its
// refinement points and graphs into the generator, and turns the finished triangulation into
// mesh nodes and six-node elements of the section's organizer.
//
// Mesh nodes and copy links: an outline or cell corner is meshed at its copy (CSNode::Copy), so
// sections that share a model node share the mesh node; the sub-nodes of an edge are mesh nodes
// themselves, shared by the sections along the edge. A node of the separate-node list gets a
// fresh copy for every section, and an edge that ends at one contributes fresh nodes at its
// sub-nodes' places, so such sections share nothing there.
//
// Alerts of the generator are message boxes (AfxNotify, AfxAskYesNo in mfc/ui.h); the dense-boundary
// question is answered Yes without asking.
#include <unordered_map>
#include <vector>

#include "mfc/mfc.h"
#include "trigen/easymesh.h"

class CSNode;
class CEdge;
class CDeferredLinks;
class CGraph;
class CMeshOrganizer;
class CElement;
class CSectMeshArea;
class NODELIST;

class CTvlGenMesh : public CEasyMesh {
 public:
  CTvlGenMesh();
  // The generator on section, filling organizer (not owned) with elements named elementName;
  // the extent starts at the section's own.
  CTvlGenMesh(CSectMeshArea* section, CMeshOrganizer* organizer, CString elementName);
  // Member-wise copy, except that the cell list stays with the source (the copy owns none).
  CTvlGenMesh(const CTvlGenMesh& src);
  CTvlGenMesh& operator=(const CTvlGenMesh& src);
  // Deletes the cell list when it was not consumed (the nodes are not deleted).
  ~CTvlGenMesh() override;

  // Keeps cells (a list of cells, each a list of its edges in walking order; owned from here,
  // may be null) and meshes: true when the organizer holds the section's elements.
  bool Mesh(CObList* cells, int points, int cellCount, bool quiet);
  // A new six-node element on three corners (mid-side nodes on the split edges between them).
  CElement* NewElem(CSNode* a, CSNode* b, CSNode* c);
  // The element on three corners with its three mid-side nodes given (sides 1-2, 2-3, 3-1),
  // its owner-list entries left to links.
  CElement* NewElem(CSNode* const corner[3], CSNode* const mid[3], CDeferredLinks& links);

  // Hooks of the generator.
  bool Save() override;
  int LoadOuterBoundary() override;
  void LoadRefinementBoundary(int& next) override;
  void LoadInnerBound(int& next) override;
  void Draw_line(double, double, double, double, int) override {}
  bool AlertYN(LPCSTR pszText) override;
  void Alert(LPCSTR pszText) override;
  void DebugAlert(double dValue, LPCSTR pszText, int nCode) override;

  // The document's shared nodes that sections do not share in the mesh (not owned).
  static NODELIST* m_pSepNodeList;

 private:
  // What stands at one load index: a corner (meshed at its copy, fresh for a separate node),
  // a sub-node of an edge (the sub-node itself, or a fresh node when the edge ends at a
  // separate node), or a point that is meshed at its copy.
  struct Source {
    CSNode* node = nullptr;
    bool fresh = false;   // a new node at node's place
    bool corner = false;  // meshed at the node's copy
  };
  // Loads one closed chain of sources from index first (points and the segments between
  // them with mark); returns the index after it.
  int LoadChain(const std::vector<Source>& chain, int first, int mark, double space);
  // The sources of the closed chain along an outline (corners and edge sub-nodes).
  std::vector<Source> OutlineChain() const;
  // The sources of one inner cell, in walking order.
  std::vector<Source> CellChain(CObList* cell) const;
  // Adds edge's sub-nodes in the direction away from `from`.
  void AppendSubNodes(std::vector<Source>& chain, CEdge* edge, const CSNode* from) const;
  static bool IsSeparate(const CSNode* node);
  // Gives the mesh node of a source (made when needed); made nodes are noted in made.
  CSNode* MeshNode(const Source& s, std::vector<CSNode*>& made, std::vector<CSNode*>& renewed);
  void Notify(LPCSTR pszText);

  CString m_strElemName;
  CMeshOrganizer* m_pOrganizer = nullptr;        // not owned
  CSectMeshArea* m_pSection = nullptr;           // not owned
  CObList* m_pCells = nullptr;                   // owned until LoadInnerBound
  std::vector<Source> m_outer;                   // load indices 0 ..
  std::vector<Source> m_extra;                   // load indices after the outer boundary
  std::unordered_map<CSNode*, CSNode*> m_fresh;  // sub-node -> its fresh node in this mesh
  int m_nOuter = 0;
  int m_nNextSegment = 0;
};
