// Materials met while a massive compound loads (load_sink.h).
#include "load_sink.h"

#include "profilelib/crsectcomp.h"

namespace tvlmass {

// Gathers the materials noted on a thread in its innermost live sink, which adds them to its
// CCrSectComp on destruction.
thread_local MaterialLoadSink* MaterialLoadSink::s_pCurrent = nullptr;

MaterialLoadSink::MaterialLoadSink(CCrSectComp* pComp) : m_pComp(pComp), m_pOuter(s_pCurrent) {
  s_pCurrent = this;
}

MaterialLoadSink::~MaterialLoadSink() {
  // Restored before the loop, so a Note during AddMaterial cannot grow the list being walked.
  s_pCurrent = m_pOuter;
  for (CMaterial* m : m_materials) m_pComp->AddMaterial(m);
}

void MaterialLoadSink::Note(CMaterial* pMaterial) {
  if (s_pCurrent && pMaterial) s_pCurrent->m_materials.push_back(pMaterial);
}

}  // namespace tvlmass
