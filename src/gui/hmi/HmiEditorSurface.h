#ifndef QM_GUI_HMI_HMIEDITORSURFACE_H
#define QM_GUI_HMI_HMIEDITORSURFACE_H

#include <core/hmi/HmiPalettes.h>
#include <core/hmi/HmiPreviewPainter.h>

#include <QObject>

#include <memory>
#include <span>

class QDialog;
class QEvent;
class QKeyEvent;
class QPainter;
class QPoint;
class QWidget;

namespace qm {
class TimerHost;
}

namespace qm::gui {

class QtTimerHost;

/// What the surface of an HMI/Text editor draws and where its input goes.
class HmiEditorSurfaceHost {
public:
  virtual ~HmiEditorSurfaceHost() = default;
  virtual std::span<const int, HmiPage::kCells> SurfacePreview() const = 0;
  virtual int SurfaceCursor() const = 0;
  virtual const HmiPalettes& SurfacePalettes() const = 0;
  /// The palette on screen: 0 characters, 1 built-in glyphs, 2 user glyphs.
  virtual int SurfacePalette() const = 0;
  virtual std::span<const UserGlyph> SurfaceUserGlyphs() const = 0;
  /// A left click in the dialog's client coordinates.
  virtual void OnSurfaceClick(QPoint point) = 0;
  /// A key the page takes (IsPageKey), whichever control has the focus.
  virtual void OnSurfaceKey(const QKeyEvent& key) = 0;
};

/**
 * @brief The part both HMI/Text editors share: the preview and palette
 *        canvases painted by HmiPreviewPainter at the editor's layout, the
 *        pick cursor over cells and entries, the 400 ms cursor blink and the
 *        keys that go to the page before any control.
 */
class HmiEditorSurface final : public QObject {
public:
  static constexpr int kBlinkTimer = 1;
  static constexpr int kBlinkMs = 400;

  /// The canvases cover the two areas of the dialog (client pixels).
  HmiEditorSurface(QDialog& dialog, HmiEditorSurfaceHost& host, const HmiEditorLayout& layout, const Rect& previewArea,
                   const Rect& paletteArea);
  ~HmiEditorSurface() override;

  TimerHost& Timers() noexcept;
  /// Starts the blink and routes the keys of the dialog and its controls.
  void Start();
  void Stop();
  bool CursorShown() const noexcept { return m_cursorPhase == 0; }
  /// After a click on a cell: the bar starts hidden.
  void RestartBlink() noexcept { m_cursorPhase = 1; }
  void Repaint();

  /// Letters, digits (keypad ones and shifted ones too) and space, only with
  /// the character palette.
  static bool IsPageKey(const QKeyEvent& key, int palette);
  /// The character a page key gives under the keyboard state (Shift, Caps
  /// Lock); a keypad digit its digit; 0 for none the palette has.
  static char KeyCharacter(const QKeyEvent& key);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Canvas;
  void Paint(QPainter& painter, bool palette);
  void SetPickCursor(QWidget& canvas, QPoint point);

  QDialog& m_dialog;
  HmiEditorSurfaceHost& m_host;
  const HmiEditorLayout& m_layout;
  std::unique_ptr<QtTimerHost> m_timers;
  Canvas* m_preview = nullptr;
  Canvas* m_palette = nullptr;
  int m_cursorPhase = 0;
};

}  // namespace qm::gui

#endif
