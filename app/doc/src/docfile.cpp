// The document file: the document's own fields around the compound's serialization, and the
// snapshots of undo and redo.
#include <memory>
#include <vector>

#include "doc/tarveldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"

void CTarvelDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreDocument(ar);
  else
    LoadDocument(ar);
}

void CTarvelDoc::StoreDocument(CArchive& ar) {
  ar.SetStoreParams(2053, 128);
  // Format version and the class versions of node, edge, axis and graph.
  ar << (int)kFileVersion;
  ar << (BYTE)1 << (BYTE)1 << (BYTE)0 << (BYTE)0;
  TakeResultDisplay();
  int stressKind = GetStressKind();
  (*m_ppSectComp)->Serialize(ar, stressKind);
  ar << (int)(m_pComment ? 1 : 0);
  if (m_pComment) ar << *m_pComment;
  ar << (int)(m_bSubmitComment ? 1 : 0);
  m_pNodes->Serialize(ar);
}

void CTarvelDoc::LoadDocument(CArchive& ar) {
  ar.SetLoadParams(1024);
  int version = 0;
  ar >> version;
  if (version == 0 || version == 1) {
    ar >> CSNode::m_cVer >> CEdge::m_cVer >> CAxis::m_cVer >> CGraph::m_cVer;
  }
  // The node list is published before anything of the model is read.
  UpdateStatics(true);
  // The compound brings its own materials: the constructor's two go.
  CCrSectComp* comp = GetCrSectComp();
  if (!comp) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  std::vector<CObject*> materials;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
    materials.push_back(comp->GetMaterialList()->GetNext(pos));
  comp->GetMaterialList()->RemoveAll();
  for (CObject* m : materials) delete m;
  int stressKind = 0;
  comp->Serialize(ar, stressKind);
  m_nStressKind = stressKind;
  UpdateStatics(false);
  // Every document the program writes has materials ("VOID" cannot be deleted): a compound
  // without any is not a document (a file of zeros reads as one). A document always has its
  // "Default" and "VOID" materials; those the file lacks are added as a new document has them.
  if (comp->GetMaterialList()->IsEmpty()) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  AddDefaultMaterials(comp);
  int hasComment = 0;
  ar >> hasComment;
  if (hasComment != 0) {
    auto comment = std::make_unique<CString>();
    ar >> *comment;
    delete m_pComment;
    m_pComment = comment.release();
  }
  int submit = 0;
  ar >> submit;
  m_bSubmitComment = submit == 1;
  m_pNodes->Serialize(ar);
  SerializeExtra(version, ar);
  // Bytes after the document mean the file is not what was written.
  BYTE extra = 0;
  if (ar.Read(&extra, 1) != 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // A compound stored after a calculation brings its parameters (an area): they belong to the
  // model as read.
  m_bStoredResults = comp->GetParam(0) != 0.0;
  ZoomAllToFit();
}

// ---- undo and redo ----

void CTarvelDoc::StoreSnapshot(CArchive& ar) {
  TakeResultDisplay();
  (*m_ppSectComp)->Serialize(ar);
  m_pNodes->Serialize(ar);
}

CSectComp* CTarvelDoc::LoadSnapshot(CArchive& ar) {
  CSectComp* comp = NewSectComp();
  auto nodes = std::make_unique<NODELIST>();
  try {
    comp->Serialize(ar);
    nodes->Serialize(ar);
  } catch (...) {
    FreeCompound(comp);
    throw;
  }
  delete m_pPendingNodes;
  m_pPendingNodes = nodes.release();
  return comp;
}

void CTarvelDoc::DiscardSnapshot(CSectComp* pLoaded) {
  delete m_pPendingNodes;
  m_pPendingNodes = nullptr;
  FreeCompound(pLoaded);
}
