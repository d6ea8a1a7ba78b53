#ifndef QM_GUI_PLATFORM_PICTUREFACTORY_H
#define QM_GUI_PLATFORM_PICTUREFACTORY_H

#include <core/app/StationDialogRules.h>

#include <QIcon>
#include <QPixmap>

namespace qm::gui {

/**
 * @brief Our own pictures, drawn by code: toolbar icons by command id, the
 *        relay model pictures of the station dialogs and the simulated panel's
 *        pictures (PictureFactoryPanel.cpp).
 */
class PictureFactory final {
public:
  PictureFactory() = delete;

  /// A 16 x 16 toolbar icon for a command id (a plain labelled square for ids
  /// without a drawing of their own).
  static QIcon CommandIcon(int commandId);
  /// A picture of a relay of the given kind, at the given size.
  static QPixmap ModelPicture(qm::ModelPicture kind, const QSize& size = QSize(160, 110));
  /// A picture of the simulated panel by id (relay pictures, pad, LED, switches,
  /// lamps, expansion modules, pressed keys, analog buttons, the underline
  /// cursor, LCD glyphs at PanelPicture::Glyph(code)), drawn once and kept; a
  /// null pixmap for an id that is none of these.
  static QPixmap PanelPicture(int id);
};

}  // namespace qm::gui

#endif
