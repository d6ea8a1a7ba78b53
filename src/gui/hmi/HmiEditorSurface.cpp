/*
 * Draws the page preview and the glyph palette of an HMI/Text editor and routes mouse and keyboard
 * input back to it. Two child canvases cover parts of the dialog, yet painting, hit tests and
 * clicks work in the dialog's client coordinates. What to draw is fetched from the host at each
 * paint, so the host calls Repaint after a change. A timer flips the cursor phase, and an event
 * filter set up by Start claims the page keys.
 */
#include "HmiEditorSurface.h"

#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/platform/QtTimerHost.h>

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace qm::gui {

namespace {

constexpr int kPickCursor = 552;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

/// A part of the client area that the dialog paints itself (preview or
/// palette); clicks and mouse moves go to the surface in client coordinates.
class HmiEditorSurface::Canvas final : public QWidget {
public:
  Canvas(HmiEditorSurface& surface, const Rect& area, bool palette)
      : QWidget(&surface.m_dialog), m_surface(surface), m_palette(palette) {
    setGeometry(ToQRect(area));
    // Without tracking, move events arrive only while a button is held, and the pick cursor would
    // not follow a plain hover.
    setMouseTracking(true);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Shifts the origin to the dialog's corner: for a canvas at (10, 20), client point (15, 25)
    // lands on canvas pixel (5, 5).
    painter.translate(-pos());
    m_surface.Paint(painter, m_palette);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) m_surface.m_host.OnSurfaceClick(event->position().toPoint() + pos());
    m_surface.SetPickCursor(*this, event->position().toPoint() + pos());
  }
  void mouseReleaseEvent(QMouseEvent* event) override { m_surface.SetPickCursor(*this, event->position().toPoint() + pos()); }
  void mouseMoveEvent(QMouseEvent* event) override { m_surface.SetPickCursor(*this, event->position().toPoint() + pos()); }

private:
  HmiEditorSurface& m_surface;
  bool m_palette;
};

// The layout is kept by reference, as are the dialog and the host, so it must outlive the surface.
HmiEditorSurface::HmiEditorSurface(QDialog& dialog, HmiEditorSurfaceHost& host, const HmiEditorLayout& layout,
                                   const Rect& previewArea, const Rect& paletteArea)
    : QObject(&dialog),
      m_dialog(dialog),
      m_host(host),
      m_layout(layout),
      m_timers(std::make_unique<QtTimerHost>()),
      m_preview(new Canvas(*this, previewArea, false)),
      m_palette(new Canvas(*this, paletteArea, true)) {
  m_timers->SetTickHandler([this](int) {
    m_cursorPhase ^= 1;
    // Only the bar under the cursor is drawn anew.
    m_preview->update(ToQRect(HmiEditorGeometry::CursorBar(m_host.SurfaceCursor(), m_layout)).translated(-m_preview->pos()));
  });
}

HmiEditorSurface::~HmiEditorSurface() = default;

TimerHost& HmiEditorSurface::Timers() noexcept { return *m_timers; }

// Filters go on the children that exist now, so call this after the dialog has built its controls;
// one added later would keep its keys.
void HmiEditorSurface::Start() {
  // Keys go to the page whichever control has the focus.
  for (QWidget* child : m_dialog.findChildren<QWidget*>()) child->installEventFilter(this);
  m_dialog.installEventFilter(this);
  m_timers->StartTimer(kBlinkTimer, kBlinkMs);
}

void HmiEditorSurface::Stop() { m_timers->StopTimer(kBlinkTimer); }

void HmiEditorSurface::Repaint() {
  m_preview->update();
  m_palette->update();
}

void HmiEditorSurface::Paint(QPainter& painter, bool palette) {
  QtDrawContext dc(painter, [](int id) { return PictureFactory::PanelPicture(id); });
  // The built-in glyph table is handed on only while the font file is open; otherwise the painter
  // gets a null table.
  const MenuGlyphTable* builtIn = g_pFontFile != nullptr && g_pFontFile->IsOpen() ? &g_MenuGlyphs : nullptr;
  HmiPreviewPainter painterCore(dc, builtIn, m_host.SurfaceUserGlyphs(), m_layout);
  if (palette) {
    painterCore.DrawPalette(m_host.SurfacePalettes(), m_host.SurfacePalette());
    return;
  }
  painterCore.DrawPreview(m_host.SurfacePreview());
  // Drawn after the preview so that the bar lies on top of the cells.
  painterCore.DrawCursor(m_host.SurfaceCursor(), CursorShown());
}

void HmiEditorSurface::SetPickCursor(QWidget& canvas, QPoint point) {
  const Point p{point.x(), point.y()};
  const bool over = HmiEditorGeometry::HitPreview(p, m_layout) >= 0 ||
                    HmiEditorGeometry::HitPalette(p, m_host.SurfacePalette(), m_layout) >= 0;
  canvas.setCursor(over ? PictureFactory::Cursor(kPickCursor) : QCursor(Qt::ArrowCursor));
}

bool HmiEditorSurface::IsPageKey(const QKeyEvent& key, int palette) {
  if (palette != 0) return false;
  const int k = key.key();
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_Space) return true;
  // A shifted digit key reports its symbol as the key.
  const QString text = key.text();
  // On a US layout Shift+1 arrives as Key_Exclam with the text "!", which the range test above
  // misses and this list catches.
  return (key.modifiers() & Qt::ShiftModifier) && text.size() == 1 && QStringLiteral(")!@#$%^&*(").contains(text[0]);
}

char HmiEditorSurface::KeyCharacter(const QKeyEvent& key) {
  const int k = key.key();
  // For keypad 7, k - Key_0 is 7 and the result is '7', without relying on the event's text.
  if (k >= Qt::Key_0 && k <= Qt::Key_9 && (key.modifiers() & Qt::KeypadModifier)) return static_cast<char>('0' + k - Qt::Key_0);
  const QString text = key.text();
  return text.size() == 1 && text[0].unicode() < 0x80 ? static_cast<char>(text[0].unicode()) : '\0';
}

bool HmiEditorSurface::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  // Accepting ShortcutOverride makes Qt deliver the key as a normal KeyPress instead of firing a
  // shortcut. The host is called for the KeyPress alone, so one stroke enters one character.
  if ((press || event->type() == QEvent::ShortcutOverride) &&
      IsPageKey(static_cast<QKeyEvent&>(*event), m_host.SurfacePalette())) {
    // The page takes these keys before any control or shortcut.
    if (press) m_host.OnSurfaceKey(static_cast<QKeyEvent&>(*event));
    event->accept();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qm::gui
