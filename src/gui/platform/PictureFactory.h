#ifndef QM_GUI_PLATFORM_PICTUREFACTORY_H
#define QM_GUI_PLATFORM_PICTUREFACTORY_H

#include <core/app/StationDialogRules.h>

#include <gui/platform/QtDrawContext.h>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qm::gui {

/**
 * @brief Our own pictures, drawn by code: toolbar icons by command id, the
 *        relay model pictures of the station dialogs, the FBD block pictures by
 *        id and the simulated panel's pictures (PictureFactoryPanel.cpp).
 *
 * FBD pictures are made once per (id, size) and kept. An edition picture set,
 * PNG files named by id in the folder "edition-pictures" beside the executable,
 * replaces our drawing of an id on screen and on paper; each id is looked up
 * there once.
 */
class PictureFactory final {
public:
  PictureFactory() = delete;

  /// What a program-bar icon shows, for commands that share no drawing with a
  /// shell command id.
  enum class Symbol { Undo, Redo, Text, Panel, Link, Monitor, Simulator, Rules, Run, Stop, Quit, Pause,
                      Power, Read, Write };
  /// A 16 x 16 toolbar icon for a command id (a plain labelled square for ids
  /// without a drawing of their own).
  static QIcon CommandIcon(int commandId);
  /// The editor's cursors by id (158 to 576), drawn: a cross with the tool's mark.
  static QCursor Cursor(int id);
  static QIcon SymbolIcon(Symbol symbol);
  /// A picture of a relay of the given kind, at the given size.
  static QPixmap ModelPicture(qm::ModelPicture kind, const QSize& size = QSize(160, 110));

  // FBD block pictures
  static constexpr const char* kEditionFolderName = "edition-pictures";
  /// The picture's own size (48 x 48, 48 x 24 or 48 x 96); an empty size for an
  /// id without a picture.
  static QSize FbdPictureSize(int id);
  /// The picture of an id at its own size, or at the given size; white parts are
  /// transparent. A null pixmap for an id without a picture.
  static QPixmap FbdPicture(int id);
  static QPixmap FbdPicture(int id, const QSize& size);
  /// The picture a block tool's button shows: the block's own, the tall ones
  /// (CV, AR, PID, MX) drawn square like the others, as a button's square
  /// would squeeze them to a thin bar.
  static QPixmap FbdToolPicture(int id);
  /// Every id that has a picture, in table order.
  static QList<int> FbdPictureIds();
  /// The provider for QtDrawContext that paints FBD blocks.
  static PictureProvider FbdPictures();
  /// Where edition pictures are looked up (default: beside the executable);
  /// forgets every picture made so far.
  static void SetEditionFolder(const QString& folder);
  /// A 48 x 48 picture of the FBD block list's strip (BlockListModel::kPictureCount
  /// of them): a blue block with its letters and inputs; a null pixmap outside it.
  static QPixmap BlockListPicture(int index);
  /// A picture of the simulated panel by id (relay pictures, pad, LED, switches,
  /// lamps, expansion modules, pressed keys, analog buttons, the underline
  /// cursor, LCD glyphs at PanelPicture::Glyph(code)), drawn once and kept; a
  /// null pixmap for an id that is none of these.
  static QPixmap PanelPicture(int id);
};

}  // namespace qm::gui

#endif
