// Run-time classes of the section bases (profilelib/section.h).
#include "profilelib/section.h"

IMPLEMENT_DYNAMIC(CSection, CGraph)
IMPLEMENT_DYNAMIC(CSectArea, CSection)
IMPLEMENT_DYNAMIC(CSectMeshArea, CSectArea)
