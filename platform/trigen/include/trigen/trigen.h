#pragma once
// The triangle mesh generator layer: statics, tables and hooks, the generator.
#include "trigen/easymesh.h"
#include "trigen/mgenerator.h"
#include "trigen/statics.h"
