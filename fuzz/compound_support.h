#pragma once
// The pieces that the compound fuzz targets of both section kinds share: a compound freed as
// the document frees it, and the compound with the linked-node list stored into memory.
#include <vector>

#include <mfc/mfc.h>
#include <netgeom/netgeom.h>
#include <profilelib/crsectcomp.h>

namespace compound_fuzz {

// The document's way of freeing a compound: the compound, then every material it lists.
inline void DeleteWithMaterials(CCrSectComp* comp) {
  std::vector<CObject*> materials;
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;)
    materials.push_back(comp->GetMaterialList()->GetNext(pos));
  delete comp;
  for (CObject* m : materials) delete m;
}

// The compound, then the linked-node list, as the document stores them.
inline std::vector<BYTE> Store(CCrSectComp* comp, NODELIST& linked) {
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    comp->Serialize(ar);
    linked.Serialize(ar);
    ar.Close();
  }
  return out.GetData();
}

// Loads what Store wrote into comp and linked (published while it loads). What the program
// stored must load: an archive exception traps.
inline void LoadStored(const std::vector<BYTE>& stored, CCrSectComp* comp, NODELIST& linked) {
  NetgeomPublishNodeList(&linked);
  try {
    CMemFile in(stored);
    CArchive ar(&in, CArchive::load);
    comp->Serialize(ar);
    linked.Serialize(ar);
  } catch (CArchiveException&) {
    __builtin_trap();
  }
}

}  // namespace compound_fuzz
