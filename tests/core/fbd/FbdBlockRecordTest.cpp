/*
 * Checks that function blocks turn into fixed-position text records for the relay and back again.
 * A test adds a block to the fixture's program, sets its fields and calls Build, which gives the
 * bytes and an index, or a refusal and no bytes. Decode takes the bytes back to a block, to an
 * error text, or to neither for an empty place. Expectations address characters by position from
 * 0: the block's name stands at 7 to 10, its own fields start at 13, and two checksum digits and
 * 0x03 end the record. A field that moves in a layout must move here too.
 */
#include <core/fbd/FbdBlockRecord.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace qm::tests {
namespace {

// The range has to lie inside the bytes, since nothing is checked here; a caller unsure of the
// length must test it first.
std::string Text(const std::vector<std::uint8_t>& bytes, int from, int count) {
  return std::string(bytes.begin() + from, bytes.begin() + from + count);
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return Text(bytes, 0, static_cast<int>(bytes.size())); }

// googletest makes a new fixture for each test, so every test starts with its own program and
// names such as B001 can be used again.
class FbdBlockRecordTest : public ::testing::Test {
protected:
  FbdBlockRecordTest() : program(ShippedCatalogueDir()) {}

  // The cast is unchecked, so T must be the class that belongs to the type number, such as CTimer
  // for 20 or CCounter for 21. The block joins the program's list, which is why the looping tests
  // take it off again with pop_back.
  template <class T>
  T& Add(int type, const std::string& name) {
    return static_cast<T&>(AddFbdBlock(program, type, name, {100, 100}));
  }
  RecordFrame Build(const CItemBase& block, RecordContext ctx = {}) {
    return FbdBlockRecord::Build(program, block, ctx);
  }
  std::string Frame(const CItemBase& block) {
    const RecordFrame f = Build(block);
    // The message reads through the refusal, which is sound because googletest evaluates the
    // streamed part only when the expectation fails, that is, when a refusal exists.
    EXPECT_FALSE(f.refusal) << f.refusal->field;
    return Text(f.bytes);
  }

  CFBDProgram program;
};

TEST_F(FbdBlockRecordTest, testAndBlockAtStationOne) {
  const std::string f = Frame(Add<CItemBase>(24, "B001"));
  // The checksum is the low byte of the sum of everything before it, the leading 0x02 included, as
  // two hex digits. Here the sum is 0x452, so the digits are 52. The nine blanks and three zeros
  // are the inputs of a gate without wires.
  EXPECT_EQ(f, std::string("\x02?011DWB00101") + std::string(9, ' ') + "000" + "52\x03");
  EXPECT_EQ(Build(*program.BlockNamed("B001")).index, 221);
}

TEST_F(FbdBlockRecordTest, testBlockMapAndReadRequests) {
  // The map is asked for under the name B999, in the same read form that a single block uses with
  // its own number.
  EXPECT_EQ(Text(FbdBlockRecord::BlockMapRequest(1)), "\x02?011DRB99956\x03");
  EXPECT_EQ(Text(FbdBlockRecord::ReadRequest(1, 1)), "\x02?011DRB0013C\x03");
}

TEST_F(FbdBlockRecordTest, testBlockMapDigits) {
  // 75 bytes are seven of header, 65 map digits and three at the end; 65 digits of four bits cover
  // blocks 1 to 260.
  std::vector<std::uint8_t> reply(75, '0');
  reply[7] = 'F';
  reply[8] = '8';
  reply[7 + 64] = 'C';
  const auto used = FbdBlockRecord::DecodeBlockMap(reply);
  ASSERT_TRUE(used);
  // Within a digit the lowest bit is the lowest block number, and the set is indexed by the number
  // itself. F at the first digit gives 1 to 4, 8 at the second gives only 8 out of 5 to 8, and C
  // at the last gives 259 and 260 out of 257 to 260.
  for (int p : {1, 2, 3, 4, 8, 259, 260}) EXPECT_TRUE(used->test(static_cast<std::size_t>(p))) << p;
  for (int p : {5, 6, 7, 9, 257, 258}) EXPECT_FALSE(used->test(static_cast<std::size_t>(p))) << p;
  reply[9] = 'g';  // not a hex digit: the whole map is refused
  EXPECT_FALSE(FbdBlockRecord::DecodeBlockMap(reply));
}

// The text is five characters: a leading 0 and then the preset in four digits, counted in units of
// the time base.
struct PresetCase {
  int timeBase;
  float preset;
  const char* text;
};

TEST_F(FbdBlockRecordTest, testTimerPresetsAreScaledAndRounded) {
  // Time base 0 counts hundredths, 1 tenths and 2 whole units, so 12.34 becomes 1234 and 5.5
  // becomes 55. As a float, 0.29 lies just below its decimal value, so cutting off instead of
  // rounding could send 28.
  for (const PresetCase& c : {PresetCase{0, 12.34f, "01234"}, PresetCase{1, 5.5f, "00055"},
                              PresetCase{0, 0.29f, "00029"}, PresetCase{2, 9999, "09999"}}) {
    auto& timer = Add<CTimer>(20, "B00" + std::to_string(c.timeBase));
    timer.m_nTimeBase = c.timeBase;
    timer.m_fPreset = c.preset;
    EXPECT_EQ(Text(Build(timer).bytes, 26, 5), c.text) << c.preset;
    program.m_Blocks.m_aItems.pop_back();
  }
}

// The sign takes one of the four characters and zeros are padded in front of it: -0.29 becomes -29
// and then 0-29, after the leading 0 of the field. Rounding has to work away from zero here, as a
// cut or a plain "add a half" would lose a hundredth.
TEST_F(FbdBlockRecordTest, testNegativeScaledValuesRoundSymmetrically) {
  auto& cmp = Add<CAnalogCompare>(23, "B002");
  cmp.m_fPresetAx = -1.5f;
  cmp.m_fPresetAy = -0.29f;
  const RecordFrame f = Build(cmp);
  EXPECT_EQ(Text(f.bytes, 22, 5), "0-150");
  EXPECT_EQ(Text(f.bytes, 27, 5), "00-29");
  // The decoder must accept a minus sign that follows padding zeros, and must scale back by the
  // same hundredths.
  const DecodedRecord back = FbdBlockRecord::Decode(f.bytes, {});
  ASSERT_TRUE(back.block) << back.error;
  EXPECT_FLOAT_EQ(static_cast<CAnalogCompare&>(*back.block).m_fPresetAx, -1.5f);
}

// One mode and what it must produce: the digit at position 20 and the index that accompanies the
// frame. The index can change with the mode within one type, as 224 and 225 do for type 20.
struct ModeCase {
  int type;
  int mode;
  char digit;
  int index;
};

TEST_F(FbdBlockRecordTest, testModeDigitsAndCommands) {
  // clang-format off
  for (const ModeCase& c : {ModeCase{20, 0, '1', 224}, ModeCase{20, 6, '7', 225}, ModeCase{20, 7, '0', 224},
                            ModeCase{20, 8, '8', 225}, ModeCase{21, 7, '8', 227}, ModeCase{21, 8, '0', 226},
                            ModeCase{21, 9, '9', 226}, ModeCase{22, 4, '0', 228}, ModeCase{22, 5, '5', 228},
                            ModeCase{23, 5, '0', 229}, ModeCase{23, 8, '8', 229}}) {
    // clang-format on
    CItemBase& block = AddFbdBlock(program, c.type, "B010", {0, 0});
    // The digit is mostly the mode plus one, but the late modes break the pattern: timer mode 7
    // sends 0 and mode 8 sends 8, and clock mode 5 sends 5. A formula alone would therefore be
    // wrong, and these rows hold the exceptions.
    if (c.type == 20) static_cast<CTimer&>(block).m_nMode = c.mode;
    if (c.type == 21) static_cast<CCounter&>(block).m_nMode = c.mode;
    if (c.type == 22) static_cast<CRTC&>(block).m_nMode = c.mode;
    if (c.type == 23) static_cast<CAnalogCompare&>(block).m_nMode = c.mode;
    const RecordFrame f = Build(block);
    ASSERT_FALSE(f.refusal) << c.type << "/" << c.mode;
    EXPECT_EQ(f.bytes[20], c.digit) << c.type << "/" << c.mode;
    EXPECT_EQ(f.index, c.index) << c.type << "/" << c.mode;
    EXPECT_EQ(f.bytes.back(), 0x03);
    // Removes the block so that the next row can use the name B010 again; the reference to it must
    // not be used after this.
    program.m_Blocks.m_aItems.pop_back();
  }
}

TEST_F(FbdBlockRecordTest, testTimerTwoTimersCarriesTheSecondNumber) {
  auto& timer = Add<CTimer>(20, "B003");
  timer.m_nMode = 6;
  timer.m_nTimerNo = 1;
  timer.m_nTimerNo2 = 0x1A;
  timer.m_nTimeBase2 = 2;
  timer.m_fPreset2 = 75;
  const RecordFrame f = Build(timer);
  EXPECT_EQ(Text(f.bytes, 13, 2), "01");
  // Reads as 1A, 3, 0 and 0075: the second timer's number in hex, its time base plus one, the
  // leading 0 and the preset in whole units.
  EXPECT_EQ(Text(f.bytes, 27, 8), "1A300075");
  EXPECT_EQ(f.bytes.size(), 38u);
}

TEST_F(FbdBlockRecordTest, testCounterModeNineAndPreset) {
  auto& counter = Add<CCounter>(21, "B004");
  counter.m_nMode = 9;
  counter.m_nPreset = 123456;
  const RecordFrame f = Build(counter);
  // Mode 9 writes I01 into this input place although the block has no wire.
  EXPECT_EQ(Text(f.bytes, 21, 4), "I01 ");
  // A leading 0 and then six digits, so 999999 is the largest preset that fits.
  EXPECT_EQ(Text(f.bytes, 29, 7), "0123456");
}

TEST_F(FbdBlockRecordTest, testValuesAFieldCannotHoldAreRefused) {
  auto& counter = Add<CCounter>(21, "B004");
  // One million needs seven digits. -1 would fit in six characters, but a counter preset may not
  // be negative, unlike the lower limit of the window mode, where -5 is sent.
  for (int preset : {1000000, -1}) {
    counter.m_nPreset = preset;
    const RecordFrame f = Build(counter);
    ASSERT_TRUE(f.refusal) << preset;
    EXPECT_EQ(f.refusal->block, "B004");
    EXPECT_EQ(f.refusal->field, "preset");
    // A refusal leaves no partial record that a caller could send by mistake.
    EXPECT_TRUE(f.bytes.empty());
  }
  auto& timer = Add<CTimer>(20, "B005");
  timer.m_fPreset = 100.0f;  // 10000 hundredths: five characters in four
  ASSERT_TRUE(Build(timer).refusal);
  // NaN has no digits and compares false with every limit, so a plain range check written as "too
  // small or too large" would let it through.
  timer.m_fPreset = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(Build(timer).refusal);
  auto& rtc = Add<CRTC>(22, "B006");
  // Two digits are reserved for the hour. The field name in the refusal tells which value did not
  // fit.
  rtc.m_nOnHour = 100;
  ASSERT_TRUE(Build(rtc).refusal);
  EXPECT_EQ(Build(rtc).refusal->field, "on hour");
}

TEST_F(FbdBlockRecordTest, testPidDirectionOnlyWhereTheEditionSendsIt) {
  auto& pid = Add<CPID>(52, "B007");
  pid.m_nDirection = 1;
  // With a default context the direction set above is left out and 0 stands in its place; only
  // pidDirection in the context lets it through.
  EXPECT_EQ(Build(pid).bytes[19], '0');
  RecordContext ctx;
  ctx.pidDirection = true;
  EXPECT_EQ(Build(pid, ctx).bytes[19], '1');
}

TEST_F(FbdBlockRecordTest, testModbusAddressRegisterOrConstant) {
  auto& mu = Add<CMU>(57, "B008");
  mu.m_nAddrDr = 0;
  mu.m_nAddress = 0x1234;
  mu.m_nSlaveId = 17;
  // Three decimal digits of slave number, then a flag and four hex digits: flag 1 means the
  // constant address, flag 0 a register. A nonzero m_nAddrDr wins over m_nAddress, which still
  // holds 0x1234 in the second case.
  EXPECT_EQ(Text(Build(mu).bytes, 23, 8), "01711234");
  mu.m_nAddrDr = 0x21;
  EXPECT_EQ(Text(Build(mu).bytes, 23, 8), "01700021");
}

TEST_F(FbdBlockRecordTest, testEdgeDetectorsHaveNoRecord) {
  EXPECT_FALSE(FbdBlockRecord::HasRecord(18));
  EXPECT_FALSE(FbdBlockRecord::HasRecord(19));
  EXPECT_FALSE(FbdBlockRecord::HasRecord(10));
  EXPECT_TRUE(FbdBlockRecord::HasRecord(66));
}

// The block is made by a function, not stored, so that it enters the program only when its row
// runs and each row can call its block B001.
struct LayoutCase {
  const char* what;
  std::function<CItemBase&()> make;
  std::string fields;  ///< the record from 13 to its last position, field by field
};

/// Hand-made records: every field of each layout at its own place, so that a
/// field moved in both the builder and the decoder still shows.
TEST_F(FbdBlockRecordTest, testEveryLayoutPlacesItsFieldsWhereTheRelayReadsThem) {
  const std::string in(4, ' ');  // an input field without a wire
  const std::vector<LayoutCase> cases = {
      {"clock, weekly", [this]() -> CItemBase& {
         auto& rtc = Add<CRTC>(22, "B001");
         rtc.m_nRtcNo = 2, rtc.m_nMode = 0, rtc.m_nOnWeekday = 1, rtc.m_nOffWeekday = 5;
         rtc.m_nOnHour = 8, rtc.m_nOnMinute = 30, rtc.m_nOffHour = 17, rtc.m_nOffMinute = 45;
         return rtc;
       }, "02" + in + "0" "1" "0" "1" "0" "5" "08" "30" "17" "45"},
      {"clock, dates", [this]() -> CItemBase& {
         auto& rtc = Add<CRTC>(22, "B001");
         rtc.m_nRtcNo = 2, rtc.m_nMode = 2, rtc.m_strOnYear = "24", rtc.m_strOffYear = "25";
         rtc.m_nOnMonth = 3, rtc.m_nOnDay = 15, rtc.m_nOffMonth = 11, rtc.m_nOffDay = 1;
         return rtc;
       }, "02" + in + "0" "3" "24" "25" "03" "15" "11" "01"},
      {"clock, weekday and time", [this]() -> CItemBase& {
         auto& rtc = Add<CRTC>(22, "B001");
         rtc.m_nRtcNo = 2, rtc.m_nMode = 3, rtc.m_nOnWeekday = 6, rtc.m_nOnHour = 12, rtc.m_nOnMinute = 5;
         rtc.m_nOffMinute = 30;
         return rtc;
       }, "02" + in + "0" "4" "000" "6" "12" "05" "00" "30"},
      {"clock, sunrise and sunset", [this]() -> CItemBase& {
         auto& rtc = Add<CRTC>(22, "B001");
         // This mode reuses the ordinary clock members with other widths: the off weekday fills
         // three digits, while the off day and off minute have one each.
         rtc.m_nRtcNo = 2, rtc.m_nMode = 5, rtc.m_nOnWeekday = 1, rtc.m_nOffWeekday = 121, rtc.m_nOffDay = 1;
         rtc.m_nOffHour = 31, rtc.m_nOffMinute = 1, rtc.m_nOffMonth = 30;
         return rtc;
       }, "02" + in + "0" "5" "1" "121" "1" "31" "1" "30" "00"},
      {"counter, window", [this]() -> CItemBase& {
         auto& counter = Add<CCounter>(21, "B001");
         counter.m_nCounterNo = 3, counter.m_nMode = 7, counter.m_fFixedTime = 1.5f;
         // Padding depends on the field: the counter's -5 becomes 0000-5, with zeros before the
         // sign, while the multiplexer's -20 below becomes -00020.
         counter.m_nUpper = 900, counter.m_nLower = -5;
         return counter;
       }, "03" + in + "0" "8" + in + "0" "0150" "0" "000900" "0" "0000-5"},
      {"comparator, copy", [this]() -> CItemBase& {
         auto& cmp = Add<CAnalogCompare>(23, "B001");
         cmp.m_nCompareNo = 4, cmp.m_nMode = 8, cmp.m_fPresetAx = 1.25f, cmp.m_fPresetAy = 2.5f;
         return cmp;
       }, "04" + in + "0" "8" "0" "0" "0125" "0" "0000" "0" "0250"},
      {"filter, time average", [this]() -> CItemBase& {
         auto& filter = Add<CFilterBlock>(59, "B001");
         // Mode and time base are sent here as they are, without the plus one that timers use.
         filter.m_nFilterNo = 1, filter.m_nMode = 2, filter.m_nTimeBase = 3, filter.m_nPreset = 250;
         filter.m_nSampleTime = 10;
         return filter;
       }, "01" + in + "0" "2" "3" "0" "0250" "0" "0010"},
      {"add and subtract", [this]() -> CItemBase& {
         auto& as = Add<CAS>(50, "B001");
         as.m_nNumber = 5, as.m_nV1 = -32768, as.m_nV2 = 7, as.m_nV3 = 12345;
         return as;
       }, "05" + in + "0" "-32768" "0" "000007" "0" "012345"},
      {"PID", [this]() -> CItemBase& {
         auto& pid = Add<CPID>(52, "B001");
         pid.m_nNumber = 1, pid.m_nSV = 100, pid.m_nPV = 200, pid.m_nTs = 50, pid.m_nKp = 120;
         pid.m_nTi = 30, pid.m_nTd = 5;
         return pid;
       }, "01" + in + "0" "0" "000100" "0" "000200" "0" "00050" "0" "00120" "0" "00030" "0" "00005"},
      {"multiplexer", [this]() -> CItemBase& {
         auto& mx = Add<CMX>(53, "B001");
         mx.m_nNumber = 2, mx.m_nDecimals = 1, mx.m_nV0 = 10, mx.m_nV1 = -20, mx.m_nV2 = 99999, mx.m_nV3 = 0;
         return mx;
       }, "02" + in + "1" + in + in + "0" "000010" "0" "-00020" "0" "099999" "0" "000000"},
      {"scale conversion", [this]() -> CItemBase& {
         auto& cv = Add<CCV>(66, "B001");
         cv.m_nNumber = 1, cv.m_nSource = 500, cv.m_nMin1 = 0, cv.m_nMax1 = 1000, cv.m_nMin2 = -10;
         cv.m_nMax2 = 100;
         return cv;
       }, "01" + in + "0" "000500" "0" "000000" "0" "001000" "0" "-00010" "0" "000100"},
      {"analog ramp", [this]() -> CItemBase& {
         auto& ar = Add<CAR>(54, "B001");
         ar.m_nNumber = 1, ar.m_nMode = 2, ar.m_nLevel1 = 100, ar.m_nLevel2 = 200, ar.m_nMaxL = 300;
         // The gain is sent in tenths, so 1.5 becomes 00015.
         ar.m_nStSp = 50, ar.m_nRate = 10, ar.m_fGain = 1.5f, ar.m_nOffset = -20;
         return ar;
       }, "01" + in + "1" + in + in + "0" "000100" "0" "000200" "0" "000300" "0" "00050" "0" "00010" "0" "00015" "0" "-00020"},
      {"data register", [this]() -> CItemBase& {
         auto& dr = Add<CDR>(39, "B001");
         dr.m_nRegister = 0x1F, dr.m_nPreset = -12345;
         return dr;
       }, "1F" + in + "0" "-12345"},
      {"truth table", [this]() -> CItemBase& {
         auto& bl = Add<CBL>(58, "B001");
         bl.m_nTruthTable = 0xA5C3;
         return bl;
       }, std::string(9, ' ') + "000" + in + "A5C3"},
  };
  for (const LayoutCase& c : cases) {
    CItemBase& block = c.make();
    const RecordFrame f = Build(block);
    ASSERT_FALSE(f.refusal) << c.what << ": " << f.refusal->field;
    ASSERT_GE(f.bytes.size(), 16u) << c.what;
    // Drops the 13 header characters and the three at the end, hence 16; the size check above
    // keeps the count from going negative.
    EXPECT_EQ(Text(f.bytes, 13, static_cast<int>(f.bytes.size()) - 16), c.fields) << c.what;
    program.m_Blocks.m_aItems.pop_back();
  }
}

/// Every kind, each mode: built, decoded and built again gives the same bytes.
TEST_F(FbdBlockRecordTest, testEveryLayoutRoundTrips) {
  std::vector<std::function<void(CItemBase&)>> setups;
  // The references are held while more blocks are added and their modes are changed in place
  // later, so the program must keep each block at a fixed address.
  auto& timer = Add<CTimer>(20, "B011");
  timer.m_nTimerNo = 3;
  timer.m_nTimeBase = 1;
  timer.m_fPreset = 12.5f;
  timer.m_nTimerNo2 = 4;
  timer.m_fPreset2 = 3.25f;
  auto& counter = Add<CCounter>(21, "B012");
  counter.m_nCounterNo = 9;
  counter.m_nPreset = 4321;
  counter.m_fFixedTime = 1.5f;
  counter.m_nUpper = 900;
  counter.m_nLower = -5;
  auto& rtc = Add<CRTC>(22, "B013");
  rtc.m_nOnWeekday = 2;
  rtc.m_nOffWeekday = 5;
  rtc.m_nOnHour = 7;
  rtc.m_nOffMinute = 45;
  rtc.m_strOnYear = "24";
  auto& cmp = Add<CAnalogCompare>(23, "B014");
  cmp.m_fPresetAx = 1.25f;
  // -999 hundredths fills all four characters, the lowest value the field can carry, just as 99.99
  // below is the highest.
  cmp.m_fPresetAy = -9.99f;
  cmp.m_fRefValue = 99.99f;
  auto& filter = Add<CFilterBlock>(59, "B015");
  filter.m_nPreset = 250;
  filter.m_nSamples = 2;
  filter.m_nTimeBase = 3;
  auto& as = Add<CAS>(50, "B016");
  as.m_nV1 = -32768;
  auto& md = Add<CMD>(51, "B017");
  md.m_nV3 = 7;
  auto& pid = Add<CPID>(52, "B018");
  pid.m_nKp = 120;
  auto& mx = Add<CMX>(53, "B019");
  mx.m_nV2 = 99999;
  auto& cv = Add<CCV>(66, "B020");
  cv.m_nMax2 = 1000;
  auto& ar = Add<CAR>(54, "B021");
  ar.m_fGain = 1.5f;
  ar.m_nOffset = -20;
  auto& dr = Add<CDR>(39, "B022");
  dr.m_nPreset = -12345;
  auto& bl = Add<CBL>(58, "B023");
  bl.m_nTruthTable = 0xA5C3;
  Add<CMU>(57, "B024").m_nAddrDr = 3;
  Add<CItemBase>(17, "B025");
  // Compares the two texts instead of the members, since a mode sends only the members its layout
  // has room for. An ASSERT leaves only this lambda, so the remaining modes still run after a
  // failure.
  auto check = [&](const CItemBase& block, const std::string& what) {
    const RecordFrame f = Build(block);
    ASSERT_FALSE(f.refusal) << what << ": " << f.refusal->field;
    const DecodedRecord back = FbdBlockRecord::Decode(f.bytes, {});
    ASSERT_TRUE(back.block) << what << ": " << back.error;
    EXPECT_EQ(back.block->m_nType, block.m_nType);
    EXPECT_EQ(back.block->m_strName, block.m_strName);
    EXPECT_EQ(Text(Build(*back.block).bytes), Text(f.bytes)) << what;
  };
  for (int mode = 0; mode <= 8; ++mode) {
    timer.m_nMode = mode;
    cmp.m_nMode = mode;
    check(timer, "timer " + std::to_string(mode));
    check(cmp, "comparator " + std::to_string(mode));
  }
  for (int mode = 0; mode <= 9; ++mode) {
    counter.m_nMode = mode;
    check(counter, "counter " + std::to_string(mode));
  }
  for (int mode = 0; mode <= 5; ++mode) {
    rtc.m_nMode = mode;
    if (mode == 5) rtc.m_nOffMinute = 1;  // the sunrise layout's plus flag is one digit
    check(rtc, "rtc " + std::to_string(mode));
  }
  // Filter and ramp modes count from 1, while those of timers, counters, clocks and comparators
  // count from 0.
  for (int mode = 1; mode <= 4; ++mode) {
    filter.m_nMode = mode;
    check(filter, "filter " + std::to_string(mode));
  }
  for (int mode = 1; mode <= 2; ++mode) {
    ar.m_nMode = mode;
    check(ar, "ramp " + std::to_string(mode));
  }
  for (const char* name : {"B016", "B017", "B018", "B019", "B020", "B022", "B023", "B024", "B025"}) {
    check(*program.BlockNamed(name), name);
  }
}

TEST_F(FbdBlockRecordTest, testDamagedRepliesAreRefused) {
  auto& timer = Add<CTimer>(20, "B030");
  timer.m_fPreset = 1.0f;
  const std::vector<std::uint8_t> good = Build(timer).bytes;
  struct Damage {
    int pos;
    char c;
  };
  // Hits the type code at 12, the mode digit at 20, the hex timer number at 13 and a preset digit
  // at 28, among others. Each must give an error text and no block.
  for (const Damage& d : {Damage{12, 'Z'}, Damage{20, 'X'}, Damage{13, 'g'}, Damage{28, 'x'}, Damage{21, ' '}}) {
    std::vector<std::uint8_t> bad = good;
    bad[static_cast<std::size_t>(d.pos)] = static_cast<std::uint8_t>(d.c);
    const DecodedRecord r = FbdBlockRecord::Decode(bad, {});
    EXPECT_FALSE(r.block) << d.pos;
    EXPECT_FALSE(r.error.empty()) << d.pos;
  }
  EXPECT_FALSE(FbdBlockRecord::Decode(std::vector<std::uint8_t>(good.begin(), good.begin() + 20), {}).block);
  std::vector<std::uint8_t> empty = good;
  // A type code of 0 marks a place without a block. That is a valid answer, so there is neither a
  // block nor an error, and callers have to tell it from damage by the empty error text.
  empty[12] = '0';
  const DecodedRecord none = FbdBlockRecord::Decode(empty, {});
  EXPECT_FALSE(none.block);
  EXPECT_TRUE(none.error.empty());
}

}  // namespace
}  // namespace qm::tests
