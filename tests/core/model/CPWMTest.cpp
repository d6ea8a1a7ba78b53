#include <core/model/CPWM.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

struct PwmDecodeCase {
  std::string text;
  int type;
  int number;  ///< -1: left unchanged
};

class CPWMDecodeTest : public ::testing::TestWithParam<PwmDecodeCase> {};

TEST_P(CPWMDecodeTest, testDecodeSourceRef) {
  const PwmDecodeCase& c = GetParam();
  // A view into a longer buffer: a decoder reading past the text would see the 7s.
  const std::string buffer = c.text + "777";
  int number = -1;
  EXPECT_EQ(CPWM::DecodeSourceRef(std::string_view(buffer.data(), c.text.size()), &number), c.type);
  EXPECT_EQ(number, c.number);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CPWMDecodeTest, ::testing::Values(
  PwmDecodeCase{"1AQ0A", CPWM::kAQ,     10},
  PwmDecodeCase{"1AT05", CPWM::kAT,     5},
  PwmDecodeCase{"1A07",  CPWM::kA,      7},
  PwmDecodeCase{"1B123", CPWM::kB,      123},
  PwmDecodeCase{"1V1F",  CPWM::kV,      31},
  PwmDecodeCase{"2V01",  CPWM::kNumber, -1},
  PwmDecodeCase{"1X12",  CPWM::kNumber, 18},  // an unknown family still gives its number
  PwmDecodeCase{"1B9",   CPWM::kB,      9},
  PwmDecodeCase{"1",     CPWM::kNumber, 0},
  PwmDecodeCase{"",      CPWM::kNumber, -1}));
// clang-format on

}  // namespace
}  // namespace qm::tests
