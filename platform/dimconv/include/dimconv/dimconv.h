#pragma once
// The unit layer in one include.
#include "dimconv/slots.h"
#include "dimconv/statics.h"
#include "dimconv/units.h"
