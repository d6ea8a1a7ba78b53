/*
 * Fills printf-like formats from a list of typed arguments and compares the finished texts.
 */
#include <core/model/MessageText.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

TEST(MessageTextTest, FieldsAreFilledWithoutPrintf) {
  struct Case {
    const char* format;
    std::string result;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"%c%.2X: mode 8", FormatMessageText("%c%.2X: mode 8", {CharArg('G'), 5LL}), "G05: mode 8"},
      {"%s%.2X mode %d", FormatMessageText("%s%.2X mode %d", {std::string("AR"), 1LL, 2LL}), "AR01 mode 2"},
      {"(%c%.1X)", FormatMessageText("(%c%.1X)", {CharArg('T'), 31LL}), "(T1F)"},
      {"%04X", FormatMessageText("%04X", {0x1ALL}), "001A"},
      {"%d %d%%", FormatMessageText("%d %d%%", {-5LL, 100LL}), "-5 100%"},
      {"%c with text", FormatMessageText("no %c function", {std::string("MU")}), "no MU function"},
      {"missing", FormatMessageText("%s and %d", {std::string("a")}), "a and %d"},
      {"unknown", FormatMessageText("%n %s", {std::string("x")}), "%n x"},
      {"too many", FormatMessageText("plain", {1LL}), "plain"},
      {"trailing %", FormatMessageText("50%", {}), "50%"},
      {"%X of negative", FormatMessageText("%X", {-1LL}), "FFFFFFFF"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.format;
}

}  // namespace
}  // namespace qm::tests
