#pragma once
// Section bases: CSection (a geometry graph that is a section of a compound), CSectArea (a
// section area of the massive kind) and CSectMeshArea (a meshed section area). The massive
// library builds on the last two; this layer gives their common statics.
#include "mfc/mfc.h"
#include "netgeom/graph.h"
#include "profilelib/export.h"

class PROFILELIB_API CSection : public CGraph {
  DECLARE_DYNAMIC(CSection)

 public:
  // Empty section; takes CGraph::lIDGraph and advances it.
  CSection() = default;
  // Copy of src (see CGraph's copy constructor).
  CSection(const CSection& src, bool bKeepID) : CGraph(src, bKeepID) {}
  ~CSection() override = default;

 private:
  CSection(const CSection&) = delete;
  CSection& operator=(const CSection&) = delete;
};

class PROFILELIB_API CSectArea : public CSection {
  DECLARE_DYNAMIC(CSectArea)

 public:
  CSectArea() = default;
  CSectArea(const CSectArea& src, bool bKeepID) : CSection(src, bKeepID) {}
  ~CSectArea() override = default;

 private:
  CSectArea(const CSectArea&) = delete;
  CSectArea& operator=(const CSectArea&) = delete;
};

class PROFILELIB_API CSectMeshArea : public CSectArea {
  DECLARE_DYNAMIC(CSectMeshArea)

 public:
  CSectMeshArea() = default;
  CSectMeshArea(const CSectMeshArea& src, bool bKeepID) : CSectArea(src, bKeepID) {}
  ~CSectMeshArea() override = default;

  // Process-wide statics (profilelib/statics.h).
  static bool m_bStop;                       // stop flag of meshing, polled by the meshing loops
  static bool m_bNotifyWarning;              // meshing warnings are reported
  static CObList** m_pSepNodeGraphGroups;    // the active document's per-node groups (not owned)

 private:
  CSectMeshArea(const CSectMeshArea&) = delete;
  CSectMeshArea& operator=(const CSectMeshArea&) = delete;
};
