#include "ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qm::gui {

namespace {

std::optional<QRect> g_roomLimit;

QRect RoomOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return g_roomLimit.value_or(QRect());
  const QRect room = screen->availableGeometry();
  return g_roomLimit ? room.intersected(QRect(room.topLeft(), g_roomLimit->size())) : room;
}

/// The window's contents go into a scroll area that fills it, so the window
/// may be smaller than they need.
void ScrollContents(QWidget& window) {
  const QString name = QStringLiteral("screenFitScroll");
  if (window.findChild<QScrollArea*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
  const QSize needed = window.size().expandedTo(window.minimumSizeHint());
  auto* inner = new QWidget;
  if (QLayout* layout = window.layout()) {
    inner->setLayout(layout);  // takes the layout's widgets along
  } else {
    // Placed by hand: the children keep their places on a page of the window's size.
    std::vector<std::pair<QWidget*, bool>> children;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isWindow()) children.emplace_back(child, child->isHidden());
    }
    for (const auto& [child, hidden] : children) {
      const QRect place = child->geometry();
      child->setParent(inner);
      child->setGeometry(place);
      child->setHidden(hidden);
    }
    inner->setMinimumSize(needed);
  }
  auto* scroll = new QScrollArea(&window);
  scroll->setObjectName(name);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(inner);
  auto* outer = new QVBoxLayout(&window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(needed);
}

/// Fits each dialog as it shows, and once more when it has laid itself out.
class DialogFitter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isWindow()) {
        FitIntoScreen(*dialog);
        QTimer::singleShot(0, dialog, [target = QPointer<QDialog>(dialog)] {
          if (target != nullptr && target->isVisible()) FitIntoScreen(*target);
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void FitIntoScreen(QWidget& window) { FitIntoRoom(window, RoomOf(window)); }

void FitIntoRoom(QWidget& window, const QRect& room) {
  if (room.isEmpty()) return;
  // The frame drawn around the client area takes its share of the room.
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const QSize most = room.size() - frame;
  // A window placed by hand cannot shrink at all; a laid-out one down to its layout's least.
  const QSize least = window.minimumSize().expandedTo(window.layout() != nullptr ? window.minimumSizeHint() : window.size());
  if (least.width() > most.width() || least.height() > most.height()) ScrollContents(window);
  if (window.width() > most.width() || window.height() > most.height()) {
    window.resize(std::min(window.width(), most.width()), std::min(window.height(), most.height()));
  }
  QRect place = window.frameGeometry();
  place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
  place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
  if (place.topLeft() != window.frameGeometry().topLeft()) window.move(place.topLeft());
}

void FitEveryDialogIntoScreen() {
  static QPointer<DialogFitter> fitter;
  if (fitter != nullptr || qApp == nullptr) return;
  fitter = new DialogFitter(qApp);
  qApp->installEventFilter(fitter);
}

void LimitScreenRoom(std::optional<QRect> room) { g_roomLimit = room; }

}  // namespace qm::gui
