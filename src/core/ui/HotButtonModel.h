#ifndef QM_CORE_UI_HOTBUTTONMODEL_H
#define QM_CORE_UI_HOTBUTTONMODEL_H

#include <core/platform/DrawContext.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The state and rules of the hover button `CHotButton`: settings with their
 * result codes, the colours of each state, hover tracking, what a click does and
 * where an image goes. The window paints and routes events only.
 *
 * Colour indices: 0 background and 1 text when hovered or pressed, 2 background
 * and 3 text otherwise, 4 background and 5 text when focused (5 is kept only).
 */
class HotButtonModel final {
public:
  static constexpr int kColorCount = 6;
  static constexpr std::size_t kMaxLinkLength = 259;
  // Result codes of the setters
  static constexpr int kOk = 0;
  static constexpr int kBadColorIndex = 3;
  static constexpr int kBadAlignment = 4;

  enum class ClickAction { None, Toggled, ShowMenu, OpenLink };

  /// face and text are the system's button face and button text colours.
  HotButtonModel(Color face, Color text) noexcept;

  int SetFlat(bool flat) noexcept;
  bool isFlat() const noexcept { return mFlat; }
  int SetImageAlignment(std::uint8_t alignment) noexcept;
  std::uint8_t imageAlignment() const noexcept { return mAlignment; }
  int SetChecked(int checked) noexcept;
  int IsChecked() const noexcept { return mChecked ? 1 : 0; }
  void setCheckBox(bool checkBox) noexcept { mCheckBox = checkBox; }
  bool isCheckBox() const noexcept { return mCheckBox; }
  int ResetColors() noexcept;
  int SetColor(std::uint8_t index, Color color) noexcept;
  int GetColor(std::uint8_t index, Color* color) const noexcept;
  int SetTrackAlways(int track) noexcept;
  int SetDrawBorder(int draw) noexcept;
  int SetFlatFocus(int flatFocus) noexcept;
  bool flatFocus() const noexcept { return mFlatFocus; }
  int SetLink(const char* link);
  const std::string& link() const noexcept { return mLink; }
  void setHasMenu(bool hasMenu) noexcept { mHasMenu = hasMenu; }

  // Drawing state
  void setPressed(bool pressed) noexcept { mPressed = pressed; }
  bool isPressed() const noexcept { return mPressed || mMenuShown; }
  void setFocused(bool focused) noexcept { mFocused = focused; }
  void setMenuShown(bool shown) noexcept { mMenuShown = shown; }
  bool isHover() const noexcept { return mHover; }
  Color backgroundColor() const noexcept;
  Color textColor() const noexcept;
  bool drawsFocus() const noexcept { return mFocused && (!mFlat || mFlatFocus); }

  /// The mouse moved: over says whether it is over the button, leftHeld whether
  /// the left button is down, appActive whether the application has an active
  /// window. Returns true when the button must be repainted.
  bool mouseMoved(bool over, bool leftHeld, bool appActive) noexcept;
  /// Hover ends (mouse left, focus lost, window deactivated); true to repaint.
  bool CancelHover() noexcept;
  /// A click: toggles the check state in check-box mode, else asks for the menu or
  /// the link.
  ClickAction OnClicked() noexcept;

  /// Which image is shown: 0 the active one, 1 the normal one (when there is one).
  int imageIndex(bool hasNormalImage) const noexcept;
  /// Where an image of the size goes in the client rectangle; the text rectangle
  /// is moved out of its way.
  Rect PlaceImage(bool hasText, const Rect& client, Rect& textRect, int width,
                  int height) const noexcept;

private:
  Color mFace;
  Color mText;
  bool mFlat = true;
  bool mHover = false;
  bool mPressed = false;
  bool mFocused = false;
  bool mCheckBox = false;
  std::uint8_t mAlignment = 0;
  bool mDrawBorder = true;
  bool mFlatFocus = false;
  std::array<Color, kColorCount> mColors{};
  bool mHasMenu = false;
  bool mMenuShown = false;
  bool mTrackAlways = false;
  bool mChecked = false;
  std::string mLink;
};

}  // namespace qm

#endif
