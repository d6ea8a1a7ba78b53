/*
 * Checks the conversions between four-character relay operand texts and their numeric codes in
 * both directions. Texts are turned into address, slot and register codes, while codes, slot kinds
 * and element types are turned back into texts. One-letter names put the letter first, then two
 * hex digits and a filler character; two-letter names end in their digits.
 */
#include <core/model/OperandCodes.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm::tests {
namespace {

// Copies exactly four characters and no terminator, so the source must hold at least four.
std::array<char, 4> Text(const char* s) { return {s[0], s[1], s[2], s[3]}; }

struct ToCodes {
  const char* text;
  int address;   // three bytes, first highest
  // Family times 256 plus number: C140 is 5 * 256 + 0x14. A plain number such as 0100 has no slot
  // and gives -1.
  int slot;
  // Families 2 to 15 sit in the top nibble. CV and F, families 0 and 1, take the high bytes 0xF2
  // and 0xF1 instead, so CV03 is 0xF203.
  int reg;
  const char* after;  // the text as the conversions leave it
};

// Relay texts to parameter codes, with each family and both timer/counter ranges.
const ToCodes kToCodes[] = {
    {" T01", 0xB10000, 1025, 0x4001, "T011"},
    {"T1F0", 0xEF0000, 1024 + 31, 0x4000 + 31, "T1F0"},
    {"T1FZ", 0xEF0000, 1024 + 31, 0x4000 + 31, "T1FZ"},
    {"AT0A", 0xA0010A, 1546, 0x600A, "AT0A"},
    {"0100", 100, -1, -1, "0100"},
    {"CV03", 0xA00C03, 3, 0xF203, "CV03"},
    {"C050", 0xC50000, 1280 + 5, 0x5005, "C050"},
    {"C140", 0xF40000, 1280 + 0x14, 0x5014, "C140"},
    {"A030", 0xA30000, 768 + 3, 0x3003, "A030"},
    {"V070", 0xD70000, 512 + 7, 0x2007, "V070"},
    {"F1F0", 0xA00B1F, 256 + 31, 0xF11F, "F1F0"},
    {"AQ04", 0xA00204, 7 * 256 + 4, 0x7004, "AQ04"},
    {"DRF0", 0xA003F0, 8 * 256 + 0xF0, 0x80F0, "DRF0"},
    {"AS1F", 0xA0041F, 9 * 256 + 31, 0x901F, "AS1F"},
    {"MD02", 0xA00502, 10 * 256 + 2, 0xA002, "MD02"},
    {"PI0F", 0xA0060F, 11 * 256 + 15, 0xB00F, "PI0F"},
    {"MX01", 0xA00701, 12 * 256 + 1, 0xC001, "MX01"},
    {"AR03", 0xA00803, 13 * 256 + 3, 0xD003, "AR03"},
    {"NI3F", 0xA0093F, 14 * 256 + 63, 0xE03F, "NI3F"},
    {"NQ01", 0xA00A01, 15 * 256 + 1, 0xF001, "NQ01"},
};

TEST(OperandCodesTest, TextsGiveTheThreeCodes) {
  for (const ToCodes& c : kToCodes) {
    SCOPED_TRACE(c.text);
    auto t1 = Text(c.text);
    // The conversions rewrite their text in place (" T01" becomes "T011"), so each gets its own
    // copy of the raw input and none profits from another's rewriting.
    auto t2 = t1;
    auto t3 = t1;
    EXPECT_EQ(OperandAddressCode(t1), c.address);
    EXPECT_EQ(OperandSlotCode(t2), c.slot);
    EXPECT_EQ(OperandRegisterCode(t3), c.reg);
    EXPECT_EQ(std::string(t1.data(), 4), c.after);
    EXPECT_EQ(t2, t1);
    EXPECT_EQ(t3, t1);
  }
}

struct FromCode {
  int p0, p1, p2;
  const char* text;
};

TEST(OperandCodesTest, TypeOneParameterGivesRelayText) {
  // 0xE5 lies in the second timer range, so its number is 0x10 + 5, shown as T150. After 0xA0 the
  // second value picks the family and the third is the number. Codes that name no operand,
  // constants included, give "0000".
  const FromCode cases[] = {
      {0xE5, 0, 0, "T150"},    {0xA0, 3, 0x1F, "DR1F"}, {0xA3, 0, 0, "A030"},
      {0xB1, 0, 0, "T010"},    {0xC2, 0, 0, "C020"},    {0xF0, 0, 0, "C100"},
      {0xD8, 0, 0, "V080"},    {0xA0, 11, 2, "F020"},   {0xA0, 12, 3, "CV03"},
      {0xA0, 1, 4, "AT04"},    {0xA0, 13, 4, "0000"},   {0xA0, 0, 4, "0000"},
      {0xB0, 0, 0, "0000"},    {0x12, 0x34, 0x56, "0000"},
  };
  for (const FromCode& c : cases) {
    EXPECT_EQ(OperandNameFromCode(c.p0, c.p1, c.p2), c.text) << std::hex << c.p0 << ' ' << c.p1;
  }
}

TEST(OperandCodesTest, SlotKindsGiveRelayText) {
  // Kind 15 is shared: the third value 0xF2 makes it CV, 0xF1 makes it F, and 0 leaves it NQ.
  // Kinds outside 0 to 15 give "0000".
  const FromCode cases[] = {
      {15, 3, 0xF2, "CV03"}, {15, 3, 0xF1, "F030"}, {15, 3, 0x00, "NQ03"},
      {0, 3, 0, "CV03"},     {4, 0x1F, 0, "T1F0"},  {8, 0xF0, 0, "DRF0"},
      {14, 1, 0, "NI01"},    {16, 1, 0, "0000"},    {-1, 1, 0, "0000"},
  };
  for (const FromCode& c : cases) {
    EXPECT_EQ(OperandNameFromTypeIndex(c.p0, c.p1, c.p2), c.text) << c.p0;
  }
}

TEST(OperandCodesTest, ElementTypesGiveRelayText) {
  const struct {
    int type, number;
    const char* text;
  } cases[] = {{1, 10, "I0A0"}, {3, 1, "0000"},   {4, 8, "Q080"},   {26, 0x7F, "N7F0"},
               {28, 2, "A020"}, {29, 3, "AT03"},  {31, 240, "DRF0"}, {40, 15, "LG0F"},
               {11, 1, "0000"}};
  for (const auto& c : cases) EXPECT_EQ(FormatOperandCode(c.type, c.number), c.text) << c.type;
}

TEST(OperandCodesTest, LettersReadBackGiveElementTypes) {
  // Unknown letters do not fail: a lone Z falls back to 6, the result for M, and unknown pairs
  // such as AS to 7, the result for T.
  const struct {
    char c0, c1;
    int kind;
  } cases[] = {{' ', 'M', 6},  {' ', 'N', 26}, {' ', 'I', 1},  {' ', 'Q', 4},  {' ', 'C', 8},
               {' ', 'T', 7},  {' ', 'X', 2},  {' ', 'Y', 5},  {' ', 'V', 27}, {' ', 'A', 28},
               {'A', 'T', 29}, {'A', 'Q', 30}, {'D', 'R', 31}, {'L', 'G', 40}, {' ', 'Z', 6},
               {'A', 'S', 7},  {'D', 'X', 7},  {'M', '0', 7}};
  for (const auto& c : cases) EXPECT_EQ(OperandKindFromLetters(c.c0, c.c1), c.kind) << c.c0 << c.c1;
  EXPECT_EQ(HexByteFromChars('F', '0'), 240);
  // Only the sign is checked, as a negative result is what marks a bad hex digit.
  EXPECT_LT(HexByteFromChars('G', '0'), 0);
}

}  // namespace
}  // namespace qm::tests
