/*
 * Checks the texts and boxes that the annotation painter draws to the right of the ladder for
 * flagged coils. The table-driven part fills program records through a setup function, paints into
 * a recording context, then looks up the recorded texts by exact position, wording and colour. The
 * later tests look at the pass as a whole: which rows get a box, where five-contact boxes stand,
 * and what state the drawing context is left in. A setup has to run before painting, because the
 * checks read only what was recorded.
 */
#include "LadderPaintFixture.h"

#include <core/ladder/LadderAnnotationPainter.h>
#include <core/ladder/LadderPaintStyle.h>
#include <core/model/ElementTypes.h>

#include <functional>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

/// One text a box must show: position in the box (3-contact offsets from X0,
/// from the row's top), the text, and whether it is magenta.
struct BoxText {
  int x;
  int y;
  std::string text;
  // Leaving it out still makes the test demand kBlack, so a text in the wrong colour fails either
  // way.
  bool magenta = false;
};

// One row of the parameter table. The name also becomes the gtest case suffix, so it must be
// unique and made of letters, digits or underscores.
struct AnnotationCase {
  const char* name;
  std::function<void(LadderPaintFixture&)> setup;
  // May be a subset: a drawn text that is not listed here is noticed only through textCount.
  std::vector<BoxText> texts;
  std::size_t textCount = 0;  ///< 0: not checked
};

/// The coil of program line 0 (display row 0) with its box flagged.
void Coil(LadderPaintFixture& f, const LadderCell& cell) {
  // Replaces whatever coil the line held, so a test can call this again to switch to another
  // element.
  f.PutCoil(0, cell);
  f.extras.m_anHover[0] = 1;
}

// clang-format off
const std::vector<AnnotationCase> kCases = {
    {"TimerMode7PairsTheNextTimer", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'T', 5));
       std::uint8_t* t5 = f.Entry(f.prog->m_timerParams, 4);
       // Byte 2 packs mode and time base, so 0x72 gives "7" and "2". Bytes 3 and 4 hold packed
       // decimal digits, 0123, which base 2 shows as "012.3". Bytes 5 and 6 name the reset input,
       // hence "T06".
       t5[2] = 0x72; t5[3] = 0x01; t5[4] = 0x23; t5[5] = 'T'; t5[6] = 6;
       std::uint8_t* t6 = f.Entry(f.prog->m_timerParams, 5);
       // Records are indexed by number minus one, so index 5 is T06. Base 1 gives two decimals,
       // "12.34". Its reset bytes are not set here, yet the second box also expects "T06", the
       // reset input of T05.
       t6[2] = 0x71; t6[3] = 0x12; t6[4] = 0x34;
       // Run-state values are plain binary, not packed digits: 56 in base 2 becomes "005.6".
       f.prog->m_runState.aTimers[4][0] = 56;
     },
     {{512, 43, " T05"}, {457, 22, "7"}, {431, 35, "2"}, {425, 63, "T06"}, {457, 48, "012.3"},
      {457, 35, "005.6", true}, {618, 43, " T06"}, {572, 22, "7"}, {550, 35, "1"},
      {567, 48, "12.34"}, {567, 35, "00.00", true}, {542, 63, "T06"}}, 12},
    {"TimerResetInputLow", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'T', 1));
       f.Entry(f.prog->m_timerParams, 0)[2] = 0x23;  // defaults: reset input 'L', 'o'
       // Base 3 shows whole numbers, so 12345 gets no point.
       f.prog->m_runState.aTimers[0][0] = 12345;
     },
     {{425, 63, "Low"}, {457, 48, "0000"}, {457, 35, "12345", true}, {431, 35, "3"}}, 6},
    {"TimerLivePreset", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'T', 2));
       f.Entry(f.prog->m_timerParams, 1)[2] = 0x11;
       f.prog->m_bMonitoring = 1;
       // While monitoring, the preset comes from the second run-state value and not from the
       // record, whose digits are unset: 1234 in base 1 gives "12.34".
       f.prog->m_runState.aTimers[1][1] = 1234;
     },
     {{457, 48, "12.34"}, {457, 35, "00.00", true}}, 5},
    {"TimerMode0ShowsOnlyItsMode", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'T', 1));
       // Mode 0 with base 1. The count of two leaves room for the name and the mode digit only, so
       // the base must not appear.
       f.Entry(f.prog->m_timerParams, 0)[2] = 0x01;
     },
     {{457, 22, "0"}}, 2},
    {"KCoilHasOnlyItsName", [](LadderPaintFixture& f) { Coil(f, CoilCell(CoilPrefix::Normal, 'K', 0x21)); },
     {{512, 43, " K21"}}, 1},
    {"CounterMode8WhileEditing", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'C', 1));
       std::uint8_t* c = f.Entry(f.prog->m_counterParams, 0);
       // The six-digit preset is not contiguous: bytes 3, 4 and then 7 give "123456". Bytes 9 and
       // 10 give "12.34", and the low nibble of 0x83 selects input I03.
       c[2] = 0x83; c[3] = 0x12; c[4] = 0x34; c[7] = 0x56; c[9] = 0x12; c[10] = 0x34;
       // The other six-digit value is split the same way: bytes 5, 6 and then 8 give "000102".
       c[5] = 0x00; c[6] = 0x01; c[8] = 0x02;
       f.prog->m_elemStates.anC[0] = 1;  // ignored while editing
     },
     {{457, 22, "8"}, {425, 35, "I03"}, {457, 48, "123456"}, {457, 35, "12.34"}, {457, 61, "000102"},
      {480, 22, "OFF", true}}, 7},
    {"CounterMode8SimulatedOn", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'C', 1));
       f.Entry(f.prog->m_counterParams, 0)[2] = 0x80;
       f.prog->m_bSimulating = 1;
       f.prog->m_elemStates.anC[0] = 1;
       // In simulation these values replace the record's digits: entry 3 shows as "12.34", entry 4
       // as "000055" and entry 5 as "000007".
       f.prog->m_runState.aCounters[0] = {0, 0, 0, 1234, 55, 7};
     },
     {{480, 22, "ON", true}, {457, 35, "12.34"}, {457, 48, "000055"}, {457, 61, "000007"}, {425, 35, "I00"}}},
    {"CounterInputs", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'C', 2));
       std::uint8_t* c = f.Entry(f.prog->m_counterParams, 1);
       // 0xB1 makes the preset a reference instead of digits, with the number in its low nibble,
       // hence T01.
       c[2] = 0x10; c[5] = 'X'; c[6] = 0x0C; c[7] = 'L'; c[8] = 'o'; c[3] = 0xB1;
     },
     {{425, 35, "X0C"}, {426, 63, "Low"}, {457, 48, " T01  "}, {457, 35, "000000", true}}, 6},
    {"CounterPresetReferencesAConversion", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'C', 2));
       std::uint8_t* c = f.Entry(f.prog->m_counterParams, 1);
       // With 0xA0 the number lies elsewhere: 0x0C in byte 4 selects the conversion and byte 9
       // holds its number, 5.
       c[2] = 0x10; c[3] = 0xA0; c[4] = 0x0C; c[9] = 0x05;
     },
     {{457, 48, "CV05  "}}},
    {"ComparatorInputsAndReference", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'G', 1));
       std::uint8_t* g = f.Entry(f.prog->m_compareParams, 0);
       // The first input reads byte 7 before byte 5, so 05 and 50 give "05.50V". 0xA6 turns the
       // second input into an AT reference whose number is in byte 6.
       g[2] = 0x10; g[7] = 0x05; g[5] = 0x50; g[8] = 0xA6; g[6] = 0x01; g[3] = 0x12; g[4] = 0x34;
     },
     {{515, 43, "G01"}, {462, 22, "1"}, {462, 35, "05.50V"}, {462, 49, "AT01 V"}, {462, 61, "12.34V"}}, 5},
    {"ComparatorAnalogSourceAndReferenceOperand", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'G', 1));
       std::uint8_t* g = f.Entry(f.prog->m_compareParams, 0);
       // 0xA3 takes its number from byte 5, giving A01, while 0xC2 carries its own in the low
       // nibble, giving C02.
       g[2] = 0x40; g[7] = 0xA3; g[5] = 0x01; g[3] = 0xC2;
     },
     {{462, 35, " A01 V"}, {462, 61, " C02 V"}}, 4},
    {"ComparatorLive", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'G', 1));
       f.Entry(f.prog->m_compareParams, 0)[2] = 0x20;
       f.prog->m_bMonitoring = 1;
       // Live values are in hundredths, so 550 shows as "05.50V". The two inputs are magenta, but
       // the reference, 75, stays black.
       f.prog->m_runState.aComparators[0] = {550, 1234, 75, 0};
     },
     {{462, 35, "05.50V", true}, {462, 49, "12.34V", true}, {462, 61, "00.75V"}}, 5},
    {"ClockWeekdaysAndPcTime", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'R', 1));
       std::uint8_t* r = f.Entry(f.prog->m_rtcParams, 0);
       r[2] = 0x10; r[3] = 1; r[4] = 5; r[5] = 0x08; r[6] = 0x30; r[7] = 0x17; r[8] = 0x45;
       // The two clocks differ, 9:05 against hour 14, so "09:05" proves that the PC clock is read
       // while unlinked.
       f.pcClock = {24, 3, 9, 9, 5};
       f.relayClock.nHour = 14;
     },
     {{430, 37, "1"}, {457, 22, "MO-FR"}, {457, 35, "09:05", true}, {457, 49, "08:30"}, {457, 63, "17:45"}}, 6},
    {"ClockLinkedShowsTheRelayClock", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'R', 1));
       std::uint8_t* r = f.Entry(f.prog->m_rtcParams, 0);
       r[2] = 0x30; r[3] = 0x01; r[4] = 0x02; r[5] = 0x12; r[6] = 0x31;
       f.prog->m_bLinked = 1;
       // Once linked, the date comes from these fields: 24, 7 and 1 are padded to two digits each
       // and joined as "240701".
       f.relayClock.nYear = 24; f.relayClock.nMonth = 7; f.relayClock.nDay = 1;
     },
     {{457, 22, "01-02"}, {457, 35, "240701", true}, {457, 49, "12.31"}, {457, 63, "00.00"}}, 6},
    {"ClockSunModes", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'R', 1));
       std::uint8_t* r = f.Entry(f.prog->m_rtcParams, 0);
       // Offsets drop their leading zeros, so 0x08 reads "+8".
       r[2] = 0x50; r[3] = 0x11; r[4] = 0x21; r[5] = 0x01; r[6] = 0; r[7] = 0x31; r[8] = 0x08;
     },
     {{457, 35, " W+121"}, {457, 49, " S+31"}, {457, 63, " +8"}}, 5},
    {"FilterSecondPresetPoint", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'F', 1));
       std::uint8_t* e = f.Entry(f.prog->m_filterParams, 0);
       // Base 1 puts a point in the second preset, "12.34", but not in the first, "0010". The
       // five-contact layout leaves it out of both.
       e[2] = 0x21; e[3] = 0x00; e[4] = 0x10; e[6] = 0x12; e[7] = 0x34;
     },
     {{462, 22, "2"}, {431, 35, "1"}, {457, 48, "0010"}, {457, 61, "12.34"}, {457, 35, "0000", true}}, 6},
    {"IoLinkDown", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'L', 1));
       std::uint8_t* e = f.Entry(f.prog->m_linkParams, 0);
       // 0x41 is drawn as separate digits, 4 and 1. The 4 is the range length: 2 + 4 - 1 = 5 gives
       // Q02-Q05, and 17 + 4 - 1 = 20 gives W17-W20.
       e[2] = 0x41; e[3] = 'Q'; e[4] = 0x02;
       f.prog->m_nStationNo = 10;
     },
     {{455, 22, "1"}, {430, 37, "4"}, {456, 35, "Q02-Q05"}, {456, 49, " \u2193   \u2193"}, {456, 63, "W17-W20"}}, 6},
    {"PwmStages", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'P', 2));
       std::uint8_t* e = f.Entry(f.prog->m_pwmParams, 1);
       // Three packed bytes hold six digits but only the last five are shown: 00 12 34 becomes
       // "01234".
       e[2] = 0x12; e[9] = 0x00; e[10] = 0x12; e[11] = 0x34; e[12] = 0x00; e[13] = 0x00; e[14] = 0x99;
     },
     {{511, 32, " Q02"}, {482, 22, "2"}, {457, 35, "0", true}, {425, 35, "Low"}, {457, 63, "01234"},
      {457, 49, "00099"}}, 10},
    {"ShiftRegister", [](LadderPaintFixture& f) {
       Coil(f, CoilCell(CoilPrefix::Normal, 'S', 1));
       std::uint8_t* e = f.Entry(f.prog->m_shiftParams, 0);
       // The range end is computed in hex: 0x0A + 8 - 1 = 0x11. Letter digits are lower case here,
       // unlike the counter's "X0C".
       e[2] = 8; e[3] = 'Q'; e[4] = 0x0A; e[5] = 'I'; e[6] = 0x0B;
     },
     {{512, 43, " S01"}, {430, 34, "8"}, {425, 61, "I0b"}, {457, 48, "Q0a-Q11"}}, 4},
    {"AddSubWithoutErrorCoil", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("AS", 1));
       std::uint8_t* e = f.Entry(f.prog->m_asParams, 0);
       // 01 23 45 shows as " 12345", with a blank in the sign's place. 0x40 makes the next operand
       // a T reference, numbered by byte 6.
       e[2] = 0x01; e[3] = 0x23; e[4] = 0x45; e[5] = 0x40; e[6] = 0x02;
       f.prog->m_runState.aAS[0][0] = 77;
     },
     {{512, 43, "AS01"}, {511, 32, " Nop"}, {457, 22, " 00077", true}, {457, 35, " 12345"}, {457, 48, " T02"},
      {457, 61, " 00000"}}, 6},
    {"AddSubErrorCoil", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("AS", 1));
       std::uint8_t* e = f.Entry(f.prog->m_asParams, 0);
       // Byte 11 selects the kind of coil and byte 12 its number, so 1 and 0x1A give M1A.
       e[11] = 1; e[12] = 0x1A;
     },
     {{511, 32, " M1A"}}},
    {"MulDivNopHasNoBlank", [](LadderPaintFixture& f) { Coil(f, TwoLetterCoilCell("MD", 3)); },
     {{512, 43, "MD03"}, {511, 32, "Nop"}}},
    {"PidShowsItsErrorCoilTwice", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("PI", 1));
       std::uint8_t* e = f.Entry(f.prog->m_pidParams, 0);
       // Kind 2 stands for N. The same "N03" is expected in both boxes, at x 511 and 619.
       e[21] = 2; e[22] = 3; e[18] = 0x00; e[19] = 0x00; e[20] = 0x42;
       f.prog->m_runState.aPI[0][0] = -5;
     },
     {{511, 32, "N03"}, {619, 32, "N03"}, {618, 43, "PI01"}, {457, 22, "-00005", true}, {568, 61, " 00042"}}, 11},
    {"MultiplexerHasNoMagentaText", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("MX", 1));
       std::uint8_t* e = f.Entry(f.prog->m_mxParams, 0);
       e[15] = 'M'; e[16] = 0x2F;
     },
     {{425, 36, "M2f"}, {425, 50, "Low"}, {457, 22, " 00000"}, {457, 61, " 00000"}}, 7},
    {"RampMode1Gain", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("AR", 1));
       std::uint8_t* e = f.Entry(f.prog->m_arParams, 0);
       // Mode 1 reads the digits 000150 as hundredths, giving " 01.50".
       e[2] = 0x10; e[18] = 0x00; e[19] = 0x01; e[20] = 0x50;
     },
     {{618, 43, "AR01"}, {511, 32, "Nop"}, {425, 22, "1"}, {542, 22, "1"}, {568, 48, " 01.50"},
      {568, 22, " 00000"}, {568, 61, " 00000"}}},
    {"RampOtherModeGain", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("AR", 1));
       std::uint8_t* e = f.Entry(f.prog->m_arParams, 0);
       // The same bytes in mode 2 count as tenths, "0015.0", and move from y 48 to y 61.
       e[2] = 0x20; e[18] = 0x00; e[19] = 0x01; e[20] = 0x50;
     },
     {{568, 61, "0015.0"}, {568, 35, " 00000"}}},
    {"RampLiveGain", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("AR", 1));
       f.Entry(f.prog->m_arParams, 0)[2] = 0x10;
       f.prog->m_bSimulating = 1;
       f.prog->m_runState.aAR[0][6] = 150;  // hundredths, as the simulator and the monitor keep it
     },
     {{568, 48, " 01.50"}}},
    {"DataRegisterHexWhileEditing", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("DR", 1));
       std::uint8_t* e = f.Entry(f.prog->m_drParams, 0);
       // The record stays packed decimal even with hex display on, so 1234 has to be converted: 4
       // * 256 + 13 * 16 + 2 = 1234 gives "04D2".
       e[2] = 0x00; e[3] = 0x12; e[4] = 0x34;
       f.extras.m_bHexDisplay = 1;
     },
     {{457, 48, " 0000", true}, {457, 61, " 04D2"}}, 3},
    {"DataRegisterDecimalWhileEditing", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("DR", 1));
       std::uint8_t* e = f.Entry(f.prog->m_drParams, 0);
       e[2] = 0x00; e[3] = 0x12; e[4] = 0x34;
     },
     {{457, 48, " 00000", true}, {457, 61, " 01234"}}, 3},
    {"DataRegisterHexLive", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("DR", 1));
       f.extras.m_bHexDisplay = 1;
       f.prog->m_bMonitoring = 1;
       // Live values are binary already. Live hex text has two leading blanks where the editing
       // text has one.
       f.prog->m_dataRegisterValues[0] = {1234, 5, 0, 0};
     },
     {{457, 48, "  04D2", true}, {457, 61, "  0005"}}, 3},
    {"LogicHexReference", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("LG", 2));
       std::uint8_t* e = f.Entry(f.prog->m_lgParams, 1);
       e[3] = 0x80; e[4] = 0x07;
       f.extras.m_bHexDisplay = 1;
       f.prog->m_dataRegisterValues[CLADProgram::kDrValueRecords + 1] = {-1, 0, 0, 0};
     },
     {{512, 43, "LG02"}, {457, 61, "DR07"}}, 3},
    {"Modbus", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("MU", 1));
       std::uint8_t* e = f.Entry(f.prog->m_muParams, 0);
       // Packed decimal is converted for hex display: 040001 becomes 9C41 and 0017 becomes 11.
       // Byte 7 is shown as it stands, DR0C.
       e[2] = 0x20; e[3] = 0x04; e[4] = 0x00; e[5] = 0x01; e[7] = 0x0C; e[9] = 0; e[10] = 0x17;
     },
     {{457, 22, "2"}, {457, 35, "11"}, {457, 48, "9C41"}, {457, 61, "DR0C"}}, 5},
    {"Move", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("MV", 1));
       std::uint8_t* e = f.Entry(f.prog->m_mvParams, 0);
       // The high nibble of byte 3 is the sign and the low nibble the top digit, so 11 00 05 reads
       // "-10005".
       e[3] = 0x11; e[4] = 0x00; e[5] = 0x05;
     },
     {{457, 35, "-10005"}, {457, 48, " 00000"}}, 3},
    {"ConversionUsesItsOwnTable", [](LadderPaintFixture& f) {
       Coil(f, TwoLetterCoilCell("CV", 2));
       std::uint8_t* e = f.Entry(f.prog->m_cvParams, 1);
       e[15] = 0x60; e[16] = 0x03;
     },
     {{618, 43, "CV02"}, {568, 48, "AT03"}, {457, 22, " 00000", true}}, 8},
};
// clang-format on

class LadderAnnotationPainterTest : public LadderPaintFixture,
                                    public ::testing::TestWithParam<AnnotationCase> {};

/// The texts drawn right of the ladder (inside the boxes).
std::vector<const RecordingDrawContext::Entry*> BoxTexts(const RecordingDrawContext& dc, int x0) {
  std::vector<const RecordingDrawContext::Entry*> found;
  for (const auto* e : dc.ofKind(Kind::Text)) {
    const Point at = e->points[0];
    // 414 is where a box's connector starts, so the ladder's own texts to its left are not
    // counted. The height covers two rows of 62.
    if (at.x >= x0 + 414 && at.y >= 20 && at.y < 62 * 2) found.push_back(e);
  }
  return found;
}

TEST_P(LadderAnnotationPainterTest, BoxShowsTheElementTexts) {
  const AnnotationCase& c = GetParam();
  c.setup(*this);
  Paint();
  const int x0 = X0();
  for (const BoxText& t : c.texts) {
    std::vector<const RecordingDrawContext::Entry*> at;
    for (const auto* e : dc.ofKind(Kind::Text)) {
      if (e->points[0] == Point{x0 + t.x, t.y}) at.push_back(e);
    }
    // Zero matches means a missing text and two mean it was painted twice. The ASSERT has to stop
    // the test, since at[0] below needs an element.
    ASSERT_EQ(at.size(), 1u) << "at " << t.x << "," << t.y << " expected " << t.text;
    EXPECT_EQ(at[0]->text, t.text) << "at " << t.x << "," << t.y;
    const Color color = t.magenta ? ladderstyle::kMagenta : ladderstyle::kBlack;
    EXPECT_EQ(at[0]->state.textColor, color) << t.text;
  }
  if (c.textCount != 0) {
    EXPECT_EQ(BoxTexts(dc, x0).size(), c.textCount);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LadderAnnotationPainterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LadderAnnotationPassTest : public LadderPaintFixture, public ::testing::Test {
protected:
  /// Connector lines of drawn boxes (one per box).
  int Boxes() const {
    int boxes = 0;
    for (const auto* l : dc.ofKind(Kind::Line)) {
      // A box is recognised by its connector, 10 long and starting at the right rail. The height
      // is not compared, so boxes in different rows all count.
      if (l->points[0].x == X0() + Geometry().annotationShift() + 414 && l->points[1].x == l->points[0].x + 10) {
        ++boxes;
      }
    }
    return boxes;
  }
};

TEST_F(LadderAnnotationPassTest, OutputsAndEmptyCoilsGetNoBox) {
  for (const char letter : {'Q', 'Y', 'M', 'N', ' '}) {
    // Coil also sets the hover flag, so a missing box can only be due to the letter.
    Coil(*this, CoilCell(CoilPrefix::Normal, letter, 1));
    Paint();
    EXPECT_EQ(Boxes(), 0) << letter;
  }
}

TEST_F(LadderAnnotationPassTest, HoveredAndPinnedLineGetsOneBox) {
  Coil(*this, CoilCell(CoilPrefix::Normal, 'T', 1));
  extras.m_anPinned[0] = 1;
  Paint();
  EXPECT_EQ(Boxes(), 1);
  // The pin alone must keep the box.
  extras.m_anHover[0] = 0;
  Paint();
  EXPECT_EQ(Boxes(), 1);
  // This switch hides the box although the pin is still set.
  view.m_bShowFunction = 0;
  Paint();
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(LadderAnnotationPassTest, FlaggedCommentRowEndsThePass) {
  PutCoil(0, CoilCell(CoilPrefix::Normal, 'T', 1));
  PutCoil(1, CoilCell(CoilPrefix::Normal, 'C', 1));
  MakeComment(1, "note");
  extras.m_anPinned[0] = extras.m_anPinned[2] = 1;
  Paint();
  EXPECT_EQ(Boxes(), 2);
  EXPECT_EQ(TextAt({X0() + 512, 62 * 2 + 43}), " C01") << "row 2 shows program line 1";
  // Flagging the comment row stops the pass there, so the pinned row 2 below loses its box and
  // only row 0 keeps one.
  extras.m_anHover[1] = 1;
  Paint();
  EXPECT_EQ(Boxes(), 1);
}

TEST_F(LadderAnnotationPassTest, FiveContactBoxesStandFurtherRight) {
  UseFiveContact();
  Coil(*this, CoilCell(CoilPrefix::Normal, 'T', 3));
  Entry(prog->m_timerParams, 2)[2] = 0x13;
  Paint();
  // 248 is the extra shift of the five-contact layout: 414 + 248 = 662.
  const int x = X0() + 248;
  EXPECT_EQ(X0(), 300);
  EXPECT_EQ(TextAt({x + 512, 43}), " T03");
  EXPECT_EQ(TextAt({x + 431, 35}), "3");
  EXPECT_EQ(x + 414, X0() + 662) << "the box's connector starts at the right rail";
}

TEST_F(LadderAnnotationPassTest, FiveContactDifferences) {
  UseFiveContact();
  Coil(*this, CoilCell(CoilPrefix::Normal, 'C', 1));
  Entry(prog->m_counterParams, 0)[2] = 0x93;
  Paint();
  const int x = X0() + 248;
  EXPECT_EQ(TextAt({x + 457, 22}), "9");
  EXPECT_EQ(TextAt({x + 425, 35}), "") << "mode 9 shows only its mode digit here";

  Coil(*this, CoilCell(CoilPrefix::Normal, 'F', 1));
  std::uint8_t* f = Entry(prog->m_filterParams, 0);
  f[2] = 0x21;
  f[6] = 0x12;
  f[7] = 0x34;
  Paint();
  EXPECT_EQ(TextAt({x + 457, 61}), "1234") << "no point in the second preset";
}

TEST_F(LadderAnnotationPassTest, NumbersOutsideTheTableGetNoTexts) {
  // No timer record matches this number, so the box shows the name from the cell but no mode
  // digit.
  Coil(*this, CoilCell(CoilPrefix::Normal, 'T', 0x40));
  Paint();
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(TextAt({X0() + 512, 43}), " T40");
  EXPECT_EQ(TextAt({X0() + 457, 22}), "");
  Coil(*this, {7, 'T', 'z', 'z'});  // malformed digits
  Paint();
  EXPECT_EQ(TextAt({X0() + 457, 22}), "");
}

TEST_F(LadderAnnotationPassTest, LeavesTheContextAsItFoundIt) {
  Coil(*this, CoilCell(CoilPrefix::Normal, 'T', 1));
  // Mode 7 draws two boxes, so the restore check also covers the paired-timer path.
  Entry(prog->m_timerParams, 0)[2] = 0x71;
  const Pen pen{0x123456, 4, PenStyle::Dash};
  const Font font{"Serif", 30, true, 2};
  dc.setPen(pen);
  dc.setFont(font);
  dc.setTextColor(0x00AA00);
  const LadderPaintInput input{*prog, view, extras, {0, 0}, Rect(0, 0, kWidth, 800), relayClock, pcClock};
  const LadderGeometry geometry = Geometry();
  const LadderFonts fonts = LadderFonts::Fit(dc);
  EXPECT_EQ(dc.state().font, font) << "measuring leaves the font";
  LadderAnnotationPainter(dc, input, geometry, fonts).Paint();
  // Without drawn texts the checks below would hold trivially.
  EXPECT_GT(dc.count(Kind::Text), 5u);
  EXPECT_EQ(dc.state().pen, pen);
  EXPECT_EQ(dc.state().font, font);
  EXPECT_EQ(dc.state().textColor, 0x00AA00u);
}

}  // namespace
}  // namespace qm::tests
