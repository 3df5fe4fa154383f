#include "shell/toolbands.h"

#include "views/tarvelview.h"

CToolBands ToolBands(const CTarvelView& view) {
  CToolBands bands;
  const CToolBand band = view.GetToolBand();
  const double cy = view.m_dCursorY, cz = view.m_dCursorZ;
  auto at = [cy, cz](const CBandVertex& v) {
    const CToolPoint p = v.At(cy, cz);
    return CToolBands::Point{p.y, p.z};
  };
  for (const std::vector<CBandVertex>& strip : band.strips) {
    std::vector<CToolBands::Point> points;
    for (const CBandVertex& v : strip) points.push_back(at(v));
    bands.strips.push_back(std::move(points));
  }
  for (const CBandVertex& v : band.points) bands.points.push_back(at(v));
  // The tools' markers are the corners they imply, drawn in the contrast colour.
  for (const CBandVertex& v : band.markers) bands.markers.push_back({at(v), 2});
  // The node a click would pick, as the pointer marks it.
  for (const CBandVertex& v : band.hovered) bands.markers.push_back({at(v), 1});
  return bands;
}
