#include <core/model/CLG.h>
#include <core/model/CMV.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

struct DecodeCase {
  std::string text;
  int kind;
  int number;  ///< -1: left unchanged
};

class CLGDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CLGDecodeTest, testDecodeSourceRef) {
  const DecodeCase& c = GetParam();
  // The text is handed over without a terminator, as a view into a longer buffer,
  // so that a decoder reading past its length would pick up the 7s.
  const std::string buffer = c.text + "777";
  const std::string_view text(buffer.data(), c.text.size());
  int number = -1;
  EXPECT_EQ(CLG::DecodeSourceRef(text, &number), c.kind);
  EXPECT_EQ(number, c.number);
  int moveNumber = -1;
  EXPECT_EQ(CMV::DecodeSourceRef(text, &moveNumber), c.kind);
  EXPECT_EQ(moveNumber, c.number);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CLGDecodeTest, ::testing::Values(
  DecodeCase{"1AQ0A",  4, 10},
  DecodeCase{"1AT01",  3, 1},
  DecodeCase{"1A1F",   2, 31},
  DecodeCase{"1V03",   1, 3},
  DecodeCase{"1B123",  5, 123},
  DecodeCase{"2V01",   0, -1},
  DecodeCase{"1X05",   0, 5},
  DecodeCase{"1B12",   5, 12},   // cut short: only what is there
  DecodeCase{"1AQ",    4, 0},
  DecodeCase{"1A",     2, 0},
  DecodeCase{"1",      0, 0},
  DecodeCase{"",       0, -1},
  DecodeCase{"1V0G",   1, 0},    // stops at the first non-digit
  DecodeCase{"1Bff1",  5, 0}));
// clang-format on

TEST(CLGTest, testNewLogAndMoveDefaults) {
  const CLG log;
  EXPECT_EQ(log.m_nExtra1, 1);
  EXPECT_EQ(log.m_nPresetType, 0);
  EXPECT_EQ(log.m_nReserved, 0);
  const CMV move;
  EXPECT_EQ(move.m_nKind1, 0);
  EXPECT_EQ(move.m_nValue1, 1);
  EXPECT_EQ(move.m_nKind2, 0);
  EXPECT_EQ(move.m_nValue2, 1);
}

}  // namespace
}  // namespace qm::tests
