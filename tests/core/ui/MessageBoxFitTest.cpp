#include <core/ui/MessageBoxFit.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Rect = MessageBoxFit::Rect;

/// A box at (100, 50) of 160 x 120 with a 30-pixel caption and frame and
/// 8 pixels of side frames; its 40 x 22 button ends 12 pixels above the bottom.
MessageBoxFit::Input Box(int textWidth, int textHeight) {
  MessageBoxFit::Input input;
  input.window = {100, 50, 260, 170};
  input.clientWidth = 152;
  input.clientHeight = 90;
  input.button = {134, 136, 174, 158};
  input.textWidth = textWidth;
  input.textHeight = textHeight;
  return input;
}

TEST(MessageBoxFitTest, AShortTextKeepsTheTemplateSizeAndCentresTheButton) {
  const MessageBoxFit::Result fit = MessageBoxFit::Fit(Box(60, 14));
  EXPECT_EQ(fit.window, (Rect{100, 50, 260, 170}));
  EXPECT_EQ(fit.button.left, 152 / 2 - 40 / 2);
  EXPECT_EQ(fit.button.Height(), 22);
  EXPECT_EQ(fit.button.bottom, 90 - 12);
  EXPECT_EQ(fit.text, (Rect{20, 10, 80, 24}));
}

TEST(MessageBoxFitTest, LongAndTallTextsGrowRightAndDown) {
  // Room for text: button top 136 - window top 50 - frame 30 - 20 = 36.
  const MessageBoxFit::Result fit = MessageBoxFit::Fit(Box(300, 46));
  EXPECT_EQ(fit.window.left, 100);
  EXPECT_EQ(fit.window.top, 50);
  EXPECT_EQ(fit.window.Width(), 340);
  EXPECT_EQ(fit.window.Height(), 120 + 10);
  const int clientWidth = 340 - 8;
  EXPECT_EQ(fit.button.left, clientWidth / 2 - 20);
  EXPECT_EQ(fit.button.bottom, (130 - 30) - 12);
  EXPECT_EQ(fit.text, (Rect{20, 10, 320, 56}));
  EXPECT_GE(fit.button.top, fit.text.bottom);
}

}  // namespace
}  // namespace qm::tests
