#include <core/model/ElementTypes.h>
#include <core/model/ParamDecode.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace qm::tests {
namespace {

constexpr int kUntouched = 4711;

struct DecodeCase {
  std::array<std::uint8_t, 3> bytes;
  int encoding;
  int kind;
  int value;
};

class ParamDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ParamDecodeTest, ReadsKindAndValue) {
  const DecodeCase& c = GetParam();
  int value = kUntouched;
  EXPECT_EQ(DecodeParamWithKind(ParamBytes(c.bytes), value, c.encoding), c.kind);
  EXPECT_EQ(value, c.value);
}

// clang-format off
// The older encoding's 0xA0 references: the second byte names the family, every
// family byte from 0 to 15; the ones that name none give a constant and leave the value.
INSTANTIATE_TEST_SUITE_P(OlderFamilies, ParamDecodeTest, ::testing::Values(
    DecodeCase{{0xA0, 0x00, 0x05}, 1, 0,            kUntouched},
    DecodeCase{{0xA0, 0x01, 0x02}, 1, ElemType::AT, 2},
    DecodeCase{{0xA0, 0x02, 0x03}, 1, ElemType::AQ, 3},
    DecodeCase{{0xA0, 0x03, 0x0D}, 1, ElemType::DR, 13},
    DecodeCase{{0xA0, 0x04, 0x01}, 1, ElemType::AS, 1},
    DecodeCase{{0xA0, 0x05, 0x1F}, 1, ElemType::MD, 31},
    DecodeCase{{0xA0, 0x06, 0x02}, 1, ElemType::PI, 2},
    DecodeCase{{0xA0, 0x07, 0x04}, 1, ElemType::MX, 4},
    DecodeCase{{0xA0, 0x08, 0x05}, 1, ElemType::AR, 5},
    DecodeCase{{0xA0, 0x09, 0x06}, 1, ElemType::NI, 6},
    DecodeCase{{0xA0, 0x0A, 0x07}, 1, ElemType::NQ, 7},
    DecodeCase{{0xA0, 0x0B, 0x04}, 1, ElemType::F,  4},
    DecodeCase{{0xA0, 0x0C, 0x02}, 1, ElemType::CV, 2},
    DecodeCase{{0xA0, 0x0D, 0x02}, 1, 0,            kUntouched},
    DecodeCase{{0xA0, 0x0E, 0x02}, 1, 0,            kUntouched},
    DecodeCase{{0xA0, 0x0F, 0x02}, 1, 0,            kUntouched}));

INSTANTIATE_TEST_SUITE_P(OlderRanges, ParamDecodeTest, ::testing::Values(
    DecodeCase{{0x12, 0x34, 0x56}, 1, 0,           123456},
    DecodeCase{{0x00, 0x12, 0x34}, 1, 0,           1234},
    DecodeCase{{0xA3, 0x00, 0x00}, 1, ElemType::A, 3},
    DecodeCase{{0xB0, 0x00, 0x00}, 1, ElemType::A, 0},    // the analog range ends at 0xB0
    DecodeCase{{0xB5, 0x00, 0x00}, 1, ElemType::T, 5},
    DecodeCase{{0xE2, 0x00, 0x00}, 1, ElemType::T, 18},
    DecodeCase{{0xC1, 0x00, 0x00}, 1, ElemType::C, 1},
    DecodeCase{{0xF3, 0x00, 0x00}, 1, ElemType::C, 19},
    DecodeCase{{0xD4, 0x00, 0x00}, 1, ElemType::V, 4}));

// The newer encoding: every source nibble, constants of four and five digits.
INSTANTIATE_TEST_SUITE_P(Newer, ParamDecodeTest, ::testing::Values(
    DecodeCase{{0x12, 0x34, 0xFF}, 2, 0,            1234},   // 4-digit constant marked by 0xFF
    DecodeCase{{0x01, 0x23, 0x45}, 2, 0,            12345},
    DecodeCase{{0x11, 0x23, 0x45}, 2, -1,           -12345},
    DecodeCase{{0x10, 0x00, 0x07}, 2, -1,           -7},
    DecodeCase{{0x20, 0x06, 0x00}, 2, ElemType::V,  6},
    DecodeCase{{0x30, 0x02, 0x00}, 2, ElemType::A,  2},
    DecodeCase{{0x40, 0x09, 0x00}, 2, ElemType::T,  9},
    DecodeCase{{0x50, 0x03, 0x00}, 2, ElemType::C,  3},
    DecodeCase{{0x60, 0x01, 0x00}, 2, ElemType::AT, 1},
    DecodeCase{{0x70, 0x02, 0x00}, 2, ElemType::AQ, 2},
    DecodeCase{{0x80, 0xF0, 0x00}, 2, ElemType::DR, 240},
    DecodeCase{{0x90, 0x04, 0x00}, 2, ElemType::AS, 4},
    DecodeCase{{0xA0, 0x05, 0x00}, 2, ElemType::MD, 5},
    DecodeCase{{0xB0, 0x06, 0x00}, 2, ElemType::PI, 6},
    DecodeCase{{0xC0, 0x07, 0x00}, 2, ElemType::MX, 7},
    DecodeCase{{0xD0, 0x03, 0x00}, 2, ElemType::AR, 3},
    DecodeCase{{0xE0, 0x08, 0x00}, 2, ElemType::NI, 8},
    DecodeCase{{0xFF, 0x01, 0x00}, 2, ElemType::NQ, 1},
    DecodeCase{{0xF0, 0x05, 0x00}, 2, ElemType::NQ, 5},   // NQ as the operand pages write it
    DecodeCase{{0xF1, 0x05, 0x00}, 2, ElemType::F,  5},
    DecodeCase{{0xF2, 0x03, 0x00}, 2, ElemType::CV, 3},
    DecodeCase{{0xF6, 0x02, 0xFF}, 2, ElemType::AT, 2},   // 0xFF marks constants only below 0xF0
    DecodeCase{{0x20, 0x01, 0x00}, 0, ElemType::V,  1})); // anything but 1 is the newer encoding
// clang-format on

}  // namespace
}  // namespace qm::tests
