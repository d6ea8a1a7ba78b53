/*
 * Builds small ladder programs in memory and asks the write checks whether a relay of a given
 * generation and version would take them. Each test starts from Program(), places a cell or edits
 * a parameter record, and calls a check on the result. Where a test calls RecountUsage or
 * CollectUsedOperands, it does so after its edits and before the check, so that the check sees the
 * edited program. Outcomes come back as a CheckResult with a pass value and a message, as a bit
 * mask, or as a plain number when a parameter reference is followed.
 */
#include <core/model/LadWriteChecks.h>
#include <support/LadderCheckSetups.h>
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
  // The font file pointer is a global, so a value left by an earlier test would still be there; it
  // is cleared before the constructor runs.
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(kLadWriteChecksCatalogue);
  p->m_nGeneration = qm3 ? 0 : 1;
  p->m_bFiveContact = fiveContact ? 1 : 0;
  // The generation and contact flag must be set before this call, and the line count is read only
  // after it; all lines then count as rows in use.
  p->SetupDimensions();
  p->m_rowsInUse = p->m_lineCount;
  p->m_fModuleVersion = version;
  char text[16];
  // One decimal is kept: 3.9f gives "3.9", but 1.75 would give "1.8". A test that needs a
  // two-decimal version has to set m_strModuleVersion itself.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(version));
  p->m_strModuleVersion = text;
  return p;
}

/// The model lacks a function the program uses: the coil check says which.
TEST(LadWriteChecksTest, AFunctionTheModelLacksIsRefusedByTheCoilCheck) {
  struct Case {
    const char* name;
    bool qm3;
    int modelCode;
    LadderCell coil;
    // Text the message must contain; nullptr means the check has to pass.
    const char* told;
  };
  // Bit 0x04 of the model code stands for P and bit 0x20 for MU. 0x80 | 0x20 lacks 0x04, so P is
  // refused; adding 0x04 lets the same coil pass. 0x04 alone lacks 0x20, so MU is refused.
  const Case cases[] = {
      {"PwmWithoutPwmFunction", true, 0x80 | 0x20, CoilCell(CoilPrefix::Normal, 'P', 1), "no P function"},
      {"ModbusOnQm2WithoutLinkFunction", false, 0x04, TwoLetterCoilCell("MU", 1), "no MU function"},
      {"PwmWithPwmFunction", true, 0x80 | 0x20 | 0x04, CoilCell(CoilPrefix::Normal, 'P', 1), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = Program(c.qm3, 3.9f);
    p->m_nModelCode = c.modelCode;
    PutCheckedCoil(*p, 0, c.coil);
    p->RecountUsage();
    p->CollectUsedOperands();
    const CheckResult r = LadWriteChecks::CheckDuplicateCoils(*p);
    EXPECT_EQ(r.passed(), c.told == nullptr);
    if (c.told != nullptr) {
      EXPECT_EQ(r.message.nTextId, 61626);
      EXPECT_NE(r.message.strText.find(c.told), std::string::npos) << r.message.strText;
    }
  }
}

// Both calls check the same program and both fail; the second argument decides only whether the
// message is filled in.
TEST(LadWriteChecksTest, OldQm2CheckRefusesSilentlyWithoutMessages) {
  auto p = Program(false, 2.4f);
  PutCheckedCell(*p, 0, 0, ContactCell('N', 1, false));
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
    // The word between "Function " and the colon. The search is case sensitive, so a bad timer
    // mode ("TIMER") and a bad timer input ("Timer") are told apart.
    const char* what;
  };
  // Each coil uses number 2 and each edit goes to record 2 of the same block, so the bad parameter
  // belongs to a block in use. The edit is either a mode that is too high or an 'N' as the input
  // operand.
  const Case cases[] = {
      {"TimerMode8", [](CLADProgram& p) { PutCheckedCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 2)); SetRecordMode(p.m_timerParams.Record(2), 8); }, "TIMER"},
      {"TimerInputN", [](CLADProgram& p) { PutCheckedCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 2)); p.m_timerParams.Record(2)[4] = 'N'; }, "Timer"},
      {"CounterMode9", [](CLADProgram& p) { PutCheckedCoil(p, 0, CoilCell(CoilPrefix::Normal, 'C', 2)); SetRecordMode(p.m_counterParams.Record(2), 9); }, "Counter"},
      {"ComparatorMode6", [](CLADProgram& p) { PutCheckedCoil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 2)); SetRecordMode(p.m_compareParams.Record(2), 6); }, "G"},
      {"LinkFromN", [](CLADProgram& p) { PutCheckedCoil(p, 0, CoilCell(CoilPrefix::Normal, 'L', 2)); p.m_linkParams.Record(2)[2] = 'N'; }, "L"},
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
    // Expected mask: 4 for RTC mode 4 below version 1.8, 2 for a Z operand below 1.75, whether in
    // a cell or a parameter byte, and 1 for the byte 0xD3 in the comparator parameters.
    int bits;
  };
  const Case cases[] = {
      {"1.6", [](CLADProgram& p) { PutCheckedCell(p, 3, 0, ContactCell('r', 2, true)); SetRecordMode(p.m_rtcParams.Record(2), 4); }, 4},
      {"1.75", [](CLADProgram& p) { PutCheckedCell(p, 3, 0, ContactCell('R', 2, false)); SetRecordMode(p.m_rtcParams.Record(2), 4); }, 4},
      {"1.8", [](CLADProgram& p) { PutCheckedCell(p, 3, 0, ContactCell('R', 2, false)); SetRecordMode(p.m_rtcParams.Record(2), 4); }, 0},
      {"1.6", [](CLADProgram& p) { PutCheckedCell(p, 3, 0, ContactCell('Z', 1, false)); }, 2},
      {"1.75", [](CLADProgram& p) { PutCheckedCell(p, 3, 0, ContactCell('Z', 1, false)); }, 0},
      {"1.6", [](CLADProgram& p) { p.m_pwmParams.bytes[40] = 'Z'; }, 2},
      {"1.6", [](CLADProgram& p) { p.m_compareParams.bytes[12] = 0xD3; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.bits));
    auto p = Program(false, 1.0f);
    // Only the text changes from case to case while the numeric version stays 1.0, so differing
    // results for the same setup come from the text.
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
  // Byte 1 holds the kind of reference and byte 2 the record number, so following record 9 leads
  // back to record 9. The call above has left the nest count at 0, which gives this chain its full
  // allowance of hops.
  p->m_drParams.Record(9)[2] = 9;
  EXPECT_EQ(LadWriteChecks::FollowParamReference(*p, 0xF8, 9, 0, 2), 1);
}

}  // namespace
}  // namespace qm::tests
