#pragma once
// CInfoContainer: the counts a model hands out when asked for its size (DM_GetInfo of the
// massive compound): entry 0 mesh nodes, entry 1 elements, entry 2 areas.
#include "linalg/linalg.h"
#include "mfc/mfc.h"
#include "profilelib/export.h"

class PROFILELIB_API CInfoContainer : public CObject {
 public:
  // n entries, all 0.
  explicit CInfoContainer(int n = 3) : m_Info(n) {}
  CLongVector m_Info;
};
