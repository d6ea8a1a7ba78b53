#include <core/model/LadWriteChecks.h>
#include <support/TestPaths.h>

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

const std::string kLadWriteChecksCatalogue = ::qm::tests::ShippedCatalogueDir();

/// A program of a generation, linked to a relay of a version.
std::unique_ptr<CLADProgram> Program(bool qm3, float version, bool fiveContact = false) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(kLadWriteChecksCatalogue);
  p->m_nGeneration = qm3 ? 0 : 1;
  p->m_bFiveContact = fiveContact ? 1 : 0;
  p->SetupDimensions();
  p->m_rowsInUse = p->m_lineCount;
  p->m_fModuleVersion = version;
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(version));
  p->m_strModuleVersion = text;
  return p;
}

void Put(CLADProgram& p, int line, int column, const LadderCell& cell) {
  const int base = p.LineOffset(line);
  const int at = column < 0 ? base + p.m_bytesPerLine - 4 : base + column * 4;
  std::copy(cell.begin(), cell.end(), p.m_grid.begin() + at);
}
void Coil(CLADProgram& p, int line, const LadderCell& cell) { Put(p, line, -1, cell); }
void SetMode(std::span<std::uint8_t> record, int mode) {
  record[1] = static_cast<std::uint8_t>(mode << 4 | (record[1] & 0x0F));
}

/// MD01 whose first parameter refers to DR01, each DR to the next, `hops`
/// references in all.
void ReferenceChain(CLADProgram& p, int hops) {
  Coil(p, 0, TwoLetterCoilCell("MD", 1));
  const auto refer = [](std::span<std::uint8_t> r, int dr) {
    r[1] = 0xF8;  // a DR reference ...
    r[2] = static_cast<std::uint8_t>(dr);
    r[3] = 0;
  };
  refer(p.m_mdParams.Record(1), 1);
  for (int dr = 1; dr < hops; ++dr) refer(p.m_drParams.Record(dr), dr + 1);
}

struct WriteCase {
  const char* name;
  bool qm3;
  float version;
  std::function<void(CLADProgram&)> setup;
  int pass;
  int textId;            ///< 0: a fixed text or none
  const char* textPart;  ///< part of the message; "" when none is shown
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class LadWriteChecksRun : public ::testing::TestWithParam<WriteCase> {};

TEST_P(LadWriteChecksRun, RefusesWithTheSpecifiedMessage) {
  const WriteCase& c = GetParam();
  auto p = Program(c.qm3, c.version);
  c.setup(*p);
  const CheckResult r = LadWriteChecks::RunBeforeWrite(*p);
  EXPECT_EQ(r.nPass, c.pass);
  EXPECT_EQ(r.message.nTextId, c.textId);
  EXPECT_NE(r.message.strText.find(c.textPart), std::string::npos) << r.message.strText;
  EXPECT_EQ(r.message.empty(), std::string(c.textPart).empty());
  EXPECT_EQ(p->m_nestCount, 0);
}

const auto kNothing = [](CLADProgram&) {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LadWriteChecksRun, ::testing::Values(
    WriteCase{"EmptyProgramPasses", true, 3.0f, kNothing, 1, 0, ""},
    WriteCase{"RelayMonitored", true, 3.0f, [](CLADProgram& p) { p.m_bMonitoring = 1; },
              0, 61594, "STOP"},
    WriteCase{"OldQm2TimerAbove0F", false, 2.4f, [](CLADProgram& p) { Put(p, 0, 1, ContactCell('T', 0x10, false)); },
              0, 61670, "Timer > 0F"},
    WriteCase{"OldQm2Timer0F", false, 2.4f, [](CLADProgram& p) { Put(p, 0, 1, ContactCell('T', 0x0F, false)); },
              1, 0, ""},
    WriteCase{"OldQm2ScreenShowsM1A", false, 2.4f,
              [](CLADProgram& p) {
                const std::uint8_t field[] = {242, 'M', '1', 'A', '0'};
                std::copy(std::begin(field), std::end(field), p.m_hmiScreens[3].begin() + 20);
              },
              0, 61670, "M1A(H3)"},
    WriteCase{"OldQm2RowAbove200", false, 2.4f, [](CLADProgram& p) { Put(p, 250, 0, ContactCell('I', 1, false)); },
              0, 61630, "(max=200)"},
    WriteCase{"Qm2FiveContactBelow351", false, 3.0f, [](CLADProgram& p) { p.m_bFiveContact = 1; p.SetupDimensions(); },
              0, 61582, "edit mode"},
    WriteCase{"RtcMode4OnOldRelay", false, 1.6f,
              [](CLADProgram& p) { Put(p, 0, 0, ContactCell('R', 1, false)); SetMode(p.m_rtcParams.Record(1), 4); },
              0, 61691, "RTC mode 4"},
    WriteCase{"CoilDrivenTwice", true, 3.0f,
              [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'C', 1));
                                   Coil(p, 4, CoilCell(CoilPrefix::Reset, 'C', 1)); },
              0, 61523, " C01\n"},
    WriteCase{"OutputDrivenTwice", true, 3.0f,
              [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'Q', 1));
                                   Coil(p, 1, CoilCell(CoilPrefix::Set, 'Q', 1)); },
              1, 0, ""},
    WriteCase{"Qm3ComparatorMode8", true, 3.0f,
              [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 2)); SetMode(p.m_compareParams.Record(2), 8); },
              0, 62661, "G02"},
    WriteCase{"Qm3CvUsed", true, 3.0f, [](CLADProgram& p) { Coil(p, 0, TwoLetterCoilCell("CV", 3)); },
              0, 0, "CV Funtion is not available"},
    WriteCase{"Qm2ArMode2BelowVersion322", false, 3.0f,
              [](CLADProgram& p) { p.m_bLinked = 1; Coil(p, 0, TwoLetterCoilCell("AR", 1)); SetMode(p.m_arParams.Record(1), 2); },
              0, 61736, "AR01 mode 2"},
    WriteCase{"Qm2TimerMode0OnVersion20", false, 2.0f,
              [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 1)); SetMode(p.m_timerParams.Record(1), 0); },
              0, 61629, "(T1)"},
    WriteCase{"PwmWithoutPwmFunction", true, 3.0f,
              [](CLADProgram& p) { p.m_nModelCode = 0x80 | 0x20; Coil(p, 0, CoilCell(CoilPrefix::Normal, 'P', 1)); },
              0, 61626, "no P function"},
    WriteCase{"ModbusOnQm2WithoutLinkFunction", false, 3.9f,
              [](CLADProgram& p) { p.m_nModelCode = 0x04; Coil(p, 0, TwoLetterCoilCell("MU", 1)); },
              0, 61626, "no MU function"},
    WriteCase{"SixReferenceHops", true, 3.0f, [](CLADProgram& p) { ReferenceChain(p, 6); }, 1, 0, ""},
    WriteCase{"SevenReferenceHops", true, 3.0f, [](CLADProgram& p) { ReferenceChain(p, 7); },
              0, 61696, "MD01"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LadWriteChecksTest, OldQm2CheckRefusesSilentlyWithoutMessages) {
  auto p = Program(false, 2.4f);
  Put(*p, 0, 0, ContactCell('N', 1, false));
  const CheckResult shown = LadWriteChecks::CheckBeforeWrite(*p, 1);
  EXPECT_EQ(shown.nPass, 0);
  EXPECT_NE(shown.message.strText.find("Cannot write N to"), std::string::npos);
  const CheckResult silent = LadWriteChecks::CheckBeforeWrite(*p, 0);
  EXPECT_EQ(silent.nPass, 0);
  EXPECT_TRUE(silent.message.empty());
}

TEST(LadWriteChecksTest, OldQm2BlockParametersOverflow) {
  struct Case {
    const char* name;
    std::function<void(CLADProgram&)> setup;
    const char* what;
  };
  const Case cases[] = {
      {"TimerMode8", [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 2)); SetMode(p.m_timerParams.Record(2), 8); }, "TIMER"},
      {"TimerInputN", [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 2)); p.m_timerParams.Record(2)[4] = 'N'; }, "Timer"},
      {"CounterMode9", [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'C', 2)); SetMode(p.m_counterParams.Record(2), 9); }, "Counter"},
      {"ComparatorMode6", [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 2)); SetMode(p.m_compareParams.Record(2), 6); }, "G"},
      {"LinkFromN", [](CLADProgram& p) { Coil(p, 0, CoilCell(CoilPrefix::Normal, 'L', 2)); p.m_linkParams.Record(2)[2] = 'N'; }, "L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = Program(false, 2.4f);
    c.setup(*p);
    p->CollectUsedOperands();
    const CheckResult r = LadWriteChecks::CheckBeforeWrite(*p, 1);
    EXPECT_EQ(r.nPass, 0);
    EXPECT_EQ(r.message.nTextId, LadWriteChecks::kMsgParamOverflow);
    EXPECT_NE(r.message.strText.find(std::string("Function ") + c.what + ":"), std::string::npos) << r.message.strText;
  }
}

TEST(LadWriteChecksTest, RtcZAndVBitsFollowTheReportedVersion) {
  struct Case {
    const char* version;
    std::function<void(CLADProgram&)> setup;
    int bits;
  };
  const Case cases[] = {
      {"1.6", [](CLADProgram& p) { Put(p, 3, 0, ContactCell('r', 2, true)); SetMode(p.m_rtcParams.Record(2), 4); }, 4},
      {"1.75", [](CLADProgram& p) { Put(p, 3, 0, ContactCell('R', 2, false)); SetMode(p.m_rtcParams.Record(2), 4); }, 4},
      {"1.8", [](CLADProgram& p) { Put(p, 3, 0, ContactCell('R', 2, false)); SetMode(p.m_rtcParams.Record(2), 4); }, 0},
      {"1.6", [](CLADProgram& p) { Put(p, 3, 0, ContactCell('Z', 1, false)); }, 2},
      {"1.75", [](CLADProgram& p) { Put(p, 3, 0, ContactCell('Z', 1, false)); }, 0},
      {"1.6", [](CLADProgram& p) { p.m_pwmParams.bytes[40] = 'Z'; }, 2},
      {"1.6", [](CLADProgram& p) { p.m_compareParams.bytes[12] = 0xD3; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.bits));
    auto p = Program(false, 1.0f);
    p->m_strModuleVersion = c.version;
    c.setup(*p);
    EXPECT_EQ(LadWriteChecks::CheckRtcModesForVersion(*p), c.bits);
  }
}

TEST(LadWriteChecksTest, ReferenceToAMissingRecordEndsTheChain) {
  auto p = Program(true, 3.0f);
  // DR 0 and DR 250 are no records: not followed.
  EXPECT_EQ(LadWriteChecks::FollowParamReference(*p, 0xF8, 0, 0, 2), 0);
  EXPECT_EQ(LadWriteChecks::FollowParamReference(*p, 0xA0, 3, 250, 1), 0);
  // A reference of another kind in a type 1 parameter resets the counter.
  p->m_nestCount = 4;
  EXPECT_EQ(LadWriteChecks::FollowParamReference(*p, 0xA0, 5, 1, 1), 0);
  EXPECT_EQ(p->m_nestCount, 0);
  // A record referring to itself stops after the allowed hops.
  p->m_drParams.Record(9)[1] = 0xF8;
  p->m_drParams.Record(9)[2] = 9;
  EXPECT_EQ(LadWriteChecks::FollowParamReference(*p, 0xF8, 9, 0, 2), 1);
}

}  // namespace
}  // namespace qm::tests
