// The toolbar icons: each command's SVG drawing rendered crisp at the usual toolbar sizes.
#include "shell/command_icons.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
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

namespace {

constexpr const char* kIndeterminate = "tvlIndeterminate";

// The style's partially checked box, over the plain icon's lower right quarter when there is
// one, else alone.
QIcon IndeterminateIcon(UINT nID) {
  static auto* cache = new std::map<UINT, QIcon>();
  auto cached = cache->find(nID);
  if (cached != cache->end()) return cached->second;
  const QIcon plain = CommandIcon(nID);
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int box = plain.isNull() ? size : size * 3 / 4;
    if (!plain.isNull()) {
      painter.setOpacity(0.6);
      painter.drawPixmap(0, 0, plain.pixmap(size, size));
      painter.setOpacity(1.0);
    }
    QStyleOptionButton option;
    option.state = QStyle::State_NoChange | QStyle::State_Enabled;
    option.rect = QRect(size - box, size - box, box, box);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  (*cache)[nID] = icon;
  return icon;
}

}  // namespace

void ShowCheckState(QAction* action, int check) {
  if (!action) return;
  const UINT nID = action->data().toUInt();
  const bool was = action->property(kIndeterminate).toBool();
  if (check == 2) {
    if (!was) {
      action->setChecked(false);
      action->setCheckable(false);
      action->setIcon(IndeterminateIcon(nID));
      action->setProperty(kIndeterminate, true);
    }
    return;
  }
  if (was) {
    action->setIcon(CommandIcon(nID));
    action->setProperty(kIndeterminate, false);
    action->setCheckable(true);
  }
  if (check != 0) action->setCheckable(true);
  if (action->isCheckable()) action->setChecked(check == 1);
}

bool ShowsIndeterminate(const QAction* action) { return action && action->property(kIndeterminate).toBool(); }
