// The toolbar icons: each command's SVG drawing rendered crisp at the usual toolbar sizes.
#include "shell/command_icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>

#include "shell/commands.h"

QString CommandIconPath(UINT nID) {
  const CCommand* c = FindCommand(nID);
  return c && c->icon ? QString(":/icons/%1.svg").arg(c->icon) : QString();
}
QIcon CommandIcon(UINT nID) {
  // Rendered once per command and kept to the end of the process (pixmaps must not be freed
  // by a static destructor after Qt's application object is gone).
  static auto* cache = new std::map<UINT, QIcon>();
  auto cached = cache->find(nID);
  if (cached != cache->end()) return cached->second;
  QIcon icon;
  const QString path = CommandIconPath(nID);
  QSvgRenderer renderer;
  if (!path.isEmpty() && renderer.load(path)) {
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
