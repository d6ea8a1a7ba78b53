/*
 * Pins the byte format of Archive by writing values, comparing the raw bytes and reading them
 * back. Numbers are little-endian and carry no type tag, so a reader has to ask for the same types
 * in the same order as they were written. Strings carry a length prefix that grows with the text.
 * Reading is bounded by the input: the first failure is recorded, and from then on reads give zero
 * or empty values without moving the position.
 */
#include <core/platform/Archive.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- String length prefixes ---------------------------------------------------

struct PrefixCase {
  std::size_t length;
  // The exact bytes expected ahead of the text. Up to 254 the length is one byte; from 255 it is
  // 0xFF and a 16-bit word; from 65534 it is 0xFF, 0xFFFF and a 32-bit word. So 70000, which is
  // 0x11170, ends in 70 11 01 00.
  Bytes prefix;
};

// GoogleTest finds this by argument lookup and prints the length, not the raw bytes of the struct,
// when a case fails.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << "length " << c.length; }

class ArchivePrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ArchivePrefixTest, testPrefixBytesAndRoundTrip) {
  const PrefixCase& c = GetParam();
  std::string text(c.length, '\0');
  // A repeating alphabet makes a shifted or dropped byte show up in the comparison, which a
  // uniform text would hide.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);

  Archive::Writer writer;
  writer.writeString(text);
  const Bytes& bytes = writer.bytes();
  ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
            c.prefix);

  Archive::Reader reader(bytes);
  EXPECT_EQ(reader.readString(), text);
  EXPECT_TRUE(reader.ok()) << reader.error();
  // Proves that the prefix and the text together used up the input, with nothing left over.
  EXPECT_TRUE(reader.atEnd());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lengths, ArchivePrefixTest, ::testing::Values(
    PrefixCase{0,     {0x00}},
    PrefixCase{254,   {0xFE}},
    PrefixCase{255,   {0xFF, 0xFF, 0x00}},
    PrefixCase{65533, {0xFF, 0xFD, 0xFF}},
    PrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},  // 0xFFFE would mean UTF-16
    PrefixCase{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    PrefixCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));
// clang-format on

TEST(ArchiveTest, testLongFormOfShortLengthIsRead) {
  // Other writers may spend more prefix bytes than needed; the length counts.
  const Bytes bytes = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'h', 'i', 0xFF, 0x01, 0x00, 'x'};
  Archive::Reader reader(bytes);
  EXPECT_EQ(reader.readString(), "hi");
  // The second text has length 1 in the 16-bit form, and it is found only if the first read used
  // up exactly its 7 prefix bytes and 2 letters.
  EXPECT_EQ(reader.readString(), "x");
  EXPECT_TRUE(reader.ok()) << reader.error();
  EXPECT_TRUE(reader.atEnd());
}

// --- Numbers, fixed texts, blocks ----------------------------------------------

TEST(ArchiveTest, testNumbersAreLittleEndian) {
  Archive::Writer writer;
  writer.writeInt32(0x12345678);
  writer.writeInt16(-2);
  writer.writeFloat(1.0f);
  writer.writeDouble(-2.0);
  writer.writeInt8(-1);
  // In order: -2 as FE FF, 1.0f as 0x3F800000 and -2.0 as 0xC000000000000000, each with its lowest
  // byte first, so the byte holding the sign comes last.
  const Bytes expected = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF};
  EXPECT_EQ(writer.bytes(), expected);
}

// The smallest signed values and high-bit unsigned ones catch a lost sign or a wrong widening. The
// reads below repeat the writes one for one; swapping two of them would break those that follow.
TEST(ArchiveTest, testRoundTripOfEveryForm) {
  const Bytes block = {0x00, 0x01, 0xFE, 0xFF};
  Archive::Writer writer;
  writer.writeInt8(std::numeric_limits<std::int8_t>::min());
  writer.writeUInt8(0xFF);
  writer.writeInt16(std::numeric_limits<std::int16_t>::min());
  writer.writeUInt16(0xBEEF);
  writer.writeInt32(std::numeric_limits<std::int32_t>::min());
  writer.writeUInt32(0xDEADBEEF);
  writer.writeFloat(-3.25f);
  writer.writeDouble(0.1);
  writer.writeString("\xD6\xD0\xCE\xC4");  // GB2312 bytes stay as they are
  writer.writeFixedText("AB", 5);
  // A text longer than its field is cut to the field and gets no terminating zero.
  writer.writeFixedText("ABCDEF", 4);
  writer.writeBytes(block);

  Archive::Reader reader(writer.bytes());
  EXPECT_EQ(reader.readInt8(), std::numeric_limits<std::int8_t>::min());
  EXPECT_EQ(reader.readUInt8(), 0xFF);
  EXPECT_EQ(reader.readInt16(), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(reader.readUInt16(), 0xBEEF);
  EXPECT_EQ(reader.readInt32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(reader.readUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(reader.readFloat(), -3.25f);
  // Exact comparison is right here although 0.1 has no exact binary form: the same eight bytes
  // come back.
  EXPECT_EQ(reader.readDouble(), 0.1);
  EXPECT_EQ(reader.readString(), "\xD6\xD0\xCE\xC4");
  // Kept to check that a fixed text moves the position by its field width and not by its text
  // length, and to find the two fields in the raw bytes later.
  const std::size_t fixedAt = reader.position();
  EXPECT_EQ(reader.readFixedText(5), "AB");
  EXPECT_EQ(reader.position(), fixedAt + 5);
  EXPECT_EQ(reader.readFixedText(4), "ABCD");
  EXPECT_EQ(reader.readBytes(block.size()), block);
  EXPECT_TRUE(reader.ok()) << reader.error();
  EXPECT_TRUE(reader.atEnd());

  const Bytes& bytes = writer.bytes();
  // The two fields take 5 + 4 = 9 bytes: AB with three zeros of padding, then ABCD.
  EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(fixedAt),
                  bytes.begin() + static_cast<std::ptrdiff_t>(fixedAt + 9)),
            (Bytes{'A', 'B', 0, 0, 0, 'A', 'B', 'C', 'D'}));
}

TEST(ArchiveTest, testCountWithinLimitsIsRead) {
  Archive::Writer writer;
  writer.writeInt32(0);
  writer.writeInt32(500);
  Archive::Reader reader(writer.bytes());
  EXPECT_EQ(reader.readCount(500, "block"), 0);
  // The limit is inclusive: 500 passes with a limit of 500, as does a count of 0.
  EXPECT_EQ(reader.readCount(500, "block"), 500);
  EXPECT_TRUE(reader.ok()) << reader.error();
}

// --- Bounded reading ------------------------------------------------------------

struct ErrorCase {
  const char* name;
  Bytes input;
  // The reading steps that must end in an error; a case may read some bytes successfully first.
  std::function<void(Archive::Reader&)> read;
  // Only a part of the message is compared, so a case fixes the wording it cares about and no
  // more.
  const char* messagePart;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ArchiveErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Runs the failing read and then tries further reads of several kinds. In the CallerFault case two
// of the three bytes are still unread, so the zero from readUInt8 comes from the recorded error
// and not from the end of the input.
TEST_P(ArchiveErrorTest, testErrorIsStickyAndNamesTheFault) {
  const ErrorCase& c = GetParam();
  Archive::Reader reader(c.input);
  c.read(reader);
  ASSERT_FALSE(reader.ok());
  EXPECT_NE(reader.error().find(c.messagePart), std::string::npos) << reader.error();

  // After an error nothing is read and the first message stays.
  const std::string first = reader.error();
  // Taken after the failure; later reads must neither move it nor replace the message.
  const std::size_t position = reader.position();
  EXPECT_EQ(reader.readUInt8(), 0);
  EXPECT_EQ(reader.readInt32(), 0);
  EXPECT_EQ(reader.readString(), "");
  EXPECT_EQ(reader.readDouble(), 0.0);
  EXPECT_EQ(reader.position(), position);
  EXPECT_EQ(reader.error(), first);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, ArchiveErrorTest, ::testing::Values(
    ErrorCase{"EmptyInput", {},
              [](Archive::Reader& r) { r.readUInt8(); }, "truncated"},
    ErrorCase{"TruncatedInt32", {0x01, 0x02, 0x03},
              [](Archive::Reader& r) { r.readInt32(); }, "int32 needs 4 bytes, 3 left"},
    ErrorCase{"TruncatedDouble", {0, 0, 0, 0, 0, 0, 0},
              [](Archive::Reader& r) { r.readDouble(); }, "double"},
    ErrorCase{"NegativeCount", {0xFF, 0xFF, 0xFF, 0xFF},
              [](Archive::Reader& r) { r.readCount(100, "block"); }, "negative block count -1"},
    ErrorCase{"CountAboveLimit", {0x65, 0x00, 0x00, 0x00},
              [](Archive::Reader& r) { r.readCount(100, "block"); }, "block count 101 above"},
    ErrorCase{"StringBeyondInput", {0x05, 'a', 'b'},
              [](Archive::Reader& r) { r.readString(); }, "string length 5 beyond the 2 bytes left"},
    ErrorCase{"AbsurdStringLength", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
              [](Archive::Reader& r) { r.readString(); }, "string length 2147483647 beyond"},
    ErrorCase{"StringAboveCallerLimit", {0x03, 'a', 'b', 'c'},
              [](Archive::Reader& r) { r.readString(2); }, "above the limit 2"},
    ErrorCase{"TruncatedLengthWord", {0xFF, 0x01},
              [](Archive::Reader& r) { r.readString(); }, "int16"},
    ErrorCase{"Utf16Marker", {0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00},
              [](Archive::Reader& r) { r.readString(); }, "UTF-16"},
    ErrorCase{"FixedTextBeyondInput", {'a', 'b'},
              [](Archive::Reader& r) { r.readFixedText(3); }, "fixed text"},
    ErrorCase{"BlockBeyondInput", {1, 2, 3},
              [](Archive::Reader& r) { r.readBytes(4); }, "byte block"},
    ErrorCase{"SkipBeyondInput", {1, 2, 3},
              [](Archive::Reader& r) { r.skip(4); }, "skipped block"},
    ErrorCase{"CallerFault", {1, 2, 3},
              [](Archive::Reader& r) { r.readUInt8(); r.fail("bad type code"); }, "at byte 1: bad type code"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ArchiveTest, testFailedSpanReadLeavesZeros) {
  const Bytes input = {1, 2};
  Archive::Reader reader(input);
  // Filled with nines so the zeros checked below must have been written by the failed read.
  std::uint8_t out[3] = {9, 9, 9};
  reader.readBytes(out);
  EXPECT_FALSE(reader.ok());
  // Two bytes were available for a block of three, yet neither is handed over: the whole target is
  // zeroed and the position stays at 0.
  EXPECT_EQ(out[0] + out[1] + out[2], 0);
  EXPECT_EQ(reader.position(), 0u);
}

}  // namespace
}  // namespace qm::tests
