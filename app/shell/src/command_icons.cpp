// The toolbar icons: each command's SVG drawing rendered crisp at the usual toolbar sizes.
#include "shell/command_icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>

#include "doc/commands.h"

namespace {

const std::map<UINT, const char*>& IconNames() {
  static const std::map<UINT, const char*> names = {
      {ID_CALCULATE, "calculate"},  {ID_STOP_CALCULATE, "stop"},  {ID_FINER, "finer"},
      {ID_COARSER, "coarser"},          {32802, "polyline"},          {32785, "new_node"},
      {32773, "rectangle"},        {32775, "quadrilateral"},     {32777, "triangle"},
      {32813, "polygon"},          {32772, "circle"},            {32969, "standard_sections"},
      {32806, "jack_up"},          {32807, "jack_down"},         {32970, "normalize"},
      {33049, "contour_plot"},     {32991, "axes_increase"},     {32988, "axes_decrease"},
      {32985, "axes_normalize"},   {32975, "axis_x_increase"},   {32977, "axis_x_decrease"},
      {32978, "axis_y_increase"},  {32980, "axis_y_decrease"},   {32981, "axis_z_increase"},
      {32982, "axis_z_decrease"},  {33013, "union"},             {33012, "divide"},
      {32920, "fillet"},           {33019, "taper"},             {33052, "extrude"},
      {33064, "extrusion_decrease"}, {33063, "extrusion_increase"}, {33057, "distance_increase"},
      {33058, "distance_decrease"}, {50009, "pointer"},          {50006, "solid"},
  };
  return names;
}

}  // namespace

QString CommandIconPath(UINT nID) {
  auto it = IconNames().find(nID);
  return it == IconNames().end() ? QString() : QString(":/icons/%1.svg").arg(it->second);
}

QIcon CommandIcon(UINT nID) {
  // Rendered once per command and kept to the end of the process (pixmaps must not be freed
  // by a static destructor after Qt's application object is gone).
  static auto* cache = new std::map<UINT, QIcon>();
  auto cached = cache->find(nID);
  if (cached != cache->end()) return cached->second;
  QIcon icon;
  const QString path = CommandIconPath(nID);
  QSvgRenderer renderer(path);
  if (!path.isEmpty() && renderer.isValid()) {
    for (int size : {16, 24, 32, 48}) {
      QPixmap pixmap(size, size);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      renderer.render(&painter);
      painter.end();
      icon.addPixmap(pixmap);
    }
  }
  (*cache)[nID] = icon;
  return icon;
}
