#pragma once
// What a running tool shows over the cached model: red stippled line strips from its placed
// points to the cursor, red points, and the two-state markers. One function per view kind
// gathers them from the view's logic, so the drawing reads the tools in one place. No OpenGL.
#include <array>
#include <vector>

class CTarvelView;

struct CToolBands {
  using Point = std::array<double, 2>;  // Y', Z' (mm)
  struct Marker {
    Point at;
    int state;  // 1: red with a contrast-coloured centre; other states contrast-coloured
  };
  std::vector<std::vector<Point>> strips;
  std::vector<Point> points;
  std::vector<Marker> markers;
};

// The running tool's bands, points and markers as the view's logic gives them, resolved for the
// cursor.
CToolBands ToolBands(const CTarvelView& view);
