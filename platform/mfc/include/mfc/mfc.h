#pragma once
// Everything of the framework layer: types, points and rectangles, objects, archives, files,
// strings, collections, the number-text formatter, the code-page conversion, the user-facing
// services (message boxes, wait cursor, beep) and documents with their views.
#include "mfc/archive.h"
#include "mfc/array.h"
#include "mfc/codepage.h"
#include "mfc/cstring.h"
#include "mfc/document.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "mfc/format.h"
#include "mfc/geometry.h"
#include "mfc/list.h"
#include "mfc/object.h"
#include "mfc/types.h"
#include "mfc/ui.h"
#include "mfc/window.h"
