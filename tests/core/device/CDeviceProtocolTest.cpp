/*
 * Checks, without any port, the bytes of the request frames that CDeviceProtocol builds and the
 * way it judges and decodes replies. A frame is STX, a body, two checksum digits and ETX; the
 * builders write into a buffer filled with a marker byte, so the tests see both wrong bytes and
 * bytes written too far. Expected checksums come from a separate sum in this code, which keeps an
 * error in the protocol's own digit helper from hiding itself. Two tables feed the parameterized
 * tests, one for the builders and one for the clock reply.
 */
#include <core/device/CDeviceProtocol.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace qm::tests {
namespace {

// The marker can't be mistaken for frame content: the expected frames hold ASCII characters, STX
// and ETX, all below 0x80.
constexpr std::uint8_t kUntouched = 0xEE;
// Far longer than the frames built here, which leaves marker bytes behind each frame to reveal an
// overrun.
constexpr std::size_t kBufferSize = 200;

using Buffer = std::array<std::uint8_t, kBufferSize>;

Buffer FreshBuffer() {
  // A std::array declared like this holds indeterminate bytes until it is filled.
  Buffer buffer;
  buffer.fill(kUntouched);
  return buffer;
}

// The range is not checked: from + count must stay within the 200 bytes of the buffer.
std::string Bytes(const Buffer& buffer, std::size_t from, std::size_t count) {
  return std::string(buffer.begin() + static_cast<std::ptrdiff_t>(from),
                     buffer.begin() + static_cast<std::ptrdiff_t>(from + count));
}

/// Checksum digits computed here, independently of the protocol's own digit helper.
std::string SumDigits(const std::uint8_t* bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += bytes[i];
  }
  char text[3];
  // Keeps the low eight bits of the sum as two upper-case hex digits; a sum of 0x172 gives "72".
  // The array has room for the two digits and the terminating zero.
  std::snprintf(text, sizeof text, "%02X", sum & 0xFFu);
  return text;
}

TEST(CDeviceProtocolTest, ConstructsAsStationOneAndIsPolymorphic) {
  // Checked at compile time: deleting a derived object through a CDeviceProtocol pointer needs the
  // virtual destructor.
  static_assert(std::has_virtual_destructor_v<CDeviceProtocol>);
  const CDeviceProtocol protocol;
  EXPECT_EQ(protocol.m_nStation, 1);
}

TEST(CDeviceProtocolTest, MRFrameForStationOneIsTheWorkedExample) {
  const CDeviceProtocol protocol;
  Buffer frame = FreshBuffer();
  protocol.BuildMRFrame(frame.data());
  // The first seven bytes add up to 2 + 63 + 48 + 49 + 49 + 77 + 82 = 370 = 0x172, hence the
  // digits '7' and '2' before ETX.
  const std::array<std::uint8_t, 10> expected = {0x02, '?', '0', '1', '1', 'M', 'R', '7', '2', 0x03};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), frame.begin()));
  EXPECT_EQ(frame[10], kUntouched);
}

TEST(CDeviceProtocolTest, HexDigitCharUsesTheLowByte) {
  // 0x105 is the row that matters for the masking: its low byte is 5, so the higher bits must not
  // reach the digit lookup.
  const std::pair<int, char> cases[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {15, 'F'}, {0x105, '5'}};
  for (const auto& [value, digit] : cases) {
    EXPECT_EQ(CDeviceProtocol::HexDigitChar(value), digit) << value;
  }
}

TEST(CDeviceProtocolTest, SealFrameTouchesOnlyTheLastThreeBytes) {
  Buffer frame;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // The bytes run from 0xF0 to 0xF6. The first 17 add up to 4125 = 0x101D, so the digits must be
    // "1D" and a sum that is not cut to its low byte would fail.
    frame[i] = static_cast<std::uint8_t>(0xF0 + i % 7);  // sum wraps past 255
  }
  const Buffer before = frame;
  // The length counts the whole frame with its seal: of 20 bytes, 0 to 16 are summed, 17 and 18
  // take the digits and 19 takes ETX.
  constexpr int n = 20;
  CDeviceProtocol::SealFrame(frame.data(), n);
  EXPECT_EQ(Bytes(frame, 0, n - 3), Bytes(before, 0, n - 3));
  EXPECT_EQ(Bytes(frame, n - 3, 2), SumDigits(before.data(), n - 3));
  EXPECT_EQ(frame[n - 1], 0x03);
  EXPECT_EQ(Bytes(frame, n, frame.size() - n), Bytes(before, n, frame.size() - n));
}

TEST(CDeviceProtocolTest, SealFrameIgnoresLengthsTooShortForASeal) {
  // The seal itself takes three bytes, so a shorter length has no place for it. The negative
  // length guards against a write in front of the buffer.
  for (int n : {-1, 0, 1, 2}) {
    Buffer frame = FreshBuffer();
    CDeviceProtocol::SealFrame(frame.data(), n);
    EXPECT_EQ(frame, FreshBuffer()) << n;
  }
}

// --- every builder: envelope, data, checksum position and nothing beyond -----------

struct BuilderCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // or underscores.
  const char* name;
  int station;
  // A plain function pointer is enough because the lambdas in the table capture nothing; arguments
  // beyond the frame are written inside each lambda.
  void (*build)(const CDeviceProtocol&, std::uint8_t*);
  std::string body;  ///< the bytes between STX and the checksum
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BuilderCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const BuilderCase& c, std::ostream* os) {
  *os << c.name;
}

class BuilderTest : public ::testing::TestWithParam<BuilderCase> {};

// Runs one builder on a marked buffer and compares the frame piece by piece: STX, body, checksum,
// ETX, then the marker up to the end of the buffer. The last check catches builders that seal at
// too great a length or leave extra bytes behind.
TEST_P(BuilderTest, WritesTheSealedFrame) {
  const BuilderCase& c = GetParam();
  CDeviceProtocol protocol;
  protocol.m_nStation = c.station;
  Buffer frame = FreshBuffer();
  c.build(protocol, frame.data());

  // STX, two checksum digits and ETX add four bytes to the body: "?071MR" has 6 characters and
  // makes a frame of 10.
  const std::size_t n = c.body.size() + 4;
  EXPECT_EQ(frame[0], 0x02);
  EXPECT_EQ(Bytes(frame, 1, c.body.size()), c.body);
  // The sum covers STX and the whole body, that is, everything in front of the digits.
  EXPECT_EQ(Bytes(frame, n - 3, 2), SumDigits(frame.data(), n - 3));
  EXPECT_EQ(frame[n - 1], 0x03);
  EXPECT_TRUE(std::all_of(frame.begin() + static_cast<std::ptrdiff_t>(n), frame.end(),
                          [](std::uint8_t b) { return b == kUntouched; }))
      << "frame longer than " << n << " bytes";
}

ModuleClock SampleClock() {
  // All seven values differ, so two swapped fields show up. Month 2, minute 5 and second 9 also
  // prove the padding to two digits.
  ModuleClock clock;
  clock.nYear = 24;
  clock.nMonth = 2;
  clock.nDay = 29;
  clock.nWeekday = 4;
  clock.nHour = 13;
  clock.nMinute = 5;
  clock.nSecond = 9;
  return clock;
}

// Some rows fix rules that are easy to break. The IR frame carries station 01 whatever m_nStation
// holds. SWM writes its fifth value as two decimal digits from 6 to 90, while 5 and 91 come out as
// "00". PR sends its second number plus one in hex, so 9 becomes "0A". SWFlag puts a '1' behind
// its first value. SWF sends '1' for 1 and '0' for 2.
const BuilderCase kBuilderCases[] = {
    {"MRStation7", 7, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildMRFrame(f); }, "?071MR"},
    {"MRStation0", 0, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildMRFrame(f); }, "?001MR"},
    {"MRStation99", 99, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildMRFrame(f); }, "?991MR"},
    {"IRStation7", 7, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildIRFrame(f); }, "?011IR"},
    {"IRStation0", 0, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildIRFrame(f); }, "?011IR"},
    {"CL", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildCLFrame(f); }, "?011CL"},
    {"ST", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSTFrame(f); }, "?011ST"},
    {"RU", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildRUFrame(f); }, "?011RU"},
    {"SR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRFrame(f); }, "?011SR"},
    {"SRR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRRFrame(f); }, "?011SRR"},
    {"SRM", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRMFrame(f); }, "?011SRM"},
    {"SRN", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRNFrame(f); }, "?011SRN"},
    {"XR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildXRFrame(f); }, "?011XR"},
    {"ER", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildERFrame(f); }, "?011ER"},
    {"WR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildWRFrame(f); }, "?011WR"},
    {"SDW", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDWFrame(f); }, "?011SDW"},
    {"SDR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDRFrame(f); }, "?011SDR"},
    {"SDC", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDCFrame(f); }, "?011SDC"},
    {"SDU", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDUFrame(f); }, "?011SDU"},
    {"BRR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildBRRFrame(f); }, "?011BRR01"},
    {"IW42", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildIWFrame(f, 42); }, "?011IW42"},
    {"IW5", 3, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildIWFrame(f, 5); }, "?031IW05"},
    {"PAZero", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPAFrame(f, 0); }, "?011PA0000"},
    {"PASmall", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPAFrame(f, 0xAB); }, "?011PA00AB"},
    {"PALarge", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPAFrame(f, 0xBEEF); }, "?011PABEEF"},
    {"SRValue", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSRValueFrame(f, 'V'); }, "?011SRV"},
    {"SW", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFrame(f, {1, 2, 3, 10, 0, 15}); },
     "?011SW123A0F"},
    {"SWFlag", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFlagFrame(f, {2, 3, 4, 5, 12}); },
     "?011SW21345C"},
    {"SWValue", 1,
     [](const CDeviceProtocol& p, std::uint8_t* f) {
       // Each of the six values becomes two upper-case hex digits, so 0 takes "00" and 1 takes
       // "01"; dropping a leading zero would shift all that follows.
       p.BuildSWValueFrame(f, 'U', {0x12, 0xAB, 0, 0xFF, 1, 0x3C});
     },
     "?011SWU12AB00FF013C"},
    {"SWMScan5", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, {1, 2, 3, 4, 5, 6}); },
     "?011SWM1234006"},
    {"SWMScan6", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, {1, 2, 3, 4, 6, 10}); },
     "?011SWM123406A"},
    {"SWMScan90", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, {0, 0, 0, 0, 90, 0}); },
     "?011SWM0000900"},
    {"SWMScan91", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWMFrame(f, {0, 0, 0, 0, 91, 0}); },
     "?011SWM0000000"},
    {"SWNFieldOrder", 1,
     [](const CDeviceProtocol& p, std::uint8_t* f) {
       // The frame does not keep the order of the arguments: the fourth value (44) goes behind the
       // sixth, the ninth (99) behind the eleventh, and the fourteenth (14) to the end. Formats
       // differ as well: 11 and 13 become the single hex digits B and D, while 12 and 10 stay two
       // decimal digits.
       p.BuildSWNFrame(f, {1, 12, 3, 44, 55, 6, 77, 8, 99, 10, 11, 21, 13, 14, 15, 6});
     },
     // values 1, 2, 3, 5, 6, 4, 7, 8, 10, 11, 9, 12, 13, 15, 16, 14
     "?011SWN" "1" "12" "3" "55" "6" "44" "77" "8" "10" "B" "99" "21" "D" "15" "6" "14"},
    {"SWR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWRFrame(f, 1, 0, 8); }, "?011SWR1080"},
    {"AR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildARFrame(f, 10); }, "?011ARA"},
    {"XW", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildXWFrame(f, 1, 12); }, "?011XW1C"},
    {"WW", 1,
     [](const CDeviceProtocol& p, std::uint8_t* f) { EXPECT_TRUE(p.BuildWWFrame(f, "admin123", "pass4567")); },
     "?011WWadmin123pass4567"},
    {"DRB7", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildDRBFrame(f, 7); }, "?011DRB007"},
    {"DRB123", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildDRBFrame(f, 123); }, "?011DRB123"},
    {"PRNetworkOutput", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPRFrame(f, 63, 9); },
     "?011PRNQ0A01"},
    {"PRAnalogOutput", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildPRFrame(f, 263, 4); },
     "?011PRAQ0501"},
    {"SD", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDFrame(f, 'O'); }, "?011SDO"},
    {"SDA", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSDAFrame(f, 'X'); }, "?011SDAX00"},
    {"SWFOn", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFFrame(f, 1); }, "?011SWF1"},
    {"SWFOther", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildSWFFrame(f, 2); }, "?011SWF0"},
    {"BWR", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildBWRFrame(f, SampleClock()); },
     "?011BWR010" "4" "13" "05" "09" "24" "02" "29"},
    // "OR": the family letter by index, and always the 13-byte family length.
    {"ORK", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 61, 0x2A); }, "?011ORK2A"},
    {"ORO", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 64, 5); }, "?011ORO05"},
    {"ORE", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 65, 0xFF); }, "?011OREFF"},
    {"ORQAlias", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 164, 1); }, "?011ORQ01"},
    {"ORQ", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 223, 1); }, "?011ORQ01"},
    {"ORY", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 258, 0x10); }, "?011ORY10"},
    {"ORM", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 166, 0x10); }, "?011ORM10"},
    {"ORN", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 260, 0x10); }, "?011ORN10"},
    {"ORH", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 261, 0x10); }, "?011ORH10"},
    {"ORL", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 169, 0x10); }, "?011ORL10"},
    {"ORP", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 266, 0x10); }, "?011ORP10"},
    {"ORS", 1, [](const CDeviceProtocol& p, std::uint8_t* f) { p.BuildORFrame(f, 214, 0x10); }, "?011ORS10"},
};

// The name function replaces the running number, giving tests such as
// AllBuilders/BuilderTest.WritesTheSealedFrame/MRStation7.
INSTANTIATE_TEST_SUITE_P(AllBuilders, BuilderTest, ::testing::ValuesIn(kBuilderCases),
                         [](const ::testing::TestParamInfo<BuilderCase>& info) { return info.param.name; });

TEST(CDeviceProtocolTest, AWHeaderIsLeftUnsealedForTheCaller) {
  const CDeviceProtocol protocol;
  Buffer frame = FreshBuffer();
  protocol.BuildAWHeader(frame.data());
  EXPECT_EQ(Bytes(frame, 0, 7), "\x02?011AW");
  // Nothing is written behind the seven header bytes, neither digits nor ETX, so the caller can
  // append data and seal the full length afterwards.
  EXPECT_EQ(frame[7], kUntouched);
}

TEST(CDeviceProtocolTest, WWFrameNeedsEightCharactersInBothFields) {
  const CDeviceProtocol protocol;
  // The last pair has 9 and 7 characters, 16 together just like a valid pair, so a check of the
  // total length alone would wrongly accept it.
  const std::pair<std::string, std::string> refused[] = {
      {"admin12", "pass4567"}, {"admin123", "pass45678"}, {"", ""}, {"admin1234", "pass456"}};
  for (const auto& [user, password] : refused) {
    Buffer frame = FreshBuffer();
    EXPECT_FALSE(protocol.BuildWWFrame(frame.data(), user, password)) << user << "/" << password;
    // The lengths have to be checked before the first byte is written, since a refused frame must
    // leave the buffer as it was.
    EXPECT_EQ(frame, FreshBuffer()) << user << "/" << password;
  }
}

TEST(CDeviceProtocolTest, ORFrameOfAnotherIndexKeepsTheCallersFamily) {
  const CDeviceProtocol protocol;
  Buffer frame = FreshBuffer();
  // For an index outside the known families the builder does not write byte 7, so the caller has
  // to put the family letter there before the call.
  frame[7] = 'Z';
  protocol.BuildORFrame(frame.data(), 100, 0x3B);  // request length 14
  EXPECT_EQ(Bytes(frame, 0, 10), "\x02?011ORZ3B");
  // The data ends at byte 9, but a request length of 14 puts the digits at 11 and 12. Byte 10
  // therefore keeps what the caller had in it and still counts in the checksum.
  EXPECT_EQ(frame[10], kUntouched);
  EXPECT_EQ(Bytes(frame, 11, 2), SumDigits(frame.data(), 11));
  EXPECT_EQ(frame[13], 0x03);
}

TEST(CDeviceProtocolTest, ORFrameOfAnUnusedIndexIsLeftUnsealed) {
  const CDeviceProtocol protocol;
  for (int index : {2, -5, 400}) {
    Buffer frame = FreshBuffer();
    protocol.BuildORFrame(frame.data(), index, 1);
    EXPECT_EQ(Bytes(frame, 0, 7), "\x02?011OR") << index;
    // No digits and no ETX from byte 10 on. Bytes 7 to 9 are deliberately not compared, so the
    // test promises nothing about them.
    EXPECT_TRUE(std::all_of(frame.begin() + 10, frame.end(), [](std::uint8_t b) { return b == kUntouched; }))
        << index;
  }
}

// --- clock reply ------------------------------------------------------------------

/// A 24-byte "BRR" reply: status, weekday and the six two-digit fields at 7..20.
std::vector<std::uint8_t> ClockReply(const std::string& fields, std::uint8_t last = 0x03) {
  // Seven header bytes, 14 field bytes and "00" put the last byte at position 23. The "00" is no
  // real checksum: the first row's bytes add up to 0x415, which would need "15", and yet it
  // decodes. The decoder therefore does not verify the sum.
  std::string text = "\x02#011BR" + fields + "00";
  std::vector<std::uint8_t> reply(text.begin(), text.end());
  reply.push_back(last);
  return reply;
}

std::vector<std::uint8_t> WithoutLastByte(std::vector<std::uint8_t> bytes) {
  // The parameter is a copy, so the caller's reply stays whole. It must not be empty, as pop_back
  // on an empty vector is undefined.
  bytes.pop_back();
  return bytes;
}

ModuleClock PreviousClock() {
  // Differs from SampleClock in every field, so a kept value can't be confused with a decoded one.
  ModuleClock clock;
  clock.nYear = 10;
  clock.nMonth = 6;
  clock.nDay = 15;
  clock.nWeekday = 2;
  clock.nHour = 8;
  clock.nMinute = 30;
  clock.nSecond = 45;
  return clock;
}

struct ClockCase {
  const char* name;
  std::vector<std::uint8_t> reply;
  // 1 when the reply was decoded, even if single fields were out of range and skipped; 0 when the
  // reply as a whole was rejected.
  int result;
  int status;
  ModuleClock clock;
};

// Works on a copy and returns it, so calls can be nested to change several fields, as the row with
// two non-digit fields does.
ModuleClock With(ModuleClock clock, int ModuleClock::*field, int value) {
  clock.*field = value;
  return clock;
}

// Neither 0 nor 1, the two values a decoded reply yields, so a rejected reply that still wrote the
// status would be noticed.
constexpr int kPreviousStatus = 7;

// status, weekday, hour, minute, second, year, month, day
const ClockCase kClockCases[] = {
    {"AllFieldsStored", ClockReply("1" "4" "13" "05" "09" "24" "02" "29"), 1, 0, SampleClock()},
    {"OtherStatusSetsFlag", ClockReply("0" "4" "13" "05" "09" "24" "02" "29"), 1, 1, SampleClock()},
    {"Hour25KeepsPreviousHour", ClockReply("1" "4" "25" "05" "09" "24" "02" "29"), 1, 0,
     With(SampleClock(), &ModuleClock::nHour, 8)},
    {"Weekday7KeepsPrevious", ClockReply("1" "7" "13" "05" "09" "24" "02" "29"), 1, 0,
     With(SampleClock(), &ModuleClock::nWeekday, 2)},
    {"Minute60KeepsPrevious", ClockReply("1" "4" "13" "60" "09" "24" "02" "29"), 1, 0,
     With(SampleClock(), &ModuleClock::nMinute, 30)},
    {"Month13KeepsPrevious", ClockReply("1" "4" "13" "05" "09" "24" "13" "29"), 1, 0,
     With(SampleClock(), &ModuleClock::nMonth, 6)},
    {"Day32KeepsPrevious", ClockReply("1" "4" "13" "05" "09" "24" "02" "32"), 1, 0,
     With(SampleClock(), &ModuleClock::nDay, 15)},
    {"NonDigitKeepsPrevious", ClockReply("1" "4" "13" "05" "09" "2:" "0:" "29"), 1, 0,
     With(With(SampleClock(), &ModuleClock::nYear, 10), &ModuleClock::nMonth, 6)},
    {"UpperBoundsStored", ClockReply("1" "6" "23" "59" "59" "99" "12" "31"), 1, 0,
     ModuleClock{99, 12, 31, 6, 23, 59, 59}},
    {"ZerosStored", ClockReply("1" "0" "00" "00" "00" "00" "00" "00"), 1, 0, ModuleClock{0, 0, 0, 0, 0, 0, 0}},
    {"Byte23NotEtx", ClockReply("1" "4" "13" "05" "09" "24" "02" "29", '0'), 0, kPreviousStatus,
     PreviousClock()},
    {"Truncated", WithoutLastByte(ClockReply("1" "4" "13" "05" "09" "24" "02" "29")), 0, kPreviousStatus,
     PreviousClock()},
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

class ClockReplyTest : public ::testing::TestWithParam<ClockCase> {};

// Clock and status start with known old values and are updated in place. A field out of range
// keeps its old value while the others are stored; a reply that is too short or lacks ETX changes
// nothing. Zero is stored even for month and day. The rows with ':' matter because it follows '9'
// in ASCII: plain subtraction of '0' would turn "0:" into 10, a valid month.
TEST_P(ClockReplyTest, DecodesFieldsWithinTheirRanges) {
  const ClockCase& c = GetParam();
  ModuleClock clock = PreviousClock();
  int status = kPreviousStatus;
  EXPECT_EQ(CDeviceProtocol::decodeClockReply(c.reply, clock, status), c.result);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(clock, c.clock);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockReplyTest, ::testing::ValuesIn(kClockCases),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// --- reply classification ----------------------------------------------------------

std::vector<std::uint8_t> SealedReply(const std::string& text) {
  std::vector<std::uint8_t> reply(text.begin(), text.end());
  // Makes room for the seal, since SealFrame takes the full length and writes into the last three
  // bytes.
  reply.resize(reply.size() + 3);
  CDeviceProtocol::SealFrame(reply.data(), static_cast<int>(reply.size()));
  return reply;
}

TEST(CDeviceProtocolTest, GoodReplyNeedsHashAndMatchingChecksum) {
  const std::vector<std::uint8_t> good = SealedReply("\x02#011MR0000");
  const int m = static_cast<int>(good.size());
  EXPECT_TRUE(CDeviceProtocol::isGoodReply(good, m));

  std::vector<std::uint8_t> badDigit = good;
  // Swaps the second checksum digit for one that is certain to differ from it, whatever the sum
  // is.
  badDigit[m - 2] = badDigit[m - 2] == '0' ? '1' : '0';
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(badDigit, m));

  std::vector<std::uint8_t> garbled = good;
  // Here the digits stay and the data changes: 'R' to 'X' raises the sum by 6, so it no longer
  // matches.
  garbled[6] = 'X';
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(garbled, m));

  // This reply and the next are sealed after the change, so their checksums match and the wrong
  // second or first byte alone must get them refused.
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(SealedReply("\x02%011MR0000"), m));
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(SealedReply(std::string("\0#011MR0000", 11)), m));
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(good, m + 1)) << "length beyond the reply";
  // Two bytes can't even hold the seal, so positions counted back from the end would fall in front
  // of the reply.
  EXPECT_FALSE(CDeviceProtocol::isGoodReply(good, 2));
  EXPECT_FALSE(CDeviceProtocol::isGoodReply({}, m));
}

TEST(CDeviceProtocolTest, ErrorReplyCarriesItsDigitAtByteFive) {
  // Six bytes without checksum or ETX: STX, '%', "011" and the digit at position 5.
  const std::string errorReply = "\x02%0114";
  const std::vector<std::uint8_t> error(errorReply.begin(), errorReply.end());
  EXPECT_TRUE(CDeviceProtocol::isErrorReply(error));
  EXPECT_EQ(CDeviceProtocol::errorDigit(error), '4');

  // Without its sixth byte the reply has no digit to read, so it is not taken as an error reply
  // and '\0' stands for "no digit".
  const std::vector<std::uint8_t> truncated(error.begin(), error.end() - 1);
  EXPECT_FALSE(CDeviceProtocol::isErrorReply(truncated));
  EXPECT_EQ(CDeviceProtocol::errorDigit(truncated), '\0');

  const std::vector<std::uint8_t> good = SealedReply("\x02#011MR");
  EXPECT_FALSE(CDeviceProtocol::isErrorReply(good));
  // Byte 5 exists here and holds 'M'; it must not be returned, because the '#' marks a good reply.
  EXPECT_EQ(CDeviceProtocol::errorDigit(good), '\0');

  std::vector<std::uint8_t> noStx = error;
  noStx[0] = 'x';
  EXPECT_FALSE(CDeviceProtocol::isErrorReply(noStx));
}

}  // namespace
}  // namespace qm::tests
