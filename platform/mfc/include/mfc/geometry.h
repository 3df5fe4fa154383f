/*
 * Does value arithmetic in which a point plus an extent gives a point and the difference of two
 * points gives an extent. A rectangle stores its four edges and works out size, centre and
 * emptiness from them on each call. Edges are kept as given, so swapped ones give negative sizes
 * until NormalizeRect is called.
 */
#pragma once
// CPoint, CSize and CRect: integer points, extents and rectangles (device or logical units,
// y downward as on a page).
#include "mfc/types.h"

struct MFC_API CSize {
  LONG cx = 0;
  LONG cy = 0;
  CSize() = default;
  CSize(int x, int y) : cx(x), cy(y) {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const CSize& o) const { return !(*this == o); }
};

struct MFC_API CPoint {
  LONG x = 0;
  LONG y = 0;
  CPoint() = default;
  CPoint(int px, int py) : x(px), y(py) {}
  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  CPoint operator+(const CSize& s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(const CSize& s) const { return CPoint(x - s.cx, y - s.cy); }
  CSize operator-(const CPoint& p) const { return CSize(x - p.x, y - p.y); }
  CPoint& operator+=(const CSize& s) {
    x += s.cx;
    y += s.cy;
    return *this;
  }
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
};

struct MFC_API CRect {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  CRect() = default;
  CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  CRect(const CPoint& topLeft, const CSize& size)
      : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Division truncates toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Swapped edges count as empty too: left 10 and right 4 give width -6.
  BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  // Left and top are inside, right and bottom outside: edges 0 and 10 hold 9 but not 10, so
  // neighbours sharing an edge never both hold a point.
  BOOL PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  // Both sides move, so the width shrinks by 2 * dx with no stop at zero: width 10 with dx 6
  // becomes -2.
  void DeflateRect(int dx, int dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
  }
  void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy); }
  // Each axis is swapped on its own: (10, 0, 4, 8) becomes (4, 0, 10, 8).
  void NormalizeRect() {
    if (left > right) {
      LONG t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      LONG t = top;
      top = bottom;
      bottom = t;
    }
  }
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const CRect& o) const { return !(*this == o); }
};
