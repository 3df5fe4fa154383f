#pragma once
// Visibility of the OpenGL view layer: shared, so that its per-pick table exists once.
#if defined(__GNUC__)
#define SCENEVIEW_API __attribute__((visibility("default")))
#else
#define SCENEVIEW_API
#endif
