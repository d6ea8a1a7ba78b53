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

void DrawLabel(QPainter& p, int commandId) {
  p.setBrush(QColor(220, 220, 230));
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  QFont font = p.font();
  font.setPixelSize(7);
  p.setFont(font);
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString::number(commandId % 100));
}

}  // namespace

QIcon PictureFactory::CommandIcon(int commandId) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  switch (commandId) {
    case cmd::kNewProject: DrawPage(p, true); break;
    case cmd::kOpenProject: DrawFolder(p); break;
    case cmd::kSave: DrawDisk(p); break;
    case cmd::kHelp: DrawHelp(p); break;
    case cmd::kNewStation: DrawStation(p, true); break;
    case cmd::kImportProgram: DrawImport(p); break;
    default: DrawLabel(p, commandId); break;
  }
  return QIcon(pixmap);
}

QPixmap PictureFactory::ModelPicture(qm::ModelPicture kind, const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const bool wide = kind == qm::ModelPicture::WideAc || kind == qm::ModelPicture::WideDc;
  const bool ac = kind == qm::ModelPicture::CompactAc || kind == qm::ModelPicture::WideAc;
  const qreal w = size.width() * (wide ? 0.92 : 0.62);
  const qreal h = size.height() * 0.86;
  const QRectF body((size.width() - w) / 2, (size.height() - h) / 2, w, h);
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(235, 235, 225));
  p.drawRoundedRect(body, 4, 4);
  // Terminal rows top (inputs) and bottom (outputs).
  const int inputs = wide ? 12 : 8;
  const int outputs = wide ? 8 : 4;
  auto terminals = [&](int count, qreal y) {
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
  for (int i = 0; i < 4; ++i)
    p.drawRect(QRectF(lcd.right() + 6 + (i % 2) * 10, lcd.top() + (i / 2) * 10, 8, 8));
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(ac ? QColor(160, 40, 40) : QColor(40, 40, 160));
  p.drawText(QRectF(body.left(), lcd.bottom() + 2, body.width(), 14), Qt::AlignCenter,
             ac ? QStringLiteral("AC 100-240V") : QStringLiteral("DC 24V"));
  return pixmap;
}

}  // namespace qm::gui

namespace qm::gui {

namespace {

struct FbdCache {
  std::optional<QString> editionFolder;  ///< none: beside the executable
  std::map<std::tuple<int, int, int>, QPixmap> pictures;
  std::map<int, QImage> edition;  ///< a null image: looked up, not there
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
  if (!FbdPictureArt::Find(id, &family, &state)) return {};
  return FbdPictureArt::NativeSize(*family);
}

QPixmap PictureFactory::FbdPicture(int id) { return FbdPicture(id, FbdPictureSize(id)); }

QPixmap PictureFactory::FbdPicture(int id, const QSize& size) {
  const FbdPictureArt::Family* family = nullptr;
  int state = 0;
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

void PictureFactory::SetEditionFolder(const QString& folder) {
  FbdCache& cache = Cache();
  cache.editionFolder = folder;
  cache.pictures.clear();
  cache.edition.clear();
}

}  // namespace qm::gui
