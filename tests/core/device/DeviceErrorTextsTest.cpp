/*
 * Checks the texts for the error digits a relay sends, both as the g_DeviceErrorTexts array and
 * through deviceErrorText(), which looks one up by digit. The tests set the language on the shared
 * string table and then call reloadDeviceErrorTexts() to refill the array.
 */
#include <core/device/DeviceErrorTexts.h>

#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class DeviceErrorTextsTest : public ::testing::Test {
protected:
  // The language and the array outlive each test, so English is put back here; otherwise the
  // Chinese texts would reach tests that expect the English wording.
  void TearDown() override {
    StringTable::instance().setLanguage(Language::English);
    reloadDeviceErrorTexts();
  }
};

TEST_F(DeviceErrorTextsTest, StartWithTheEnglishWording) {
  EXPECT_EQ(g_DeviceErrorTexts[0], "Frame error ( no STX, EXT, CSM error, CMD error)");
  EXPECT_EQ(g_DeviceErrorTexts[1], "Run mode and command disable");
  EXPECT_EQ(g_DeviceErrorTexts[6], "RVO the other error ");
  EXPECT_EQ(g_DeviceErrorTexts[7], "Commands do not match RVO edit mode");
}

TEST_F(DeviceErrorTextsTest, ReloadTakesEachDigitsTextFromTheStringTable) {
  StringTable::instance().setLanguage(Language::Chinese);
  reloadDeviceErrorTexts();
  EXPECT_EQ(g_DeviceErrorTexts[0], "Frame error ( no STX, EXT, CSM error, CMD error)");
  EXPECT_EQ(g_DeviceErrorTexts[1], "运行模式命令无效");
  EXPECT_EQ(g_DeviceErrorTexts[3], "数据超出范围");
  EXPECT_EQ(g_DeviceErrorTexts[7], "命令与QM2编辑模式不匹配");
  // The index is the digit less one: '4' gives entry 3.
  EXPECT_EQ(deviceErrorText('4'), "数据超出范围");
  EXPECT_EQ(deviceErrorText('9'), "通信错误!!!");
}

TEST_F(DeviceErrorTextsTest, OnlyDigitsOneToNineHaveAText) {
  EXPECT_EQ(deviceErrorText('1'), g_DeviceErrorTexts[0]);
  EXPECT_EQ(deviceErrorText('8'), g_DeviceErrorTexts[7]);
  EXPECT_EQ(deviceErrorText('9'), "Communication error!!!");
  // '0' and ':' are the characters directly before '1' and after '9', so both ends of the range
  // are tested.
  for (char digit : {'0', 'A', ':', '\0', '#'}) {
    EXPECT_EQ(deviceErrorText(digit), std::nullopt) << static_cast<int>(digit);
  }
}

}  // namespace
}  // namespace qm::tests
