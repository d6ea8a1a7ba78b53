// The FBD program body read from bytes made by hand, each field at the place
// the stored format gives it: the notes, wires and pins sections, a block's
// common part, every block kind's own fields and the current generation's
// network, Modbus and mail section. The write-and-read tests cannot see a
// field order that reader and writer share by mistake.

#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAT.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHMI.h>
#include <core/model/CHSInput.h>
#include <core/model/CLG.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMV.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CSplitBlock.h>
#include <core/model/CTimer.h>
#include <core/model/CV.h>
#include <core/model/FbdProgramBody.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <core/model/SmtpServerSettings.h>
#include <core/platform/Archive.h>
#include <support/HandMadeBytes.h>
#include <support/HandMadeFbdBody.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qm::tests {
namespace {

// The program is returned together with the result of reading it, so that a test can check the
// result before it looks at any field.
struct HandReadFbd {
  std::unique_ptr<CFBDProgram> program;
  FbdBodyResult result;
};

// Reads a whole body into a new program. A failure isn't reported here but left in the result,
// which each test asserts first.
HandReadFbd ReadHandMade(const HandMadeBytes& body) {
  HandReadFbd read{std::make_unique<CFBDProgram>(ShippedCatalogueDir()), {}};
  // The body is often a temporary made in the call. It lives until the call returns, and the
  // reader is gone by then.
  Archive::Reader ar(body.bytes());
  read.result = read.program->LoadFromFile(ar);
  return read;
}

/// A pin record's fields in their stored order.
struct HandMadePinFields {
  int output;
  std::string owner, pinNo, source;
  int connected, id;
  Point pos;
  int linkCount, sourceId;
};

// The expected values come in stored order, so a brace list in a test can be compared with the
// typed bytes from left to right. The checks don't stop at the first mismatch, which shows whether
// one field is wrong or all of them have shifted; the trace tells which pin it was.
void ExpectHandMadePin(const CPinRecord& pin, const HandMadePinFields& e) {
  SCOPED_TRACE(e.owner + "." + e.pinNo);
  EXPECT_EQ(pin.m_bOutput, e.output);
  EXPECT_EQ(pin.m_strOwner, e.owner);
  EXPECT_EQ(pin.m_strPinNo, e.pinNo);
  EXPECT_EQ(pin.m_strSource, e.source);
  EXPECT_EQ(pin.m_bConnected, e.connected);
  EXPECT_EQ(pin.m_nId, e.id);
  EXPECT_EQ(pin.m_ptPos, e.pos);
  EXPECT_EQ(pin.m_nLinkCount, e.linkCount);
  EXPECT_EQ(pin.m_nSourceId, e.sourceId);
}

// Nearly all the numbers are different, so two swapped fields can't pass unnoticed. Each of the
// three sections starts with the number of its entries.
TEST(FbdProgramBodyFixture, NotesWiresAndPinsStandWhereTheFormatPutsThem) {
  // The sections that aren't set keep what the helper gives them, among them the title and the
  // page columns checked at the end.
  HandMadeFbdSections s;
  s.notes = HandMadeBytes().Int(1);
  // The position comes before the text and the text's rectangle after it. Of the three numbers
  // that follow, 17 goes to m_nReserved4 and 18 to m_nReserved3, so the stored order runs against
  // the numbers in the names.
  s.notes.Ints({11, 12}).Text("Pump note").Ints({13, 14, 15, 16}).Ints({17, 18, 19}).Float(1.5f);
  s.wires = HandMadeBytes().Int(1);
  // The target stands before the source. The eight numbers at the end are the four points of the
  // path, with no count in front of them.
  s.wires.Text("Q01").Int(21).Text("I01").Int(22).Ints({23, 24, 25, 26, 27, 28, 29, 30});
  s.pins = HandMadeBytes().Int(2);
  // The two texts after the owner are easily confused: the first is the pin number, the second the
  // source, which is empty for this output pin.
  s.pins.Int(1).Text("I01").Text("0").Text("").Ints({1, 31}).Ints({32, 33}).Ints({34, 35});
  // The last number, 31, is the id of the first pin. The wire's ids 21 and 22 match neither pin,
  // and the body still has to load: the ids are taken as stored.
  s.pins.Int(0).Text("Q01").Text("1").Text("I01").Ints({1, 36}).Ints({37, 38}).Ints({0, 31});
  const HandReadFbd read = ReadHandMade(HandMadeFbdBody(s));
  ASSERT_TRUE(read.result.ok()) << read.result.strError;
  const CFBDProgram& p = *read.program;

  // The count is asserted and not just expected, since front() on an empty list is undefined.
  ASSERT_EQ(p.m_Notes.m_nCount, 1);
  const CFBDNote& note = p.m_Notes.m_aNotes.front();
  EXPECT_EQ(note.m_ptPos, (Point{11, 12}));
  EXPECT_EQ(note.m_strText, "Pump note");
  EXPECT_EQ(note.m_rcText, (Rect{13, 14, 15, 16}));
  EXPECT_EQ(note.m_nReserved4, 17);
  EXPECT_EQ(note.m_nReserved3, 18);
  EXPECT_EQ(note.m_nPage, 19);
  EXPECT_EQ(note.m_fZoom, 1.5f);

  ASSERT_EQ(p.m_Wires.m_nCount, 1);
  const CWire& wire = p.m_Wires.m_aWires.front();
  EXPECT_EQ(wire.m_strTarget, "Q01");
  EXPECT_EQ(wire.m_nTargetPinId, 21);
  EXPECT_EQ(wire.m_strSource, "I01");
  EXPECT_EQ(wire.m_nSourcePinId, 22);
  // The numbers pair up as x and y in the order they were stored.
  EXPECT_EQ(wire.m_aPath, (std::vector<Point>{{23, 24}, {25, 26}, {27, 28}, {29, 30}}));

  ASSERT_EQ(p.m_Pins.m_nCount, 2);
  ExpectHandMadePin(p.m_Pins.m_aPins[0], {1, "I01", "0", "", 1, 31, {32, 33}, 34, 35});
  ExpectHandMadePin(p.m_Pins.m_aPins[1], {0, "Q01", "1", "I01", 1, 36, {37, 38}, 0, 31});
  // What follows the sections was read from its own place.
  EXPECT_EQ(p.m_astrTitle[0], "Pump station");
  EXPECT_EQ(p.m_nPageColumns, 3);
}

// The common part is the same for each kind of block, and the type in it decides which fields
// follow. A timer, type 20, serves as the example.
TEST(FbdProgramBodyFixture, ABlocksCommonPartPrecedesItsOwnFields) {
  HandMadeFbdSections s;
  s.blocks = HandMadeBytes().Int(1);
  // Page, type, pin count, zoom, position, name and label. The page stands before the type, so it
  // has to be read before the kind of block is known.
  s.blocks.Int(4).Int(20).Int(3).Float(1.25f).Ints({340, 160}).Text("B005").Text("pump delay");
  s.blocks.Ints({1, 2, 3}).Float(4.5f).Float(5.5f).Ints({6, 7});  // the timer's own fields
  const HandReadFbd read = ReadHandMade(HandMadeFbdBody(s));
  ASSERT_TRUE(read.result.ok()) << read.result.strError;
  ASSERT_EQ(read.program->m_Blocks.GetCount(), 1);
  // The cast on a pointer gives null for another class, so a wrongly made block ends the test at
  // the next line instead of being read as a timer.
  const auto* timer = dynamic_cast<const CTimer*>(read.program->m_Blocks.At(0));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->m_nPage, 4);
  EXPECT_EQ(timer->m_nType, 20);
  EXPECT_EQ(timer->m_nPinCount, 3);
  EXPECT_EQ(timer->m_fZoom, 1.25f);
  EXPECT_EQ(timer->m_ptPos, (Point{340, 160}));
  EXPECT_EQ(timer->m_strName, "B005");
  EXPECT_EQ(timer->m_strLabel2, "pump delay");
  // The last of the timer's seven fields. It is 7 only if the three numbers, two floats and one
  // number before it were read with the right sizes.
  EXPECT_EQ(timer->m_nTimerNo2, 7);
}

// --- every block kind's own fields ------------------------------------------

/// One stored field: an int, a float, a text or a single byte.
using Field = std::variant<std::int32_t, float, std::string, char>;
using Fields = std::vector<Field>;

/// A block kind: its type code, its fields in stored order, and the same
/// fields as the read block holds them.
struct OwnFieldsCase {
  // This is the code stored in the common part, and DistinctFields also builds its values from it.
  int type;
  Fields stored;
  // Collects the members of the read block in stored order, whatever their order in the class.
  // These lists are where the format of each kind is written out by name.
  std::function<Fields(const CItemBase&)> held;
};

/// Values that tell every field from its neighbours: ints type*100+k, floats
/// the same and a half, texts "y" and k, one per letter of `kinds` (i, f, t).
Fields DistinctFields(int type, const std::string& kinds) {
  Fields fields;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    // Numbers count from 1 and texts from 0. Type 23 with "ifiiff" gives 2301, 2302.5, 2303, 2304,
    // 2305.5, 2306.5, and the tenth field of type 22 is the text y9.
    const int v = type * 100 + static_cast<int>(k) + 1;
    switch (kinds[k]) {
      // A half is exact in binary, so the value survives being stored and can be compared without
      // tolerance. It also shows when a float was read as an int.
      case 'f': fields.emplace_back(static_cast<float>(v) + 0.5f); break;
      case 't': fields.emplace_back("y" + std::to_string(k)); break;
      // Any letter other than f and t counts as an int.
      default: fields.emplace_back(std::int32_t{v}); break;
    }
  }
  return fields;
}

// Turns a function for one class of block into one for the common base, so that all kinds fit into
// one table. Block has to be named in the call, because a lambda can't be used to deduce the
// argument of a std::function.
template <class Block>
std::function<Fields(const CItemBase&)> HeldAs(std::function<Fields(const Block&)> held) {
  return [held](const CItemBase& block) {
    const auto* b = dynamic_cast<const Block*>(&block);
    // A block of the wrong class gives a single text that no row of the table stores, so the
    // comparison fails and the message says why.
    return b == nullptr ? Fields{std::string("not of the kind's class")} : held(*b);
  };
}

// Appends an array as single fields, in index order. An int becomes the int alternative of Field,
// the same one that the stored side uses; with another alternative, equal values would still
// compare as different.
template <std::size_t N>
void AddInts(Fields& fields, const std::array<int, N>& values) {
  fields.insert(fields.end(), values.begin(), values.end());
}

// Writes the fields one after the other, with no count or type between them, as a block's own part
// is stored. A field holds exactly one alternative, so exactly one of the four lines writes it.
// The char alternative is there for single bytes, which would otherwise be stored as full numbers.
HandMadeBytes StoredFields(const Fields& fields) {
  HandMadeBytes b;
  for (const Field& f : fields) {
    if (const auto* i = std::get_if<std::int32_t>(&f)) b.Int(*i);
    if (const auto* x = std::get_if<float>(&f)) b.Float(*x);
    if (const auto* t = std::get_if<std::string>(&f)) b.Text(*t);
    if (const auto* c = std::get_if<char>(&f)) b.Byte(static_cast<std::uint8_t>(*c));
  }
  return b;
}

// Makes the text for a failed comparison. Texts and characters get quotes, so the number 7 and the
// text "7" can be told apart.
std::string DescribeFields(const Fields& fields) {
  std::string text;
  for (const Field& f : fields) {
    if (const auto* i = std::get_if<std::int32_t>(&f)) text += std::to_string(*i);
    if (const auto* x = std::get_if<float>(&f)) text += std::to_string(*x);
    if (const auto* t = std::get_if<std::string>(&f)) text += '"' + *t + '"';
    if (const auto* c = std::get_if<char>(&f)) text += std::string("'") + *c + "'";
    text += ' ';
  }
  return text;
}

/// The HMI block: its mode (0 or 1 as stored), then 64 pairs of a text cell and its item.
Fields HmiStored() {
  Fields fields{std::int32_t{1}};
  for (int j = 0; j < 64; ++j) {
    // The letters start again after z: pair 26 has an a once more, and pair 63 has an l. The
    // numbers 1000 to 1063 don't repeat, so a shifted pair still shows.
    fields.emplace_back(static_cast<char>('a' + j % 26));
    fields.emplace_back(std::int32_t{1000 + j});
  }
  return fields;
}

/// The PWM block: mode, output, number, 8 width types, 8 period types, 8 widths, 8 periods.
Fields PwmStored() {
  // The first three fields are 1101 to 1103. The 32 after them run in groups of eight: 2000 to
  // 2007 are the width types, 2008 to 2015 the period types, 2016 to 2023 the widths and 2024 to
  // 2031 the periods, so two exchanged arrays are seen at once.
  Fields fields = DistinctFields(11, "iii");
  for (int k = 0; k < 32; ++k) fields.emplace_back(std::int32_t{2000 + k});
  return fields;
}

// One row for each kind of block. The letters and the member list of a row have to agree in number
// and kind. The braces matter: F{7} is a list with one field, while F(7) would be seven default
// ones.
std::vector<OwnFieldsCase> OwnFieldsCases() {
  using F = Fields;
  return {
      {3, DistinctFields(3, "f"), HeldAs<CAinput>([](const CAinput& b) { return F{b.m_fValue}; })},
      {4, DistinctFields(4, "i"), HeldAs<CHSInput>([](const CHSInput& b) { return F{b.m_nSetValue}; })},
      {10, HmiStored(), HeldAs<CHMI>([](const CHMI& b) {
         // The block keeps letters and numbers in two arrays, but they are stored in turn, so the
         // loop takes one of each.
         F f{b.m_nMode};
         for (std::size_t j = 0; j < 64; ++j) {
           f.emplace_back(b.m_szText[j]);
           f.emplace_back(b.m_anItems[j]);
         }
         return f;
       })},
      {11, PwmStored(), HeldAs<CPWM>([](const CPWM& b) {
         // Here whole arrays follow one another, unlike the pairs of the HMI block. The types of
         // both come before the values of both.
         F f{b.m_nMode, b.m_nOutput, b.m_nPwmNo};
         AddInts(f, b.m_anWidthType);
         AddInts(f, b.m_anPeriodType);
         AddInts(f, b.m_anWidth);
         AddInts(f, b.m_anPeriod);
         return f;
       })},
      {12, DistinctFields(12, "iii"), HeldAs<CShift>([](const CShift& b) { return F{b.m_nCoilKind, b.m_nBits, b.m_nFirstCoil}; })},
      {13, DistinctFields(13, "iiiiii"), HeldAs<CLink>([](const CLink& b) {
         // The reserved number has its place in the stored order and is checked like the others;
         // without it the last two would move up by one.
         return F{b.m_nDirection, b.m_nCoilKind, b.m_nStartCoil, b.m_nReserved, b.m_nPoints, b.m_nTableStart};
       })},
      {20, DistinctFields(20, "iiiffii"), HeldAs<CTimer>([](const CTimer& b) {
         // The two floats stand in the middle, after three numbers. The two timer numbers come
         // last.
         return F{b.m_nMode, b.m_nTimeBase, b.m_nTimeBase2, b.m_fPreset, b.m_fPreset2, b.m_nTimerNo, b.m_nTimerNo2};
       })},
      {21, DistinctFields(21, "iiiifi"), HeldAs<CCounter>([](const CCounter& b) {
         // The only float is fifth, between the limits and the counter number.
         return F{b.m_nMode, b.m_nPreset, b.m_nUpper, b.m_nLower, b.m_fFixedTime, b.m_nCounterNo};
       })},
      {22, DistinctFields(22, "iiiiiiiiitiiti"), HeldAs<CRTC>([](const CRTC& b) {
         // The off fields mostly stand before the on fields, and minutes before hours, but the
         // weekdays go the other way round. The years are texts, y9 for off and y12 for on.
         return F{b.m_nMode,    b.m_nOnWeekday, b.m_nOffWeekday, b.m_nOffMinute, b.m_nOffHour,
                  b.m_nOnMinute, b.m_nOnHour,   b.m_nOffDay,     b.m_nOffMonth,  b.m_strOffYear,
                  b.m_nOnDay,   b.m_nOnMonth,   b.m_strOnYear,   b.m_nRtcNo};
       })},
      {23, DistinctFields(23, "ifiiff"), HeldAs<CAnalogCompare>([](const CAnalogCompare& b) {
         // The first float comes right after the mode, the other two at the end.
         return F{b.m_nMode, b.m_fRefValue, b.m_nReserved, b.m_nCompareNo, b.m_fPresetAx, b.m_fPresetAy};
       })},
      {33, DistinctFields(33, "f"), HeldAs<CV>([](const CV& b) { return F{b.m_fValue}; })},
      {36, DistinctFields(36, "i"), HeldAs<CSplitBlock>([](const CSplitBlock& b) { return F{b.m_nDirection}; })},
      {37, DistinctFields(37, "i"), HeldAs<CAT>([](const CAT& b) { return F{b.m_nValue}; })},
      {38, DistinctFields(38, "i"), HeldAs<CAQ>([](const CAQ& b) { return F{b.m_nPreset}; })},
      {39, DistinctFields(39, "iiii"),
       HeldAs<CDR>([](const CDR& b) { return F{b.m_nState, b.m_nCurrent, b.m_nRegister, b.m_nPreset}; })},
      {50, DistinctFields(50, "iiiii"),
       HeldAs<CAS>([](const CAS& b) { return F{b.m_nNumber, b.m_nV1, b.m_nV2, b.m_nV3, b.m_nCurValue}; })},
      {51, DistinctFields(51, "iiiii"),
       HeldAs<CMD>([](const CMD& b) { return F{b.m_nCurValue, b.m_nNumber, b.m_nV1, b.m_nV2, b.m_nV3}; })},
      {52, DistinctFields(52, "iiiiiiiii"), HeldAs<CPID>([](const CPID& b) {
         // The block's number sits in the middle, fifth of nine, between m_nDirection and m_nTi,
         // so its expected value is 5205.
         return F{b.m_nSV, b.m_nTs, b.m_nKp, b.m_nDirection, b.m_nNumber, b.m_nTi, b.m_nTd, b.m_nCurValue, b.m_nPV};
       })},
      {53, DistinctFields(53, "iiiiiiii"), HeldAs<CMX>([](const CMX& b) {
         // CMX starts with a reserved number, then the current value, then the block's number. CMD
         // above also puts its current value before the number, while CAS puts it last, so one
         // kind's order can't be carried over to another.
         return F{b.m_nReserved, b.m_nCurValue, b.m_nNumber, b.m_nDecimals, b.m_nV0, b.m_nV1, b.m_nV2, b.m_nV3};
       })},
      {54, DistinctFields(54, "ifiiiiiiiii"), HeldAs<CAR>([](const CAR& b) {
         // The gain is the only float among eleven fields and stands second, with the value
         // 5402.5.
         return F{b.m_nMode,   b.m_fGain,   b.m_nNumber,   b.m_nCurValue, b.m_nLevel1, b.m_nLevel2,
                  b.m_nMaxL,   b.m_nOffset, b.m_nDecimals, b.m_nRate,     b.m_nStSp};
       })},
      {57, DistinctFields(57, "iiiiii"), HeldAs<CMU>([](const CMU& b) {
         return F{b.m_nNumber, b.m_nModeLen, b.m_nSlaveId, b.m_nAddrDr, b.m_nAddress, b.m_nDataDr};
       })},
      {58, DistinctFields(58, "i"), HeldAs<CBL>([](const CBL& b) { return F{b.m_nTruthTable}; })},
      {59, DistinctFields(59, "iiiiiiii"), HeldAs<CFilterBlock>([](const CFilterBlock& b) {
         // The current value comes before the filter number, and the sample time is last, after
         // the preset.
         return F{b.m_nMode,    b.m_nState,    b.m_nCurValue, b.m_nFilterNo,
                  b.m_nSamples, b.m_nTimeBase, b.m_nPreset,   b.m_nSampleTime};
       })},
      {62, DistinctFields(62, "i"), HeldAs<CNAinput>([](const CNAinput& b) { return F{b.m_nValue}; })},
      {63, DistinctFields(63, "i"), HeldAs<CNAQ>([](const CNAQ& b) { return F{b.m_nPreset}; })},
      {64, DistinctFields(64, "iiiii"), HeldAs<CLG>([](const CLG& b) {
         return F{b.m_nReserved, b.m_nPreset, b.m_nPresetType, b.m_nExtra1, b.m_nExtra2};
       })},
      {65, DistinctFields(65, "iiiii"),
       HeldAs<CMV>([](const CMV& b) { return F{b.m_nReserved, b.m_nValue1, b.m_nKind1, b.m_nValue2, b.m_nKind2}; })},
      {66, DistinctFields(66, "iiiiiii"), HeldAs<CCV>([](const CCV& b) {
         // The limits are stored as two pairs, each with its minimum first: 6604 and 6605, then
         // 6606 and 6607.
         return F{b.m_nCurValue, b.m_nNumber, b.m_nSource, b.m_nMin1, b.m_nMax1, b.m_nMin2, b.m_nMax2};
       })},
  };
}

// Each kind gets a body of its own with a single block. A failed ASSERT leaves the whole test, so
// the kinds after it aren't checked in that run; a wrong field is only expected, and the loop goes
// on.
TEST(FbdProgramBodyFixture, EveryBlockKindReadsItsOwnFieldsInTheirStoredOrder) {
  for (const OwnFieldsCase& c : OwnFieldsCases()) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    HandMadeFbdSections s;
    s.blocks = HandMadeBytes().Int(1);
    // The common part is the same for all kinds except for the type, so any difference comes from
    // the fields appended after it.
    s.blocks.Ints({0, c.type, 1}).Float(1.0f).Ints({100, 100}).Text("B001").Text("");
    s.blocks.Append(StoredFields(c.stored).bytes());
    const HandReadFbd read = ReadHandMade(HandMadeFbdBody(s));
    ASSERT_TRUE(read.result.ok()) << read.result.strError;
    ASSERT_EQ(read.program->m_Blocks.GetCount(), 1);
    // The lists are compared as a whole, so a wrong number of fields fails too.
    const Fields held = c.held(*read.program->m_Blocks.At(0));
    EXPECT_EQ(held, c.stored) << "held:   " << DescribeFields(held) << "\nstored: " << DescribeFields(c.stored);
    // The block ended where the stored fields end: the wires and pins after it were read.
    EXPECT_EQ(read.program->m_nPageColumns, 3);
  }
}


/// The network section of a current-generation body, typed field by field:
/// time zone (sign, enable, hours), the four local addresses (IP, gateway,
/// subnet mask, master), the four network I/O tables, the Modbus servers, the
/// user's mail account, the account flag, the network role, the mail server
/// group and the settings word.
HandMadeBytes HandMadeNetworkSection() {
  // The tables and the server list have no count in front of them, so the number of entries is
  // part of the format. Addresses in the tables are stored twice, as four bytes and as text.
  HandMadeBytes b;
  b.Ints({0, 1, 5});  // UTC sign (west), enabled, 5 hours
  b.Four(192, 168, 1, 20).Four(192, 168, 1, 1).Four(255, 255, 255, 0).Four(192, 168, 1, 9);
  // The sizes are typed here and not taken from the program, so a changed table size makes the
  // test fail. Together they are 172 entries.
  constexpr int kEntries[] = {63, 63, 31, 15};  // NI, NQ, AI, AQ
  for (int table = 0; table < 4; ++table) {
    for (int k = 0; k < kEntries[table]; ++k) {
      // NI03 takes M05 from 10.0.0.7; AQ02 takes DR0A from 10.0.0.8.
      if (table == 0 && k == 2) {
        // The place in the table counts from 0, so k = 2 is NI03, but the stored index is the
        // number itself: 5 for M05 and 10 for DR0A.
        b.Four(10, 0, 0, 7).Ints({6, 5}).Text("pump").Text("10.0.0.7");
      } else if (table == 3 && k == 1) {
        b.Four(10, 0, 0, 8).Ints({31, 10}).Text("").Text("10.0.0.8");
      } else {
        b.Four(0, 0, 0, 0).Ints({0, 0}).Text("").Text("0.0.0.0");
      }
    }
  }
  b.Int(1);  // Modbus TCP on
  // There are always eight entries here, whether used or not. Each has one number in front of the
  // address, where the I/O tables have two behind it.
  for (int e = 0; e < 8; ++e) {
    if (e == 1) {
      b.Int(17).Four(10, 0, 0, 9).Text("10.0.0.9");
    } else {
      b.Int(0).Four(0, 0, 0, 0).Text("0.0.0.0");
    }
  }
  // The address as bytes and text, the port, and then three texts, with the sender first and the
  // receiver last.
  b.Four(127, 0, 0, 25).Text("127.0.0.25").Int(2525).Text("relay@plant").Text("code7").Text("ops@plant");
  b.Int(1);  // the user's own account
  b.Int(2);  // network role
  // The 3 is a plain value, and the 2 after it is the number of texts that follow. This is the one
  // list in the section that stores its length.
  b.Int(1).Text("mail.plant").Four(127, 0, 0, 26).Int(3).Int(2).Text("first").Text("second");
  b.Int(77);  // settings word
  return b;
}

// Works in both directions with the same typed bytes. Reading shows that each value reaches its
// member, and writing shows that the program puts the fields back in the same order.
TEST(FbdProgramBodyFixture, TheCurrentGenerationsNetworkSectionReadsAndWritesInItsStoredOrder) {
  // The body is kept in a variable, because the bytes written at the end are compared with it.
  const HandMadeBytes body = HandMadeCurrentFbdBody(HandMadeFbdSections{}, HandMadeNetworkSection());
  const HandReadFbd read = ReadHandMade(body);
  ASSERT_TRUE(read.result.ok()) << read.result.strError;
  CFBDProgram& p = *read.program;
  // The network section is what a program of this family stores, so the checks below make no sense
  // for another one.
  ASSERT_TRUE(p.IsQM3Family());

  EXPECT_EQ(p.m_nUtcSign, 0);
  EXPECT_EQ(p.m_nUtcEnable, 1);
  EXPECT_EQ(p.m_nUtcHours, 5);
  using A = std::array<std::uint8_t, 4>;
  // The program holds these four addresses as single values. AddressBytes takes them apart in the
  // order in which they were typed, whereas the table entries below hold the four bytes directly.
  EXPECT_EQ(AddressBytes(p.m_dwIpAddress), (A{192, 168, 1, 20}));
  EXPECT_EQ(AddressBytes(p.m_dwGateway), (A{192, 168, 1, 1}));
  EXPECT_EQ(AddressBytes(p.m_dwSubnetMask), (A{255, 255, 255, 0}));
  EXPECT_EQ(AddressBytes(p.m_dwMasterIp), (A{192, 168, 1, 9}));

  const CNetIoEntry& ni = p.m_aNetIoNI[2];
  EXPECT_EQ(ni.m_abIp, (A{10, 0, 0, 7}));
  EXPECT_EQ(ni.m_nKind, 6);
  EXPECT_EQ(ni.m_nIndex, 5);
  EXPECT_EQ(ni.m_strText, "pump");
  EXPECT_EQ(ni.m_strIp, "10.0.0.7");
  const CNetIoEntry& aq = p.m_aNetIoAQ[1];
  EXPECT_EQ(aq.m_abIp, (A{10, 0, 0, 8}));
  EXPECT_EQ(aq.m_nKind, 31);
  EXPECT_EQ(aq.m_nIndex, 10);
  // The same place in the next table. It is empty, so the values of NI03 didn't slip into it.
  EXPECT_EQ(p.m_aNetIoNQ[2].m_strIp, "0.0.0.0");

  EXPECT_EQ(p.m_nModbusTcpMode, 1);
  // Entry 1 is the second server. Its neighbours were typed as zeros, so 17 here also shows that
  // the 172 table entries before it were read to their end.
  EXPECT_EQ(p.m_modbusServers[1].m_nValue, 17);
  EXPECT_EQ(p.m_modbusServers[1].m_abIp, (A{10, 0, 0, 9}));
  EXPECT_EQ(p.m_modbusServers[1].m_strIp, "10.0.0.9");

  const SmtpAccount& user = p.m_smtpUser;
  EXPECT_EQ(user.m_abServerIp, (A{127, 0, 0, 25}));
  EXPECT_EQ(user.m_strServerIp, "127.0.0.25");
  EXPECT_EQ(user.m_nPort, 2525);
  EXPECT_EQ(user.m_strSender, "relay@plant");
  EXPECT_EQ(user.m_strAuthCode, "code7");
  EXPECT_EQ(user.m_strReceiver, "ops@plant");
  EXPECT_EQ(p.m_bEmailEnabled, 1);
  EXPECT_EQ(p.m_nNetRole, 2);
  EXPECT_EQ(p.m_smtpServer.m_nMode, 1);
  EXPECT_EQ(p.m_smtpServer.m_strServerName, "mail.plant");
  EXPECT_EQ(p.m_smtpServer.m_abServerIp, (A{127, 0, 0, 26}));
  EXPECT_EQ(p.m_smtpServer.m_nValue, 3);
  // The texts keep their order, and the 2 in front of them isn't part of the list.
  EXPECT_EQ(p.m_smtpServer.m_list, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(p.m_nSwhValue, 77);

  // Stored again, the program gives back the very bytes typed.
  Archive::Writer w;
  // Nothing was changed since reading, so any difference comes from the writer. The comparison
  // also covers what isn't checked by name above, such as the unused entries of the tables.
  p.SaveToFile(w);
  EXPECT_EQ(w.bytes(), body.bytes());
}

}  // namespace
}  // namespace qm::tests
