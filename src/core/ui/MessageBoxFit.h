#ifndef QM_CORE_UI_MESSAGEBOXFIT_H
#define QM_CORE_UI_MESSAGEBOXFIT_H

#include "MessageDialogFit.h"

namespace qm {

/**
 * @brief How the application's message box grows to fit its text: at least
 *        its template size, at least 40 pixels wider than the widest line, and
 *        tall enough for the text above the button less 20 pixels; it only
 *        grows right and down. The one button is centred near the bottom edge
 *        and the text starts 20 pixels from the left and 10 from the top.
 */
class MessageBoxFit final {
public:
  using Rect = MessageDialogFit::Rect;

  struct Input {
    Rect window;           ///< window rectangle (screen)
    int clientWidth = 0;   ///< client area before fitting
    int clientHeight = 0;
    Rect button;           ///< the button (screen)
    int textWidth = 0;
    int textHeight = 0;
  };

  struct Result {
    Rect window;  ///< the new window rectangle (screen)
    Rect button;  ///< the button (client)
    Rect text;    ///< where the text is drawn (client)
  };

  MessageBoxFit() = delete;

  static Result Fit(const Input& input) noexcept;
};

}  // namespace qm

#endif
