#ifndef QM_CORE_UI_MESSAGEDIALOGFIT_H
#define QM_CORE_UI_MESSAGEDIALOGFIT_H

#include <cstddef>
#include <vector>

namespace qm {

/**
 * @brief How the yes/no message dialogs grow to fit their text.
 *
 * The dialog keeps its template size for a short text. A text wider than the
 * dialog (plus a margin of 20) widens it to the right, and every button moves
 * by half the widening, so the row of buttons stays centred. A text taller
 * than the room above the buttons grows it downwards, and the buttons keep
 * their distance from the bottom edge. The text is drawn 10 pixels from the
 * top-left corner of the client area.
 */
class MessageDialogFit final {
public:
  struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    bool operator==(const Rect&) const = default;
  };

  struct Input {
    Rect window;           ///< the dialog's window rectangle (screen)
    int clientHeight = 0;  ///< height of its client area
    std::vector<Rect> buttons;  ///< the buttons' rectangles (screen)
    std::size_t referenceButton = 0;  ///< whose distance from the bottom is kept
    std::size_t lastButton = 0;       ///< whose top limits the room for the text
    int textWidth = 0;                ///< the measured text
    int textHeight = 0;
  };

  struct Result {
    Rect window;                ///< the new window rectangle (screen)
    std::vector<Rect> buttons;  ///< the buttons' new rectangles (client)
    Rect text;                  ///< where the text is drawn (client)
    int widening = 0;
  };

  MessageDialogFit() = delete;

  /// The fitted layout; button indexes outside the list count as no button.
  static Result Fit(const Input& input);
};

}  // namespace qm

#endif
