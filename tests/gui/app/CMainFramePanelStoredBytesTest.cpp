#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/ladder/CLADView.h>
#include <support/PanelScript.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The main window's ladder station with its panel shown, keys clicked where
/// the user clicks them and the panel painted between them; block records are
/// typed by hand from their byte layout, and what OK stores is compared with
/// bytes typed the same way.
class CMainFramePanelStoredBytesTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelStoredBytesTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  /// Keys by name ("ESC Down*2 OK"), each a click on the painted panel.
  void Keys(const char* keys) {
    ForEachPanelKey(keys, [this](int key) { ClickPanelKey(static_cast<PanelKey>(key)); });
  }
  /// From wherever the panel stands to the main screen, then the keys.
  void FromMainScreen(const char* keys) {
    for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ASSERT_EQ(program->m_nPanelLevel, 1);
    Keys(keys);
  }
  /// The screen's lines as the relay shows them, the cursor's glyph in its cell.
  std::array<std::string, 4> Lcd() const {
    LcdBuffer shown = view->Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, view->Panel().m_nCursorGlyph);
    return LcdLines(shown);
  }
  static void Put(std::span<std::uint8_t> record, std::size_t first, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) record[first++] = b;
  }
  static std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> record, std::size_t first, std::size_t count) {
    return {record.begin() + static_cast<std::ptrdiff_t>(first), record.begin() + static_cast<std::ptrdiff_t>(first + count)};
  }
};

/// A screen that shows a ramp's sixth value (its gain in mode 1) and the keys
/// from the main screen onto that value's first digit.
struct GainScreen {
  const char* name;
  const char* keys;
};

class RampGainTest : public CMainFramePanelStoredBytesTest, public ::testing::WithParamInterface<GainScreen> {};

}  // namespace

// A ramp in mode 1 keeps its gain (the sixth value, two decimals) as a value
// code whose last four digits are the hundredths: 5.25 is 00 05 25, as the
// simulator and the ladder view read it. Both panel screens show it so, and
// the value OK stores shows again when the screen is drawn anew.
TEST_P(RampGainTest, testTheRampGainShowsAndStoresItsHundredths) {
  const std::span<std::uint8_t> ramp = program->m_arParams.Record(1);
  Put(ramp, 0, {0x81, 0x10});
  Put(ramp, 17, {0x00, 0x05, 0x25});  // 05.25
  ASSERT_NO_FATAL_FAILURE(FromMainScreen(GetParam().keys));
  ASSERT_EQ(program->m_nCursorCell, 37);
  EXPECT_EQ(Lcd()[2].substr(5, 5), "05.25");

  Keys("SEL Right Up");
  EXPECT_EQ(Lcd()[2].substr(5, 5), "06.25");
  Keys("OK");
  EXPECT_EQ(program->m_nPanelSubState, 3);
  EXPECT_EQ(Bytes(ramp, 17, 3), (std::vector<std::uint8_t>{0x00, 0x06, 0x25}));

  // Drawn anew from the record, the screen shows what was stored.
  ASSERT_NO_FATAL_FAILURE(FromMainScreen(GetParam().keys));
  EXPECT_EQ(Lcd()[2].substr(5, 5), "06.25");
  Keys("SEL OK");
  EXPECT_EQ(Bytes(ramp, 17, 3), (std::vector<std::uint8_t>{0x00, 0x06, 0x25})) << "a confirm without a change keeps the value";
}

// A register constant of 100000 or more, made by hand (its first two digits
// in the record's digit nibble, 0x0C for 12), shows all six digits in the
// data register list, and SEL then OK on its line stores it unchanged.
TEST_F(CMainFramePanelStoredBytesTest, testASixDigitRegisterConstantKeepsItsSixthDigit) {
  struct Case {
    int drSigned;
    std::uint8_t digitByte;
    const char* shown;
  };
  for (const Case& c : {Case{0, 0x0C, " 123456"}, Case{1, 0x1C, "-123456"}}) {
    SCOPED_TRACE(c.shown);
    program->m_nDrSigned = c.drSigned;
    const std::span<std::uint8_t> dr01 = program->m_drParams.Record(1);
    Put(dr01, 1, {c.digitByte, 0x34, 0x56});
    ASSERT_NO_FATAL_FAILURE(FromMainScreen("ESC Down*4 OK"));
    ASSERT_EQ(program->m_nMenuItem, 5);
    EXPECT_EQ(Lcd()[0].substr(5, 7), c.shown);
    Keys("Right SEL OK");
    EXPECT_EQ(program->m_nPanelSubState, 0);
    EXPECT_EQ(Bytes(dr01, 1, 3), (std::vector<std::uint8_t>{c.digitByte, 0x34, 0x56}));
    EXPECT_EQ(Lcd()[0].substr(7, 5), "23456");
  }
}

// A station ID typed on the offline relay's system screen is the station the
// program's I/O link records follow: station 10 is the third of its group of
// eight, whose link address is 0x17 (BCD of 2 x 8 + 1).
TEST_F(CMainFramePanelStoredBytesTest, testAStationTypedOfflineSetsTheLinkAddressOfItsGroup) {
  program->m_nModelCode |= 0x20;  // a model with the I/O link
  const std::span<std::uint8_t> link = program->m_linkParams.Record(1);
  Put(link, 1, {0x11});  // a link of the first kind, whose byte 4 is the station's address
  ASSERT_EQ(program->m_bLinked, 0);
  ASSERT_EQ(program->m_nStationNo, 1);
  ASSERT_NO_FATAL_FAILURE(FromMainScreen("ESC Down*8 OK"));
  ASSERT_EQ(program->m_nMenuItem, 9);
  ASSERT_EQ(Lcd()[0].substr(0, 15), "STATION ID   01");
  Keys("SEL Down Left Up OK");
  EXPECT_EQ(Lcd()[0].substr(0, 15), "STATION ID   10");
  EXPECT_EQ(program->m_nStationNo, 10);
  EXPECT_EQ(link[4], 0x17);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, RampGainTest, ::testing::Values(
    // PARAMETER: AR is the ninth kind from T; its page 2 shows the gain on line 2.
    GainScreen{"Parameter", "ESC Down*2 OK SEL Up*8 OK Down*6"},
    // FUN.BLOCK: AR is the kind before T; Down from the first page's last value turns the page.
    GainScreen{"FunBlock", "ESC Down OK SEL Down OK Left Down*4"}),
    [](const ::testing::TestParamInfo<GainScreen>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace qm::tests
