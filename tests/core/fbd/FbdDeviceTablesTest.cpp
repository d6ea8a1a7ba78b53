/*
 * Checks the conversion of a program's settings into the table frames of the relay and back. Build
 * yields either frames sorted into groups or a refusal naming the block and value that do not fit.
 * Several tests compare the characters at fixed positions of these frames. The round trips write
 * all frames into a simulated image, send it the read requests and pass the replies to the Apply
 * functions, which fill a second program. Blocks, settings and the context must be complete before
 * Build runs, since the frames reflect the program at that moment.
 */
#include <core/device/CommandTable.h>
#include <core/fbd/FbdBlockRecord.h>
#include <core/fbd/FbdDeviceTables.h>
#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMV.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <support/FbdTestDiagram.h>
#include <support/SimulatedFbdImage.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

namespace qm::tests {
namespace {

// Positions count from the start of the frame, and 5 is the first character of the command. The
// range is not checked, so from + count must stay within the frame.
std::string FbdDeviceTablesText(const std::vector<std::uint8_t>& b, int from, int count) {
  return std::string(b.begin() + from, b.begin() + from + count);
}

/// The command of a frame: bytes 5..n-4.
std::string Command(const std::vector<std::uint8_t>& b) { return std::string(b.begin() + 5, b.end() - 3); }

/// A reply frame whose data positions carry an answer's body.
std::vector<std::uint8_t> ReplyBytes(const RelayAnswer& a) {
  // The Apply functions expect a whole frame, so the body gets its header and tail here, and the
  // positions they read from are tested too.
  const std::string frame = SimulatedRelay::ReplyFrame(1, a.body);
  return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

class FbdDeviceTablesTest : public ::testing::Test {
protected:
  // Members are built in the order of their declaration, so relay has to stay above image, which
  // is constructed from it.
  FbdDeviceTablesTest() : program(ShippedCatalogueDir()), relay(PeerKind::kPty), image(relay) {}

  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(program, type, name, {100, 100}); }
  // Only the input pin's record is filled in: no wire is added and the output pin's link count
  // stays as it was. That is enough for the output entry, which takes its operand from the pin.
  void Wire(const std::string& source, const std::string& target, int k) {
    const int from = FbdPin(program, source, "0", 1).m_nId;
    CPinRecord& to = FbdPin(program, target, std::to_string(k), 0);
    to.m_strSource = source;
    to.m_nSourceId = from;
  }
  FbdTableFrames Build() { return FbdDeviceTables::Build(program, ctx); }
  /// The frames of one group.
  std::vector<FbdFrame> Group(ImageGroup group) {
    // Every call builds all frames again, so a value changed between two calls shows in the
    // second. A refusal is not reported here: the result is then empty, just as for a group with
    // nothing to send.
    std::vector<FbdFrame> out;
    for (FbdFrame& f : Build().frames) {
      // Moving is fine because the built result is a temporary. It lives through the loop since
      // frames is a data member; a reference returned by a function would not extend its life
      // before C++23.
      if (f.group == group) out.push_back(std::move(f));
    }
    return out;
  }
  /// Writes every frame into the simulated image.
  void WriteAll() {
    const FbdTableFrames frames = Build();
    // A failed ASSERT leaves only this helper. The calling test continues with an image that is
    // missing the remaining frames.
    ASSERT_FALSE(frames.refusal);
    for (const FbdFrame& f : frames.frames) {
      ASSERT_EQ(image.Answer(Command(f.bytes)).kind, RelayAnswer::Kind::kData) << Command(f.bytes);
    }
  }
  std::vector<std::uint8_t> Read(const std::vector<std::uint8_t>& request) {
    const RelayAnswer a = image.Answer(Command(request));
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A wrong
    // answer is still framed and handed on to the caller.
    EXPECT_EQ(a.kind, RelayAnswer::Kind::kData) << Command(request);
    return ReplyBytes(a);
  }

  CFBDProgram program;
  TableContext ctx;
  SimulatedRelay relay;
  SimulatedFbdImage image;
};

TEST_F(FbdDeviceTablesTest, testRegisterValues) {
  program.m_anSysDrValues[1] = -5;  // register 209
  program.m_anSysDrValues[2] = 123;
  program.m_anSysDrValues[5] = -5;  // register 213
  program.m_nDrSigned = 1;
  std::vector<FbdFrame> frames = Group(ImageGroup::RegisterValues);
  // Five frames of four registers cover 208 to 227, and the one starting at 212 is sent a second
  // time in another form.
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(FbdDeviceTablesText(frames[0].bytes, 5, 8), "HWDRD004");
  // Each register takes six characters. The command's first eight end at position 12, so 208
  // starts at 13, 209 at 19 and 210 at 25. The text reads -00005 for 209 and 000123 for 210.
  EXPECT_EQ(FbdDeviceTablesText(frames[0].bytes, 19, 12), "-00005000123");
  EXPECT_EQ(FbdDeviceTablesText(frames[5].bytes, 9, 2), "D4");
  // In the second form a leading 1 stands for the minus sign, so -5 in register 213 becomes
  // 100005.
  EXPECT_EQ(FbdDeviceTablesText(frames[5].bytes, 19, 6), "100005");  // the second form
  program.m_nDrSigned = 0;
  EXPECT_EQ(FbdDeviceTablesText(Group(ImageGroup::RegisterValues)[0].bytes, 19, 6), "-00000");
  program.m_anSysDrValues[3] = 1234567;  // would lose its leading digit
  const FbdTableFrames refused = Build();
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->block, "DR211");
  // One value that does not fit withholds all frames, so a program never goes out in part.
  EXPECT_TRUE(refused.frames.empty());
}

TEST_F(FbdDeviceTablesTest, testOutputAndCoilEntries) {
  static_cast<CAQ&>(Add(38, "AQ02")).m_nPreset = 250;
  Add(5, "Q01");
  Add(2, "I03");
  Wire("I03", "Q01", 1);
  const auto aq = Group(ImageGroup::AnalogOutputs);
  ASSERT_EQ(aq.size(), 1u);
  // After AQ02 come 01 and the preset 250, filled up with zeros on the left.
  EXPECT_EQ(FbdDeviceTablesText(aq[0].bytes, 7, 13), "AQ02010000250");
  const auto q = Group(ImageGroup::Outputs);
  ASSERT_EQ(q.size(), 1u);
  // Five characters of header, nine of command and three of checksum and end mark make 17. The
  // operand I03 is padded to four places with a blank.
  EXPECT_EQ(q[0].bytes.size(), 17u);
  EXPECT_EQ(FbdDeviceTablesText(q[0].bytes, 5, 9), "OWQ01I03 ");
}

TEST_F(FbdDeviceTablesTest, testLinkPwmAndLogEntries) {
  auto& link = static_cast<CLink&>(Add(13, "L01"));
  link.m_nDirection = 1;
  link.m_nPoints = 3;
  link.m_nCoilKind = 4;
  link.m_nStartCoil = 10;
  link.m_nTableStart = 1;
  // Coil kind 4 is written as M, start coil 10 as hex 0A and table start 1 as 001.
  EXPECT_EQ(FbdDeviceTablesText(Group(ImageGroup::IoLink)[0].bytes, 14, 8), "23M0A001");

  auto& pwm = static_cast<CPWM&>(Add(11, "P01"));
  pwm.m_nMode = 1;
  pwm.m_anWidth[0] = 100;
  pwm.m_anPeriodType[0] = CPWM::kV;
  pwm.m_anPeriod[0] = 3;
  const auto p = Group(ImageGroup::Pwm);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].bytes.size(), 128u);
  // Width and period take six characters each: 000100 for the number 100, then 1V03 for the
  // reference to V03, padded with two blanks to keep the next field in place.
  EXPECT_EQ(FbdDeviceTablesText(p[0].bytes, 29, 12), "0001001V03  ");

  auto& lg = static_cast<CLG&>(Add(64, "LG01"));
  lg.m_nPreset = 250;
  const auto lgFrame = Group(ImageGroup::Lg).at(0).bytes;
  EXPECT_EQ(FbdDeviceTablesText(lgFrame, 7, 3), "O01");
  EXPECT_EQ(FbdDeviceTablesText(lgFrame, 14, 8), "10000250");
  lg.m_nPresetType = 5;
  lg.m_nPreset = 12;
  // The second character tells a number from a reference. It was 0 before the plain 250 and is 1
  // before B012. Two blanks keep the length at eight.
  EXPECT_EQ(FbdDeviceTablesText(Group(ImageGroup::Lg)[0].bytes, 14, 8), "11B012  ");
}

TEST_F(FbdDeviceTablesTest, testAPulseFrequencyOfFiveDigitsIsRefusedNotCut) {
  auto& pwm = static_cast<CPWM&>(Add(11, "P01"));
  pwm.m_nMode = 2;  // the short frame: four places for the frequency
  pwm.m_nOutput = 0;
  pwm.m_anWidth[0] = 1000;
  pwm.m_anPeriod[0] = 20;
  const auto p = Group(ImageGroup::Pwm);
  ASSERT_EQ(p.size(), 1u);
  // The text is the mode 2, then 001000 for the width and 000020 for the period.
  EXPECT_EQ(FbdDeviceTablesText(p[0].bytes, 14, 13), "2001000000020");
  // The smallest value with five digits. Cut to four places it would reach the relay as a
  // different, valid frequency.
  pwm.m_anWidth[0] = 10000;
  const FbdTableFrames refused = Build();
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->block, "P01");
  EXPECT_EQ(refused.refusal->field, "width");
  EXPECT_EQ(refused.refusal->value, 10000);
}

TEST_F(FbdDeviceTablesTest, testNetworkEntriesAndGates) {
  // Entries without an address produce no frame.
  EXPECT_TRUE(Group(ImageGroup::NetIo).empty());
  CNetIoEntry& e = program.m_aNetIoNI[0];
  e.m_abIp = {127, 168, 1, 20};
  e.m_nKind = 1;
  e.m_nIndex = 3;
  const auto gw = Group(ImageGroup::NetIo);
  ASSERT_EQ(gw.size(), 1u);
  EXPECT_EQ(FbdDeviceTablesText(gw[0].bytes, 5, 18), "GWNI017FA80114I030");
  // A number beyond two hex digits would name another operand on the relay.
  e.m_nIndex = 0x103;
  const FbdTableFrames refused = Build();
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->block, "NI1");
  EXPECT_EQ(refused.refusal->value, 0x103);
  // The value is put back because Build would go on refusing, and every group asked for below
  // would come back empty.
  e.m_nIndex = 3;

  ctx.version = 1.16f;
  EXPECT_TRUE(FbdDeviceTables::SendsLocalAddresses(ctx));
  EXPECT_FALSE(FbdDeviceTables::SendsModbusAndMail(ctx));
  EXPECT_EQ(Group(ImageGroup::LocalAddresses).size(), 1u);
  EXPECT_TRUE(Group(ImageGroup::Mail).empty());
  // One version step swaps the two: local addresses go out at 1.16, Modbus and mail at 1.17, never
  // both in these cases.
  ctx.version = 1.17f;
  EXPECT_FALSE(FbdDeviceTables::SendsLocalAddresses(ctx));
  EXPECT_TRUE(FbdDeviceTables::SendsModbusAndMail(ctx));
  ctx.edition = "BRAVEN";
  // The limits depend on the edition: here 0.19 behaves as 1.16 does above.
  ctx.version = 0.19f;
  EXPECT_TRUE(FbdDeviceTables::SendsLocalAddresses(ctx));
  EXPECT_FALSE(FbdDeviceTables::SendsModbusAndMail(ctx));
  ctx.qm3 = false;
  // Entry NI1 is still filled in, so the group is empty because of the context and not for lack of
  // data.
  EXPECT_TRUE(Group(ImageGroup::NetIo).empty());
}

TEST_F(FbdDeviceTablesTest, testMailFrameTakesTheAccountInUse) {
  ctx.version = 1.17f;
  program.m_smtpBuiltIn.m_abServerIp = {127, 0, 0, 1};
  program.m_smtpBuiltIn.m_nPort = 25;
  program.m_smtpBuiltIn.m_strSender = "relay@example.org";
  program.m_smtpBuiltIn.m_strAuthCode = "";
  program.m_smtpUser.m_strReceiver = "me@example.org";
  program.m_smtpUser.m_strSender = "user@example.org";
  // With 0 the server, port and sender come from the built-in account. The receiver is taken from
  // the user's account all the same, as the last check shows.
  program.m_bEmailEnabled = 0;
  const auto swa = Group(ImageGroup::Mail);
  ASSERT_EQ(swa.size(), 1u);
  // The four address bytes in hex, 7F000001, are followed by port 25 as 0019.
  EXPECT_EQ(FbdDeviceTablesText(swa[0].bytes, 8, 12), "7F0000010019");
  EXPECT_EQ(FbdDeviceTablesText(swa[0].bytes, 20, 17), "relay@example.org");
  EXPECT_EQ(FbdDeviceTablesText(swa[0].bytes, 68, 18), std::string(18, ' '));  // no code built in
  // The code field covers positions 68 to 85, so the receiver starts at 86 even when that field is
  // blank.
  EXPECT_EQ(FbdDeviceTablesText(swa[0].bytes, 86, 14), "me@example.org");
}

TEST_F(FbdDeviceTablesTest, testGlyphsStationAndAnalogInputs) {
  program.m_anAnalogGain[0] = 123;
  program.m_anAnalogOffset[0] = -5;
  program.m_anAnalogSign[0] = 0;
  const auto glyphs = Group(ImageGroup::Glyphs);
  // Glyph numbers are hex and start at 05. The last is 40, that is 64, and 64 - 5 + 1 = 60 frames.
  ASSERT_EQ(glyphs.size(), 60u);
  EXPECT_EQ(FbdDeviceTablesText(glyphs.front().bytes, 7, 2), "05");
  EXPECT_EQ(FbdDeviceTablesText(glyphs.back().bytes, 7, 2), "40");
  EXPECT_EQ(glyphs.back().progress.position, 59);
  EXPECT_EQ(glyphs.back().progress.range, 60);
  const auto aw = Group(ImageGroup::AnalogInputs);
  ASSERT_EQ(aw.size(), 8u);
  // Input number 1, gain 123 and offset 05 with its sign. The sign is a value of its own: 0 in the
  // program is a minus here.
  EXPECT_EQ(FbdDeviceTablesText(aw[0].bytes, 7, 7), "1123-05");
  EXPECT_TRUE(aw[0].groupOnly);
  EXPECT_TRUE(Group(ImageGroup::Station).at(0).optional);

  std::vector<std::uint8_t> ar = ReplyBytes(RelayAnswer::Data("AR123-05"));
  // Cleared first, so the 123 checked below can only come from the reply. Input 2 is index 1.
  program.m_anAnalogGain[1] = 0;
  ASSERT_EQ(FbdDeviceTables::ApplyAnalog(program, 2, ar), "");
  EXPECT_EQ(program.m_anAnalogGain[1], 123);
  EXPECT_EQ(program.m_anAnalogOffset[1], -5);
  EXPECT_EQ(program.m_anAnalogSign[1], 0);

  // The gain has three places and the offset two, so 1000 and 100 are each one too large. A
  // negative gain is refused as well. Both values are set on each pass, so no bad one is carried
  // over.
  for (auto [gain, offset] : {std::pair{1000, 0}, std::pair{10, 100}, std::pair{-1, 0}}) {
    program.m_anAnalogGain[2] = gain;
    program.m_anAnalogOffset[2] = offset;
    const FbdTableFrames f = Build();
    ASSERT_TRUE(f.refusal) << gain << "/" << offset;
    EXPECT_EQ(f.refusal->block, "A3");
  }
}

TEST_F(FbdDeviceTablesTest, testEveryGroupRoundTripsThroughTheRelayImage) {
  program.m_nDrSigned = 1;
  // The values rise by 997 from -9000 and change sign between i = 9 (-27) and i = 10 (970), so
  // both signs are tested and no two registers are alike.
  for (int i = 0; i < FbdDeviceTables::kRegisterCount; ++i) program.m_anSysDrValues[static_cast<std::size_t>(i)] = i * 997 - 9000;
  program.m_anSysDrValues[4] = 777;  // register 212 goes out twice: the second form must read back alike
  static_cast<CAQ&>(Add(38, "AQ01")).m_nPreset = 4321;
  auto& link = static_cast<CLink&>(Add(13, "L02"));
  link.m_nDirection = 1, link.m_nPoints = 9, link.m_nCoilKind = 5, link.m_nStartCoil = 0x1F, link.m_nTableStart = 17;
  auto& hmi = static_cast<CHMI&>(Add(10, "H03"));
  hmi.m_nMode = 1;
  std::string screen = "Hello relay";
  // Filling all 64 characters lets the later comparison cover the whole text. The copy below needs
  // m_szText to hold at least that many.
  screen.resize(64, '.');
  std::copy(screen.begin(), screen.end(), hmi.m_szText.begin());
  auto& pwm = static_cast<CPWM&>(Add(11, "P01"));
  pwm.m_nMode = 3, pwm.m_nEntry = 4, pwm.m_nOutput = 2;
  for (int k = 0; k < CPWM::kEntries; ++k) {
    pwm.m_anWidth[static_cast<std::size_t>(k)] = 100 * k;
    pwm.m_anPeriod[static_cast<std::size_t>(k)] = k + 1;
    // Numbers and references alternate, so a kind read from a neighbouring entry would show.
    pwm.m_anPeriodType[static_cast<std::size_t>(k)] = k % 2 == 0 ? CPWM::kNumber : CPWM::kAT;
  }
  auto& pwm2 = static_cast<CPWM&>(Add(11, "P02"));
  // 9999 is the largest width the short frame can carry; 10000 is refused.
  pwm2.m_nMode = 2, pwm2.m_anWidth[0] = 9999, pwm2.m_anPeriodType[0] = CPWM::kB, pwm2.m_anPeriod[0] = 42;
  auto& lg = static_cast<CLG&>(Add(64, "LG01"));
  lg.m_nPresetType = 3, lg.m_nPreset = 7;
  auto& mv = static_cast<CMV&>(Add(65, "MV02"));
  mv.m_nKind1 = 0, mv.m_nValue1 = -1234, mv.m_nKind2 = 5, mv.m_nValue2 = 250;
  auto& shift = static_cast<CShift&>(Add(12, "S01"));
  shift.m_nCoilKind = 2, shift.m_nBits = 5, shift.m_nFirstCoil = 0x20;
  program.m_aNetIoNQ[4].m_abIp = {127, 1, 2, 3};
  program.m_aNetIoNQ[4].m_nKind = 4;
  program.m_aNetIoNQ[4].m_nIndex = 0x12;
  ctx.version = 1.17f;
  program.m_nModbusTcpMode = 1;
  program.m_modbusServers[3].m_nValue = 9;
  program.m_modbusServers[3].m_abIp = {127, 16, 0, 9};
  program.m_bEmailEnabled = 1;
  program.m_smtpUser.m_abServerIp = {8, 8, 4, 4};
  program.m_smtpUser.m_nPort = 465;
  program.m_smtpUser.m_strSender = "me@example.org";
  program.m_smtpUser.m_strAuthCode = "secret";
  program.m_smtpUser.m_strReceiver = "you@example.org";
  ctx.deviceVariant = 2;
  program.m_nSwhValue = 0xA7;
  program.m_aUserGlyphs[7][3] = 0x5A;
  program.m_anAnalogGain[6] = 250;
  program.m_anAnalogOffset[6] = 12;
  program.m_anAnalogSign[6] = 1;
  // From here on the image holds the program's state. A setting changed later would not reach it
  // without another WriteAll.
  WriteAll();

  CFBDProgram back(ShippedCatalogueDir());
  // Starts at the opposite of the value sent, so the 1 checked further down must come from the
  // mail reply.
  back.m_bEmailEnabled = 0;
  // Each request reads four registers, so five of them reach 227.
  for (int s = 208; s < 228; s += 4) {
    ASSERT_EQ(FbdDeviceTables::ApplyRegisters(back, s, Read(FbdDeviceTables::RegisterRead(1, s))), "") << s;
  }
  EXPECT_EQ(back.m_anSysDrValues, program.m_anSysDrValues);

  struct Entry {
    int type;
    const char* name;
    char table;
    int number;
  };
  // The table letter is not always the first letter of the block name: LG01 is read from table O
  // and MV02 from table E.
  for (const Entry& e : {Entry{13, "L02", 'L', 2}, Entry{10, "H03", 'H', 3}, Entry{11, "P01", 'P', 1},
                         Entry{11, "P02", 'P', 2}, Entry{64, "LG01", 'O', 1}, Entry{65, "MV02", 'E', 2},
                         Entry{12, "S01", 'S', 1}}) {
    // ApplyEntry fills a block that already exists, and the static casts below rely on the type
    // given here under each name.
    CItemBase& copy = AddFbdBlock(back, e.type, e.name, {0, 0});
    ASSERT_EQ(FbdDeviceTables::ApplyEntry(copy, Read(FbdDeviceTables::EntryRead(1, e.table, e.number))), "") << e.name;
  }
  const auto* l = static_cast<CLink*>(back.BlockNamed("L02"));
  EXPECT_EQ(std::tie(l->m_nDirection, l->m_nPoints, l->m_nCoilKind, l->m_nStartCoil, l->m_nTableStart),
            std::tie(link.m_nDirection, link.m_nPoints, link.m_nCoilKind, link.m_nStartCoil, link.m_nTableStart));
  const auto* h = static_cast<CHMI*>(back.BlockNamed("H03"));
  EXPECT_EQ(h->m_nMode, 1);
  EXPECT_EQ(h->m_szText, hmi.m_szText);
  for (const CPWM* original : {&pwm, &pwm2}) {
    const auto* p = static_cast<CPWM*>(back.BlockNamed(original->m_strName));
    EXPECT_EQ(p->m_nMode, original->m_nMode);
    EXPECT_EQ(p->m_nOutput, original->m_nOutput);
    // Mode 3 sends the whole entry table. The short frame of mode 2 carries the first width and
    // period only, so the rest of P02 is not compared.
    if (original->m_nMode == 3) {
      EXPECT_EQ(p->m_nEntry, original->m_nEntry);
      EXPECT_EQ(p->m_anWidth, original->m_anWidth);
      EXPECT_EQ(p->m_anPeriod, original->m_anPeriod);
      EXPECT_EQ(p->m_anPeriodType, original->m_anPeriodType);
    } else {
      EXPECT_EQ(p->m_anWidth[0], original->m_anWidth[0]);
      EXPECT_EQ(p->m_anPeriod[0], original->m_anPeriod[0]);
      EXPECT_EQ(p->m_anPeriodType[0], original->m_anPeriodType[0]);
    }
  }
  const auto* g = static_cast<CLG*>(back.BlockNamed("LG01"));
  EXPECT_EQ(std::tie(g->m_nPresetType, g->m_nPreset), std::tie(lg.m_nPresetType, lg.m_nPreset));
  const auto* m = static_cast<CMV*>(back.BlockNamed("MV02"));
  EXPECT_EQ(std::tie(m->m_nKind1, m->m_nValue1, m->m_nKind2, m->m_nValue2),
            std::tie(mv.m_nKind1, mv.m_nValue1, mv.m_nKind2, mv.m_nValue2));
  const auto* s = static_cast<CShift*>(back.BlockNamed("S01"));
  EXPECT_EQ(std::tie(s->m_nCoilKind, s->m_nBits, s->m_nFirstCoil),
            std::tie(shift.m_nCoilKind, shift.m_nBits, shift.m_nFirstCoil));

  // Here 1 selects the NQ table and 4 is the index from 0, which the request sends as number 05.
  ASSERT_EQ(FbdDeviceTables::ApplyNetIo(back, 1, 4, Read(FbdDeviceTables::NetIoRead(1, 1, 4))), "");
  EXPECT_EQ(back.m_aNetIoNQ[4].m_abIp, program.m_aNetIoNQ[4].m_abIp);
  EXPECT_EQ(back.m_aNetIoNQ[4].m_nKind, 4);
  EXPECT_EQ(back.m_aNetIoNQ[4].m_nIndex, 0x12);
  // The program keeps the address as bytes and as text, and the read has to set both.
  EXPECT_EQ(back.m_aNetIoNQ[4].m_strIp, "127.1.2.3");

  ASSERT_EQ(FbdDeviceTables::ApplyModbus(back, Read(FbdDeviceTables::SettingRead(1, 'B'))), "");
  EXPECT_EQ(back.m_nModbusTcpMode, 1);
  EXPECT_EQ(back.m_modbusServers[3].m_nValue, 9);
  EXPECT_EQ(back.m_modbusServers[3].m_strIp, "127.16.0.9");
  ASSERT_EQ(FbdDeviceTables::ApplyMail(back, Read(FbdDeviceTables::SettingRead(1, 'A'))), "");
  EXPECT_EQ(back.m_bEmailEnabled, 1);
  EXPECT_EQ(back.m_smtpUser.m_abServerIp, program.m_smtpUser.m_abServerIp);
  EXPECT_EQ(back.m_smtpUser.m_nPort, 465);
  EXPECT_EQ(back.m_smtpUser.m_strSender, "me@example.org");
  EXPECT_EQ(back.m_smtpUser.m_strAuthCode, "secret");
  EXPECT_EQ(back.m_smtpUser.m_strReceiver, "you@example.org");
  ASSERT_EQ(FbdDeviceTables::ApplyHmiSetting(back, Read(FbdDeviceTables::SettingRead(1, 'H'))), "");
  EXPECT_EQ(back.m_nSwhValue, 0xA7);
  for (int k = 0; k < FbdDeviceTables::kGlyphsRead; ++k) {
    ASSERT_EQ(FbdDeviceTables::ApplyGlyph(back, k, Read(FbdDeviceTables::GlyphRead(1, k))), "") << k;
  }
  EXPECT_EQ(back.m_aUserGlyphs[7], program.m_aUserGlyphs[7]);
  ASSERT_EQ(FbdDeviceTables::ApplyAnalog(back, 7, Read(FbdDeviceTables::AnalogRead(1, 7))), "");
  EXPECT_EQ(back.m_anAnalogGain[6], 250);
  EXPECT_EQ(back.m_anAnalogOffset[6], 12);
  EXPECT_EQ(back.m_anAnalogSign[6], 1);

  // The built-in account's code (trailing blanks and NULs aside) reads back as built-in.
  program.m_bEmailEnabled = 0;
  program.m_smtpBuiltIn.m_strAuthCode = "abc";
  // Both programs need the same code, since it is by this code that the reply is recognised as the
  // built-in account's. back still holds 1 from the read above, so the 0 expected below is a real
  // change.
  back.m_smtpBuiltIn.m_strAuthCode = "abc";
  WriteAll();
  ASSERT_EQ(FbdDeviceTables::ApplyMail(back, Read(FbdDeviceTables::SettingRead(1, 'A'))), "");
  EXPECT_EQ(back.m_bEmailEnabled, 0);
}

TEST_F(FbdDeviceTablesTest, testReferencesAreReadAsTheBlocksDecodeThem) {
  auto& lg = static_cast<CLG&>(Add(CLG::kType, "LG01"));
  lg.m_nPresetType = 1, lg.m_nPreset = 0x05;
  auto& mv = static_cast<CMV&>(Add(CMV::kType, "MV01"));
  mv.m_nKind1 = 2, mv.m_nValue1 = 0x1F, mv.m_nKind2 = 5, mv.m_nValue2 = 12;
  auto& pwm = static_cast<CPWM&>(Add(CPWM::kType, "P01"));
  pwm.m_nMode = 2;
  pwm.m_anWidthType[0] = 5, pwm.m_anWidth[0] = 0x02;  // AQ02
  pwm.m_anPeriodType[0] = 2, pwm.m_anPeriod[0] = 0x03;  // V03
  WriteAll();
  // Letters of no kind keep their number; the known ones keep theirs too.
  const struct {
    const char* key;
    const char* from;
    const char* to;
  } rewrites[] = {{"O01", "1V05", "1X05"}, {"E01", "1A1F", "1Z1F"}, {"P01", "1V03", "1W03"}};
  // Each pass takes the stored text of an entry, changes the letter of one reference and writes it
  // back, as if the relay held a kind this program does not know.
  for (const auto& r : rewrites) {
    std::string stored = image.Stored(r.key).value_or("");
    const std::size_t at = stored.find(r.from);
    // A missing entry gives an empty text and so ends here as well. Past this point replace would
    // throw on npos.
    ASSERT_NE(at, std::string::npos) << r.key << ": " << stored;
    // The new text is as long as the old one, so the fields after it keep their positions.
    image.Answer(stored.replace(at, std::string(r.from).size(), r.to));
  }

  CFBDProgram back(ShippedCatalogueDir());
  auto& lgBack = static_cast<CLG&>(AddFbdBlock(back, CLG::kType, "LG01", {0, 0}));
  auto& mvBack = static_cast<CMV&>(AddFbdBlock(back, CMV::kType, "MV01", {0, 0}));
  auto& pwmBack = static_cast<CPWM&>(AddFbdBlock(back, CPWM::kType, "P01", {0, 0}));
  ASSERT_EQ(FbdDeviceTables::ApplyEntry(lgBack, Read(FbdDeviceTables::EntryRead(1, 'O', 1))), "");
  ASSERT_EQ(FbdDeviceTables::ApplyEntry(mvBack, Read(FbdDeviceTables::EntryRead(1, 'E', 1))), "");
  ASSERT_EQ(FbdDeviceTables::ApplyEntry(pwmBack, Read(FbdDeviceTables::EntryRead(1, 'P', 1))), "");
  EXPECT_EQ(std::tie(lgBack.m_nPresetType, lgBack.m_nPreset), std::make_tuple(0, 5));
  // The unknown letter Z turns the kind into 0, but the number is still read as hex 1F. The second
  // reference was left alone and keeps its kind 5 and value 12.
  EXPECT_EQ(std::tie(mvBack.m_nKind1, mvBack.m_nValue1, mvBack.m_nKind2, mvBack.m_nValue2),
            std::make_tuple(0, 0x1F, 5, 12));
  EXPECT_EQ(std::tie(pwmBack.m_anWidthType[0], pwmBack.m_anWidth[0], pwmBack.m_anPeriodType[0], pwmBack.m_anPeriod[0]),
            std::make_tuple(5, 2, 0, 3));
}

TEST_F(FbdDeviceTablesTest, testLocalAddressesRoundTrip) {
  // The version matters: at 1.17 the local addresses are not sent and there would be nothing to
  // read back.
  ctx.version = 1.16f;
  // All eight bytes of the two addresses differ, so swapped addresses or a byte order reversed on
  // one side would show.
  program.m_dwIpAddress = 0x0A0B0C0D;
  program.m_dwMasterIp = 0x01020304;
  WriteAll();
  CFBDProgram back(ShippedCatalogueDir());
  ASSERT_EQ(FbdDeviceTables::ApplyLocalAddresses(back, Read(FbdDeviceTables::SettingRead(1, 'I'))), "");
  EXPECT_EQ(back.m_dwIpAddress, program.m_dwIpAddress);
  EXPECT_EQ(back.m_dwMasterIp, program.m_dwMasterIp);
}

TEST_F(FbdDeviceTablesTest, testDamagedRepliesChangeNothing) {
  // The reply carries zeros, so an 11 that is still there afterwards proves that nothing was
  // stored.
  program.m_anSysDrValues[0] = 11;
  // The 24 digits are the four registers of six characters each.
  std::vector<std::uint8_t> reply = ReplyBytes(RelayAnswer::Data("HRDRD004" + std::string(24, '0')));
  reply[16] = 'x';
  EXPECT_NE(FbdDeviceTables::ApplyRegisters(program, 208, reply), "");
  EXPECT_EQ(program.m_anSysDrValues[0], 11);
  std::vector<std::uint8_t> gr = ReplyBytes(RelayAnswer::Data("GRNI017FA8011g I03"));
  EXPECT_NE(FbdDeviceTables::ApplyNetIo(program, 0, 0, gr), "");  // 'g' is no hex digit
  EXPECT_TRUE(program.m_aNetIoNI[0].IsAddressEmpty());
  EXPECT_NE(FbdDeviceTables::ApplyNetIo(program, 0, 63, gr), "");
  EXPECT_NE(FbdDeviceTables::ApplyModbus(program, std::vector<std::uint8_t>(20, '0')), "");
  EXPECT_NE(FbdDeviceTables::ApplyGlyph(program, 60, ReplyBytes(RelayAnswer::Data("UR05"))), "");
}

/// A request as the relay reads it: STX, '?', the station as two decimal
/// digits, '1', the command, the byte sum of all before as two hex digits, ETX.
std::string FbdUploadRequestFrame(int station, const std::string& command) {
  char head[8];
  std::snprintf(head, sizeof head, "\x02?%02d1", station);
  std::string frame = head + command;
  // The sum covers everything from STX to the end of the command. For station 7 and SRI it is 455,
  // hex 1C7, of which C7 is sent.
  unsigned sum = 0;
  // Without the cast a character above 127 would count as negative where char is signed.
  for (const char c : frame) sum += static_cast<unsigned char>(c);
  // Two hex digits, ETX and the closing NUL fill the four bytes exactly. The mask below keeps the
  // sum to two digits.
  char tail[4];
  std::snprintf(tail, sizeof tail, "%02X\x03", sum & 0xFFu);
  return frame + tail;
}

/// Every request of the upload, written by hand from the relay's layouts: a
/// letter, number or station moved in the builder shows here, where the
/// simulated relay would follow it.
TEST_F(FbdDeviceTablesTest, testUploadRequestsAsTheRelayReadsThem) {
  using T = FbdDeviceTables;
  struct Case {
    std::function<std::vector<std::uint8_t>()> build;
    int index;
    std::string command;
  };
  // The lambdas below use s without capturing it, which is allowed only because it is a const int
  // with a constant value.
  const int s = 7;
  // Numbers are hex, so register 208 is D0 and entry 64 is 40; block 260 alone stays decimal.
  // NetIoRead counts from 0 and sends one more, 62 giving 3F, while GlyphRead adds 5, 39 giving
  // 2C.
  const std::vector<Case> cases = {
      {[] { return FbdBlockRecord::BlockMapRequest(s); }, 277, "DRB999"},
      {[] { return FbdBlockRecord::ReadRequest(s, 260); }, 245, "DRB260"},
      {[] { return T::RegisterRead(s, 208); }, T::kIndexRegisterRead, "HRDRD004"},
      {[] { return T::RegisterRead(s, 224); }, T::kIndexRegisterRead, "HRDRE004"},
      {[] { return T::OutputRead(s, false, 4); }, T::kIndexOutputRead, "PRAQ0401"},
      {[] { return T::OutputRead(s, true, 11); }, T::kIndexOutputRead, "PRNQ0B01"},
      {[] { return T::EntryRead(s, 'Q', 1); }, 223, "ORQ01"},
      {[] { return T::EntryRead(s, 'K', 64); }, 223, "ORK40"},
      {[] { return T::EntryRead(s, 'Y', 12); }, 258, "ORY0C"},
      {[] { return T::EntryRead(s, 'M', 63); }, 259, "ORM3F"},
      {[] { return T::EntryRead(s, 'N', 2); }, 260, "ORN02"},
      {[] { return T::EntryRead(s, 'H', 32); }, 261, "ORH20"},
      {[] { return T::EntryRead(s, 'L', 8); }, 264, "ORL08"},
      {[] { return T::EntryRead(s, 'P', 2); }, 266, "ORP02"},
      {[] { return T::EntryRead(s, 'O', 16); }, 265, "ORO10"},
      {[] { return T::EntryRead(s, 'E', 1); }, 330, "ORE01"},
      {[] { return T::EntryRead(s, 'S', 1); }, 265, "ORS01"},
      {[] { return T::AnalogRead(s, 8); }, T::kIndexAnalogRead, "AR8"},
      {[] { return T::NetIoRead(s, 0, 0); }, T::kIndexNetIoRead, "GRNI01"},
      {[] { return T::NetIoRead(s, 1, 62); }, T::kIndexNetIoRead, "GRNQ3F"},
      {[] { return T::NetIoRead(s, 2, 30); }, T::kIndexNetIoRead, "GRAI1F"},
      {[] { return T::NetIoRead(s, 3, 14); }, T::kIndexNetIoRead, "GRAQ0F"},
      {[] { return T::SettingRead(s, 'I'); }, 309, "SRI"},
      {[] { return T::SettingRead(s, 'B'); }, 312, "SRB"},
      {[] { return T::SettingRead(s, 'A'); }, 314, "SRA"},
      {[] { return T::SettingRead(s, 'H'); }, 321, "SRH"},
      {[] { return T::GlyphRead(s, 0); }, T::kIndexGlyphRead, "UR05"},
      {[] { return T::GlyphRead(s, 39); }, T::kIndexGlyphRead, "UR2C"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> frame = c.build();
    EXPECT_EQ(std::string(frame.begin(), frame.end()), FbdUploadRequestFrame(s, c.command)) << c.command;
    // The length listed under the index must equal that of the frame built: SRI has 5 + 3 + 3 = 11
    // bytes.
    EXPECT_EQ(static_cast<int>(frame.size()), requestLength(c.index)) << c.command;
    // The upload sends the table and setting reads with these indexes.
    if (c.command.starts_with("OR")) {
      // The third character of the command is the table letter, so the index is looked up from the
      // very request that was checked.
      EXPECT_EQ(T::EntryReadIndex(c.command[2]), c.index) << c.command;
    }
    if (c.command.starts_with("SR")) {
      EXPECT_EQ(T::SettingReadIndex(c.command[2]), c.index) << c.command;
    }
  }
}

}  // namespace
}  // namespace qm::tests
