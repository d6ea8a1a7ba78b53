// The firmware version query against the simulated relay over a pseudo-terminal.
#include <core/model/CFBDProgram.h>
#include <core/platform/AppGlobals.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>

namespace qm::tests {
namespace {

class CFBDProgramVersionTest : public ::testing::Test {
protected:
  CFBDProgramVersionTest() : relay(PeerKind::kPty) {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
    EXPECT_EQ(relay.Open(prog->m_port), 0);
    prog->m_bLinked = 1;
    // 1.5 differs from the versions the relay is set to send below, so a version that was kept can
    // be told from one that was read.
    prog->m_fModuleVersion = 1.5f;
  }
  // A query stores the program in this global. The destructor body runs before the members are
  // destroyed, so the pointer is cleared while the program still exists.
  ~CFBDProgramVersionTest() override { g_pLinkProgram = nullptr; }

  // Declared before prog and so destroyed after it: the program and its port go away while the
  // relay still exists.
  SimulatedRelay relay;
  std::unique_ptr<CFBDProgram> prog;
};

TEST_F(CFBDProgramVersionTest, testTheRelaysDigitsBecomeTheVersion) {
  relay.Update([](RelayState& s) { s.version = "321"; });
  EXPECT_EQ(prog->QueryModuleVersion(), 1);
  // Each digit is one decimal place: 3 + 2/10 + 1/100 = 3.21.
  EXPECT_FLOAT_EQ(prog->m_fModuleVersion, 3.21f);
  EXPECT_EQ(relay.CountOf("SRV"), 1);
  EXPECT_EQ(g_pLinkProgram.load(), prog.get());
}

TEST_F(CFBDProgramVersionTest, testAQm2RelayAtTwoPointFiveIsNotAsked) {
  prog->m_nGeneration = 1;
  prog->m_fModuleVersion = 2.5f;
  EXPECT_EQ(prog->QueryModuleVersion(), 1);
  EXPECT_FLOAT_EQ(prog->m_fModuleVersion, 2.5f);
  // The 1 returned above came without a frame being sent, so that result alone does not prove that
  // the relay was asked.
  EXPECT_EQ(relay.FrameCount(), 0);
  // Above 3.0 a QM2 relay is asked.
  prog->m_fModuleVersion = 3.1f;
  EXPECT_EQ(prog->QueryModuleVersion(), 1);
  EXPECT_EQ(relay.CountOf("SRV"), 1);
}

class CFBDProgramVersionFaultTest : public CFBDProgramVersionTest,
                                    public ::testing::WithParamInterface<RelayFault> {};

TEST_P(CFBDProgramVersionFaultTest, testADroppedOrGarbledReplyKeepsTheVersion) {
  relay.Inject({GetParam(), "SRV", 0, -1});
  const SilentReplyWait wait(prog->m_port);  // a dropped reply; a garbled one comes at once
  EXPECT_EQ(prog->QueryModuleVersion(), 0);
  EXPECT_FLOAT_EQ(prog->m_fModuleVersion, 1.5f);
  // A lower bound, because the test leaves the number of tries open.
  EXPECT_GE(relay.CountOf("SRV"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, CFBDProgramVersionFaultTest,
                         ::testing::Values(RelayFault::kDrop, RelayFault::kGarble),
                         [](const auto& info) { return info.param == RelayFault::kDrop ? "Drop" : "Garble"; });

TEST_F(CFBDProgramVersionTest, testAGoodReplyWithoutThreeHexDigitsKeepsTheVersion) {
  // The reply arrives intact; the minus sign is what fails, as it is no hexadecimal digit.
  relay.Update([](RelayState& s) { s.version = "3-1"; });
  EXPECT_EQ(prog->QueryModuleVersion(), 0);
  EXPECT_FLOAT_EQ(prog->m_fModuleVersion, 1.5f);
}

TEST(CFBDProgramVersionDecodeTest, testOnlyAGoodReplyWithThreeHexDigitsDecodes) {
  std::array<std::uint8_t, 14> reply{};
  const std::string body = "\x02#011SRV1A5";
  std::copy(body.begin(), body.end(), reply.begin());
  ASSERT_TRUE(CFBDProgram::DecodeModuleVersion(3, reply).has_value());
  // The digits at indices 8 to 10 are hexadecimal: 1 + 10/10 + 5/100 = 2.05.
  EXPECT_FLOAT_EQ(*CFBDProgram::DecodeModuleVersion(3, reply), 2.05f);
  EXPECT_FALSE(CFBDProgram::DecodeModuleVersion(1, reply).has_value());
  // Ten bytes end before the last digit at index 10, so there is too little to decode.
  EXPECT_FALSE(CFBDProgram::DecodeModuleVersion(3, std::span(reply).first(10)).has_value());
  reply[10] = 'G';
  EXPECT_FALSE(CFBDProgram::DecodeModuleVersion(3, reply).has_value());
}

}  // namespace
}  // namespace qm::tests
