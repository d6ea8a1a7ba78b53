/*
 * Supplies the program's icons, model pictures, FBD block pictures and diagram cursors. Icons and
 * model pictures are painted by the small Draw functions and kept in DrawnPictures. FBD pictures
 * are looked up by id in FbdPictureArt, then taken from a PNG in the edition folder if there is
 * one and painted otherwise, with the results kept in FbdCache. Both caches are plain statics
 * without locking, and pixmaps need a running GUI application, so everything here belongs on the
 * GUI thread. SetEditionFolder empties the FBD cache, so that later requests read the new folder.
 */
#include "PictureFactory.h"

#include "FbdPictureArt.h"

#include <core/app/ShellCommandIds.h>
#include <core/platform/AppGlobals.h>

#include <QPainter>
#include <QImage>
#include <QPainterPath>

#include <map>
#include <optional>
#include <tuple>

namespace qm::gui {

namespace {

// Like the other small drawings, this works in the 16 x 16 units of SmallIcon and relies on the
// thin black pen set there.
void DrawPage(QPainter& p, bool folded) {
  QPolygonF page;
  page << QPointF(3, 1) << QPointF(10, 1) << QPointF(13, 4) << QPointF(13, 15) << QPointF(3, 15);
  p.setBrush(Qt::white);
  p.drawPolygon(page);
  if (folded) p.drawPolyline(QPolygonF() << QPointF(10, 1) << QPointF(10, 4) << QPointF(13, 4));
}

void DrawFolder(QPainter& p) {
  p.setBrush(QColor(230, 190, 90));
  p.drawRect(QRectF(1, 4, 14, 10));
  p.drawRect(QRectF(1, 2, 6, 2));
}

void DrawDisk(QPainter& p) {
  p.setBrush(QColor(60, 90, 160));
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 2, 8, 5));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(4, 10, 8, 4));
}

void DrawHelp(QPainter& p) {
  p.setBrush(QColor(40, 120, 200));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

// With add set, a green plus is laid over the lower right corner, marking a new station.
void DrawStation(QPainter& p, bool add) {
  p.setBrush(QColor(120, 160, 120));
  p.drawRect(QRectF(1.5, 3.5, 11, 9));
  p.setBrush(QColor(180, 220, 170));
  p.drawRect(QRectF(3.5, 5.5, 7, 3));
  if (!add) return;
  p.setPen(QPen(QColor(0, 130, 0), 2));
  p.drawLine(QPointF(12, 9), QPointF(12, 15));
  p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void DrawImport(QPainter& p) {
  DrawPage(p, true);
  p.setPen(QPen(QColor(0, 100, 200), 2));
  p.drawLine(QPointF(8, 4), QPointF(8, 12));
  p.drawPolyline(QPolygonF() << QPointF(5, 9) << QPointF(8, 12) << QPointF(11, 9));
}

// The fallback for commands without a drawing of their own: a box with the last two digits of the
// id. 1234 shows "34" and 1205 shows "5", so ids that differ by a multiple of 100 look alike.
void DrawLabel(QPainter& p, int commandId) {
  p.setBrush(QColor(220, 220, 230));
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  QFont font = p.font();
  font.setPixelSize(7);
  p.setFont(font);
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString::number(commandId % 100));
}

/// An arrow along a half circle, pointing left (undo) or right (redo).
void DrawTurn(QPainter& p, bool right) {
  p.setPen(QPen(QColor(30, 90, 170), 2));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. Undo runs
  // from 0 to 150 degrees and redo from 30 to 180, so the 30 degrees left open are at the end
  // where the arrow head goes.
  p.drawArc(QRectF(3, 4, 10, 9), right ? 30 * 16 : 0, 150 * 16);
  // The head's tip is at (x, 7) and its barbs lie 3 units towards the middle: for undo the tip is
  // at x 4 and the barbs at x 7.
  const qreal x = right ? 12 : 4;
  const qreal d = right ? -3 : 3;
  p.drawPolyline(QPolygonF() << QPointF(x + d, 4) << QPointF(x, 7) << QPointF(x + d, 10));
}

/// A relay's LCD: a green pane with two text lines.
void DrawLcd(QPainter& p, const QRectF& pane) {
  p.setBrush(QColor(180, 200, 120));
  p.drawRect(pane);
  p.setPen(QPen(QColor(40, 60, 20), 1));
  const qreal y = pane.top() + pane.height() / 3;
  p.drawLine(QPointF(pane.left() + 2, y), QPointF(pane.right() - 2, y));
  // 2 * y - top is two thirds down the pane: with top 3.5 and height 9 the lines are at 6.5 and
  // 9.5. The second is shorter, like the end of a text.
  p.drawLine(QPointF(pane.left() + 2, 2 * y - pane.top()), QPointF(pane.right() - 4, 2 * y - pane.top()));
}

// One shape serves both transfers: the arrow points down at the bar for Write and up away from it
// for Read.
void DrawArrow(QPainter& p, bool down, const QColor& color) {
  p.setPen(QPen(color, 2));
  p.drawLine(QPointF(8, 2), QPointF(8, 10));
  const qreal tip = down ? 10 : 2;
  const qreal back = down ? 7 : 5;
  p.drawPolyline(QPolygonF() << QPointF(5, back) << QPointF(8, tip) << QPointF(11, back));
  // Back to a thin black pen, or the bar would get the arrow's thick coloured outline.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(2.5, 12.5, 11, 3));
}

// Cases that set no pen draw with the thin black one from SmallIcon. The painter lives for one
// icon only, so no case has to restore what it changes.
void DrawSymbol(QPainter& p, PictureFactory::Symbol symbol) {
  using S = PictureFactory::Symbol;
  switch (symbol) {
    case S::Undo: return DrawTurn(p, false);
    case S::Redo: return DrawTurn(p, true);
    case S::Text: return DrawLcd(p, QRectF(1.5, 3.5, 13, 9));
    case S::Panel:
      p.setBrush(QColor(225, 225, 215));
      p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
      return DrawLcd(p, QRectF(3.5, 4.5, 9, 6));
    case S::Link:
      p.setPen(QPen(QColor(90, 90, 90), 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(1, 5, 8, 6));
      p.drawEllipse(QRectF(7, 5, 8, 6));
      return;
    case S::Monitor:
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(1, 4, 14, 8));
      p.setBrush(QColor(30, 90, 170));
      p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
      return;
    case S::Simulator:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 10));
      p.setBrush(QColor(0, 160, 0));
      p.drawPolygon(QPolygonF() << QPointF(6, 4.5) << QPointF(11, 7.5) << QPointF(6, 10.5));
      p.drawLine(QPointF(5, 15), QPointF(11, 15));
      return;
    case S::Rules:
      for (int row = 0; row < 3; ++row) {
        // Rows are 4.5 units apart. The dots are 3 high and start at 2.5, so the line at 4 meets
        // the first dot's centre, and likewise in the rows below.
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(QRectF(1.5, 2.5 + 4.5 * row, 3, 3));
        p.drawLine(QPointF(6, 4 + 4.5 * row), QPointF(15, 4 + 4.5 * row));
      }
      return;
    case S::Run:
      p.setBrush(QColor(0, 170, 0));
      p.drawPolygon(QPolygonF() << QPointF(3, 2) << QPointF(14, 8) << QPointF(3, 14));
      return;
    case S::Stop:
      p.setBrush(QColor(210, 30, 30));
      p.drawRect(QRectF(2.5, 2.5, 11, 11));
      return;
    case S::Quit:
      p.setPen(QPen(QColor(210, 30, 30), 2.5));
      p.drawLine(QPointF(3, 3), QPointF(13, 13));
      p.drawLine(QPointF(13, 3), QPointF(3, 13));
      return;
    case S::Pause:
      p.setBrush(QColor(60, 60, 60));
      p.drawRect(QRectF(3.5, 2.5, 3, 11));
      p.drawRect(QRectF(9.5, 2.5, 3, 11));
      return;
    case S::Power:
      p.setPen(QPen(QColor(200, 120, 0), 2));
      p.setBrush(Qt::NoBrush);
      // Starting at 120 degrees and running 300 leaves a gap from 60 to 120 at the top, where the
      // vertical stroke goes through.
      p.drawArc(QRectF(2, 3, 12, 12), 120 * 16, 300 * 16);
      p.drawLine(QPointF(8, 1), QPointF(8, 8));
      return;
    case S::Read: return DrawArrow(p, false, QColor(0, 130, 0));
    case S::Write: return DrawArrow(p, true, QColor(200, 80, 0));
  }
}

/// The icons and pictures drawn so far: each depends on its arguments only,
/// and every main window, station window and dialog asks for them again.
struct DrawnPictures {
  // Kept apart from the command icons because both maps use plain integers as keys and a symbol's
  // number could equal a command id.
  std::map<int, QIcon> symbols;
  std::map<int, QIcon> commands;
  // Keyed by kind, width and height, so each size is painted afresh and not scaled from another
  // one.
  std::map<std::tuple<int, int, int>, QPixmap> models;
};

DrawnPictures& DrawnSoFar() {
  // Never destroyed: pixmaps must not outlive the application object at exit.
  static auto* drawn = new DrawnPictures();
  return *drawn;
}

/// The picture kept under the key, drawn by `draw` the first time.
template <class Map, class Draw>
typename Map::mapped_type KeptPicture(Map& kept, const typename Map::key_type& key, Draw draw) {
  // draw runs only when the key is missing. The result is returned by value, which is cheap as
  // Qt's pictures share their data until one is changed.
  if (const auto it = kept.find(key); it != kept.end()) return it->second;
  return kept.emplace(key, draw()).first->second;
}

/// A 16 x 16 icon drawn by `draw` with a thin black pen.
template <class Draw>
QIcon SmallIcon(Draw draw) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  draw(p);
  // The painter has to let go of the pixmap before the icon takes it over.
  p.end();
  return QIcon(pixmap);
}

// Declared ahead because ModelPicture calls it before its definition in the next unnamed
// namespace, which is the same namespace as this one.
QPixmap DrawModelPicture(qm::ModelPicture kind, const QSize& size);

}  // namespace

QIcon PictureFactory::SymbolIcon(Symbol symbol) {
  return KeptPicture(DrawnSoFar().symbols, static_cast<int>(symbol),
                     [symbol] { return SmallIcon([symbol](QPainter& p) { DrawSymbol(p, symbol); }); });
}

QIcon PictureFactory::CommandIcon(int commandId) {
  return KeptPicture(DrawnSoFar().commands, commandId, [commandId] {
    return SmallIcon([commandId](QPainter& p) {
      switch (commandId) {
        case cmd::kNewProject: DrawPage(p, true); break;
        case cmd::kOpenProject: DrawFolder(p); break;
        case cmd::kSave: DrawDisk(p); break;
        case cmd::kHelp: DrawHelp(p); break;
        case cmd::kNewStation: DrawStation(p, true); break;
        case cmd::kImportProgram: DrawImport(p); break;
        default: DrawLabel(p, commandId); break;
      }
    });
  });
}

QPixmap PictureFactory::ModelPicture(qm::ModelPicture kind, const QSize& size) {
  return KeptPicture(DrawnSoFar().models, std::make_tuple(static_cast<int>(kind), size.width(), size.height()),
                     [kind, size] { return DrawModelPicture(kind, size); });
}

namespace {

// Paints a relay's front from proportions of the requested size: body, terminals, LCD, keypad and
// supply label. A kind that is not one of the wide ones gets the compact body, and one that is not
// AC gets the DC label.
QPixmap DrawModelPicture(qm::ModelPicture kind, const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const bool wide = kind == qm::ModelPicture::WideAc || kind == qm::ModelPicture::WideDc;
  const bool ac = kind == qm::ModelPicture::CompactAc || kind == qm::ModelPicture::WideAc;
  const qreal w = size.width() * (wide ? 0.92 : 0.62);
  const qreal h = size.height() * 0.86;
  // Centred, as the space left over is halved on each side.
  const QRectF body((size.width() - w) / 2, (size.height() - h) / 2, w, h);
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(235, 235, 225));
  p.drawRoundedRect(body, 4, 4);
  // Terminal rows top (inputs) and bottom (outputs).
  const int inputs = wide ? 12 : 8;
  const int outputs = wide ? 8 : 4;
  auto terminals = [&](int count, qreal y) {
    // Leaves 5 units free at each end and centres a terminal in each step. A body 110 wide with 4
    // terminals has a step of 25 and centres at 17.5, 42.5, 67.5 and 92.5 from its left edge.
    const qreal step = (body.width() - 10) / count;
    for (int i = 0; i < count; ++i) {
      p.setBrush(QColor(150, 150, 150));
      p.drawEllipse(QRectF(body.left() + 5 + i * step + step / 2 - 3, y, 6, 6));
    }
  };
  terminals(inputs, body.top() + 4);
  terminals(outputs, body.bottom() - 10);
  // LCD window and keypad.
  const QRectF lcd(body.left() + body.width() * 0.12, body.top() + body.height() * 0.25,
                   body.width() * 0.5, body.height() * 0.3);
  p.setBrush(QColor(150, 190, 120));
  p.drawRect(lcd);
  p.setBrush(QColor(70, 70, 80));
  // Four keys in two columns and two rows: i % 2 gives the column and i / 2 the row, so key 3 is
  // at the lower right.
  for (int i = 0; i < 4; ++i)
    p.drawRect(QRectF(lcd.right() + 6 + (i % 2) * 10, lcd.top() + (i / 2) * 10, 8, 8));
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(ac ? QColor(160, 40, 40) : QColor(40, 40, 160));
  p.drawText(QRectF(body.left(), lcd.bottom() + 2, body.width(), 14), Qt::AlignCenter,
             ac ? QStringLiteral("AC 100-240V") : QStringLiteral("DC 24V"));
  p.end();
  return pixmap;
}

}  // namespace

}  // namespace qm::gui

namespace qm::gui {

namespace {

struct FbdCache {
  std::optional<QString> editionFolder;  ///< none: beside the executable
  // Finished pictures by id, width and height, whether painted or scaled from a PNG.
  std::map<std::tuple<int, int, int>, QPixmap> pictures;
  std::map<int, QImage> edition;  ///< a null image: looked up, not there
  std::map<int, QPixmap> squaredTall;  ///< the tall pictures drawn square for a tool button
};

FbdCache& Cache() {
  // Never destroyed: pixmaps must not outlive the application object at exit.
  static auto* cache = new FbdCache();
  return *cache;
}

QString EditionFolder() {
  const FbdCache& cache = Cache();
  if (cache.editionFolder) return *cache.editionFolder;
  return QString::fromStdString(g_strAppDir) + QLatin1Char('/') +
         QLatin1String(PictureFactory::kEditionFolderName);
}

// Reads a picture's PNG once. A missing or unreadable file is remembered as a null image, so the
// disk is not asked again, and a file added later goes unnoticed until SetEditionFolder clears the
// map. The returned reference stays valid until then, as inserting into a std::map does not move
// its entries.
const QImage& EditionPicture(int id) {
  auto& edition = Cache().edition;
  auto it = edition.find(id);
  if (it == edition.end()) {
    const QString path = EditionFolder() + QLatin1Char('/') + QString::number(id) + ".png";
    it = edition.emplace(id, QImage(path)).first;
  }
  return it->second;
}

}  // namespace

QSize PictureFactory::FbdPictureSize(int id) {
  const FbdPictureArt::Family* family = nullptr;
  int state = 0;
  // An unknown id gives an invalid size, which counts as empty, so FbdPicture(id) ends up
  // returning a null pixmap for it.
  if (!FbdPictureArt::Find(id, &family, &state)) return {};
  return FbdPictureArt::NativeSize(*family);
}

QPixmap PictureFactory::FbdPicture(int id) { return FbdPicture(id, FbdPictureSize(id)); }

QPixmap PictureFactory::FbdPicture(int id, const QSize& size) {
  const FbdPictureArt::Family* family = nullptr;
  int state = 0;
  // The id must be in the family table even when the folder holds a PNG with its number; the table
  // decides which pictures exist.
  if (size.isEmpty() || !FbdPictureArt::Find(id, &family, &state)) return {};
  auto& pictures = Cache().pictures;
  const auto key = std::make_tuple(id, size.width(), size.height());
  if (const auto it = pictures.find(key); it != pictures.end()) return it->second;
  const QImage& edition = EditionPicture(id);
  QPixmap picture = edition.isNull()
                        ? FbdPictureArt::Draw(*family, state, size)
                        : QPixmap::fromImage(edition.scaled(size, Qt::IgnoreAspectRatio));
  pictures.emplace(key, picture);
  return picture;
}

// Gives a picture fit for a tool button. Pictures that are not tall keep their native size, so
// split points stay 48 x 24. A tall one becomes 48 x 48, squeezed if it comes from a PNG and
// otherwise painted anew with the square shape, which keeps its letters undistorted.
QPixmap PictureFactory::FbdToolPicture(int id) {
  const FbdPictureArt::Family* family = nullptr;
  int state = 0;
  if (!FbdPictureArt::Find(id, &family, &state)) return {};
  if (family->shape != FbdPictureArt::Shape::Tall) return FbdPicture(id);
  const QSize square(48, 48);
  if (!EditionPicture(id).isNull()) return FbdPicture(id, square);
  // A map of its own, because the key (id, 48, 48) in pictures belongs to what FbdPicture makes
  // for that size: the tall drawing squeezed flat. family points into the static table, so
  // capturing the pointer is fine.
  return KeptPicture(Cache().squaredTall, id, [family, state, square] {
    FbdPictureArt::Family drawn = *family;
    drawn.shape = FbdPictureArt::Shape::Square;
    return FbdPictureArt::Draw(drawn, state, square);
  });
}

QList<int> PictureFactory::FbdPictureIds() {
  QList<int> ids;
  for (const FbdPictureArt::Family& family : FbdPictureArt::Families())
    for (int id : family.ids)
      if (!ids.contains(id)) ids.append(id);
  return ids;
}

PictureProvider PictureFactory::FbdPictures() {
  return [](int id) { return FbdPicture(id); };
}

// All three maps must go: their keys do not name the folder, so entries from the old one would
// still be served. Pixmaps already handed out keep their old contents, and callers have to ask
// again.
void PictureFactory::SetEditionFolder(const QString& folder) {
  FbdCache& cache = Cache();
  cache.editionFolder = folder;
  cache.pictures.clear();
  cache.edition.clear();
  cache.squaredTall.clear();
}

// Builds a cross with a mark at its lower right, painted anew on every call. An id without a mark
// gives the arrow.
QCursor PictureFactory::Cursor(int id) {
  // The mark beside the cross tells the tool: wire, note, block, branch point,
  // a segment's direction, a click that toggles or a pick from a palette.
  static const std::map<int, QString> kMarks{{158, QStringLiteral("~")}, {221, QStringLiteral("*")}, {222, QStringLiteral("S+")},
                                             {248, QStringLiteral("T")}, {249, QStringLiteral("+")},
                                             {255, QStringLiteral("|")}, {256, QStringLiteral("-")},
                                             {552, QStringLiteral("^")}, {565, QStringLiteral("#")}, {576, QStringLiteral("o")}};
  const auto mark = kMarks.find(id);
  if (mark == kMarks.end()) return QCursor(Qt::ArrowCursor);
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(8, 0, 8, 16);
  painter.drawLine(0, 8, 16, 8);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.drawText(QRect(14, 14, 16, 16), Qt::AlignCenter, mark->second);
  painter.end();
  // The hot spot is where the two lines of the cross meet.
  return QCursor(picture, 8, 8);
}

}  // namespace qm::gui
