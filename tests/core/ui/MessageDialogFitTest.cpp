#include <core/ui/MessageDialogFit.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qm::tests {
namespace {

using Rect = MessageDialogFit::Rect;

/// The yes/no dialog at its template size: Yes and No below the text room; the
/// window may sit anywhere on the screen and have a caption.
MessageDialogFit::Input YesNo(int x, int y, int caption, int textWidth, int textHeight) {
  MessageDialogFit::Input input;
  input.window = {x, y, x + 132, y + caption + 63};
  input.clientHeight = 63;
  input.buttons = {{x + 21, y + caption + 37, x + 60, y + caption + 58},
                   {x + 75, y + caption + 37, x + 114, y + caption + 58}};
  input.referenceButton = 1;
  input.lastButton = 0;
  input.textWidth = textWidth;
  input.textHeight = textHeight;
  return input;
}

struct FitCase {
  const char* name;
  int textWidth;
  int textHeight;
  int expectedWidening;
  int expectedGrowth;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class MessageDialogFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(MessageDialogFitTest, GrowsAroundTheTextAndKeepsTheButtonsInPlace) {
  const FitCase& c = GetParam();
  for (const int caption : {0, 20}) {
    const MessageDialogFit::Input input = YesNo(100, 50, caption, c.textWidth, c.textHeight);
    const MessageDialogFit::Result fit = MessageDialogFit::Fit(input);
    EXPECT_EQ(fit.widening, c.expectedWidening);
    EXPECT_EQ(fit.window, (Rect{100, 50, 232 + c.expectedWidening, 50 + caption + 63 + c.expectedGrowth}));
    ASSERT_EQ(fit.buttons.size(), 2u);
    // Centred by half the widening; as far from the bottom as before.
    EXPECT_EQ(fit.buttons[0], (Rect{21 + c.expectedWidening / 2, 37 + c.expectedGrowth,
                                    60 + c.expectedWidening / 2, 58 + c.expectedGrowth}));
    EXPECT_EQ(fit.buttons[1].left - fit.buttons[0].left, 54);
    EXPECT_EQ(fit.text, (Rect{10, 10, 10 + c.textWidth, 10 + c.textHeight}));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, MessageDialogFitTest, ::testing::Values(
    FitCase{"Short",        50,  12, 0,  0},
    FitCase{"JustFits",     112, 17, 0,  0},
    FitCase{"Wide",         200, 12, 88, 0},
    FitCase{"SeveralLines", 50,  40, 0,  23},
    FitCase{"WideAndTall",  201, 41, 89, 24}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MessageDialogFitEdgeTest, MissingButtonsAreNoButtons) {
  MessageDialogFit::Input input = YesNo(0, 0, 0, 30, 10);
  input.referenceButton = 5;
  input.lastButton = 7;
  const MessageDialogFit::Result fit = MessageDialogFit::Fit(input);
  // Without those buttons the whole client area is room for the text, and the
  // buttons rest on the bottom edge.
  EXPECT_EQ(fit.window.Height(), 63);
  ASSERT_EQ(fit.buttons.size(), 2u);
  EXPECT_EQ(fit.buttons[0].bottom, 63);
}

}  // namespace
}  // namespace qm::tests
