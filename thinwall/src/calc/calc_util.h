#pragma once
// Small helpers of the calculation sources.
#include "mfc/mfc.h"

namespace tvlthin {

// DYNAMIC_DOWNCAST that evaluates its argument once (the macro evaluates it up to three
// times, which must not happen with a list walk such as GetNext(pos)).
template <class T>
T* DownCast(CObject* object) {
  return object && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}

}  // namespace tvlthin
