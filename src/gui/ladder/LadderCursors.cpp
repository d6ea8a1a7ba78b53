/*
 * Turns a cursor id into a QCursor, drawing it on the first request and serving it from a static
 * hash afterwards. Three named ids give stock hand shapes, the ids in kNoEntry a drawn no-entry
 * sign, and those in kToolSymbols a pen with the tool's symbol beside it.
 */
#include "LadderCursors.h"

#include <core/ladder/LadderEditHost.h>

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

namespace qm::gui {

namespace {

constexpr int kSize = 32;

/// Where the armed tool can act: the symbol drawn beside the pen.
constexpr std::array<std::pair<int, const char*>, 21> kToolSymbols = {{
    {181, "I"}, {183, "X"}, {184, "Z"}, {185, "Q"}, {186, "Y"}, {196, "M"}, {203, "T"},
    {187, "C"}, {201, "R"}, {193, "G"}, {189, "D"}, {238, "N"}, {577, "F"}, {581, "J"},
    {580, "K"}, {170, "-"}, {165, "|"}, {190, "x"}, {208, "+"}, {167, "\""}, {198, "()"},
}};

/// Where it cannot act.
constexpr std::array<int, 7> kNoEntry = {171, 182, 166, 168, 191, 199, 209};

QCursor ToolCursor(const char* symbol) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(1, 1, 9, 9);  // the pen, its tip at the hot spot
  p.setPen(QPen(Qt::white, 1));
  // One pixel to the right of the black stroke, so the pen shows on dark ground as well.
  p.drawLine(2, 1, 10, 9);
  QFont font = p.font();
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(10, 10, kSize - 10, kSize - 10), Qt::AlignCenter, QString::fromLatin1(symbol));
  return QCursor(pixmap, 0, 0);
}

// The hot spot is the centre of the sign, (16, 16), not the corner as for the pen.
QCursor NoEntryCursor() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::red, 3));
  p.setBrush(Qt::white);
  p.drawEllipse(QRect(6, 6, 20, 20));
  p.drawLine(10, 22, 22, 10);
  return QCursor(pixmap, kSize / 2, kSize / 2);
}

}  // namespace

QCursor LadderCursors::Cursor(int id) {
  static QHash<int, QCursor> cache;
  if (const auto it = cache.constFind(id); it != cache.constEnd()) return *it;
  // The arrow stays for an id that matches no branch below, and it is cached like the others.
  QCursor cursor(Qt::ArrowCursor);
  if (id == LadderCursor::Grid) {
    cursor = QCursor(Qt::PointingHandCursor);
  } else if (id == LadderCursor::PanelHand) {
    cursor = QCursor(Qt::PointingHandCursor);
  } else if (id == LadderCursor::PanelModifier) {
    cursor = QCursor(Qt::OpenHandCursor);
  } else if (std::find(kNoEntry.begin(), kNoEntry.end(), id) != kNoEntry.end()) {
    cursor = NoEntryCursor();
  } else {
    for (const auto& [toolId, symbol] : kToolSymbols) {
      // The ids in the table are distinct, so at most one row matches although the loop runs on.
      if (toolId == id) cursor = ToolCursor(symbol);
    }
  }
  cache.insert(id, cursor);
  return cursor;
}

}  // namespace qm::gui
