/*
 * Tests the model of the module's system settings, with and without a relay. The data goes from
 * the program's fields through Load into the model, is edited and checked by Validate, returns to
 * the program through Store, and leaves as frames in WriteToRelay. The linked tests compare the
 * frames that RelayFixture recorded, on both transports. The offline tests check the mapping of
 * single fields and the conversion of data registers when their sign setting changes.
 */
#include "RelayFixture.h"

#include <core/device/ModuleSystemModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class ModuleSystemModelTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  // Load comes last because it sets the model from the program fields given above it.
  ModuleSystemModelTest() : RelayFixture(GetParam()) {
    model.SetProgram(&program);
    program.m_nLcdLanguage = 2;
    program.m_nProgramKind = 0;
    program.m_nPanelOption = 1;
    program.m_nKeepCode = 6;
    program.m_nScanTime = 0;
    program.m_nRs485Mode = 1;
    program.m_nBaudIndex = 5;
    program.m_nIoAlarmOff = 1;
    program.m_nZSet = 0;
    model.Load();
  }
  ModuleSystemModel model;
};

TEST_P(ModuleSystemModelTest, testWriteSendsEveryFrameWithTheDataBytesAndTheRightStations) {
  model.m_nNewId = 12;
  model.m_bIoAlarm = 1;  // alarm on: flag bit 0 clear
  model.m_bZSet = 1;     // Z on: flag bit 1
  model.m_nIoCount = 3;
  ASSERT_TRUE(model.Validate().empty());
  model.Store();
  // With true the run begins by stopping the relay; the failing run below passes false and sends
  // no ST frame.
  const WriteReport report = model.WriteToRelay(true);
  EXPECT_TRUE(report.bOk) << report.Text();
  EXPECT_EQ(report.Text(), "Write OK!");
  // ST and IW go to the relay's station before the change, the rest to the new one.
  EXPECT_EQ(Station(Frames("ST").at(0)), "07");
  EXPECT_EQ(Body(Frames("IW").at(0)), "IW12");
  EXPECT_EQ(Station(Frames("IW").at(0)), "07");
  const std::string sw = Frames("SW").at(0);
  EXPECT_EQ(Station(sw), "12");
  // language 2, ladder 0, M retained (off 0), remote I/O 1, backlight 0, C 0.
  EXPECT_EQ(Body(sw), "SW200100");
  // RS485 1, baud 5, watchdog 0, 3-contact 0, no scan time "00", unsigned 0.
  EXPECT_EQ(Body(Frames("SWM").at(0)), "SWM1500000");
  // language 02, variant 00, panel option 1 -> "10", keep code 06, 0000.
  EXPECT_EQ(Body(Frames("SWU").at(0)), "SWU020010060000");
  // The I/O count 3 is followed by the flag digit: bit 0 clear and bit 1 set give 2.
  EXPECT_EQ(Body(Frames("XW").at(0)), "XW32");
  // One frame each of ST, IW, SW, SWM, SWU and XW, so a repeated or additional frame would also
  // fail here.
  EXPECT_EQ(relay.Commands().size(), 6u);
  // The link must follow the new ID, because the relay now answers at station 12.
  EXPECT_EQ(program.m_nLinkStation, 12);
}

TEST_P(ModuleSystemModelTest, testAFailedFrameNamesItsStepAndStopsTheRun) {
  // The count of -1 makes the fault last, so repeated sends of SWM fail too.
  relay.Inject({RelayFault::kErrorDigit, "SWM", 0, -1, '4'});
  model.Store();
  const WriteReport report = model.WriteToRelay(false);
  EXPECT_FALSE(report.bOk);
  EXPECT_EQ(report.Text(), "Write failed: SWM!");
  // SWU and XW come after SWM in a full run, so their absence shows that the run ended at the
  // failure.
  EXPECT_TRUE(Frames("SWU").empty());
  EXPECT_TRUE(Frames("XW").empty());
  EXPECT_TRUE(Frames("ST").empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, ModuleSystemModelTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         KindName);

class ModuleSystemOfflineTest : public ::testing::Test {
protected:
  ModuleSystemOfflineTest() : program(kShippedCatalogue) {
    g_pFontFile = nullptr;
    model.SetProgram(&program);
  }
  CLADProgram program;
  ModuleSystemModel model;
};

// Codes 1 and 4 are M with ranges 0 and 3, and code 6 is N with range 1. The next test stores N
// with range 2 and gets code 7, so the numbering runs on from M into N.
TEST_F(ModuleSystemOfflineTest, testOpeningMapsKeepCodeAndScanTime) {
  struct Case {
    int keepCode, scanTime;
    int choice, range;
    const char* sum;
    int scanChoice, userScan;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0,  ModuleSystemModel::kKeepNone, 0, "SUM=0",  0, 6},
      {6, 5,  ModuleSystemModel::kKeepN,    1, "SUM=32", 0, 6},
      {4, 95, ModuleSystemModel::kKeepM,    3, "SUM=63", 0, 6},
      {1, 45, ModuleSystemModel::kKeepM,    0, "SUM=16", 1, 45},
  };
  // clang-format on
  for (const Case& c : cases) {
    program.m_nKeepCode = c.keepCode;
    program.m_nScanTime = c.scanTime;
    // The same model is loaded again for each case, so Load must replace what the case before it
    // left.
    model.Load();
    EXPECT_EQ(model.m_nKeepChoice, c.choice) << c.keepCode;
    EXPECT_EQ(model.m_nKeepRange, c.range) << c.keepCode;
    EXPECT_EQ(model.RetainedCountText(), c.sum) << c.keepCode;
    EXPECT_EQ(model.IsKeepRangeEnabled(), c.choice != ModuleSystemModel::kKeepNone);
    // Scan times 5 and 95 are treated like 0: choice 0 and a user time of 6. Only 45 is taken over
    // as a user time.
    EXPECT_EQ(model.m_nScanChoice, c.scanChoice) << c.scanTime;
    EXPECT_EQ(model.m_nUserScanTime, c.userScan) << c.scanTime;
  }
}

TEST_F(ModuleSystemOfflineTest, testUnlinkedOkStoresEverythingAndRangesAreChecked) {
  model.Load();
  model.m_nNewId = 100;
  EXPECT_FALSE(model.Validate().empty());
  // The ID is made valid first, so that the next refusal can come only from the scan time.
  model.m_nNewId = 5;
  model.SelectScanChoice(ModuleSystemModel::kScanUser);
  model.m_nUserScanTime = 5;
  EXPECT_FALSE(model.Validate().empty());
  model.m_nUserScanTime = 30;
  model.m_nKeepChoice = ModuleSystemModel::kKeepN;
  model.m_nKeepRange = 2;
  model.m_bMKeep = 0;
  ASSERT_TRUE(model.Validate().empty());
  model.Store();
  EXPECT_EQ(program.m_nStationNo, 5);
  EXPECT_EQ(program.m_nScanTime, 30);
  EXPECT_EQ(program.m_nKeepCode, 7);
  // The program stores the opposite sense: a model value of 0 for keeping M becomes 1 here.
  EXPECT_EQ(program.m_nMKeepOff, 1);
  EXPECT_TRUE(model.WriteToRelay(false).bOk);  // nothing to send without a link
}

TEST_F(ModuleSystemOfflineTest, testDataRegistersFollowTheirSign) {
  // The low half of the first byte and the two other bytes hold five decimal digits, and the high
  // half marks the sort of value. 0x11 0x23 0x45 is thus mark 1 with the digits 12345, which is
  // -12345.
  const auto set = [&](int n, std::uint8_t v1, std::uint8_t v2, std::uint8_t v3) {
    auto r = program.m_drParams.Record(n);
    r[1] = v1;
    r[2] = v2;
    r[3] = v3;
  };
  const auto get = [&](int n) {
    auto r = program.m_drParams.Record(n);
    return std::array<int, 3>{r[1], r[2], r[3]};
  };
  set(1, 0x04, 0x00, 0x00);  // 40000
  set(2, 0x11, 0x23, 0x45);  // -12345
  set(3, 0x25, 0x01, 0x00);  // a reference
  set(4, 0x01, 0x23, 0x45);  // 12345
  program.m_nDrSigned = 0;
  model.Load();
  model.m_nDrSign = 1;
  model.Store();
  // 40000 does not fit a signed 16-bit register, so it is limited to 32767.
  EXPECT_EQ(get(1), (std::array<int, 3>{0x03, 0x27, 0x67}));
  EXPECT_EQ(get(2), (std::array<int, 3>{0x03, 0x27, 0x67}));  // 1 x 10000 + ... counts above 32767
  EXPECT_EQ(get(3), (std::array<int, 3>{0x25, 0x01, 0x00}));
  EXPECT_EQ(get(4), (std::array<int, 3>{0x01, 0x23, 0x45}));
  set(2, 0x11, 0x23, 0x45);
  // Record 2 was changed by the first Store and has just been set to -12345 again. Without a sign
  // it becomes 0, while the positive record 4 keeps its value.
  model.m_nDrSign = 0;
  model.Store();
  EXPECT_EQ(get(2), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(get(4), (std::array<int, 3>{0x01, 0x23, 0x45}));
}

}  // namespace
}  // namespace qm::tests
