/*
 * Fits a message dialog with a list of buttons around its text. The margins are measured on the
 * old window, the window then grows, and the buttons are placed last from the new height.
 */
#include "MessageDialogFit.h"

namespace qm {

namespace {

/// Room kept around the text: to the right of it and above the buttons.
constexpr int kTextMargin = 20;
/// Where the text starts in the client area.
constexpr int kTextOrigin = 10;

}  // namespace

MessageDialogFit::Result MessageDialogFit::Fit(const Input& input) {
  Result result;
  Rect window = input.window;
  const int caption = window.Height() - input.clientHeight;
  // Stands in for a missing button: an empty rectangle on the bottom edge, which makes the bottom
  // margin 0 and the room the client height less 20.
  const Rect none{window.left, window.bottom, window.left, window.bottom};
  const auto button = [&](std::size_t i) -> const Rect& {
    return i < input.buttons.size() ? input.buttons[i] : none;
  };
  const int bottomMargin = window.bottom - button(input.referenceButton).bottom;
  const int room = (button(input.lastButton).top - window.top) - caption - kTextMargin;

  const int neededWidth = input.textWidth + kTextMargin;
  if (window.Width() < neededWidth) {
    result.widening = neededWidth - window.Width();
    window.right += result.widening;
  }
  if (room < input.textHeight) {
    window.bottom += input.textHeight - room;
  }
  const int clientHeight = window.Height() - caption;
  for (const Rect& b : input.buttons) {
    // Half the widening, rounded down: 41 more pixels move each button 20 to the right.
    const int left = result.widening / 2 + (b.left - input.window.left);
    // One margin serves all buttons, so different heights still share a bottom line.
    const int top = clientHeight - bottomMargin - b.Height();
    result.buttons.push_back({left, top, left + b.Width(), top + b.Height()});
  }
  result.window = window;
  result.text = {kTextOrigin, kTextOrigin, kTextOrigin + input.textWidth,
                 kTextOrigin + input.textHeight};
  return result;
}

}  // namespace qm
