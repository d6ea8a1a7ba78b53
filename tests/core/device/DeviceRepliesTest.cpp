#include <core/device/DeviceReplies.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

struct LayoutRow {
  const char* reply;  ///< the whole "SRM" reply as the relay sends it
  std::optional<bool> fiveContact;
};

class DeviceRepliesLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

// Only '0' and '1' name a layout: a garbled or cut reply must not switch a
// ladder grid to another one.
TEST_P(DeviceRepliesLayoutTest, testTheContactLayoutIsByteElevenWhenItIsZeroOrOne) {
  const std::string text = GetParam().reply;
  const std::vector<std::uint8_t> reply(text.begin(), text.end());
  EXPECT_EQ(DeviceReplies::ContactLayout(reply), GetParam().fiveContact) << text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Replies, DeviceRepliesLayoutTest, ::testing::Values(
    LayoutRow{"\x02#011SRM0300000C0\x03", false},
    LayoutRow{"\x02#011SRM0301000C1\x03", true},
    LayoutRow{"\x02#011SRM0302000C2\x03", std::nullopt},
    LayoutRow{"\x02#011SRM030?000D1\x03", std::nullopt},
    LayoutRow{"\x02#011SRM030",           std::nullopt}));
// clang-format on

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

std::vector<std::uint8_t> SrReplyBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The "SR" settings are the hex digits "SW" writes: the tenth LCD language is
// 'A'; a garbled character gives none rather than a setting of 0.
TEST(DeviceRepliesSwSettingsTest, testTheSixSettingsAreHexDigitsFromByteSeven) {
  using Settings = std::array<int, 6>;
  EXPECT_EQ(DeviceReplies::SwSettings(SrReplyBytes("\x02#011SRA01200\x30\x30\x03")), (Settings{10, 0, 1, 2, 0, 0}));
  EXPECT_EQ(DeviceReplies::SwSettings(SrReplyBytes("\x02#011SR101210\x30\x30\x03")), (Settings{1, 0, 1, 2, 1, 0}));
  EXPECT_EQ(DeviceReplies::SwSettings(SrReplyBytes("\x02#011SRa01200\x30\x30\x03")), std::nullopt);
  EXPECT_EQ(DeviceReplies::SwSettings(SrReplyBytes("\x02#011SR1")), std::nullopt);
}

}  // namespace
}  // namespace qm::tests
