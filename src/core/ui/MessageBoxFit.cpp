/*
 * Lays out a message box with one button. The window rectangle grows first, and the button and the
 * text are then placed in client coordinates.
 */
#include "MessageBoxFit.h"

namespace qm {

namespace {

constexpr int kWidthMargin = 40;
constexpr int kRoomMargin = 20;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 10;

}  // namespace

MessageBoxFit::Result MessageBoxFit::Fit(const Input& input) noexcept {
  Rect window = input.window;
  // Taken before the window grows, so that subtracting it later gives the new client height.
  const int frame = window.Height() - input.clientHeight;
  const int sides = window.Width() - input.clientWidth;
  const int belowButton = window.bottom - input.button.bottom;
  // With the button 100 below the window top and a frame of 30, the room is 50.
  const int room = input.button.top - window.top - frame - kRoomMargin;
  if (window.Width() < input.textWidth + kWidthMargin) window.right += input.textWidth + kWidthMargin - window.Width();
  if (input.textHeight > room) window.bottom += input.textHeight - room;

  const int clientWidth = window.Width() - sides;
  const int clientHeight = window.Height() - frame;
  const int w = input.button.Width();
  const int h = input.button.Height();
  const int left = clientWidth / 2 - w / 2;
  const int top = clientHeight - belowButton - h;
  return {window, {left, top, left + w, top + h},
          {kTextLeft, kTextTop, kTextLeft + input.textWidth, kTextTop + input.textHeight}};
}

}  // namespace qm
