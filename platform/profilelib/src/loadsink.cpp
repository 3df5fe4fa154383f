// Materials met while a compound loads (loadsink.h).
#include "profilelib/loadsink.h"

#include "profilelib/crsectcomp.h"

// Gathers the materials noted on this thread while a sink lives and adds them to its compound on
// destruction, after the outer sink is current again.
thread_local MaterialLoadSink* MaterialLoadSink::s_pCurrent = nullptr;

MaterialLoadSink::MaterialLoadSink(CCrSectComp* pComp) : m_pComp(pComp), m_pOuter(s_pCurrent) { s_pCurrent = this; }

MaterialLoadSink::~MaterialLoadSink() {
  s_pCurrent = m_pOuter;
  for (CMaterial* m : m_materials) m_pComp->AddMaterial(m);
}

void MaterialLoadSink::Note(CMaterial* pMaterial) {
  if (s_pCurrent && pMaterial) s_pCurrent->m_materials.push_back(pMaterial);
}
