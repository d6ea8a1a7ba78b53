#include "ScreenFit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qm::gui {

void FitIntoScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // The frame drawn around the client area takes its share of the room.
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const QSize most = room.size() - frame;
  if (window.width() > most.width() || window.height() > most.height()) {
    window.resize(std::min(window.width(), most.width()), std::min(window.height(), most.height()));
  }
  QRect place = window.frameGeometry();
  place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
  place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
  if (place.topLeft() != window.frameGeometry().topLeft()) window.move(place.topLeft());
}

}  // namespace qm::gui
