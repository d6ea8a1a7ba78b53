/*
 * Keeps a hover button's settings and turns its hover, press and focus state into colours, an
 * image choice and an image position. Mouse events change the hover flag through mouseMoved and
 * CancelHover, whose result tells the caller whether to repaint. Setters answer with result codes,
 * and a refused value leaves the state as it was.
 */
#include "HotButtonModel.h"

namespace qm {

HotButtonModel::HotButtonModel(Color face, Color text) noexcept : mFace(face), mText(text) {
  ResetColors();
}

int HotButtonModel::SetFlat(bool flat) noexcept {
  mFlat = flat;
  return kOk;
}

int HotButtonModel::SetImageAlignment(std::uint8_t alignment) noexcept {
  if (alignment > 2) return kBadAlignment;
  mAlignment = alignment;
  return kOk;
}

int HotButtonModel::SetChecked(int checked) noexcept {
  // Outside check-box mode the request is ignored but still answers kOk, so turn that mode on
  // first.
  if (mCheckBox) mChecked = checked != 0;
  return kOk;
}

int HotButtonModel::ResetColors() noexcept {
  mColors = {mFace, mText, mFace, mText, mFace, mText};
  return kOk;
}

int HotButtonModel::SetColor(std::uint8_t index, Color color) noexcept {
  if (index >= kColorCount) return kBadColorIndex;
  mColors[index] = color;
  return kOk;
}

int HotButtonModel::GetColor(std::uint8_t index, Color* color) const noexcept {
  if (index >= kColorCount) return kBadColorIndex;
  if (color) *color = mColors[index];
  return kOk;
}

int HotButtonModel::SetTrackAlways(int track) noexcept {
  mTrackAlways = track != 0;
  return kOk;
}

int HotButtonModel::SetDrawBorder(int draw) noexcept {
  mDrawBorder = draw != 0;
  return kOk;
}

int HotButtonModel::SetFlatFocus(int flatFocus) noexcept {
  mFlatFocus = flatFocus != 0;
  return kOk;
}

int HotButtonModel::SetLink(const char* link) {
  mLink.clear();
  // The link was cleared above, so null removes it; a longer text is cut to kMaxLinkLength
  // characters.
  if (link) mLink = std::string_view(link).substr(0, kMaxLinkLength);
  return kOk;
}

Color HotButtonModel::backgroundColor() const noexcept {
  // Hover and press win over focus, so colour 4 shows only on a focused button that is neither.
  if (mHover || isPressed()) return mColors[0];
  return mFocused ? mColors[4] : mColors[2];
}

Color HotButtonModel::textColor() const noexcept {
  return mHover || isPressed() ? mColors[1] : mColors[3];
}

bool HotButtonModel::mouseMoved(bool over, bool leftHeld, bool appActive) noexcept {
  if (!mFlat) return false;
  // A button held down from outside cannot start a hover, but an existing hover is still followed
  // and can end below.
  if (leftHeld && !mHover) return false;
  if (over && (mTrackAlways || appActive)) {
    if (mHover) return false;
    mHover = true;
    return true;
  }
  // Also reached with the mouse over the button while the application is inactive, unless
  // mTrackAlways is set.
  return CancelHover();
}

bool HotButtonModel::CancelHover() noexcept {
  if (!mFlat || !mHover) return false;
  mHover = false;
  return true;
}

HotButtonModel::ClickAction HotButtonModel::OnClicked() noexcept {
  // Check-box mode comes first, so a menu or link set on such a button is not reported.
  if (mCheckBox) {
    mChecked = !mChecked;
    return ClickAction::Toggled;
  }
  if (mHasMenu) return ClickAction::ShowMenu;
  if (!mLink.empty()) return ClickAction::OpenLink;
  return ClickAction::None;
}

int HotButtonModel::imageIndex(bool hasNormalImage) const noexcept {
  // Hover does not change a check box's image; only the pressed state does.
  const bool active = mCheckBox ? isPressed() : isPressed() || mHover;
  return active || !hasNormalImage ? 0 : 1;
}

Rect HotButtonModel::PlaceImage(bool hasText, const Rect& client, Rect& textRect, int width,
                                int height) const noexcept {
  const int centredLeft = client.left + (client.width() - width) / 2;
  const int centredTop = client.top + (client.height() - height) / 2;
  int left = centredLeft;
  int top = centredTop;
  switch (mAlignment) {
    case 0:
      if (hasText) {
        left = client.left + 3;
        textRect.left = left + width + 3;
      }
      break;
    case 1:
      if (hasText) {
        top = client.top + 3;
        textRect.top = top + height;
      }
      break;
    default:
      if (hasText) {
        // The right edge must be set before left, because width() depends on both. With both
        // rectangles spanning 0..100 and an image 16 wide, the text gets 3..81 and the image
        // starts at 81.
        textRect.right = textRect.width() - width - 3;
        textRect.left = 3;
        left = client.right - width - 3;
      }
      break;
  }
  Rect image = Rect::fromSize(left, top, width, height);
  if (isPressed() && !mCheckBox) {
    image.left += 1;
    image.top += 1;
    image.right += 1;
    image.bottom += 1;
  }
  return image;
}

}  // namespace qm
