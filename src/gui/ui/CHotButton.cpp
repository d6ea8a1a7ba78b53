/*
 * Connects a push button to a HotButtonModel, which holds the colours, flags and link and decides
 * what a click or mouse move means. Setters change the model and then optionally repaint; mouse,
 * focus and activation events are reported to it, and the button repaints when it answers that
 * something changed. paintEvent first copies the pressed and focus state into the model, then
 * draws from its answers. Tooltip, transparency, menu pointer and images are kept in the widget
 * itself.
 */
#include "CHotButton.h"

#include <core/platform/StringTable.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace qm::gui {

namespace {

// Drops the alpha byte: opaque red 0xFFFF0000 becomes 0xFF0000. A translucent colour therefore
// comes back opaque from GetColor.
qm::Color toColor(const QColor& c) {
  return static_cast<qm::Color>(c.rgb() & 0xFFFFFFu);
}

QColor fromColor(qm::Color c) {
  return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c));
}

}  // namespace

CHotButton::CHotButton(QWidget* parent) : CHotButton(QString(), parent) {}

// The two palette colours are read once, here, so a later palette change does not reach the model.
// The frame colours, in contrast, are looked up at each paint.
CHotButton::CHotButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent),
      mModel(toColor(palette().color(QPalette::Button)),
             toColor(palette().color(QPalette::ButtonText))) {
  // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
  // go unnoticed between enter and leave.
  setMouseTracking(true);
  connect(this, &QPushButton::clicked, this, &CHotButton::OnClicked);
}

CHotButton::~CHotButton() = default;

void CHotButton::repaintIf(bool repaint) {
  if (repaint) update();
}

int CHotButton::SetFlat(bool flat, bool repaint) {
  mModel.SetFlat(flat);
  repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

int CHotButton::SetImageAlignment(quint8 alignment, bool repaint) {
  const int result = mModel.SetImageAlignment(alignment);
  if (result == qm::HotButtonModel::kOk) repaintIf(repaint);
  return result;
}

int CHotButton::SetChecked(int checked, bool repaint) {
  mModel.SetChecked(checked);
  // The value is stored in either mode, but a repaint is requested only in check-box mode.
  if (mModel.isCheckBox()) repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

int CHotButton::ResetColors(bool repaint) {
  mModel.ResetColors();
  repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

int CHotButton::SetColor(quint8 index, const QColor& color, bool repaint) {
  const int result = mModel.SetColor(index, toColor(color));
  if (result == qm::HotButtonModel::kOk) repaintIf(repaint);
  return result;
}

int CHotButton::GetColor(quint8 index, QColor* color) const {
  qm::Color c = 0;
  const int result = mModel.GetColor(index, &c);
  // The output is written only on success, and a null pointer is accepted when the caller wants
  // just the result code.
  if (result == qm::HotButtonModel::kOk && color) *color = fromColor(c);
  return result;
}

int CHotButton::SetDrawBorder(int draw, bool repaint) {
  mModel.SetDrawBorder(draw);
  repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

int CHotButton::SetFlatFocus(int flatFocus, bool repaint) {
  mModel.SetFlatFocus(flatFocus);
  repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

void CHotButton::SetTooltip(const QString& text, bool activate) {
  // Empty text is ignored and the former tooltip stays, so this cannot clear it;
  // EnableTooltip(false) hides it.
  if (text.isEmpty()) return;
  mTooltip = text;
  EnableTooltip(activate);
}

void CHotButton::SetTooltipFromResource(int id, bool activate) {
  const QString text = QString::fromStdString(qm::LoadString(id));
  if (!text.isEmpty()) SetTooltip(text, activate);
}

void CHotButton::EnableTooltip(bool enable) {
  if (mTooltip.isEmpty()) return;
  // mTooltip keeps the text while the widget's own tooltip is emptied, so it can be switched on
  // again later.
  mTooltipActive = enable;
  setToolTip(enable ? mTooltip : QString());
}

void CHotButton::SetTransparent(bool repaint) {
  mTransparent = true;
  repaintIf(repaint);
}

int CHotButton::SetLink(const QString& link) {
  return mModel.SetLink(link.toUtf8().constData());
}

int CHotButton::SetPopupMenu(QMenu* menu, bool repaint) {
  mMenu = menu;
  // The model knows just whether a menu exists, not which one, so this flag must change together
  // with mMenu.
  mModel.setHasMenu(menu != nullptr);
  mModel.setMenuShown(false);
  repaintIf(repaint);
  return qm::HotButtonModel::kOk;
}

int CHotButton::SetIconImages(const QIcon& active, const QIcon& normal) {
  // Both old images go first, so a null active icon leaves the button without images as well as
  // returning 1.
  mImages = {};
  if (active.isNull()) return 1;
  // actualSize never exceeds the requested size: an icon that holds only 16x16 gives a 16x16
  // pixmap, not an enlarged one.
  const QSize size = active.actualSize(QSize(32, 32));
  mImages[0] = active.pixmap(size);
  if (!normal.isNull()) mImages[1] = normal.pixmap(normal.actualSize(QSize(32, 32)));
  update();
  return qm::HotButtonModel::kOk;
}

int CHotButton::SetBitmapImages(const QPixmap& active, const QColor& activeTransparent,
                                const QPixmap& normal, const QColor& normalTransparent) {
  // A null active pixmap clears both slots and ignores the normal one, yet still returns kOk,
  // unlike SetIconImages.
  mImages = {};
  if (!active.isNull()) {
    const std::array<std::pair<QPixmap, QColor>, 2> sources{
        {{active, activeTransparent}, {normal, normalTransparent}}};
    for (std::size_t i = 0; i < sources.size(); ++i) {
      QPixmap pixmap = sources[i].first;
      if (pixmap.isNull()) continue;
      // The transparent colour becomes a mask, so the button shows through.
      if (sources[i].second.isValid()) {
        pixmap.setMask(pixmap.createMaskFromColor(sources[i].second, Qt::MaskInColor));
      }
      mImages[i] = pixmap;
    }
  }
  update();
  return qm::HotButtonModel::kOk;
}

void CHotButton::PaintImage(QPainter& painter, bool hasText, const QRect& client,
                            QRect& textRect) const {
  // The model picks the slot and is told whether a normal image exists. If the chosen slot is
  // empty, nothing is drawn and textRect stays as it was.
  const QPixmap& image = mImages[static_cast<std::size_t>(mModel.imageIndex(!mImages[1].isNull()))];
  if (image.isNull()) return;
  // QRect's right and bottom are the last pixels inside, while the model's rectangles end one past
  // them. A QRect 80 wide at 0 has right() 79 and is passed as 80; the 1 is taken off again below.
  qm::Rect text{textRect.left(), textRect.top(), textRect.right() + 1, textRect.bottom() + 1};
  const qm::Rect place = mModel.PlaceImage(
      hasText, {client.left(), client.top(), client.right() + 1, client.bottom() + 1}, text,
      image.width(), image.height());
  textRect = QRect(QPoint(text.left, text.top), QPoint(text.right - 1, text.bottom - 1));
  if (isEnabled()) {
    painter.drawPixmap(place.left, place.top, image);
  } else {
    // QIcon derives the disabled look from the plain pixmap, so no separate image has to be
    // supplied.
    const QIcon disabled(image);
    painter.drawPixmap(place.left, place.top, disabled.pixmap(image.size(), QIcon::Disabled));
  }
}

void CHotButton::OnClicked() {
  switch (mModel.OnClicked()) {
    case qm::HotButtonModel::ClickAction::Toggled:
      update();
      break;
    case qm::HotButtonModel::ClickAction::ShowMenu:
      // The menu is not owned and may have been destroyed since SetPopupMenu; the guarded pointer
      // is then null and only the repaint remains.
      if (mMenu) {
        mModel.setMenuShown(true);
        // Paints at once, before exec blocks until the menu closes. The shown flag is therefore
        // set before this call and cleared after exec.
        repaint();
        mMenu->exec(mapToGlobal(rect().bottomLeft()));
        mModel.setMenuShown(false);
      }
      update();
      break;
    case qm::HotButtonModel::ClickAction::OpenLink:
      QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(mModel.link())));
      break;
    case qm::HotButtonModel::ClickAction::None:
      break;
  }
}

void CHotButton::paintEvent(QPaintEvent*) {
  // A checkable button shows its checked state pressed in, as the analog
  // tool's ON and OFF buttons show the channel's state.
  mModel.setPressed(isDown() || (isCheckable() && isChecked()));
  // Both states are copied afresh for each paint, before anything is drawn, because the drawing
  // below asks the model rather than the widget.
  mModel.setFocused(hasFocus());
  QPainter p(this);
  const int l = 0;
  const int t = 0;
  const int r = width();
  const int b = height();
  if (!mTransparent) p.fillRect(rect(), fromColor(mModel.backgroundColor()));
  const QPalette& pal = palette();
  // Draws two joined segments, a to m to z, with m as the corner, so one call covers two sides of
  // a frame.
  const auto line = [&p](const QColor& c, QPoint a, QPoint m, QPoint z) {
    p.setPen(c);
    p.drawLine(a, m);
    p.drawLine(m, z);
  };
  const bool pressed = mModel.isPressed();
  if (pressed) {
    p.setPen(pal.color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // Outer and inner frame: light top-left and dark bottom-right when raised,
  // the other way round when pressed.
  const QColor outerTopLeft = pressed ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
  const QColor innerTopLeft = pressed ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
  const QColor outerBottomRight =
      pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
  const QColor innerBottomRight =
      pressed ? pal.color(QPalette::Midlight) : pal.color(QPalette::Dark);
  line(outerTopLeft, {l, b - 1}, {l, t}, {r - 1, t});
  line(innerTopLeft, {l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1});
  // Drawn after the top-left lines, so the two corners they share, bottom left and top right, take
  // this colour. With width 80 the right side lies at x = 79, the last pixel inside.
  line(outerBottomRight, {l, b - 1}, {r - 1, b - 1}, {r - 1, t});
  line(innerBottomRight, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1});

  if (!text().isEmpty()) {
    QRect textRect = rect();
    // The text moves one pixel right and down with a pressed button, but stays put in check-box
    // mode.
    if (pressed && !mModel.isCheckBox()) textRect.translate(1, 1);
    p.setPen(fromColor(mModel.textColor()));
    p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
  }
  if (mModel.drawsFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Must follow initFrom, which sets the option's rectangle to the whole widget.
    option.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void CHotButton::trackMouse(const QPoint& pos, Qt::MouseButtons buttons) {
  const bool over = rect().contains(pos);
  // The third argument tells whether some window of this application is active, not necessarily
  // the button's own.
  if (mModel.mouseMoved(over, buttons & Qt::LeftButton, QApplication::activeWindow() != nullptr)) {
    update();
  }
}

void CHotButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  trackMouse(event->position().toPoint(), event->buttons());
}

void CHotButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  // An enter event does not carry the held buttons, so they are asked from the application; a drag
  // into the button is thus reported with its left button down.
  trackMouse(event->position().toPoint(), QApplication::mouseButtons());
}

void CHotButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click acts as a second click.
  mousePressEvent(event);
}

void CHotButton::CancelHover() {
  // Reached from leaving, losing focus, deactivation and disabling, which can follow one another;
  // the repaint depends on the model's answer.
  if (mModel.CancelHover()) update();
}

void CHotButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  CancelHover();
}

void CHotButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  CancelHover();
}

void CHotButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  // This event comes for both gaining and losing activation, and only the loss ends the hover.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) CancelHover();
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    // Moves the focus on so that keyboard input does not stay with a disabled button. That may
    // already cancel the hover through focusOutEvent; the call below covers a button that had no
    // focus.
    if (hasFocus()) focusNextChild();
    CancelHover();
  }
}

}  // namespace qm::gui
