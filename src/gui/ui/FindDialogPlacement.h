#ifndef QM_GUI_UI_FINDDIALOGPLACEMENT_H
#define QM_GUI_UI_FINDDIALOGPLACEMENT_H

class QRect;
class QWidget;

namespace qm::gui {

/**
 * @brief Where a find window stands after a find: off what it found, as a
 *        find window of a desktop editor moves, so the found place and the
 *        texts drawn with it stay in sight.
 */
class FindDialogPlacement final {
public:
  FindDialogPlacement() = delete;

  /// Moves the dialog below the found rectangle (global coordinates), or above
  /// it when the view showing it has no room below; it stays where it is when
  /// it does not cover the found place.
  static void KeepClearOf(QWidget& dialog, const QRect& found, const QWidget& view);
};

}  // namespace qm::gui

#endif
