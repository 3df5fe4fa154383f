// The standard-section builders (views/stsectbuild.h).
#include "views/stsectbuild.h"

#include "views/mmodelview.h"
#include "views/thmodelview.h"

CTvlMSect* BuildStandardSection(CMModelView& view, const CStSectInput& in) {
  (void)view;
  (void)in;
  return nullptr;
}

CTvlThSect* BuildStandardSection(CThModelView& view, const CStSectInput& in) {
  (void)view;
  (void)in;
  return nullptr;
}
