/*
 * Checks what is sent when a whole program is written. BuildWritePlan() turns a LadderImage and an
 * ImageContext into an ordered list of frames, or into a refusal without frames. The tests change
 * a default image, build the plan and compare the command text of single frames, the set of groups
 * sent or the order at the end. Which frames appear depends on the coils in the grid, on whether a
 * record differs from its default, and on the generation, version, edition and model code in the
 * context.
 */
#include "LadderImageTestKit.h"

#include <core/model/CounterIntervalByte.h>
#include <core/device/CDeviceProtocol.h>
#include <core/ladder/LadderImageEncoder.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm::tests {
namespace {

using Setup = void (*)(LadderImage&, ImageContext&);

/// One frame the write-all must send exactly (or, with an empty text, not send).
struct FrameCase {
  const char* name;
  Setup setup;
  ImageGroup group;
  int record;
  std::string command;  ///< letters and data; empty: no such frame
};

// Sets single bytes given as position and value; the others keep their contents. Positions are not
// checked, and a value is cut to one byte.
void SetRecord(std::span<std::uint8_t> record, std::initializer_list<std::pair<int, int>> bytes) {
  for (const auto& [pos, value] : bytes)
    record[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(value);
}

const std::string kBlank12(12, ' ');

// clang-format off
const FrameCase kFrameCases[] = {
    {"TimerPresetReference",
     [](LadderImage& i, ImageContext&) {
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
       SetRecord(i.timers.Record(1), {{1, 0x11}, {2, 0xB5}, {3, 0}, {6, 0}});
     },
     ImageGroup::Timers, 1, "FWT01011   1T05000000"},
    {"TimerPresetConstantAndResetInput",
     [](LadderImage& i, ImageContext&) {
       // Byte 1 is split on sending: 0x21 becomes mode 02 and the digit 1. The reset input I03
       // goes out before the preset, although the record holds it behind.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
       SetRecord(i.timers.Record(1), {{1, 0x21}, {2, 0x12}, {3, 0x34}, {4, 'I'}, {5, 3}});
     },
     ImageGroup::Timers, 1, "FWT01021I030123400000"},
    {"TimerBlankResetAndDirectionOnQm3",
     [](LadderImage& i, ImageContext&) {
       // Bytes 7 and 8 are the direction input and follow the preset as X02. On the previous
       // generation the same record sends zeros in that place.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
       SetRecord(i.timers.Record(1), {{1, 0x81}, {3, 0x10}, {4, ' '}, {5, ' '}, {7, 'X'}, {8, 2}});
     },
     ImageGroup::Timers, 1, "FWT01081   00010X0200"},
    {"TimerDirectionNotOnPreviousGeneration",
     [](LadderImage& i, ImageContext& c) {
       c.qm3 = false;
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
       SetRecord(i.timers.Record(1), {{1, 0x81}, {3, 0x10}, {4, ' '}, {5, ' '}, {7, 'X'}, {8, 2}});
     },
     ImageGroup::Timers, 1, "FWT01081   0001000000"},
    {"PulseCoilUsesTheNextTimer",
     [](LadderImage& i, ImageContext&) {
       // A pulse coil on T04 also uses timer 5, so record 5 is sent although the grid has no coil
       // T05.
       PutCoil(i, 0, CoilCell(CoilPrefix::Pulse, 'T', 4));
       SetRecord(i.timers.Record(5), {{2, 0x01}});
     },
     ImageGroup::Timers, 5, "FWT05011   0010000000"},
    {"UnusedTimerIsNotSent",
     [](LadderImage& i, ImageContext&) { SetRecord(i.timers.Record(1), {{2, 0x01}}); },
     ImageGroup::Timers, 1, ""},
    {"DefaultTimerIsNotSent",
     [](LadderImage& i, ImageContext&) { PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1)); },
     ImageGroup::Timers, 1, ""},
    {"CounterMode7SendsItsInput",
     [](LadderImage& i, ImageContext&) {
       // The input comes from the low half of byte 1: 0x72 gives mode 07 and I02.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'C', 1));
       SetRecord(i.counters.Record(1), {{1, 0x72}, {3, 0x05}});
     },
     ImageGroup::Counters, 1, "FWC0107I02   0000500"},
    {"CounterMode8LongFrame",
     [](LadderImage& i, ImageContext&) {
       // Mode 8 has a longer frame, with an interval operand. Its values are gathered from bytes
       // 2, 3 and 6 (001234) and from bytes 4, 5 and 7 (000099); the interval's third byte is
       // stored apart from the first two.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'C', 1));
       SetRecord(i.counters.Record(1), {{1, 0x83}, {2, 0}, {3, 0x12}, {6, 0x34}, {4, 0}, {5, 0},
                                        {7, 0x99}, {8, 0xA0}, {9, 1}});
       i.counters.bytes[CounterIntervalThirdAt(1)] = 2;
     },
     ImageGroup::Counters, 1, "FWC0108I031AT0200012340000099"},
    {"ComparatorOperandsAndValue",
     [](LadderImage& i, ImageContext&) {
       // The constant 1234 is put together from bytes 7 and 5, in that order.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'G', 1));
       SetRecord(i.comparators.Record(1), {{1, 0x12}, {2, 0}, {3, 0x50}, {4, 1}, {5, 0x34}, {6, 0xF6}, {7, 0x12}});
     },
     ImageGroup::Comparators, 1, "FWG010121AT010123400050"},
    {"ClockWeekday7IsSentAs0",
     [](LadderImage& i, ImageContext&) {
       // Each weekday takes two digits: 7 goes out as 00, 3 as 03.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
       SetRecord(i.clocks.Record(1), {{1, 0x10}, {2, 7}, {3, 3}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}});
     },
     ImageGroup::Clocks, 1, "FWR0101000308301745"},
    {"AsSignedValuesAndErrorCoil",
     [](LadderImage& i, ImageContext&) {
       PutCoil(i, 0, TwoLetterCoilCell("AS", 1));
       SetRecord(i.as.Record(1), {{1, 0x10}, {2, 0x01}, {3, 0x23}, {4, 0x83}, {5, 0x05}, {10, 2}, {11, 0x1A}});
     },
     ImageGroup::As, 1, "GWAS010-001231DR05000000000N1A"},
    {"ArMode2IsSentAs1",
     [](LadderImage& i, ImageContext&) {
       PutCoil(i, 0, TwoLetterCoilCell("AR", 1));
       SetRecord(i.ar.Record(1), {{1, 0x20}});
     },
     ImageGroup::Ar, 1,
     "GWAR011      0000000000000000010000000000000100001000000000   "},
    {"DataRegister240IsNumberedF0",
     [](LadderImage& i, ImageContext&) {
       // Registers are requested in runs of 16, but this frame writes a single one. Its number is
       // hex, 240 = 0xF0.
       PutCoil(i, 0, TwoLetterCoilCell("DR", 240));
       SetRecord(i.dr.Record(240), {{3, 0x07}});
     },
     ImageGroup::DataRegisters, 240, "GWDRF00000007"},
    {"NegativeRegisterValue",
     [](LadderImage& i, ImageContext&) { i.drValues[207] = -7; },
     ImageGroup::RegisterValues, 208, "HWDRD004-00007000000000000000000"},
    {"AnalogOutputsAllSentWhenOneIsSet",
     [](LadderImage& i, ImageContext&) { SetRecord(i.aq.Record(2), {{2, 0x01}}); },
     ImageGroup::AnalogOutputs, 1, "PWAQ01040000000000010000000000000000"},
    {"AnalogOutputsNotSentWhenAllZero", [](LadderImage&, ImageContext&) {}, ImageGroup::AnalogOutputs, 1, ""},
    {"FirstGlyphRowZeroColumnZero",
     [](LadderImage& i, ImageContext&) { i.glyphs[0][0] = 0x80; },
     ImageGroup::Glyphs, 0, "UW0501" + std::string(62, '0')},
    {"LastGlyphIsNumbered40", [](LadderImage&, ImageContext&) {}, ImageGroup::Glyphs, 59,
     "UW40" + std::string(64, '0')},
    {"NetworkOutputEntry",
     [](LadderImage& i, ImageContext&) {
       CNetIoEntry& e = i.network.netOutputs[0];
       e.m_abIp = {192, 168, 1, 10};
       e.m_nKind = ElemType::M;
       e.m_nIndex = 3;
     },
     ImageGroup::NetIo, 64, "GWNQ01C0A8010AM030"},
    {"NetworkEntryOfUnknownKind",
     [](LadderImage& i, ImageContext&) {
       // An unknown kind does not refuse the write; the four characters for kind and index are
       // sent as 0000.
       CNetIoEntry& e = i.network.netInputs[1];
       e.m_abIp = {10, 0, 0, 1};
       e.m_nKind = 99;
     },
     ImageGroup::NetIo, 2, "GWNI020A0000010000"},
    {"AnalogChannelSettings",
     [](LadderImage& i, ImageContext& c) {
       // The number of channels goes by the version text, while other gates use the float: 1.61
       // allows channel 6, 1.6 ends at channel 4.
       c.versionText = "1.61";
       SetRecord(i.analog.Record(6), {{1, 1}, {2, 0x25}, {3, 0x10}, {4, 0x07}});
     },
     ImageGroup::AnalogInputs, 6, "AW6125-07"},
    {"OnlyFourChannelsUpToVersion16",
     [](LadderImage& i, ImageContext& c) {
       c.versionText = "1.6";
       SetRecord(i.analog.Record(6), {{1, 1}});
     },
     ImageGroup::AnalogInputs, 6, ""},
    {"MuValueAsFourHexDigits",
     [](LadderImage& i, ImageContext& c) {
       // From this version on the low half of byte 1 is sent as a digit of its own, here 3. Bytes
       // 01 23 45 mean 12345 = 0x3039, which fills the four hex digits.
       c.version = 1.17f;
       PutCoil(i, 0, TwoLetterCoilCell("MU", 1));
       SetRecord(i.mu.Record(1), {{1, 0x23}, {2, 1}, {3, 0x23}, {4, 0x45}, {6, 0x0C}, {8, 5}, {9, 0x1F}});
     },
     ImageGroup::Mu, 1, "GWMU01320051F13039000" "0C"},
    {"MuSettingDigitNeedsTheVersion",
     [](LadderImage& i, ImageContext& c) {
       // Just below that version the digit is sent as 0, although byte 1 still holds 3 in its low
       // half.
       c.version = 1.16f;
       PutCoil(i, 0, TwoLetterCoilCell("MU", 1));
       SetRecord(i.mu.Record(1), {{1, 0x23}, {2, 0x80}, {3, 0x2B}, {6, 1}, {8, 0}, {9, 1}});
     },
     ImageGroup::Mu, 1, "GWMU010200001000" "2B00001"},
    {"PwmOutsideStepModesIsSentUnused",
     [](LadderImage& i, ImageContext& c) {
       // No coil for this record is placed, and this mode is sent all the same; the step mode of
       // the next case is left out when unused.
       c.modelCode = 0x04;
       SetRecord(i.pwm.Record(2), {{1, 0x20}, {2, 0}, {3, 0x12}, {4, 0x34}, {5, 0xB2}, {6, 0}, {7, 0}});
     },
     ImageGroup::Pwm, 2, "FWP0222012341T020 "},
    {"PwmStepModeUnusedIsNotSent",
     [](LadderImage& i, ImageContext& c) {
       c.modelCode = 0x04;
       SetRecord(i.pwm.Record(1), {{1, 0x31}});
     },
     ImageGroup::Pwm, 1, ""},
    {"IoLinkNibblesLowFirst",
     [](LadderImage& i, ImageContext& c) {
       // The halves of byte 1 change places on the way out: 0x21 is sent as 12.
       c.modelCode = 0x20;
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'L', 2));
       SetRecord(i.ioLink.Record(2), {{1, 0x21}, {2, 'Q'}, {3, 0x0C}, {4, 0x17}});
     },
     ImageGroup::IoLink, 2, "FWL0212Q0C17"},
    {"ShiftRegister",
     [](LadderImage& i, ImageContext&) {
       // The operand in bytes 4 and 5 goes out first, then byte 1, then the element from bytes 2
       // and 3.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'S', 1));
       SetRecord(i.shift.Record(1), {{1, 4}, {2, 'M'}, {3, 0x10}, {4, 'I'}, {5, 5}});
     },
     ImageGroup::Shift, 1, "FWS01I054M10"},
    {"FilterOnlyOnCurrentGeneration",
     [](LadderImage& i, ImageContext& c) {
       c.qm3 = false;
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'F', 1));
     },
     ImageGroup::Filters, 1, ""},
    {"FilterOfAFiveContactProgram",
     [](LadderImage& i, ImageContext&) {
       // The flag comes first because the place of the coil depends on the layout. The grid is
       // zeroed so that nothing of the three-contact default is left in the wider lines.
       i.fiveContact = 1;
       i.grid.fill(0);
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'F', 1));
       SetRecord(i.filters.Record(1), {{1, 0x21}, {2, 0}, {3, 0x30}, {5, 0xA0}, {6, 3}, {7, 9}});
     },
     ImageGroup::Filters, 1, "FWF01021000301DR09"},
};
// clang-format on

class WriteFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WriteFrameTest, testFrameOfTheWriteAll) {
  const FrameCase& c = GetParam();
  auto image = DefaultImage();
  ImageContext context;
  c.setup(*image, context);
  const WritePlan plan = BuildWritePlan(*image, context);
  // The message reads the refusal, but googletest evaluates it only when the assertion fails, and
  // then there is one. The message with the iterator below works the same way.
  ASSERT_FALSE(plan.refusal) << plan.refusal->field.field;
  const auto it = std::find_if(plan.frames.begin(), plan.frames.end(), [&](const ImageFrame& f) {
    return f.group == c.group && f.record == c.record;
  });
  if (c.command.empty()) {
    EXPECT_EQ(it, plan.frames.end()) << Command(*it);
    return;
  }
  ASSERT_NE(it, plan.frames.end());
  EXPECT_EQ(Command(*it), c.command);
  // Every frame is whole: header, the request length of its index, sum and ETX.
  EXPECT_EQ(it->Text().substr(0, 5), std::string("\x02?011"));
  EXPECT_TRUE(CDeviceProtocol::checksumMatches(it->bytes, static_cast<int>(it->bytes.size())));
  EXPECT_EQ(it->bytes.back(), 3);
}

INSTANTIATE_TEST_SUITE_P(Frames, WriteFrameTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- grid blocks -------------------------------------------------------------------

TEST(LadderImageEncoderTest, testGridBlockCarriesCellsLinkDigitsAndCoilCodes) {
  auto image = DefaultImage();
  // Connectors 5 and 13 have a link above them and count 8 and 4 for the first two rows, which
  // gives digit C. Connector 3 links only downwards and adds nothing.
  PutCell(*image, 4, 0, ContactCell('X', 1, false, 5));
  PutCell(*image, 5, 0, ContactCell('I', 2, true, 13));
  PutCell(*image, 6, 0, {' ', ' ', ' ', 3});
  // Set sends the prefix digit 2 and Pulse the digit 4; a two-letter name uses that place for its
  // first letter.
  PutCoil(*image, 4, CoilCell(CoilPrefix::Set, 'M', 0x0A));
  PutCoil(*image, 5, CoilCell(CoilPrefix::Pulse, 'T', 3));
  PutCoil(*image, 6, TwoLetterCoilCell("PI", 1));
  const WritePlan plan = BuildWritePlan(*image, ImageContext{});
  ASSERT_FALSE(plan.frames.empty());
  const ImageFrame& block = plan.frames.front();
  EXPECT_EQ(block.group, ImageGroup::Grid);
  EXPECT_EQ(block.record, 2);  // the empty first block is not sent
  EXPECT_EQ(Command(block), "LW02X01i02      C" + kBlank12 + "0" + kBlank12 + "0" + "2M0A4T03PI01    ");
  // Four characters of command and number, 3 * 13 for the columns, 16 for the coils and 8 of
  // framing make 67.
  EXPECT_EQ(block.bytes.size(), 67u);
}

TEST(LadderImageEncoderTest, testBlockNumbersFollowTheGeneration) {
  struct Row {
    bool qm3;
    int five;
    int line;
    std::string head;
  };
  // clang-format off
  const Row rows[] = {
      {true,  0, 596, "LW96"},  // block 150, "%02X"
      {false, 0, 296, "LW75"},  // block 75, "%02d"
      {true,  1, 396, "lW64"},  // block 100 of a 400-line 5-contact program
  };
  // clang-format on
  for (const Row& r : rows) {
    auto image = DefaultImage();
    image->fiveContact = r.five;
    if (r.five != 0) image->grid.fill(0);
    PutCoil(*image, r.line, CoilCell(CoilPrefix::Normal, 'Q', 1));
    ImageContext context;
    context.qm3 = r.qm3;
    const WritePlan plan = BuildWritePlan(*image, context);
    ASSERT_FALSE(plan.frames.empty());
    EXPECT_EQ(Command(plan.frames.front()).substr(0, 4), r.head);
    // Five contacts add two columns of 13 characters: 67 + 26 = 93.
    EXPECT_EQ(plan.frames.front().bytes.size(), r.five != 0 ? 93u : 67u);
  }
}

TEST(LadderImageEncoderTest, testConnectorDigitCountsOnlyLinksFromAbove) {
  auto image = DefaultImage();
  const std::uint8_t connectors[] = {5, 13, 5, 13};
  for (int row = 0; row < 4; ++row) PutCell(*image, row, 1, ContactCell('M', 1, false, connectors[row]));
  PutCell(*image, 0, 0, ContactCell('M', 2, false, 3));
  const std::string command = Command(BuildWritePlan(*image, ImageContext{}).frames.front());
  // After four characters of command and number come twelve of names, so the digit of column 0 is
  // at index 16 and that of column 1 at 29.
  EXPECT_EQ(command[4 + 12], '0');       // column 0: a link going down sets no bit
  EXPECT_EQ(command[4 + 13 + 12], 'F');  // column 1: all four rows joined above
}

// --- screens -----------------------------------------------------------------------

TEST(LadderImageEncoderTest, testScreenZerosBecomeBlanksExceptAfterFF) {
  auto image = DefaultImage();
  // This is a reference into the image, so the checks after BlankScreenZeros() see the changed
  // page.
  HmiScreen& page = image->pages[3];
  page[0] = 'A';
  page[1] = 0;
  page[2] = 0xFF;
  page[3] = 0;
  const WritePlan plan = BuildWritePlan(*image, ImageContext{});
  const auto it = std::find_if(plan.frames.begin(), plan.frames.end(),
                               [](const ImageFrame& f) { return f.group == ImageGroup::Screens; });
  ASSERT_NE(it, plan.frames.end());
  EXPECT_EQ(it->record, 3);
  EXPECT_EQ(Command(*it), std::string("FWH032A \xFF") + '\0' + std::string(60, ' '));

  // The same rule is applied to the image itself: the zero after 0xFF stays here too.
  BlankScreenZeros(image->screens, image->pages);
  EXPECT_EQ(page[1], ' ');
  EXPECT_EQ(page[3], 0);
}

// --- plan shape and gates ----------------------------------------------------------

std::set<ImageGroup> GroupsOf(const WritePlan& plan) {
  std::set<ImageGroup> groups;
  for (const ImageFrame& f : plan.frames) groups.insert(f.group);
  return groups;
}

TEST(LadderImageEncoderTest, testProgramWithoutCoilsSendsNoBlockRecords) {
  auto image = DefaultImage();
  for (int n = 1; n <= 31; ++n) {
    // These records differ from their defaults, so the missing coils are what keeps them out of
    // the plan.
    image->timers.Record(n)[2] = 0x01;
    image->as.Record(n)[1] = 0x01;
    image->dr.Record(n)[1] = 0x01;
  }
  image->pwm.Record(1)[1] = 0x31;
  // These groups do not depend on coils. The grid is missing as well, because empty blocks are not
  // sent.
  const std::set<ImageGroup> expected = {ImageGroup::RegisterValues, ImageGroup::LocalAddresses,
                                         ImageGroup::EndOfWrite,     ImageGroup::Glyphs,
                                         ImageGroup::Password,       ImageGroup::Station};
  ImageContext context;
  context.modelCode = 0x24;
  EXPECT_EQ(GroupsOf(BuildWritePlan(*image, context)), expected);
}

TEST(LadderImageEncoderTest, testWriteEndsWithEndGlyphsPasswordAndStation) {
  auto image = DefaultImage();
  image->password = 0x12AB;
  image->stationNo = 7;
  const WritePlan plan = BuildWritePlan(*image, ImageContext{});
  // The iterator arithmetic below needs at least 63 frames: the end frame, 60 glyphs, the password
  // and the station.
  ASSERT_GE(plan.frames.size(), 63u);
  const auto tail = plan.frames.end() - 63;
  EXPECT_EQ(Command(*tail), "EW");
  EXPECT_EQ(std::count_if(tail, plan.frames.end(),
                          [](const ImageFrame& f) { return f.group == ImageGroup::Glyphs; }),
            60);
  EXPECT_EQ(Command(plan.frames[plan.frames.size() - 2]), "PA12AB");
  EXPECT_EQ(Command(plan.frames.back()), "IW07");
}

TEST(LadderImageEncoderTest, testVersionAndEditionGates) {
  struct Row {
    const char* edition;
    float version;
    bool modbusAndMail;
    bool localAddresses;
  };
  // clang-format off
  const Row rows[] = {
      {"BRAVEN", 0.20f, true,  false},
      {"BRAVEN", 0.19f, false, true},
      {"HALM",   1.16f, false, true},
      {"HALM",   1.17f, true,  false},
      {"YRE",    0.02f, true,  false},
  };
  // clang-format on
  for (const Row& r : rows) {
    ImageContext context;
    // The version limit depends on the edition: 0.20 passes in one, while another needs 1.17. In
    // these rows local addresses are sent exactly where Modbus and mail are not.
    context.edition = r.edition;
    context.version = r.version;
    // The temporary image lives until the end of this statement, and the returned set holds its
    // own copies.
    const std::set<ImageGroup> groups = GroupsOf(BuildWritePlan(*DefaultImage(), context));
    EXPECT_EQ(groups.count(ImageGroup::Modbus) == 1, r.modbusAndMail) << r.edition << ' ' << r.version;
    EXPECT_EQ(groups.count(ImageGroup::Mail) == 1, r.modbusAndMail) << r.edition << ' ' << r.version;
    EXPECT_EQ(groups.count(ImageGroup::LocalAddresses) == 1, r.localAddresses)
        << r.edition << ' ' << r.version;
  }
}

TEST(LadderImageEncoderTest, testPreviousGenerationUpToVersion3SendsNoCurrentGenerationGroups) {
  auto image = DefaultImage();
  // The address and the filter coil give two of these groups something to send, so their absence
  // comes from the generation and version.
  image->network.netInputs[0].m_abIp = {10, 0, 0, 2};
  PutCoil(*image, 0, CoilCell(CoilPrefix::Normal, 'F', 1));
  ImageContext context;
  context.qm3 = false;
  context.version = 3.0f;
  EXPECT_FALSE(WritesVersionQuery(context));
  const std::set<ImageGroup> groups = GroupsOf(BuildWritePlan(*image, context));
  for (ImageGroup g : {ImageGroup::Filters, ImageGroup::NetIo, ImageGroup::LocalAddresses, ImageGroup::Mu}) {
    EXPECT_EQ(groups.count(g), 0u) << ImageGroupName(g);
  }
  // Version 3.0 itself still goes without the query; the first value above it gets one.
  context.version = 3.01f;
  EXPECT_TRUE(WritesVersionQuery(context));
  EXPECT_EQ(Command(VersionQueryFrame(context)), "SRV");
}

TEST(LadderImageEncoderTest, testMailFrameSendsTheChosenAccount) {
  auto image = DefaultImage();
  NetworkSettings& s = image->network;
  s.ownMailAccount = 1;
  s.mailServer.m_nMode = 1;
  s.mailServer.m_abServerIp = {1, 2, 3, 4};
  // The two addresses differ to show the source: the frame takes the address from mailServer, but
  // port and texts from the user's account.
  s.mailUser.m_abServerIp = {9, 9, 9, 9};
  s.mailUser.m_nPort = 25;
  s.mailUser.m_strSender = "me@example.org";
  s.mailUser.m_strAuthCode = "CODE";
  s.mailUser.m_strReceiver.clear();
  ImageContext context;
  context.version = 1.2f;
  const WritePlan plan = BuildWritePlan(*image, context);
  const auto it = std::find_if(plan.frames.begin(), plan.frames.end(),
                               [](const ImageFrame& f) { return f.group == ImageGroup::Mail; });
  ASSERT_NE(it, plan.frames.end());
  const std::string command = Command(*it);
  EXPECT_EQ(command.substr(0, 15), "SWA010203040019");
  // The offsets follow the field widths: 15 + 48 = 63 and 63 + 18 = 81. An empty receiver still
  // fills its 48 characters with blanks.
  EXPECT_EQ(command.substr(15, 48), "me@example.org" + std::string(34, ' '));
  EXPECT_EQ(command.substr(63, 18), "CODE" + std::string(14, ' '));
  EXPECT_EQ(command.substr(81), std::string(48, ' '));
}

// --- refusals ----------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  Setup setup;
  ImageGroup group;
  std::string field;
};

// clang-format off
const RefusalCase kRefusalCases[] = {
    {"MuValueAbove65535",
     [](LadderImage& i, ImageContext&) {
       // Bytes 07 00 00 mean 70000, more than the four hex digits of the frame can hold.
       PutCoil(i, 0, TwoLetterCoilCell("MU", 2));
       SetRecord(i.mu.Record(2), {{2, 7}, {3, 0}, {4, 0}});
     },
     ImageGroup::Mu, "MU value"},
    {"RegisterBeyondFiveDigits",
     [](LadderImage& i, ImageContext&) { i.drValues[210] = 123456; },
     ImageGroup::RegisterValues, "register value DRD3"},
    {"TimerPresetDigitNotDecimal",
     [](LadderImage& i, ImageContext&) {
       // The low half of 0x1A is A, which is no decimal digit.
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
       SetRecord(i.timers.Record(1), {{2, 0x1A}});
     },
     ImageGroup::Timers, "timer preset"},
    {"PulseFrequencyBeyondFourDigits",
     [](LadderImage& i, ImageContext& c) {
       // Bytes 01 23 45 mean 12345, one digit more than this mode's field takes.
       c.modelCode = 0x04;
       SetRecord(i.pwm.Record(1), {{1, 0x41}, {2, 0x01}, {3, 0x23}, {4, 0x45}});
     },
     ImageGroup::Pwm, "PWM frequency"},
    {"ClockModeWithoutLayout",
     [](LadderImage& i, ImageContext&) {
       PutCoil(i, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
       SetRecord(i.clocks.Record(1), {{1, 0x60}});
     },
     ImageGroup::Clocks, "clock mode"},
    {"SenderAddressBeyond48Characters",
     [](LadderImage& i, ImageContext& c) {
       // The version has to be one that sends the mail frame, otherwise the address would not be
       // encoded.
       c.version = 1.2f;
       i.network.ownMailAccount = 1;
       i.network.mailUser.m_strSender = std::string(50, 'a');
     },
     ImageGroup::Mail, "e-mail sender address"},
    {"StationBeyondTwoDigits",
     [](LadderImage& i, ImageContext&) { i.stationNo = 100; },
     ImageGroup::Station, "station number"},
};
// clang-format on

class WriteRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WriteRefusalTest, testValueThatDoesNotFitIsRefusedBeforeSending) {
  const RefusalCase& c = GetParam();
  auto image = DefaultImage();
  ImageContext context;
  c.setup(*image, context);
  const WritePlan plan = BuildWritePlan(*image, context);
  // The next two checks read the refusal, so the test must stop here if there is none.
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(plan.refusal->group, c.group);
  EXPECT_EQ(plan.refusal->field.field, c.field);
  // One value that does not fit stops the whole write; frames for groups that do fit are not
  // returned either.
  EXPECT_TRUE(plan.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, WriteRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tests
