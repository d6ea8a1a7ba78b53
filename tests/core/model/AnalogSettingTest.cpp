#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>

#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace qm::tests {

namespace {

using AnalogBytes = std::array<std::uint8_t, 10>;

/// A record as typed from its layout: number byte, gain hundreds, gain tens
/// and units (BCD), sign (0x10 minus), offset (BCD); the unused bytes hold 0xEE
/// here, so a write that reaches them shows.
struct RecordCase {
  const char* name;
  AnalogBytes bytes;
  AnalogSetting setting;
};

// clang-format off
constexpr RecordCase kRecords[] = {
    {"gain 125, offset -7",  {0x81, 0x01, 0x25, 0x10, 0x07, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, {125, true, 7}},
    {"the default",          {0x82, 0x00, 0x10, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, {10, false, 0}},
    {"the largest",          {0x88, 0x09, 0x99, 0x00, 0x50, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, {999, false, 50}},
    {"gain 1, offset -0",    {0x83, 0x00, 0x01, 0x10, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, {1, true, 0}},
};
// clang-format on

}  // namespace

TEST(AnalogSettingTest, testTheRecordsFieldsReadAndWriteBehindItsNumberByte) {
  for (const RecordCase& c : kRecords) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAnalogSetting(c.bytes), c.setting);
    AnalogBytes written = c.bytes;
    std::fill(written.begin() + 1, written.begin() + 5, std::uint8_t{0x5A});
    WriteAnalogSetting(written, c.setting);
    EXPECT_EQ(written, c.bytes);
  }
}

TEST(AnalogSettingTest, testOddBytesReadAsTheScreenShowsThemAndWriteClean) {
  // A sign byte with a low nibble still reads minus; written back it is 0x10.
  AnalogBytes r = {0x81, 0x01, 0x25, 0x13, 0x07};
  EXPECT_EQ(ReadAnalogSetting(r), (AnalogSetting{125, true, 7}));
  WriteAnalogSetting(r, ReadAnalogSetting(r));
  EXPECT_EQ(r[3], 0x10);
  // A gain beyond three digits is kept to 999, an offset beyond the byte to 99.
  WriteAnalogSetting(r, {1500, false, 120});
  EXPECT_EQ(r, (AnalogBytes{0x81, 0x09, 0x99, 0x00, 0x99}));
  // A record too short for the fields reads the default and takes nothing.
  std::array<std::uint8_t, 4> shortRecord = {0x81, 0x01, 0x25, 0x10};
  EXPECT_EQ(ReadAnalogSetting(shortRecord), AnalogSetting{});
  WriteAnalogSetting(shortRecord, {125, false, 7});
  EXPECT_EQ(shortRecord, (std::array<std::uint8_t, 4>{0x81, 0x01, 0x25, 0x10}));
  EXPECT_FALSE(HoldsDefaultAnalogSetting(shortRecord));
}

TEST(AnalogSettingTest, testANewProgramsRecordsHoldTheDefault) {
  CLADProgram program(ShippedCatalogueDir());
  for (int n = 1; n <= 8; ++n) {
    const std::span<const std::uint8_t> record = program.m_analogParams.Record(n);
    EXPECT_EQ(record[0], 0x80 | n);
    EXPECT_TRUE(HoldsDefaultAnalogSetting(record)) << n;
    EXPECT_EQ(ReadAnalogSetting(record), AnalogSetting{}) << n;
  }
  AnalogBytes changed = kRecords[1].bytes;
  changed[3] = 0x10;  // -0 differs from the default
  EXPECT_FALSE(HoldsDefaultAnalogSetting(changed));
}

}  // namespace qm::tests
