/*
 * Checks how device replies are decoded into a LadderImage and how the matching read requests are
 * built. A table row holds a reply, a preparation of image and context, and a check of the bytes
 * left behind; one parameterised test runs all rows. ReplyBytes() frames the letters and data,
 * DecodeReadReply() gets group and record from the caller and returns false for a reply it
 * refuses, and the check then reads the image. Separate tests cover grid blocks, request texts,
 * refused replies and the reset of analog channels.
 */
#include "LadderImageTestKit.h"

#include <core/model/CounterIntervalByte.h>
#include <core/ladder/LadderImageDecoder.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Setup = void (*)(LadderImage&, ImageContext&);
using Check = void (*)(const LadderImage&);

/// One reply and what it leaves in the image.
struct ReplyCase {
  const char* name;
  // Runs before the decoding, for cases that depend on earlier contents of the image or on the
  // generation.
  Setup setup;
  ImageGroup group;
  // Given to the decoder beside the reply, since an analog channel's reply, for one, does not
  // carry its number.
  int record;
  std::string body;  ///< reply letters and data
  Check check;
};

// Copies bytes so that they can be compared with a braced list. The range is not checked: first +
// count must lie within r.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> r, int first, int count) {
  const auto begin = r.begin() + first;
  return {begin, begin + count};
}

using V = std::vector<std::uint8_t>;

void NoSetup(LadderImage&, ImageContext&) {}

const std::string kSteps(96, '0');

// clang-format off
const ReplyCase kReplyCases[] = {
    {"TimerReferencePresetAndBlankOperands", NoSetup, ImageGroup::Timers, 1,
     "FRT01021   1T05000000",
     [](const LadderImage& i) {
       // The preset is timer T05, kept as 0xB5 in byte 2. Mode 02 and the digit after it share
       // byte 1 as 0x21. A blank operand is stored as the letters L and o, not as blanks or zeros.
       const auto r = i.timers.Record(1);
       EXPECT_EQ(r[1], 0x21);
       EXPECT_EQ(Bytes(r, 4, 2), (V{'L', 'o'}));
       EXPECT_EQ((V{r[2], r[3], r[6]}), (V{0xB5, 0, 0}));
       EXPECT_EQ(Bytes(r, 7, 2), (V{'L', 'o'}));  // "000" is no direction input either
     }},
    {"TimerConstantPresetIsHex", NoSetup, ImageGroup::Timers, 2,
     "FRT02011I030123400000",
     [](const LadderImage& i) {
       const auto r = i.timers.Record(2);
       EXPECT_EQ(Bytes(r, 2, 4), (V{0x12, 0x34, 'I', 3}));
     }},
    {"PreviousGenerationTimerKeepsDirection",
     [](LadderImage& i, ImageContext& c) {
       // On this generation the reply's zeros after the preset are not taken as a direction, so
       // bytes 7 and 8 keep what the image held before.
       c.qm3 = false;
       i.timers.Record(1)[7] = 'X';
       i.timers.Record(1)[8] = 2;
     },
     ImageGroup::Timers, 1, "FRT01081   0001000000",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.timers.Record(1), 7, 2), (V{'X', 2})); }},
    {"CounterMode8ThirdByteGoesToExtension", NoSetup, ImageGroup::Counters, 1,
     "FRC0108I031AT0200012340000099",
     [](const LadderImage& i) {
       // The digits are scattered: 001234 goes to bytes 2, 3 and 6, and 000099 to bytes 4, 5 and
       // 7. The interval operand AT02 needs three bytes: two sit in 8 and 9, the last at
       // CounterIntervalThirdAt(1).
       const auto r = i.counters.Record(1);
       EXPECT_EQ(r[1], 0x83);
       EXPECT_EQ(Bytes(r, 8, 2), (V{0xA0, 1}));
       EXPECT_EQ(i.counters.bytes[CounterIntervalThirdAt(1)], 2);
       EXPECT_EQ((V{r[2], r[3], r[6]}), (V{0, 0x12, 0x34}));
       EXPECT_EQ((V{r[4], r[5], r[7]}), (V{0, 0, 0x99}));
     }},
    {"CounterMode7InputBecomesItsDirection", NoSetup, ImageGroup::Counters, 1,
     "FRC0107I02   0000500",
     [](const LadderImage& i) {
       // Input I02 is stored twice, in the low half of byte 1 and as the operand in bytes 4 and 5.
       // The value 000500 uses bytes 2, 3 and 8, not byte 6 as in mode 8.
       const auto r = i.counters.Record(1);
       EXPECT_EQ(r[1], 0x72);
       EXPECT_EQ(Bytes(r, 4, 4), (V{'I', 0x02, 'L', 'o'}));
       EXPECT_EQ((V{r[2], r[3], r[8]}), (V{0, 0x05, 0}));
     }},
    {"ComparatorReferenceOperand", NoSetup, ImageGroup::Comparators, 1,
     "FRG010121AT010123400050",
     [](const LadderImage& i) {
       // The constant 1234 is split over bytes 7 and 5, while 0050 stays together in bytes 2 and
       // 3.
       const auto r = i.comparators.Record(1);
       EXPECT_EQ(r[1], 0x12);
       EXPECT_EQ((V{r[6], r[4], r[7], r[5], r[2], r[3]}), (V{0xF6, 0x01, 0x12, 0x34, 0, 0x50}));
     }},
    {"ClockDayZeroBecomes7", NoSetup, ImageGroup::Clocks, 1,
     "FRR0101000008301745",
     [](const LadderImage& i) {
       // Both weekday fields are 00 in the reply and 7 in the image; the encoder sends 7 as 00
       // again.
       EXPECT_EQ(Bytes(i.clocks.Record(1), 1, 7), (V{0x10, 7, 7, 0x08, 0x30, 0x17, 0x45}));
     }},
    {"ClockMode5", NoSetup, ImageGroup::Clocks, 3,
     "FRR0305341256245600",
     [](const LadderImage& i) {
       EXPECT_EQ(Bytes(i.clocks.Record(3), 1, 7), (V{0x50, 0x43, 0x12, 4, 5, 0x62, 0x56}));
     }},
    {"ScreenZeroAfterFFStays", NoSetup, ImageGroup::Screens, 2,
     std::string("FRH022A") + '\0' + "\xFF" + '\0' + std::string(60, ' '),
     [](const LadderImage& i) {
       // The first zero follows a letter and becomes a blank, the second follows 0xFF and stays.
       // The table appends these zeros as single characters, because a string made from a literal
       // ends at its first zero.
       EXPECT_EQ(i.screens.Record(2)[1], 0x20);
       EXPECT_EQ(Bytes(std::span<const std::uint8_t>(i.pages[2]), 0, 4), (V{'A', ' ', 0xFF, 0}));
     }},
    {"AnalogChannelHasNoNumberInItsReply", NoSetup, ImageGroup::AnalogInputs, 3, "AR125-07",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.analog.Record(3), 1, 4), (V{1, 0x25, 0x10, 0x07})); }},
    {"PwmShortLayout", NoSetup, ImageGroup::Pwm, 2, "FRP0222012341T020 ",
     [](const LadderImage& i) {
       // The reply has a 2 after its mode digit, yet byte 56 holds 1: the short layout does not
       // take that digit.
       const auto r = i.pwm.Record(2);
       EXPECT_EQ(r[1], 0x20);
       EXPECT_EQ(r[56], 1);
       EXPECT_EQ(Bytes(r, 2, 6), (V{0, 0x12, 0x34, 0xB2, 0, 0}));
     }},
    {"PwmStepLayoutTakesItsDigit", NoSetup, ImageGroup::Pwm, 1,
     "FRP01121I01   Q02" + kSteps,
     [](const LadderImage& i) {
       // The digit at the same place does reach byte 56 in this layout. Bytes 50 to 55 hold three
       // operands, the middle one blank.
       const auto r = i.pwm.Record(1);
       EXPECT_EQ(r[1], 0x11);
       EXPECT_EQ(r[56], 2);
       EXPECT_EQ(Bytes(r, 50, 6), (V{'I', 1, 'L', 'o', 'Q', 2}));
       EXPECT_EQ(Bytes(r, 2, 3), (V{0, 0, 0}));
     }},
    {"IoLinkLowNibbleFirstAndTwoHexDigitsOfTheFirstNumber", NoSetup, ImageGroup::IoLink, 2, "FRL0212M1F17",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.ioLink.Record(2), 1, 4), (V{0x21, 'M', 0x1F, 0x17})); }},
    {"MuValueFromFourHexDigits", NoSetup, ImageGroup::Mu, 1, "GRMU01320051F13039000" "0C",
     [](const LadderImage& i) {
       // The digits 3039 are hexadecimal, 0x3039 = 12345, and are stored as packed decimal 01 23
       // 45.
       const auto r = i.mu.Record(1);
       EXPECT_EQ(Bytes(r, 1, 4), (V{0x23, 0x01, 0x23, 0x45}));
       EXPECT_EQ((V{r[6], r[8], r[9]}), (V{0x0C, 5, 0x1F}));
     }},
    {"MuWithoutSettingDigit", NoSetup, ImageGroup::Mu, 1, "GRMU0102000010002B00001",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.mu.Record(1), 1, 4), (V{0x21, 0x80, 0x2B, 0})); }},
    {"ShiftRegister", NoSetup, ImageGroup::Shift, 1, "FRS01   4M10",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.shift.Record(1), 1, 5), (V{4, 'M', 0x10, 'L', 'o'})); }},
    {"AsSignedValuesAndErrorCoil", NoSetup, ImageGroup::As, 1, "GRAS010-001231DR05000000000N1A",
     [](const LadderImage& i) {
       EXPECT_EQ(Bytes(i.as.Record(1), 1, 11), (V{0x10, 0x01, 0x23, 0x80, 0x05, 0, 0, 0, 0, 2, 0x1A}));
     }},
    {"LgDigitsAreHex", NoSetup, ImageGroup::Lg, 4, "GRLG04101A2B3",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.lg.Record(4), 2, 3), (V{0x01, 0xA2, 0xB3})); }},
    {"DataRegisterRunOf16", NoSetup, ImageGroup::DataRegisters, 15,
     "PRDRE110" + std::string(7 * 15, '0') + "0-00012",
     [](const LadderImage& i) { EXPECT_EQ(Bytes(i.dr.Record(240), 1, 3), (V{0x10, 0x00, 0x12})); }},
    {"RegisterValuesSignedDecimal", NoSetup, ImageGroup::RegisterValues, 208,
     "HRDRD004-00012000034000000099999",
     [](const LadderImage& i) {
       // The reply starts at register 0xD0 = 208 and brings four values of six characters each,
       // sign included. Register n is element n - 1, so 208 to 211 fill elements 207 to 210.
       EXPECT_EQ(i.drValues[207], -12);
       EXPECT_EQ(i.drValues[208], 34);
       EXPECT_EQ(i.drValues[210], 99999);
     }},
    {"NetworkEntryOneLetterKind", NoSetup, ImageGroup::NetIo, 64, "GRNQ017F00010A M03",
     [](const LadderImage& i) {
       // Records 1 to 63 are network inputs, outputs start at 64 and analog inputs at 127, so
       // record 64 is the first output. Its address comes as hex pairs, 7F 00 01 0A.
       const CNetIoEntry& e = i.network.netOutputs[0];
       EXPECT_EQ(e.m_strIp, "127.0.1.10");
       EXPECT_EQ(e.m_nKind, ElemType::M);
       EXPECT_EQ(e.m_nIndex, 3);
     }},
    {"NetworkEntryDataRegister", NoSetup, ImageGroup::NetIo, 127 + 2, "GRAI030A000001DR05",
     [](const LadderImage& i) {
       const CNetIoEntry& e = i.network.netAnalogInputs[2];
       EXPECT_EQ(e.m_nKind, ElemType::DR);
       EXPECT_EQ(e.m_nIndex, 5);
     }},
    {"NetworkEntryAsWrittenIsATimer", NoSetup, ImageGroup::NetIo, 1, "GRNI010A000001M030",
     [](const LadderImage& i) {
       // The kind field is two characters wide, and " M" with a leading blank gives M. Here it
       // reads "M0", which gives T, and the remaining 30 is taken as hex.
       EXPECT_EQ(i.network.netInputs[0].m_nKind, ElemType::T);
       EXPECT_EQ(i.network.netInputs[0].m_nIndex, 0x30);
     }},
    {"OwnMailAccount", NoSetup, ImageGroup::Mail, 1,
     "SRA010203040019" + std::string("me@example.org") + std::string(34, ' ') + "CODE" + std::string(14, ' ') +
         "you@example.org" + std::string(33, ' '),
     [](const LadderImage& i) {
       // The code differs from the built-in one, so the account counts as the user's own. The
       // texts have fixed widths of 48, 18 and 48 and lose their padding; port 0019 is hex for 25.
       const NetworkSettings& s = i.network;
       EXPECT_EQ(s.ownMailAccount, 1);
       EXPECT_EQ(s.mailUser.m_nPort, 25);
       EXPECT_EQ(s.mailUser.m_abServerIp, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
       EXPECT_EQ(s.mailUser.m_strSender, "me@example.org");
       EXPECT_EQ(s.mailUser.m_strAuthCode, "CODE");
       EXPECT_EQ(s.mailUser.m_strReceiver, "you@example.org");
     }},
    {"BuiltInMailAccountKeepsTheUsersAccount",
     [](LadderImage& i, ImageContext&) {
       // The reply carries the built-in code, so ownMailAccount drops to 0 and the reply's sender,
       // a run of x, does not replace the user's.
       i.network.mailBuiltIn.m_strAuthCode = "BUILTIN";
       i.network.mailUser.m_strSender = "keep@example.org";
       i.network.ownMailAccount = 1;
     },
     ImageGroup::Mail, 1,
     "SRA01020304001" "9" + std::string(48, 'x') + "BUILTIN" + std::string(11, ' ') + std::string(48, ' '),
     [](const LadderImage& i) {
       EXPECT_EQ(i.network.ownMailAccount, 0);
       EXPECT_EQ(i.network.mailUser.m_strSender, "keep@example.org");
       EXPECT_EQ(i.network.mailUser.m_strReceiver, "");
     }},
    {"ExpansionSettingsDigit3", NoSetup, ImageGroup::Settings, SettingsRead::kXR, "XR23",
     [](const LadderImage& i) {
       // The last digit is a pair of bits: 3 = 1 + 2 sets both ioAlarmOff (1) and zSet (2).
       EXPECT_EQ(i.settings.ioCountIndex, 2);
       EXPECT_EQ(i.settings.ioAlarmOff, 1);
       EXPECT_EQ(i.settings.zSet, 1);
     }},
    {"ExpansionSettingsDigit2", NoSetup, ImageGroup::Settings, SettingsRead::kXR, "XR02",
     [](const LadderImage& i) {
       EXPECT_EQ(i.settings.ioAlarmOff, 0);
       EXPECT_EQ(i.settings.zSet, 1);
     }},
    {"SystemSettingsWithoutScanTime", NoSetup, ImageGroup::Settings, SettingsRead::kSRM, "SRM2151001",
     [](const LadderImage& i) {
       EXPECT_EQ(i.settings.rs485Mode, 2);
       EXPECT_EQ(i.settings.baudIndex, 1);
       EXPECT_EQ(i.settings.watchdog, 5);
       EXPECT_EQ(i.fiveContact, 1);
       EXPECT_EQ(i.settings.scanTime, 0);
       EXPECT_EQ(i.settings.drSigned, 1);
     }},
    {"UserSummerTimeRule", NoSetup, ImageGroup::Settings, SettingsRead::kSRN,
     "SRN" + std::string(17, '0') + "04310202",
     [](const LadderImage& i) {
       EXPECT_EQ(i.settings.dstRules[2], (std::array<int, 5>{4, 3, 2, 10, 2}));
     }},
};
// clang-format on

class ReadReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadReplyTest, testReplyDecodesIntoTheImage) {
  const ReplyCase& c = GetParam();
  auto image = DefaultImage();
  ImageContext context;
  c.setup(*image, context);
  // A refused reply ends the test here, so the check does not run on an image that was not filled.
  ASSERT_TRUE(DecodeReadReply(c.group, c.record, ReplyBytes(c.body), *image, context));
  c.check(*image);
}

INSTANTIATE_TEST_SUITE_P(Replies, ReadReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- grid --------------------------------------------------------------------------

TEST(LadderImageDecoderTest, testGridBlockCellsLinksAndCoils) {
  auto image = DefaultImage();
  ClearGridForRead(*image);
  // A block sends each contact column as four names of three characters and one link digit, then
  // the four coils with four characters each.
  const std::string blanks12(12, ' ');
  const std::string body =
      "LR02T05X01      C" + blanks12 + "0" + blanks12 + "0" + "2M0A" + std::string(12, ' ');
  ASSERT_TRUE(DecodeReadReply(ImageGroup::Grid, 2, ReplyBytes(body), *image, ImageContext{}));
  const auto cell = [&](int line, int col) {
    return V(image->grid.begin() + line * 16 + 4 * col, image->grid.begin() + line * 16 + 4 * col + 4);
  };
  EXPECT_EQ(cell(4, 0), (V{'T', '0', '5', 5}));
  EXPECT_EQ(cell(5, 0), (V{'X', '0', '1', 13}));
  EXPECT_EQ(cell(6, 0), (V{' ', ' ', ' ', 0}));  // a blank cell keeps connector 0
  EXPECT_EQ(cell(3, 0)[3], 3);                   // the row above the block starts the link
  EXPECT_EQ(cell(4, 1), (V{' ', ' ', ' ', 0}));
  EXPECT_EQ(image->link[4 * 16 + 2], 3);
  EXPECT_EQ(image->link[5 * 16 + 2], 3);
  EXPECT_EQ(image->link[6 * 16 + 2], 0);
  // The prefix digit 2 is stored as 226 ahead of the name; in a contact cell the extra byte comes
  // last.
  EXPECT_EQ(cell(4, 3), (V{226, 'M', '0', 'A'}));
}

TEST(LadderImageDecoderTest, testRequestsAskForTheirRecord) {
  auto image = DefaultImage();
  ImageContext context;
  // Grid block numbers are hex on the current generation, 150 = 0x96, and decimal on the previous
  // one.
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Grid, 150, *image, context)), "LR96");
  context.qm3 = false;
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Grid, 75, *image, context)), "LR75");
  image->fiveContact = 1;
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Grid, 3, *image, context)), "lR03");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Timers, 31, *image, context)), "FRT1F");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Mv, 7, *image, context)), "GRMV07");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::AnalogInputs, 8, *image, context)), "AR8");
  // A request covers 16 registers: number 15 starts at 14 * 16 + 1 = 225 = 0xE1 and asks for 0x10
  // of them.
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::DataRegisters, 15, *image, context)), "PRDRE110");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::RegisterValues, 224, *image, context)), "HRDRE004");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::NetOutputs, 1, *image, context)), "PRNQ010F");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::NetIo, 172, *image, context)), "GRAQ0F");
  // Glyph numbers start at 5, so index 59 is 64 = 0x40.
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Glyphs, 59, *image, context)), "UR40");
  EXPECT_EQ(Command(BuildReadRequest(ImageGroup::Settings, SettingsRead::kSRN, *image, context)), "SRN");
  const ImageFrame netIo = BuildReadRequest(ImageGroup::NetIo, 127, *image, context);
  EXPECT_EQ(netIo.progress.position, 128);  // the analog inputs' bar starts at 128
}

// --- lengths -----------------------------------------------------------------------

TEST(LadderImageDecoderTest, testReplyOfTheWrongLengthIsNotDecoded) {
  struct Row {
    const char* name;
    ImageGroup group;
    std::string body;
  };
  // clang-format off
  const Row rows[] = {
      {"short timer",            ImageGroup::Timers,   "FRT01021   1T0500000"},
      {"long timer",             ImageGroup::Timers,   "FRT01021   1T050000000"},
      {"mode-8 counter at 28",   ImageGroup::Counters, "FRC0108I02   0000500"},
      {"other counter at 37",    ImageGroup::Counters, "FRC0107I031AT0200012340000099"},
      {"step PWM in short form", ImageGroup::Pwm,      "FRP0111012341T020 "},
  };
  // clang-format on
  for (const Row& r : rows) {
    // ReplyBytes() frames each body, so only the length is wrong. The length depends on the mode
    // within the reply: framed, a counter takes 37 bytes in mode 8 and 28 in mode 7.
    auto image = DefaultImage();
    const auto before = image->timers.bytes;
    const auto countersBefore = image->counters.bytes;
    EXPECT_FALSE(DecodeReadReply(r.group, 1, ReplyBytes(r.body), *image, ImageContext{})) << r.name;
    EXPECT_EQ(image->timers.bytes, before) << r.name;
    EXPECT_EQ(image->counters.bytes, countersBefore) << r.name;
  }
  // A garbled checksum or a record outside the table is not decoded either.
  auto image = DefaultImage();
  auto garbled = ReplyBytes("FRT01021   1T05000000");
  garbled[10] ^= 1;
  EXPECT_FALSE(DecodeReadReply(ImageGroup::Timers, 1, garbled, *image, ImageContext{}));
  // Record 32 = 0x20 lies just past the last timer, 31.
  EXPECT_FALSE(
      DecodeReadReply(ImageGroup::Timers, 32, ReplyBytes("FRT20021   1T05000000"), *image, ImageContext{}));
}

TEST(LadderImageDecoderTest, testFourAnalogChannelsResetTheOtherFour) {
  auto image = DefaultImage();
  // A foreign value goes in first, so that a reset can be told from untouched defaults.
  for (int ch = 5; ch <= 8; ++ch) image->analog.Record(ch)[2] = 0x55;
  ResetUnreadAnalogChannels(*image);
  for (int ch = 5; ch <= 8; ++ch) EXPECT_EQ(Bytes(image->analog.Record(ch), 1, 4), (V{0, 0x10, 0, 0}));
}

}  // namespace
}  // namespace qm::tests
