#pragma once
// MaterialLoadSink: while a compound loads, every material that one of its section or segment
// records brings is noted here; when the compound's loading ends (normally or by an archive
// exception) the noted materials join the compound's material list, so that the document frees
// each of them even when the file was cut short before the list. One load at a time per
// thread; nested scopes stack.
#include <vector>

#include "profilelib/export.h"

class CCrSectComp;
class CMaterial;

class PROFILELIB_API MaterialLoadSink {
 public:
  explicit MaterialLoadSink(CCrSectComp* pComp);
  // Lists the noted materials in the compound (AddMaterial keeps each once).
  ~MaterialLoadSink();
  MaterialLoadSink(const MaterialLoadSink&) = delete;
  MaterialLoadSink& operator=(const MaterialLoadSink&) = delete;

  // Notes a material read by a section or segment record; nothing when no compound is loading.
  static void Note(CMaterial* pMaterial);

 private:
  CCrSectComp* m_pComp;
  MaterialLoadSink* m_pOuter;
  std::vector<CMaterial*> m_materials;
  static thread_local MaterialLoadSink* s_pCurrent;
};
