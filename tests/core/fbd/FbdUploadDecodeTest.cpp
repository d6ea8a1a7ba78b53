/*
 * Turns upload replies into blocks, pins and constants and checks the result against literal
 * expectations. Records come either from the download's own builder, sometimes patched at fixed
 * byte positions, or from text typed to the relay's layout. Each test feeds them to one decoder,
 * which fills a program and shares a rebuild object with it. Tests that check wiring then call
 * FbdUpload::Finish, because sources are resolved to output pins only after the records are in.
 * Refused and skipped input is checked as closely as good input, down to the free number pools.
 */
#include <core/fbd/FbdBlockRecord.h>
#include <core/fbd/FbdUpload.h>
#include <core/fbd/FbdUploadDecoder.h>
#include <core/fbd/FbdUploadRebuild.h>
#include <core/model/CAQ.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CPinRecord.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CNAQ.h>
#include <core/model/CRTC.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <support/TestPaths.h>
#include <support/TransferableFbdProgram.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace qm::tests {
namespace {

using T = CSymbolTable;
using K = RecordOutcome::Kind;

/// A reply as the relay sends it: envelope, then letters and data from byte 5.
std::vector<std::uint8_t> FbdUploadDecodeReply(const std::string& body) {
  // The envelope is five bytes in front and three behind, so body[n] lands at frame byte n + 5.
  // Record positions used in the tests, such as the mode digit at 20, count from the frame's
  // start.
  std::string frame = std::string("\x02#011") + body + "00\x03";
  return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

/// An upload's decoding into a fresh program of the shipped current model.
class FbdUploadDecodeTest : public ::testing::Test {
protected:
  // Blocks made from records are placed at {10, 10}, which a test below reads back.
  FbdUploadDecodeTest() : program(ShippedCatalogueDir()), rebuild(program), decoder(program, rebuild, {10, 10}, {}) {
    UseLargestModel(program);
  }

  /// The record the download writes for a block of the type, prepared by f.
  template <class B>
  std::vector<std::uint8_t> Record(int type, const std::function<void(B&)>& f) {
    // B must be the class that belongs to type, since the cast below is unchecked.
    std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
    // This name does not decide what the decoder makes: the place given to DecodeRecord does, so a
    // record built here and decoded at place 4 becomes B004.
    block->m_strName = "B001";
    f(static_cast<B&>(*block));
    // A separate program serves the builder, so building a record leaves the fixture's blocks and
    // number pools alone.
    CFBDProgram empty(ShippedCatalogueDir());
    RecordFrame frame = FbdBlockRecord::Build(empty, *block, {});
    EXPECT_FALSE(frame.refusal);
    return frame.bytes;
  }
  /// Writes text into a record at pos.
  static void Put(std::vector<std::uint8_t>& r, std::size_t pos, const std::string& text) {
    // Overwrites in place and never grows the record, so pos plus the text's length must stay
    // within it.
    std::copy(text.begin(), text.end(), r.begin() + static_cast<std::ptrdiff_t>(pos));
  }
  template <class B>
  B& Made(const std::string& name) {
    // The cast is unchecked; B has to match the block the name stands for.
    CItemBase* b = program.BlockNamed(name);
    EXPECT_NE(b, nullptr) << name;
    return *static_cast<B*>(b);
  }
  const CPinRecord& Pin(const std::string& owner, const std::string& number, int output) {
    // The output argument separates an output pin (1) from an input pin (0) that may carry the
    // same number on the same block.
    const int i = program.m_Pins.FindPin(owner, number, output);
    EXPECT_GE(i, 0) << owner << " " << number;
    // A missing pin has already failed the expectation above; index 0 then keeps -1 from being
    // converted to a huge index.
    return program.m_Pins.m_aPins[static_cast<std::size_t>(i < 0 ? 0 : i)];
  }
  int Free(int family) const { return program.m_pSymbolTable->FreeCount(family); }

  // Members are built in declaration order, so the program must stay ahead of the rebuild and
  // decoder that are constructed from it.
  CFBDProgram program;
  FbdUploadRebuild rebuild;
  FbdUploadDecoder decoder;
};

// Mode 6 uses two timers, so a single record must take two numbers: 3 and 5 become used and the
// free count drops by exactly two.
TEST_F(FbdUploadDecodeTest, testATwoTimerRecordTakesBothNumbersAndItsPins) {
  const int before = Free(T::kTimers);
  const auto r = Record<CTimer>(20, [](CTimer& t) {
    t.m_nMode = 6;
    t.m_nTimerNo = 3;
    t.m_nTimerNo2 = 5;
    t.m_nTimeBase = 1;
    t.m_fPreset = 2.5f;
  });
  // Byte 20 holds the relay's mode digit, which is not the model's mode: here 6 is written as '7'.
  EXPECT_EQ(r[20], '7');
  ASSERT_EQ(decoder.DecodeRecord(4, r).kind, K::kMade);
  auto& t = Made<CTimer>("B004");
  EXPECT_EQ(t.m_nMode, 6);
  EXPECT_EQ(t.m_nTimerNo2, 5);
  EXPECT_FLOAT_EQ(t.m_fPreset, 2.5f);
  EXPECT_EQ(t.m_nPinCount, 6);
  EXPECT_EQ(Free(T::kTimers), before - 2);
  EXPECT_TRUE(program.m_pSymbolTable->IsUsed(T::kTimers, 3));
  EXPECT_TRUE(program.m_pSymbolTable->IsUsed(T::kTimers, 5));
  EXPECT_EQ(t.m_ptPos, (Point{10, 10}));
  EXPECT_GE(program.m_Pins.FindPin("B004", "2", 1), 0);  // the third output
}

TEST_F(FbdUploadDecodeTest, testCounterAndClockModeDigits) {
  struct Case {
    int mode;
    char digit;
    int pins;
  };
  // The digit is no fixed offset from the mode: 7 gives '8', but 8 gives '0' and 9 stays '9'. The
  // pin count also follows the mode.
  for (const Case c : {Case{8, '0', 6}, Case{9, '9', 5}, Case{7, '8', 7}}) {
    // Each case reuses name B001 and counter number 2, so both the block list and the pools are
    // cleared first.
    program.m_Blocks = CItemList{};
    program.ResetNumberPools();
    const auto r = Record<CCounter>(21, [&](CCounter& k) {
      k.m_nMode = c.mode;
      k.m_nCounterNo = 2;
      k.m_nPreset = 1234;
    });
    EXPECT_EQ(r[20], c.digit);
    ASSERT_EQ(decoder.DecodeRecord(1, r).kind, K::kMade);
    EXPECT_EQ(Made<CCounter>("B001").m_nMode, c.mode);
    EXPECT_EQ(Made<CCounter>("B001").m_nPinCount, c.pins);
  }
  // The last counter still occupies B001, so the clocks go to places 2 and 3.
  const auto weekly = Record<CRTC>(22, [](CRTC& t) {
    t.m_nMode = 4;
    t.m_nRtcNo = 1;
    t.m_nOnWeekday = 1;
    t.m_nOffWeekday = 5;
    t.m_nOnHour = 7;
    t.m_nOnMinute = 30;
  });
  EXPECT_EQ(weekly[20], '0');
  ASSERT_EQ(decoder.DecodeRecord(2, weekly).kind, K::kMade);
  EXPECT_EQ(Made<CRTC>("B002").m_nMode, 4);
  EXPECT_EQ(Made<CRTC>("B002").m_nOffWeekday, 5);
  EXPECT_EQ(Made<CRTC>("B002").m_nOnMinute, 30);
  // The sun mode stores other quantities in the weekday, hour and month fields, so 123 must come
  // back unchanged although it is no weekday.
  const auto sun = Record<CRTC>(22, [](CRTC& t) {
    t.m_nMode = 5;
    t.m_nRtcNo = 2;
    t.m_nOffWeekday = 123;  // longitude
    t.m_nOffHour = 45;      // latitude
    t.m_nOffMonth = 30;     // offset minutes
  });
  EXPECT_EQ(sun[20], '5');
  ASSERT_EQ(decoder.DecodeRecord(3, sun).kind, K::kMade);
  EXPECT_EQ(Made<CRTC>("B003").m_nMode, 5);
  EXPECT_EQ(Made<CRTC>("B003").m_nOffWeekday, 123);
  EXPECT_EQ(Made<CRTC>("B003").m_nOffHour, 45);
  EXPECT_EQ(Made<CRTC>("B003").m_nOffMonth, 30);
}

TEST_F(FbdUploadDecodeTest, testGroupsLettersAndNumbersOutsideTheirFamily) {
  auto r = Record<CTimer>(20, [](CTimer& t) { t.m_nTimerNo = 1; });
  struct Case {
    std::string code;
    K kind;
  };
  // An unknown letter is an error only in group 0; in the other groups tried here the record is
  // passed over. The code "00" is skipped too.
  for (const Case& c : {Case{"00", K::kSkipped}, Case{"0Z", K::kRejected}, Case{"1Z", K::kSkipped},
                        Case{"2Q", K::kSkipped}, Case{"4T", K::kSkipped}, Case{"\xFF" "T", K::kSkipped}}) {
    // Bytes 11 and 12 hold the group digit and the letter; the rest stays a valid timer record.
    Put(r, 11, c.code);
    EXPECT_EQ(decoder.DecodeRecord(1, r).kind, c.kind) << c.code;
  }
  EXPECT_EQ(program.m_Blocks.GetCount(), 0);
  // A number no pool entry has would index past the pool: the record is refused.
  const int free = Free(T::kTimers);
  for (const int number : {0, 200}) {
    // The builder accepts both numbers without a refusal, so the range check tested here is the
    // decoder's own.
    const auto bad = Record<CTimer>(20, [number](CTimer& t) { t.m_nTimerNo = number; });
    const RecordOutcome o = decoder.DecodeRecord(7, bad);
    EXPECT_EQ(o.kind, K::kRejected);
    EXPECT_FALSE(o.error.empty());
  }
  // A refused record must leave nothing behind, neither a taken number nor a half-made block.
  EXPECT_EQ(Free(T::kTimers), free);
  EXPECT_EQ(program.m_Blocks.GetCount(), 0);
}

TEST_F(FbdUploadDecodeTest, testAnalogOutputConstantsAndNetworkOutputs) {
  // An empty return text means no error. A constant of 0 is recorded without making a block for
  // the output.
  EXPECT_EQ(decoder.DecodeTableEntry(FbdUploadTable::Aq, 0, FbdUploadDecodeReply("PRAQ0101" "00" "00000")), "");
  EXPECT_EQ(program.BlockNamed("AQ01"), nullptr);
  EXPECT_EQ(rebuild.OutputConstant(1), 0);
  EXPECT_EQ(decoder.DecodeTableEntry(FbdUploadTable::Nq, 2, FbdUploadDecodeReply("PRNQ0301" "00" "00005")), "");
  // Analog and network outputs share one numbering in which the network ones follow the first
  // four, so NQ03 is found at 4 + 3 = 7.
  EXPECT_EQ(rebuild.OutputConstant(4 + 3), 5);
  EXPECT_EQ(Made<CNAQ>("NQ03").m_nPreset, 5);
  EXPECT_TRUE(program.m_pSymbolTable->IsUsed(T::kNq, 3));
  // An entry named outside its family makes no block.
  EXPECT_EQ(decoder.DecodeTableEntry(FbdUploadTable::Q, 0, FbdUploadDecodeReply("ORQFF" "B001" "      ")), "");
  EXPECT_EQ(program.BlockNamed("QFF"), nullptr);
  // A blank entry is none; a marker entry is a block wired later.
  EXPECT_EQ(decoder.DecodeTableEntry(FbdUploadTable::M, 0, FbdUploadDecodeReply("ORM01" "    ")), "");
  EXPECT_EQ(program.BlockNamed("M01"), nullptr);
  // Table indexes count from 0 and names from 1, so index 1 carries M02.
  EXPECT_EQ(decoder.DecodeTableEntry(FbdUploadTable::M, 1, FbdUploadDecodeReply("ORM02" "I01 ")), "");
  EXPECT_EQ(Pin("M02", "1", 0).m_strSource, "I01");
}

TEST_F(FbdUploadDecodeTest, testTheBlockMapCoversPlacesOneTo260) {
  // Each of the 65 hex digits covers four places, 65 * 4 = 260, with the lowest bit for the lowest
  // place.
  std::string body = "DR" + std::string(65, '0');
  // The first digit covers places 1 to 4 and '8' sets its top bit, place 4. The third digit covers
  // 9 to 12, so '1' is place 9. The last covers 257 to 260 and 'F' sets all four, which makes six
  // in total.
  body[2] = '8';
  body[4] = '1';
  body[66] = 'F';
  const auto used = FbdBlockRecord::DecodeBlockMap(FbdUploadDecodeReply(body));
  ASSERT_TRUE(used);
  EXPECT_EQ(used->count(), 6u);
  EXPECT_TRUE(used->test(4) && used->test(9) && used->test(257) && used->test(260));
  // A map with no place used still decodes to a value; it is an empty set and not a failure.
  EXPECT_FALSE(FbdBlockRecord::DecodeBlockMap(FbdUploadDecodeReply("DR" + std::string(65, '0')))->any());
}

// --- the rebuild ---------------------------------------------------------------

/// A logic record (AND, "01") whose three input fields hold the texts.
std::vector<std::uint8_t> Gate(const std::string& a, const std::string& b = "    ", const std::string& c = "    ") {
  // Each text must be exactly four characters, padded with blanks, or the following fields shift.
  // The 001 in the record stays the same whichever place the test decodes it for.
  return FbdUploadDecodeReply("DWB00101" + a + b + c + "0000");
}

TEST_F(FbdUploadDecodeTest, testConstantsMakeOneHighAndOneLowBlock) {
  ASSERT_EQ(decoder.DecodeRecord(1, Gate("HHH ", "LLL ")).kind, K::kMade);
  ASSERT_EQ(decoder.DecodeRecord(2, Gate("HHH ")).kind, K::kMade);
  FbdUpload::Finish(rebuild);
  int high = 0;
  // A lookup by name would hide a duplicate, so the blocks are counted.
  for (const auto& b : program.m_Blocks.m_aItems) high += b->m_strName == "High001" ? 1 : 0;
  EXPECT_EQ(high, 1);
  EXPECT_NE(program.BlockNamed("Low001"), nullptr);
  const int out = Pin("High001", "0", 1).m_nId;
  EXPECT_EQ(Pin("B001", "1", 0).m_nSourceId, out);
  EXPECT_EQ(Pin("B002", "1", 0).m_nSourceId, out);
  // Both gates read the same output pin, and its link count must say 2.
  EXPECT_EQ(Pin("High001", "0", 1).m_nLinkCount, 2);
  EXPECT_EQ(Pin("B001", "3", 0).m_bConnected, 0);  // a blank field: no source
}

TEST_F(FbdUploadDecodeTest, testSourcesFindTheirOutputs) {
  // B004 a two-timer; B001 reads its third output ('b') and an analog input.
  auto timer = Record<CTimer>(20, [](CTimer& t) {
    t.m_nMode = 6;
    t.m_nTimerNo = 1;
    t.m_nTimerNo2 = 2;
  });
  ASSERT_EQ(decoder.DecodeRecord(4, timer).kind, K::kMade);
  ASSERT_EQ(decoder.DecodeRecord(1, Gate("b004", "M05 ")).kind, K::kMade);
  // An AS block: enable from the timer's output, V1 from the timer's value, V2 from A01.
  auto as = Record<CAS>(50, [](CAS& a) { a.m_nNumber = 1; });
  Put(as, 15, "B004");
  // A value group takes seven bytes, a leading '1' and a name padded to six, so the second one
  // starts at 19 + 7 = 26.
  Put(as, 19, "1B004  ");
  Put(as, 26, "1A01   ");
  ASSERT_EQ(decoder.DecodeRecord(2, as).kind, K::kMade);
  FbdUpload::Finish(rebuild);

  EXPECT_EQ(Pin("B001", "1", 0).m_nSourceId, Pin("B004", "2", 1).m_nId);
  EXPECT_EQ(Pin("B001", "1", 0).m_strSource, "B004");
  EXPECT_EQ(Pin("B002", "1", 0).m_nSourceId, Pin("B004", "0", 1).m_nId);
  EXPECT_EQ(Pin("B002", "2", 0).m_nSourceId, Pin("B004", "1", 1).m_nId);  // a value input: output 1
  // The record says A01 but the block made for it is named Ai01, and the pin's source text follows
  // the new name.
  const CItemBase& ai = Made<CItemBase>("Ai01");
  EXPECT_EQ(ai.m_nType, 3);
  EXPECT_EQ(ai.m_ptPos, (Point{300, 300}));
  EXPECT_EQ(Pin("B002", "3", 0).m_strSource, "Ai01");
  EXPECT_EQ(Pin("B002", "3", 0).m_nSourceId, Pin("Ai01", "0", 1).m_nId);
  // A marker no table holds: a block at (100, 200), its number taken, its input open.
  const CItemBase& m = Made<CItemBase>("M05");
  EXPECT_EQ(m.m_nType, 8);
  EXPECT_EQ(m.m_ptPos, (Point{100, 200}));
  EXPECT_TRUE(program.m_pSymbolTable->IsUsed(T::kMarkers, 5));
  EXPECT_EQ(Pin("M05", "1", 0).m_bConnected, 0);
  EXPECT_EQ(Pin("B001", "2", 0).m_nSourceId, Pin("M05", "0", 1).m_nId);
  EXPECT_FALSE(rebuild.ElementUnavailable());
}

TEST_F(FbdUploadDecodeTest, testAFiltersThreeCharacterBlockIsTheReadBlockItNamesOrNone) {
  // The filter's field has room for only two digits of a block number, so places 12 and 112 both
  // read as B12. They are decoded first to set up that clash.
  for (const int place : {5, 12, 112}) {
    ASSERT_EQ(decoder.DecodeRecord(place, Gate("I01 ")).kind, K::kMade) << place;
  }
  struct Case {
    int place;
    const char* record;  ///< typed from the filter's layout: number, input field, '0', mode, option, two groups
    const char* source;  ///< "": unwired
  };
  // clang-format off
  const Case cases[] = {
      {20, "DWB0201F01B05 0110000000000", "B005"},
      {21, "DWB0211F02B12 0110000000000", "B012"},  // B012 and B112 both end in 12: the lower
      {22, "DWB0221F03B07 0110000000000", ""},      // no read block ends in 07
  };
  // clang-format on
  for (const Case& c : cases) ASSERT_EQ(decoder.DecodeRecord(c.place, FbdUploadDecodeReply(c.record)).kind, K::kMade);
  FbdUpload::Finish(rebuild);
  for (const Case& c : cases) {
    // Place 20 becomes "B020", the three-digit form block names use.
    char name[8];
    std::snprintf(name, sizeof name, "B%03d", c.place);
    const CPinRecord& input = Pin(name, "1", 0);
    EXPECT_EQ(input.m_strSource, c.source) << name;
    if (*c.source != '\0') {
      EXPECT_EQ(input.m_nSourceId, Pin(c.source, "0", 1).m_nId) << name;
    }
  }
}

TEST_F(FbdUploadDecodeTest, testAComparatorHasAyOnPinFourInTheTwoValueModesOnly) {
  struct Case {
    char digit;  ///< the relay's mode digit
    int mode;
    bool ay;
  };
  // The two-value modes are 0, 1, 2 and the coil mode 5 (digit '0'), as the
  // block's dialog and pictures have them.
  const Case cases[] = {{'1', 0, true}, {'3', 2, true}, {'0', 5, true}, {'4', 3, false}, {'6', 6, false}, {'8', 8, false}};
  int place = 30;
  // Place runs from 30 to 35. It must keep two digits, because both the record text and the block
  // name add the leading zero themselves.
  for (const Case& c : cases) {
    // Typed from the layout: number, input field, '0', mode digit, '0', three value groups.
    const std::string record = "DWB0" + std::to_string(place) + "1G01I01 0" + c.digit + "0000000000000000";
    ASSERT_EQ(decoder.DecodeRecord(place, FbdUploadDecodeReply(record)).kind, K::kMade) << c.digit;
    const std::string name = "B0" + std::to_string(place);
    EXPECT_EQ(Made<CAnalogCompare>(name).m_nMode, c.mode) << c.digit;
    // Pin "4" depends on the mode, whereas pin "3" has to exist in every case.
    EXPECT_EQ(program.m_Pins.FindPin(name, "4", 0) >= 0, c.ay) << c.digit;
    EXPECT_GE(program.m_Pins.FindPin(name, "3", 0), 0) << c.digit;
    ++place;
  }
}

TEST_F(FbdUploadDecodeTest, testAFastCounterWithoutAFreeHighSpeedInput) {
  CSymbolTable& pools = *program.m_pSymbolTable;
  // TakeFirstFree returns 0 once the family is used up, which ends the loop with no fast input
  // left.
  while (pools.TakeFirstFree(T::kFastInputs) != 0) {
  }
  auto counter = Record<CCounter>(21, [](CCounter& k) {
    k.m_nMode = 6;
    k.m_nCounterNo = 1;
  });
  EXPECT_EQ(counter[20], '7');
  // The input's name goes right after the mode digit at byte 20.
  Put(counter, 21, "I01");
  ASSERT_EQ(decoder.DecodeRecord(1, counter).kind, K::kMade);
  FbdUpload::Finish(rebuild);
  // The counter itself is still made. Its pin keeps the wanted name as text but stays unconnected,
  // no input block appears, and the rebuild reports the shortage.
  EXPECT_EQ(Pin("B001", "1", 0).m_strSource, "HS-I01");
  EXPECT_EQ(Pin("B001", "1", 0).m_bConnected, 0);
  EXPECT_EQ(program.BlockNamed("HS-I01"), nullptr);
  EXPECT_TRUE(rebuild.ElementUnavailable());
}

TEST_F(FbdUploadDecodeTest, testAnOperandOutsideItsFamilyMakesNoBlock) {
  // "FF" is no number and 00 is not a valid one, so both fields leave the gate in place but add
  // neither a block nor a wire.
  ASSERT_EQ(decoder.DecodeRecord(1, Gate("IFF ", "X00 ")).kind, K::kMade);
  FbdUpload::Finish(rebuild);
  EXPECT_EQ(program.BlockNamed("IFF"), nullptr);
  EXPECT_EQ(program.BlockNamed("X00"), nullptr);
  EXPECT_EQ(Pin("B001", "1", 0).m_bConnected, 0);
  EXPECT_TRUE(program.m_Wires.m_aWires.empty());
}

}  // namespace
}  // namespace qm::tests
