#pragma once
// The edit's scope guards live with the documents they bracket (doc/editguards.h).
#include "doc/editguards.h"
