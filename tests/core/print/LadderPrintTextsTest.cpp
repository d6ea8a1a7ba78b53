/*
 * Checks the text lines printed for the function blocks of a ladder program. The build looks for
 * coils in the program, reads each block's record from the table of its family and files the lines
 * under that family, sorted by block number. The cases write raw records and compare the finished
 * lines, so together they show the byte layout of the tables. The value returned counts blocks and
 * can be smaller than the number of lines.
 */
#include <core/print/LadderPrintTexts.h>

#include <support/PrintLadderProgram.h>

#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using F = LadderPrintTexts;

std::string S(int id) { return LoadString(id); }

// The setup fills an empty program, expected lists the lines of one family only, and count is what
// the build returns for the whole program.
struct TextsCase {
  const char* name;
  std::function<void(CLADProgram&)> setup;
  int family;
  std::vector<std::string> expected;
  int count;
};

/// Counter 3 in mode 8 on input I02: presets 001200 and 003400, the interval
/// from record bytes 8 and 9 and its third byte, which the counter table keeps
/// at byte 350 + (n - 1); the neighbours' third bytes differ from it.
std::function<void(CLADProgram&)> CounterInMode8(int first, int second, int third) {
  return [=](CLADProgram& p) {
    PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'C', 3));
    // The first byte holds the mode in its high digit and the input in its low one: 0x82 is mode 8
    // on I02.
    PutRecord(p.m_counterParams, 3, {0x82, 0x00, 0x12, 0x00, 0x34, 0x00, 0x00, first, second});
    // Counters 2 and 4 get other values, so a reading one place off would print DR.02 or DR.04
    // instead of the counter's own byte.
    p.m_counterParams.bytes[351] = 0x02;
    p.m_counterParams.bytes[352] = static_cast<std::uint8_t>(third);
    p.m_counterParams.bytes[353] = 0x04;
  };
}

std::vector<TextsCase> Cases() {
  return {
      {"timers come out by number", [](CLADProgram& p) {
         // The coils stand in the order 3, 1, while the lines must come out as 1, 3.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 3));
         PutCoil(p, 1, CoilCell(CoilPrefix::Normal, 'T', 1));
         // 0x13 is mode 1 with time unit 3, whole seconds. The preset is packed decimal, so 0x00
         // 0x05 prints as 0005.
         PutRecord(p.m_timerParams, 3, {0x13, 0x00, 0x05});
         PutRecord(p.m_timerParams, 1, {0x13, 0x00, 0x07});
       }, F::kT,
       {"T01;1:" + S(61535) + ";0007 sec", "T03;1:" + S(61535) + ";0005 sec"}, 2},
      {"numbers above 0F sort as numbers", [](CLADProgram& p) {
         // Block numbers are printed in hex, so 0x10 appears as G10.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 0x10));
         PutCoil(p, 1, CoilCell(CoilPrefix::Normal, 'G', 2));
         PutRecord(p.m_compareParams, 0x10, {0x00});
         PutRecord(p.m_compareParams, 2, {0x00});
       }, F::kG, {"G02;0:" + S(61509) + "; ;", "G10;0:" + S(61509) + "; ;"}, 2},
      {"a coil on two lines", [](CLADProgram& p) {
         // Each coil gives its own line and counts, even when the block is the same.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'H', 4));
         PutCoil(p, 7, CoilCell(CoilPrefix::Normal, 'H', 4));
         PutRecord(p.m_hmiParams, 4, {0x10});
       }, F::kH, {"H04;1:" + S(61515) + "; ", "H04;1:" + S(61515) + "; "}, 2},
      {"a ramp gives three lines and counts one", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("AR", 2));
         // After the mode byte come seven values of three bytes each, then the select input, the
         // start input and the output. A pair of letter and number names an input, with 'L'
         // printed as Low; the output's kind is a number, where 1 stands for M.
         PutRecord(p.m_arParams, 2, {0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x04,
                                      0x00, 0x00, 0x05, 0x00, 0x00, 0x06, 0x00, 0x00, 0x07, 'L', 0, 'M', 3, 1, 9});
       }, F::kAR,
       {"AR02;1:" + S(61738) + ";" + S(62600) + "M09 Sel:Low St:M03",
        "AR02;" + S(62436) + "1:00001 " + S(62436) + "2:00002;" + S(62438) + ":00003 " + S(62439) + ":00004",
        "AR02; ;" + S(62440) + ":00005 " + S(62441) + ":00006 " + S(62442) + ":00007"}, 1},
      {"a mode-7 timer prints its pair", [](CLADProgram& p) {
         // Only T05 has a coil. Mode 7 also uses the record that follows, so T06 is printed and
         // counted without a coil of its own.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 5));
         PutRecord(p.m_timerParams, 5, {0x71, 0x00, 0x10, 'L', 0});
         PutRecord(p.m_timerParams, 6, {0x21, 0x00, 0x20, 'I', 3});
       }, F::kT,
       {"T05;7:" + S(61541) + ";00.10 sec " + S(61620) + "Low",
        "T06;2:" + S(61536) + ";00.20 sec " + S(61620) + "I03"}, 2},
      {"the last timer in mode 7 has no pair", [](CLADProgram& p) {
         // 0x1F is the last timer, so there is no following record to read and one line remains.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 0x1F));
         PutRecord(p.m_timerParams, 0x1F, {0x73, 0x00, 0x10, 'L', 0});
       }, F::kT, {"T1F;7:" + S(61541) + ";0010 sec " + S(61620) + "Low"}, 1},
      {"1234 in units 1, 2 and 4", [](CLADProgram& p) {
         // The unit sets the decimal point: 1 gives two decimals, 2 gives one, and 4 gives whole
         // minutes.
         for (int n = 1; n <= 3; ++n) PutCoil(p, n, CoilCell(CoilPrefix::Normal, 'T', n));
         PutRecord(p.m_timerParams, 1, {0x11, 0x12, 0x34});
         PutRecord(p.m_timerParams, 2, {0x12, 0x12, 0x34});
         PutRecord(p.m_timerParams, 3, {0x14, 0x12, 0x34});
       }, F::kT,
       {"T01;1:" + S(61535) + ";12.34 sec", "T02;1:" + S(61535) + ";123.4 sec",
        "T03;1:" + S(61535) + ";1234 min"}, 3},
      {"an operand preset gets no point", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'T', 1));
         // Unit 1 would put a point into a constant, but 0xB2 marks a reference to T02, whose
         // number must stay whole.
         PutRecord(p.m_timerParams, 1, {0x11, 0xB2, 0x00});
       }, F::kT, {"T01;1:" + S(61535) + "; T02 sec"}, 1},
      {"a clock in mode 0", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
         PutRecord(p.m_rtcParams, 1, {0x00});
       }, F::kR, {"R01;0:" + S(61542) + "; ;"}, 1},
      {"a clock in mode 1", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
         PutRecord(p.m_rtcParams, 1, {0x10, 1, 12, 0x08, 0x30, 0x17, 0x05});
       }, F::kR, {"R01;1:" + S(61526) + ";" + S(61457) + "-" + S(61461) + " 08:30 17:05"}, 1},
      {"a comparator in mode 5", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 1));
         // The two operands are interleaved: Ax is read from bytes 3 and 5, Ay from bytes 4 and 6,
         // counting from 0. Here 0xA3 in byte 5 makes Ax a reference to A01, and Ay, with both
         // bytes zero, stays empty.
         PutRecord(p.m_compareParams, 1, {0x50, 0x01, 0x50, 0x01, 0x00, 0xA3, 0x00});
       }, F::kG, {"G01;5:" + S(61514) + ";01.50V Ax: A01 Ay:"}, 1},
      {"a Modbus block", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("MU", 1));
         // Address and ID are stored in decimal and printed in hex: 001000 becomes 03E8, and the
         // 16 in the last byte becomes 10.
         PutRecord(p.m_muParams, 1, {0x10, 0x00, 0x10, 0x00, 0x00, 0x05, 0x00, 0x00, 0x16});
       }, F::kMU, {"MU01;1:" + S(61698) + ";ID:10,Add.:03E8,Data:DR05"}, 1},
      // The interval's third byte lies apart from the record; a constant
      // interval shows only its first four digits, so the byte tells only in a
      // reference (DR and the number it holds).
      {"a counter in mode 8 with a constant interval", CounterInMode8(0x01, 0x23, 0x45), F::kC,
       {"C03;8:" + S(61508) + ";01.23 001200 003400,I:I02"}, 1},
      {"a counter in mode 8 with an interval from DR45", CounterInMode8(0xA0, 0x03, 0x45), F::kC,
       {"C03;8:" + S(61508) + ";DR.45 001200 003400,I:I02"}, 1},
      {"a counter in mode 8 with an interval from DR1F", CounterInMode8(0xA0, 0x03, 0x1F), F::kC,
       {"C03;8:" + S(61508) + ";DR.1F 001200 003400,I:I02"}, 1},
      {"a filter in mode 1", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'F', 2));
         PutRecord(p.m_filterParams, 2, {0x10});
       }, F::kF, {"F02;1:" + S(62459) + "; "}, 1},
      // Records typed from the byte layout of each table: which byte is what.
      {"a shift register", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'S', 1));
         // The second pair is printed before the first, and the element numbers come out in
         // lowercase hex here.
         PutRecord(p.m_shiftParams, 1, {3, 'Q', 0x0A, 'I', 0x0B});
       }, F::kS, {"S01;" + S(62601) + "3;" + S(62602) + "I0b " + S(62603) + "Q0a"}, 1},
      {"a PID block", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("PI", 1));
         // The first byte of a three-byte value tells its kind: 0x00 is a plain number, 0x10 a
         // negative one, as in Td, and 0x80 a data register, as in PV.
         PutRecord(p.m_pidParams, 1, {0, 0x00, 0x01, 0x00, 0x80, 0x02, 0, 0, 0, 0x05, 0, 0, 0x10, 0, 0, 0x20, 0x10, 0x00, 0x07});
       }, F::kPI, {"PI01;SV:00100 PV:DR02 Ts:00005;Kp:00010 Ti:00020 Td:-00007"}, 1},
      {"a multiplexer", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("MX", 1));
         // 0x30 in a value's first byte refers to an analog A element, so 0x30 0x04 prints A04.
         PutRecord(p.m_mxParams, 1, {0, 0, 0, 1, 0, 0, 2, 0x30, 0x04, 0, 0, 0x99, 0x99, 'L', 0, 'M', 0x1F});
       }, F::kMX, {"MX01;S1:Low S2:M1f;V0:00001 V1:00002 V2: A04 V3:09999 "}, 1},
      {"a move", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("MV", 1));
         // Byte 0 is not part of a value; the source starts at byte 1 and the target at byte 4.
         PutRecord(p.m_mvParams, 1, {0, 0, 0, 0x12, 0x80, 0x03, 0});
       }, F::kMV, {"MV01;From:00012 To:DR03 "}, 1},
      {"a conversion", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("CV", 1));
         PutRecord(p.m_cvParams, 1, {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5});
       }, F::kCV, {"CV01;Source:00001 Min.1:00002 Max.1:00003 Min.2:00004 Max.2:00005 "}, 1},
      {"counters in modes 0 and 7", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'C', 1));
         // The six-digit preset is put together from bytes 1, 2 and 7, counting from 0: 0x00, 0x12
         // and 0x34 give 001234.
         PutRecord(p.m_counterParams, 1, {0x05, 0x00, 0x12, 'I', 0x01, 'L', 0, 0x34});
         PutCoil(p, 1, CoilCell(CoilPrefix::Normal, 'C', 2));
         // In mode 7 the counting input is taken from the low digit of byte 0, so 0x73 prints I03
         // and the pair 'I', 1 is left out.
         PutRecord(p.m_counterParams, 2, {0x73, 0x00, 0x12, 'I', 0x01, 'L', 0, 0x34});
       }, F::kC,
       {"C01;0:" + S(61542) + ";001234 " + S(61621) + "I01," + S(61620) + "Low",
        "C02;7:" + S(61507) + ";001234 " + S(61620) + "Low," + S(61623) + "I03"}, 2},
      {"clocks in modes 3 and 4", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
         PutRecord(p.m_rtcParams, 1, {0x30, 0x24, 0x25, 0x03, 0x01, 0x12, 0x31});
         PutCoil(p, 1, CoilCell(CoilPrefix::Normal, 'R', 2));
         // The seconds come from the last byte, 0x15; the 0x99 before it is not printed in this
         // mode.
         PutRecord(p.m_rtcParams, 2, {0x40, 0, 2, 0x08, 0x30, 0x99, 0x15});
       }, F::kR, {"R01;3:" + S(61528) + ";24-25 03.01 12.31", "R02;4:" + S(61529) + ";" + S(61458) + " 08:30:15"}, 2},
      {"a comparator with both sources", [](CLADProgram& p) {
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'G', 1));
         // By the same interleaving Ax joins bytes 5 and 3 to 02.50, and Ay joins 0xA3 and 0x02 to
         // A02.
         PutRecord(p.m_compareParams, 1, {0x20, 0x01, 0x50, 0x50, 0x02, 0x02, 0xA3});
       }, F::kG, {"G01;2:" + S(61511) + ";01.50V Ax:02.50 Ay: A02"}, 1},
      {"an add/subtract block with error output M", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("AS", 1));
         // This record has no mode byte, so the first value starts at byte 0. The error output
         // follows the three values: kind 1 with number 0x0C is M0C.
         PutRecord(p.m_asParams, 1, {0, 0, 5, 0x20, 0x03, 0, 0x10, 0x01, 0x00, 1, 0x0C});
       }, F::kAS, {"AS01;" + S(62600) + "M0C;V1:00005 V2: V03 V3:-00100 "}, 1},
      {"a multiply/divide block with error output N", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("MD", 1));
         // Output kind 2 stands for N.
         PutRecord(p.m_mdParams, 1, {0, 0, 5, 0, 0, 6, 0, 0, 7, 2, 0x0D});
       }, F::kMD, {"MD01;" + S(62600) + "N0D;V1:00005 V2:00006 V3:00007 "}, 1},
      {"a Modbus address in a data register", [](CLADProgram& p) {
         PutCoil(p, 0, TwoLetterCoilCell("MU", 1));
         // 0x80 in the address makes it a reference to DR07, printed as such and not converted to
         // hex. The ID takes two bytes, and 0105 in decimal is 69 in hex.
         PutRecord(p.m_muParams, 1, {0x20, 0x80, 0x07, 0x00, 0x00, 0x09, 0x00, 0x01, 0x05});
       }, F::kMU, {"MU01;2:" + S(61775) + ";ID:69,Add.:DR07,Data:DR09"}, 1},
      {"P, L and LG give nothing", [](CLADProgram& p) {
         // These coils have no lines to print. The family named in the case merely picks a list
         // that must stay empty.
         PutCoil(p, 0, CoilCell(CoilPrefix::Normal, 'P', 1));
         PutCoil(p, 1, CoilCell(CoilPrefix::Normal, 'L', 1));
         PutCoil(p, 2, TwoLetterCoilCell("LG", 1));
         PutCoil(p, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
       }, F::kG, {}, 0},
  };
}

TEST(LadderPrintTextsTest, testEntriesOfEachFamily) {
  for (const TextsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto p = MakePrintProgram();
    c.setup(*p);
    LadderPrintTexts texts;
    // The build has to run before the lists are read, as it is what fills them.
    EXPECT_EQ(texts.BuildBlockPrintTexts(*p), c.count);
    EXPECT_EQ(texts.ListOf(c.family), c.expected);
    EXPECT_EQ(texts.LineCount(), static_cast<int>(c.expected.size()));
  }
}

TEST(LadderPrintTextsTest, testAnEmptyProgramAndASecondBuildGiveTheSameLists) {
  auto p = MakePrintProgram();
  LadderPrintTexts texts;
  // Nothing to print gives a count of 0, not an error.
  EXPECT_EQ(texts.BuildBlockPrintTexts(*p), 0);
  EXPECT_EQ(texts.LineCount(), 0);
  PutCoil(*p, 0, TwoLetterCoilCell("AS", 1));
  PutRecord(p->m_asParams, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  PutCoil(*p, 1, TwoLetterCoilCell("DR", 0x20));
  PutRecord(p->m_drParams, 0x20, {0, 0, 0});
  PutCoil(*p, 2, CoilCell(CoilPrefix::Normal, 'F', 1));
  EXPECT_EQ(texts.BuildBlockPrintTexts(*p), 3);
  // A copy is needed here, because the next build fills the same list anew. Lines that piled up
  // from build to build would make the two differ.
  const auto first = texts.m_printAS;
  EXPECT_EQ(texts.BuildBlockPrintTexts(*p), 3);
  EXPECT_EQ(texts.m_printAS, first);
  EXPECT_EQ(texts.m_printF.size(), 1u);
  EXPECT_EQ(texts.m_printDR, std::vector<std::string>{"DR20; ;00000"});
  // An error output of kind 0 means that none is set and prints as Nop.
  EXPECT_EQ(texts.m_printAS.front(), "AS01;" + S(62600) + "Nop;V1:00000 V2:00000 V3:00000 ");
}

TEST(LadderPrintTextsTest, testCoilsOutsideTheirTablesGiveNothing) {
  auto p = MakePrintProgram();
  PutCoil(*p, 0, TwoLetterCoilCell("MX", 0x20));  // MX has 15 blocks
  // Block numbers start at 1, so a timer 0 has no record.
  PutCoil(*p, 1, CoilCell(CoilPrefix::Normal, 'T', 0));
  PutCoil(*p, 2, LadderCell{7, 'T', 'Z', '1'});
  LadderPrintTexts texts;
  EXPECT_EQ(texts.BuildBlockPrintTexts(*p), 0);
  EXPECT_EQ(texts.LineCount(), 0);
}

TEST(LadderPrintTextsTest, testInsertPositionFollowsBlockNumbers) {
  LadderPrintTexts texts;
  // The list is filled by hand, with two lines for block 3 as a block of several lines would leave
  // them.
  texts.m_printAR = {"AR01;a", "AR03;a", "AR03;b", "AR0A;c"};
  EXPECT_EQ(texts.FindPrintInsertPos(F::kAR, 0), -1);
  // The result is the index of the last line whose number is not above the one given: 3 finds the
  // second AR03 line, 9 finds the same one, and 15 passes 0A. With no such line, or an unknown
  // family, it is -1.
  EXPECT_EQ(texts.FindPrintInsertPos(F::kAR, 3), 2);
  EXPECT_EQ(texts.FindPrintInsertPos(F::kAR, 9), 2);
  EXPECT_EQ(texts.FindPrintInsertPos(F::kAR, 15), 3);
  EXPECT_EQ(texts.FindPrintInsertPos(99, 1), -1);
}

TEST(LadderPrintTextsTest, testSummaryCutCountsGbBytes) {
  // The limit counts bytes as GB2312 would store the text, while the string itself is UTF-8, where
  // these Chinese characters take three bytes each.
  EXPECT_EQ(CutToGbBytes("abcdef", 4), "abcd");
  // Two-byte characters in GB2312: the third one would be cut in half.
  EXPECT_EQ(CutToGbBytes("a\xE5\xAE\x9A\xE6\x97\xB6\xE5\x99\xA8", 4), "a\xE5\xAE\x9A");
  // Two such characters are 4 bytes in GB2312 and just fit, although the string is 6 bytes long.
  EXPECT_EQ(CutToGbBytes("\xE5\xAE\x9A\xE6\x97\xB6", 4), "\xE5\xAE\x9A\xE6\x97\xB6");
  EXPECT_EQ(CutToGbBytes("", 30), "");
}

}  // namespace
}  // namespace qm::tests
