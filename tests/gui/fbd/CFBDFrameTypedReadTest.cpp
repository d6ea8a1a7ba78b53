// A Read of records and table entries typed by hand, character by character
// from the relay's layouts (not made by our download): the station window
// rebuilds each block with the values at their places, and the parameter
// list and the HMI/Text editor show them as the blocks hold them.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CHMI.h>
#include <core/model/CLG.h>
#include <core/model/CMU.h>
#include <core/model/CNAQ.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/PanelGlyphs.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <gui/tools/CBlockListDlg.h>

#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

class CFBDFrameTypedReadTest : public ::testing::Test, public FbdStationWindow {
protected:
  CFBDFrameTypedReadTest() : FbdStationWindow(FirstProject::kNone) {}

  /// The block of that name and class; a fresh one (and a failure) when there is none.
  template <class B>
  const B& Block(const std::string& name) {
    static const B kNone;
    const auto* b = dynamic_cast<const B*>(fbdProgram->BlockNamed(name));
    EXPECT_NE(b, nullptr) << name;
    return b != nullptr ? *b : kNone;
  }
  /// The parameter pane's text for the list row that names the block.
  static std::string PaneOf(gui::CBlockListDlg& list, const QString& block) {
    for (int i = 0; i < list.m_list->count(); ++i) {
      if (list.m_list->item(i)->text().startsWith(block)) {
        list.m_list->setCurrentRow(i);
        return list.m_lblInfo->text().toStdString();
      }
    }
    return "no row " + block.toStdString();
  }

  SimulatedRelay relay{PeerKind::kPty};
  SimulatedFbdImage image{relay};
};

/// A page of 64 cells: "Pump" and T01's current value at column 6; C02's
/// current-value line; T01's parameter line; user glyph 0 (254, 5) and device
/// glyph 0 (255, 0).
std::string TypedPage() {
  std::string page = "Pump  \xF2T01#" + std::string(5, ' ');
  page += std::string("\xF1" "C02 1") + std::string(10, ' ');
  page += std::string("\xF0" "T01 1") + std::string(10, ' ');
  page += std::string("\xFE\x05\xFF\x00", 4) + std::string(12, ' ');
  return page;
}

TEST_F(CFBDFrameTypedReadTest, testTypedRecordsAndEntriesReadIntoTheirBlocksTheParameterListAndTheHmiEditor) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, true); });
  // Letters and data from frame position 5, each field where the layout puts it.
  for (const std::string& frame : {
           // On-delay timer 01: input I01, mode '1', time base 0.01 s, preset 12.34.
           std::string("DW" "B001" "1T" "01" "I01 " "0" "1" "1" "    " "0" "1234"),
           // Up counter 02: inputs I02 and I03, preset 1500.
           std::string("DW" "B002" "1C" "02" "I02 " "0" "1" "I03 " "    " "0" "001500"),
           // Weekly clock 01: Monday to Friday, on 07:15, off 18:05.
           std::string("DW" "B003" "1R" "01" "I01 " "0" "1" "0" "1" "0" "5" "07" "15" "18" "05"),
           // Comparator 01 in mode '1': Ax 2.50, Ay 3.00, reference 1.25.
           std::string("DW" "B004" "1G" "01" "I01 " "0" "1" "0" "0" "0250" "0" "0300" "0" "0125"),
           // Modbus block 01: mode 03, slave 17, the constant address 00C8, data register 05.
           std::string("DW" "B005" "3U" "01" "I01 " "03" "00" "017" "1" "00C8" "0" "0005"),
           // Ramp 01, device mode '1': levels 1000, 2000, 3000, start/stop 100,
           // rate 50, gain 150 tenths, offset 10.
           std::string("DW" "B006" "2A" "01" "I01 " "1" "    " "    " "0" "001000" "0" "002000" "0" "003000"
                       "0" "00100" "0" "00050" "0" "00150" "0" "000010"),
           // AQ01 holds the constant 0 (no block), NQ02 the constant 5.
           std::string("PW" "AQ01" "01" "00" "00000"),
           std::string("PW" "NQ02" "01" "00" "00005"),
           // LG01 fed by I01 holding the constant 250.
           std::string("OW" "O01" "I01 " "1" "0" "000250"),
           // Screen H01, shown, fed by I01.
           std::string("OW" "H01" "I01 " "1") + TypedPage(),
       }) {
    ASSERT_EQ(image.Answer(frame).kind, RelayAnswer::Kind::kData) << frame;
  }
  // Every analog channel: gain 123, offset 05 below zero (no channel digit in the reply).
  relay.SetCommand("AR", [](const RelayRequest&, RelayState&) { return RelayAnswer::Data("AR" "123" "-" "05"); });
  // Every register group: -5, 123, -7 in the second form's sign ('1'), 23456.
  relay.SetCommand("HRDR", [](const RelayRequest& r, RelayState&) {
    return RelayAnswer::Data(r.command.substr(0, 8) + "-00005" "000123" "100007" "023456");
  });
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  ASSERT_TRUE(ReadFromRelay());
  fbd->grab();

  // Each block's whole numbers in its frame's order, then its decimals.
  const auto& timer = Block<CTimer>("B001");
  EXPECT_EQ((std::array{timer.m_nMode, timer.m_nTimerNo, timer.m_nTimeBase}), (std::array{0, 1, 0}));
  EXPECT_FLOAT_EQ(timer.m_fPreset, 12.34f);
  const auto& counter = Block<CCounter>("B002");
  EXPECT_EQ((std::array{counter.m_nMode, counter.m_nCounterNo, counter.m_nPreset}), (std::array{0, 2, 1500}));
  const auto& clock = Block<CRTC>("B003");
  EXPECT_EQ((std::array{clock.m_nMode, clock.m_nOnWeekday, clock.m_nOffWeekday, clock.m_nOnHour, clock.m_nOnMinute,
                        clock.m_nOffHour, clock.m_nOffMinute}),
            (std::array{0, 1, 5, 7, 15, 18, 5}));
  const auto& compare = Block<CAnalogCompare>("B004");
  EXPECT_EQ(compare.m_nMode, 0);
  EXPECT_FLOAT_EQ(compare.m_fPresetAx, 2.5f);
  EXPECT_FLOAT_EQ(compare.m_fPresetAy, 3.0f);
  EXPECT_FLOAT_EQ(compare.m_fRefValue, 1.25f);
  const auto& modbus = Block<CMU>("B005");
  EXPECT_EQ((std::array{modbus.m_nModeLen, modbus.m_nSlaveId, modbus.m_nAddrDr, modbus.m_nAddress, modbus.m_nDataDr}),
            (std::array{3, 17, 0, 200, 5}));
  const auto& ramp = Block<CAR>("B006");
  EXPECT_EQ((std::array{ramp.m_nMode, ramp.m_nLevel1, ramp.m_nLevel2, ramp.m_nMaxL, ramp.m_nStSp, ramp.m_nRate,
                        ramp.m_nOffset}),
            (std::array{2, 1000, 2000, 3000, 100, 50, 10}));
  EXPECT_FLOAT_EQ(ramp.m_fGain, 15.0f);
  EXPECT_EQ(fbdProgram->BlockNamed("AQ01"), nullptr);
  EXPECT_EQ(Block<CNAQ>("NQ02").m_nPreset, 5);
  const auto& lg = Block<CLG>("LG01");
  EXPECT_EQ(lg.m_nPresetType, 0);
  EXPECT_EQ(lg.m_nPreset, 250);
  for (std::size_t channel = 0; channel < 8; ++channel) {
    EXPECT_EQ(fbdProgram->m_anAnalogGain[channel], 123) << channel;
    EXPECT_EQ(fbdProgram->m_anAnalogSign[channel], 0) << channel;
    EXPECT_EQ(fbdProgram->m_anAnalogOffset[channel], -5) << channel;
  }
  for (std::size_t first = 0; first < 20; first += 4) {
    EXPECT_EQ((std::array<int, 4>{fbdProgram->m_anSysDrValues[first], fbdProgram->m_anSysDrValues[first + 1],
                                  fbdProgram->m_anSysDrValues[first + 2], fbdProgram->m_anSysDrValues[first + 3]}),
              (std::array<int, 4>{-5, 123, -7, 23456}))
        << "DR" << 208 + first;
  }
  const auto& screen = Block<CHMI>("H01");
  EXPECT_EQ(screen.m_nMode, 0);
  EXPECT_EQ(std::string(screen.m_szText.data(), screen.m_szText.size()), TypedPage());

  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    QCoreApplication::processEvents();
    EXPECT_NE(PaneOf(list, "B001").find("12.34"), std::string::npos) << PaneOf(list, "B001");
    EXPECT_NE(PaneOf(list, "B002").find("1500"), std::string::npos) << PaneOf(list, "B002");
    EXPECT_NE(PaneOf(list, "B003").find("7:15"), std::string::npos) << PaneOf(list, "B003");
    EXPECT_NE(PaneOf(list, "B003").find("18:5"), std::string::npos) << PaneOf(list, "B003");
    EXPECT_NE(PaneOf(list, "B006").find("3000"), std::string::npos) << PaneOf(list, "B006");
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);

  // The HMI/Text editor's preview of the page read: T01's preset in its
  // parameter line, both glyph pairs by their numbers.
  bool edited = false;
  WhenDialog<gui::CFBDHmiTextDlg>([&](gui::CFBDHmiTextDlg& editor) {
    const auto& glyphs = editor.Editor().Current().glyph;
    std::string line;
    for (int cell = 33; cell <= 44; ++cell) line += GlyphToChar(glyphs[static_cast<std::size_t>(cell)]);
    EXPECT_EQ(line, "T01 12.34Sec");  // the '=' has no letter here
    EXPECT_EQ(glyphs[36], PanelGlyph::kEquals);
    EXPECT_EQ((std::array<int, 4>{glyphs[48], glyphs[49], glyphs[50], glyphs[51]}),
              (std::array<int, 4>{PanelGlyph::kWideUser, 0, PanelGlyph::kWideBuiltIn, 0}));
    edited = true;
    editor.m_btnCancel->click();
  });
  RunCommand(cmd::kHmiText);
  EXPECT_TRUE(edited);
}

}  // namespace
}  // namespace qm::tests
