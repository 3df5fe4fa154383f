#pragma once
// COGLPickNames: the per-pick table of selection names for objects that are picked by address.
// OpenGL selection names are 32 bits while addresses are 64, so a pick that names objects by
// address hands each object a small handle (1, 2, 3 ... in the order first named) and the view
// turns the name it picked back into the object through this table. Handles are valid from one
// Begin to the next; an object named twice in one pick keeps its first handle.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "sceneview/export.h"

class SCENEVIEW_API COGLPickNames {
 public:
  // Starts a new pick: every handle given out before is forgotten.
  static void Begin();
  // The handle of object within the current pick (a new one when the object was not named
  // yet); 0 for a null object or when the table is full (2^32 - 1 handles).
  static std::uint32_t Name(const void* object);
  // The object of a handle of the current pick; null for 0 or an unknown handle.
  static const void* Object(std::uint32_t name);
  // Number of objects named since Begin.
  static std::uint32_t Count();
};

// The selection buffer of a pick (hits records of name count, nearest depth, farthest depth and
// the names) read for its answer: the innermost name of the hit nearest the viewer, the later
// one of equal depths; 0 without a hit, or where a record runs past the buffer (overflow).
SCENEVIEW_API std::uint32_t NearestPickHit(const std::uint32_t* buffer, std::size_t size, int hits);

// One pick in OpenGL selection mode in the current context: a selection buffer of `names`
// entries, the viewport (0, 0, width, height) in framebuffer pixels, load(viewport) to set the
// pick matrices, a new name table (COGLPickNames::Begin) and draw() to draw with names. The
// answer is NearestPickHit of what was drawn.
SCENEVIEW_API std::uint32_t SelectionPick(int width, int height, std::size_t names,
                                          const std::function<void(const int viewport[4])>& load,
                                          const std::function<void()>& draw);
