#include <core/ui/HotButtonModel.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

constexpr Color kFace = 0xF0F0F0;
constexpr Color kText = 0x000000;

struct HotButtonModelTest : ::testing::Test {
  HotButtonModel button{kFace, kText};
  HotButtonModelTest() {
    button.SetColor(0, 0x0000FF);  // hover background
    button.SetColor(1, 0xFFFFFF);  // hover text
    button.SetColor(4, 0x00FF00);  // focused background
  }
};

TEST_F(HotButtonModelTest, settersReportBadArgumentsAndChangeNothing) {
  Color c = 0;
  EXPECT_EQ(button.SetColor(6, 0x123456), HotButtonModel::kBadColorIndex);
  EXPECT_EQ(button.GetColor(6, &c), HotButtonModel::kBadColorIndex);
  EXPECT_EQ(button.GetColor(5, &c), HotButtonModel::kOk);
  EXPECT_EQ(c, kText);
  EXPECT_EQ(button.SetImageAlignment(3), HotButtonModel::kBadAlignment);
  EXPECT_EQ(button.imageAlignment(), 0);
  button.ResetColors();
  EXPECT_EQ(button.GetColor(0, &c), HotButtonModel::kOk);
  EXPECT_EQ(c, kFace);
  button.SetLink(std::string(300, 'x').c_str());
  EXPECT_EQ(button.link().size(), HotButtonModel::kMaxLinkLength);
  button.SetLink(nullptr);
  EXPECT_TRUE(button.link().empty());
}

TEST_F(HotButtonModelTest, flatButtonHighlightsWhileHovered) {
  EXPECT_EQ(button.backgroundColor(), kFace);
  EXPECT_TRUE(button.mouseMoved(true, false, true));
  EXPECT_FALSE(button.mouseMoved(true, false, true));  // no second repaint
  EXPECT_EQ(button.backgroundColor(), 0x0000FFu);
  EXPECT_EQ(button.textColor(), 0xFFFFFFu);
  EXPECT_TRUE(button.mouseMoved(false, false, true));
  EXPECT_EQ(button.textColor(), kText);
  button.setFocused(true);
  EXPECT_EQ(button.backgroundColor(), 0x00FF00u);
  // No hover without an active window unless tracking always; none starts while
  // the left button is held.
  EXPECT_FALSE(button.mouseMoved(true, false, false));
  EXPECT_FALSE(button.mouseMoved(true, true, true));
  button.SetTrackAlways(1);
  EXPECT_TRUE(button.mouseMoved(true, false, false));
  EXPECT_TRUE(button.CancelHover());
  EXPECT_FALSE(button.isHover());
}

TEST_F(HotButtonModelTest, raisedButtonIgnoresTheMouseAndShowsPressedColours) {
  button.SetFlat(false);
  EXPECT_FALSE(button.mouseMoved(true, false, true));
  EXPECT_EQ(button.backgroundColor(), kFace);
  button.setPressed(true);
  EXPECT_EQ(button.backgroundColor(), 0x0000FFu);
  button.setFocused(true);
  EXPECT_TRUE(button.drawsFocus());
  button.SetFlat(true);
  EXPECT_FALSE(button.drawsFocus());
  button.SetFlatFocus(1);
  EXPECT_TRUE(button.drawsFocus());
}

TEST_F(HotButtonModelTest, clicksToggleOpenTheMenuOrTheLink) {
  EXPECT_EQ(button.OnClicked(), HotButtonModel::ClickAction::None);
  button.SetLink("https://127.0.0.1/");
  EXPECT_EQ(button.OnClicked(), HotButtonModel::ClickAction::OpenLink);
  button.setHasMenu(true);
  EXPECT_EQ(button.OnClicked(), HotButtonModel::ClickAction::ShowMenu);
  button.SetChecked(1);
  EXPECT_EQ(button.IsChecked(), 0);  // only check boxes keep a check state
  button.setCheckBox(true);
  EXPECT_EQ(button.OnClicked(), HotButtonModel::ClickAction::Toggled);
  EXPECT_EQ(button.IsChecked(), 1);
  button.OnClicked();
  EXPECT_EQ(button.IsChecked(), 0);
}

TEST_F(HotButtonModelTest, placesImagesByAlignment) {
  const Rect client{0, 0, 100, 40};
  struct Row {
    std::uint8_t alignment;
    bool hasText;
    Rect image;
    Rect text;
  };
  // clang-format off
  const Row rows[] = {
      {0, true,  {3, 12, 19, 28},  {22, 0, 100, 40}},
      {0, false, {42, 12, 58, 28}, {0, 0, 100, 40}},
      {1, true,  {42, 3, 58, 19},  {0, 19, 100, 40}},
      {2, true,  {81, 12, 97, 28}, {3, 0, 81, 40}}};
  // clang-format on
  for (const Row& r : rows) {
    button.SetImageAlignment(r.alignment);
    Rect text = client;
    EXPECT_EQ(button.PlaceImage(r.hasText, client, text, 16, 16), r.image);
    EXPECT_EQ(text, r.text);
  }
  button.setPressed(true);
  Rect text = client;
  EXPECT_EQ(button.PlaceImage(false, client, text, 16, 16), (Rect{43, 13, 59, 29}));
  EXPECT_EQ(button.imageIndex(true), 0);
  button.setPressed(false);
  EXPECT_EQ(button.imageIndex(true), 1);
  EXPECT_EQ(button.imageIndex(false), 0);
}

}  // namespace
}  // namespace qm::tests
