// The FBD station window's panel with a Modbus (MU) block: entering the panel
// and the block's parameter screen walked key by key, the panel painted
// between the keys, what OK stores compared with what the LCD showed.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMU.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/platform/StringTable.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kMsgIncompleteForPanel = 62133;

class CFBDPanelModbusTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// I01 to Q01 as a Write takes it, and MU 01 (slave 1F, address 0A3C, data
  /// DR02) placed unwired.
  void OpenWithModbusBlock() {
    OpenFbdProject(&FbdStationWindow::MakeWritableProgram);
    mu = &static_cast<CMU&>(AddFbdBlock(*fbdProgram, CMU::kType, "B001", {200, 200}));
    mu->m_nNumber = 1;
    mu->m_nSlaveId = 0x1F;
    mu->m_nAddress = 0x0A3C;
    mu->m_nDataDr = 2;
    fbdProgram->RebuildNumberPools();
    fbd->showMaximized();
    QCoreApplication::processEvents();
  }
  /// The MU enabled by I01 and driving Q02, so that the panel takes it.
  void WireModbusBlock() {
    AddFbdBlock(*fbdProgram, 5, "Q02", {400, 200});
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "B001", "1", 0), 1);
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, "B001", "0", 1), FbdPin(*fbdProgram, "Q02", "1", 0), 1);
  }
  /// The panel on the MU's parameter screen, reached from the main menu's PARAMETER line.
  void OpenModbusScreen() {
    OpenWithModbusBlock();
    WireModbusBlock();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
    ASSERT_EQ(Line(0), "B001        MU01");
  }
  FbdPanel& Panel() { return fbd->DevicePanel().Panel(); }
  std::string Line(int line) { return LcdLines(Panel().m_lcdCells)[static_cast<std::size_t>(line)]; }
  /// The three value rows as the LCD shows them.
  std::vector<std::string> Rows() { return {Line(1), Line(2), Line(3)}; }
  /// The three value rows as the block's stored values draw them.
  std::vector<std::string> StoredRows() {
    char id[17];
    char address[17];
    char data[17];
    std::snprintf(id, sizeof id, " ID=%.2X          ", mu->m_nSlaveId);
    if (mu->m_nAddrDr != 0) {
      std::snprintf(address, sizeof address, " V1=DR%.2X        ", mu->m_nAddrDr);
    } else {
      std::snprintf(address, sizeof address, " V1=%.4X        ", mu->m_nAddress);
    }
    std::snprintf(data, sizeof data, " V2=DR%.2X        ", mu->m_nDataDr);
    return {id, address, data};
  }

  CMU* mu = nullptr;
};

}  // namespace

TEST_F(CFBDPanelModbusTest, testEnteringWithTheModbusOutputUnusedSaysSoAndNamesTheBlock) {
  RecordingUiHost host;
  OpenWithModbusBlock();
  RunCommand(fbdframecmd::kEnterPanel);
  EXPECT_EQ(fbdProgram->m_nPanelMode, 0);
  ASSERT_EQ(host.Messages().size(), 1U);
  EXPECT_TRUE(host.Said(LoadString(kMsgIncompleteForPanel)));
  EXPECT_NE(host.Messages()[0].find("B001"), std::string::npos) << "the block to mend is named";
  // Enabled and driving an output, the same block is taken.
  WireModbusBlock();
  RunCommand(fbdframecmd::kEnterPanel);
  EXPECT_EQ(fbdProgram->m_nPanelMode, 1);
  EXPECT_EQ(host.Messages().size(), 1U);
}

TEST_F(CFBDPanelModbusTest, testSelOnTheSlaveIdOrDataRegisterLeavesTheAddressAlone) {
  OpenModbusScreen();
  namespace K = FbdPanelKey;
  // Down reaches the slave ID, twice more the data register.
  for (const int downs : {1, 2}) {
    SCOPED_TRACE(downs);
    for (int i = 0; i < downs; ++i) ClickFbdPanelKey(K::kDown);
    ClickFbdPanelKeys({K::kSel, K::kSel});
    EXPECT_EQ(Line(2), " V1=0A3C        ") << "the address as stored, not a register the user never chose";
    ClickFbdPanelKey(K::kOk);
    EXPECT_EQ(Rows(), StoredRows());
  }
  // The address opened and confirmed as shown keeps the constant.
  ClickFbdPanelKeys({K::kUp, K::kSel, K::kOk});
  EXPECT_EQ(mu->m_nAddrDr, 0);
  EXPECT_EQ(mu->m_nAddress, 0x0A3C);
  EXPECT_EQ(mu->m_nSlaveId, 0x1F);
  EXPECT_EQ(mu->m_nDataDr, 2);
}

TEST_F(CFBDPanelModbusTest, testEachFieldStoresWhatTheScreenShows) {
  OpenModbusScreen();
  namespace K = FbdPanelKey;
  struct Step {
    const char* what;
    std::vector<int> keys;
    std::vector<std::string> shown;  ///< rows 1..3 after the keys
  };
  const std::vector<Step> steps{
      {"ID low digit F up wraps to 0", {K::kDown, K::kSel, K::kUp, K::kOk},
       {" ID=10          ", " V1=0A3C        ", " V2=DR02        "}},
      {"ID high digit up to 7", {K::kLeft, K::kSel, K::kUp, K::kUp, K::kUp, K::kUp, K::kUp, K::kUp, K::kOk},
       {" ID=70          ", " V1=0A3C        ", " V2=DR02        "}},
      {"address digit A down gives 9", {K::kRight, K::kDown, K::kSel, K::kDown, K::kOk},
       {" ID=70          ", " V1=093C        ", " V2=DR02        "}},
      {"address as register DR02", {K::kSel, K::kSel, K::kUp, K::kUp, K::kDown, K::kOk},
       {" ID=70          ", " V1=DR02        ", " V2=DR02        "}},
      {"address back to a constant", {K::kSel, K::kSel, K::kOk},
       {" ID=70          ", " V1=0001        ", " V2=DR02        "}},
      {"data register up twice", {K::kDown, K::kSel, K::kUp, K::kUp, K::kOk},
       {" ID=70          ", " V1=0001        ", " V2=DR04        "}},
      {"ESC drops an edit", {K::kSel, K::kUp, K::kUp, K::kEsc},
       {" ID=70          ", " V1=0001        ", " V2=DR04        "}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const int key : step.keys) ClickFbdPanelKey(key);
    EXPECT_EQ(Rows(), step.shown);
    EXPECT_EQ(StoredRows(), step.shown);
    EXPECT_EQ(fbdProgram->m_nPanelSubState, 0) << "the field closed";
  }
}

}  // namespace qm::tests
