/*
 * Builds one function block at a time, sets the fields that matter and checks the texts
 * FbdParameterTable lays out for it. BlockTexts returns a flat list of texts with a row and an x
 * position; At looks one up by exact place and RowsOf tells how many rows the block takes.
 * Captions depend on the language held by the shared StringTable, so the fixture switches it to
 * Chinese around each test.
 */
#include <core/print/FbdParameterTable.h>

#include <core/model/CAR.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CNOT.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using T = FbdParameterTable;

/// The tables in Chinese, as the examples read; English again afterwards.
class FbdParameterTableTest : public ::testing::Test {
protected:
  // The string table is one shared instance, so the language set here would leak into later tests.
  // The destructor puts English back even when an assertion has ended the test early.
  FbdParameterTableTest() { StringTable::instance().setLanguage(Language::Chinese); }
  ~FbdParameterTableTest() override { StringTable::instance().setLanguage(Language::English); }

  // Only the name is set; the other fields keep their constructor defaults, and some expectations
  // rest on those, such as CV:00 for a block whose number is never assigned.
  template <class B>
  static std::unique_ptr<B> Block(const std::string& name) {
    auto block = std::make_unique<B>();
    block->m_strName = name;
    return block;
  }
  /// The text at (row, x); "<none>" when there is none.
  static std::string At(const std::vector<FbdTableText>& texts, int row, int x) {
    // The first match wins, so a second text at the same place would go unnoticed. The marker for
    // a missing text keeps it apart from one that is present but empty.
    for (const FbdTableText& t : texts) {
      if (t.row == row && t.x == x) return t.text;
    }
    return "<none>";
  }
};

TEST_F(FbdParameterTableTest, testTimerPresetsInEachTimeBase) {
  struct Case {
    float value;
    int base;
    const char* text;
  };
  // Bases 0 and 1 both print seconds, but under base 1 the decimals follow the value: 9.5 gives
  // 9.50 and 123.4 stays 123.4. Base 2 cuts 7.9 down to 7, base 3 prints minutes, and base 4
  // yields an empty text.
  for (const Case& c : {Case{5.5f, 0, "5.50秒"}, Case{12.34f, 0, "12.34秒"}, Case{123.4f, 1, "123.4秒"},
                        Case{9.5f, 1, "9.50秒"}, Case{7.9f, 2, "7秒"}, Case{5, 3, "5分"}, Case{1, 4, ""}})
    EXPECT_EQ(T::PresetText(c.value, c.base), c.text) << c.value << " " << c.base;
  // A word unit stands a blank apart.
  StringTable::instance().setLanguage(Language::English);
  EXPECT_EQ(T::PresetText(5.0f, 0), "5.00 Second");
  EXPECT_EQ(T::PresetText(5, 3), "5 Minute");
  // Needed before the block checks below, whose captions and units are expected in Chinese.
  StringTable::instance().setLanguage(Language::Chinese);
  auto timer = Block<CTimer>("B001");
  timer->m_nMode = 6;
  timer->m_fPreset = 5.5f;
  // Each preset has its own time base. The first is left at its default and reads as seconds,
  // while base 3 turns the second preset into minutes.
  timer->m_nTimeBase2 = 3;
  timer->m_fPreset2 = 5;
  const auto texts = T::BlockTexts(*timer);
  EXPECT_EQ(At(texts, 0, T::kNameX), "B001");
  EXPECT_EQ(At(texts, 0, 23), "定时器(Flash定时器模式3):");
  EXPECT_EQ(At(texts, 0, 232), "5.50秒");
  EXPECT_EQ(At(texts, 0, 262), "5分");
  timer->m_nMode = 5;  // only mode 6 has a second preset
  EXPECT_EQ(At(T::BlockTexts(*timer), 0, 262), "<none>");
  timer->m_nMode = 9;  // a mode without a text of its own
  EXPECT_EQ(At(T::BlockTexts(*timer), 0, 23), "定时器():");
}

TEST_F(FbdParameterTableTest, testCounterComparatorAndClockLines) {
  auto counter = Block<CCounter>("B002");
  counter->m_nMode = 7;
  counter->m_fFixedTime = 1.5f;
  counter->m_nUpper = 100;
  counter->m_nLower = 20;
  auto texts = T::BlockTexts(*counter);
  EXPECT_EQ(At(texts, 0, 23), "计数器(1KHz输入比较计数器):");
  // Mode 7 joins fixed time, upper and lower limit in one text, while mode 0 prints only
  // m_nPreset. The counter's value stands at x 231, not at 232 as for the comparator, and At finds
  // nothing if x is off by one.
  EXPECT_EQ(At(texts, 0, 231), "1.50S  100  20");
  counter->m_nMode = 0;
  counter->m_nPreset = 25;
  EXPECT_EQ(At(T::BlockTexts(*counter), 0, 231), "25");

  auto comparator = Block<CAnalogCompare>("B003");
  comparator->m_fRefValue = 2.5f;
  comparator->m_nMode = 1;
  texts = T::BlockTexts(*comparator);
  EXPECT_EQ(At(texts, 0, 24), "模拟量比较器(Ax<=Ay):");
  EXPECT_EQ(At(texts, 0, 232), "2.50V");

  auto clock = Block<CRTC>("B004");
  clock->m_nMode = 1;
  // Weekday 1 prints as MO and 5 as FR. Hours and minutes are not zero-padded, so 8 with the
  // untouched on-minute reads 8:0.
  clock->m_nOnWeekday = 1;
  clock->m_nOnHour = 8;
  clock->m_nOffWeekday = 5;
  clock->m_nOffHour = 17;
  clock->m_nOffMinute = 30;
  texts = T::BlockTexts(*clock);
  EXPECT_EQ(At(texts, 0, 24), "实时时钟(星期间隔动作模式)");
  EXPECT_EQ(At(texts, 0, 232), "MO-FR  8:0  17:30");
  clock->m_nMode = 2;
  // In mode 2 the same place shows years, then month.day pairs. The years are strings, which keeps
  // the leading zero of 08.
  clock->m_strOnYear = "08";
  clock->m_strOffYear = "09";
  clock->m_nOnMonth = 3;
  clock->m_nOnDay = 1;
  clock->m_nOffMonth = 12;
  clock->m_nOffDay = 31;
  EXPECT_EQ(At(T::BlockTexts(*clock), 0, 232), "08-09  3.1  12.31");
}

TEST_F(FbdParameterTableTest, testOneLineKindsAndSimpleCaptions) {
  auto reg = Block<CDR>("B005");
  reg->m_nRegister = 1;
  // The register number is padded to two digits and the preset to six, so 123 becomes 000123.
  reg->m_nPreset = 123;
  auto texts = T::BlockTexts(*reg);
  EXPECT_EQ(At(texts, 0, 24), "DR:01");
  EXPECT_EQ(At(texts, 0, 232), "000123");

  auto shift = Block<CShift>("S01");
  shift->m_nCoilKind = 0;
  shift->m_nFirstCoil = 1;
  EXPECT_EQ(At(T::BlockTexts(*shift), 0, 232), "Q  1");

  auto hmi = Block<CHMI>("H01");
  EXPECT_EQ(At(T::BlockTexts(*hmi), 0, 24), "H(Output type: 显示)");

  const auto notGate = T::BlockTexts(*Block<CNOT>("B006"));
  EXPECT_EQ(At(notGate, 0, 24), "NOT");
  EXPECT_EQ(T::RowsOf(notGate), 1);
}

TEST_F(FbdParameterTableTest, testSeveralLineKinds) {
  auto modbus = Block<CMU>("B007");
  modbus->m_nNumber = 1;
  // Slave id and address print in hexadecimal: 10 becomes 0A. Each value has a row of its own, and
  // the caption shares row 0 with the first.
  modbus->m_nSlaveId = 10;
  modbus->m_nAddress = 0x1A;
  modbus->m_nDataDr = 3;
  auto texts = T::BlockTexts(*modbus);
  EXPECT_EQ(At(texts, 0, 24), "Modbus:01");
  EXPECT_EQ(At(texts, 0, 232), "ID:0A");
  EXPECT_EQ(At(texts, 1, 232), "Add:1A");
  EXPECT_EQ(At(texts, 2, 232), "Data:DR03");
  EXPECT_EQ(T::RowsOf(texts), 3);

  auto cv = Block<CCV>("B008");
  cv->m_nMax2 = 4000;
  texts = T::BlockTexts(*cv);
  EXPECT_EQ(At(texts, 0, 24), "CV:00");
  EXPECT_EQ(At(texts, 4, 232), "Max.2:4000");
  EXPECT_EQ(T::RowsOf(texts), 5);

  auto ramp = Block<CAR>("B009");
  ramp->m_fGain = 1.5f;
  EXPECT_EQ(At(T::BlockTexts(*ramp), 5, 232), "Gain:1.50");
  auto mx = Block<CMX>("B010");
  // The label is one higher than the field's number: m_nV3 prints as V4, on row 3.
  mx->m_nV3 = 2;
  EXPECT_EQ(At(T::BlockTexts(*mx), 3, 232), "V4:2");
}

TEST_F(FbdParameterTableTest, testPwmRowsByMode) {
  auto pwm = Block<CPWM>("P01");
  pwm->m_nMode = 1;
  pwm->m_anPeriod[0] = 100;
  pwm->m_anWidthType[0] = CPWM::kA;
  pwm->m_anWidth[0] = 3;
  // Index 7 is the last of mode 1's eight rows and is labelled pwm8. A typed period takes three
  // digits after its letter (B012), a typed width two (A03).
  pwm->m_anPeriodType[7] = CPWM::kB;
  pwm->m_anPeriod[7] = 12;
  pwm->m_anWidth[7] = 5;
  auto texts = T::BlockTexts(*pwm);
  EXPECT_EQ(At(texts, 0, 24), "PWM(mode 1):");
  EXPECT_EQ(At(texts, 0, 232), "pwm1: 100   A03");
  EXPECT_EQ(At(texts, 7, 232), "pwm8: B012  5");
  EXPECT_EQ(T::RowsOf(texts), 8);
  pwm->m_nMode = 2;
  // Mode 2 reads index 0 only and has two rows, PE and PH. The width type is still kA from above,
  // so it must be reset for 50 to print as a plain number.
  pwm->m_anWidthType[0] = CPWM::kNumber;
  pwm->m_anWidth[0] = 50;
  texts = T::BlockTexts(*pwm);
  EXPECT_EQ(At(texts, 0, 24), "PWM(mode 2):");
  EXPECT_EQ(At(texts, 0, 232), "PE=100");
  EXPECT_EQ(At(texts, 1, 232), "PH=50");
  EXPECT_EQ(T::RowsOf(texts), 2);
  // The number after the prefix is hexadecimal, 31 giving 1F. A type and number without a word
  // give an empty string.
  EXPECT_EQ(T::PwmWord(2, 31), "V1F");
  EXPECT_EQ(T::PwmWord(4, 1), "AT01");
  EXPECT_EQ(T::PwmWord(5, 2), "AQ02");
  EXPECT_EQ(T::PwmWord(1, 2), "");
}

TEST_F(FbdParameterTableTest, testLabelRowsOfSixtyBytes) {
  auto gate = Block<CNOT>("B011");
  struct Case {
    std::size_t bytes;
    std::vector<std::size_t> pieces;
  };
  // Label rows follow the block's own, here the single NOT row. 130 bytes split into 60, 60 and
  // 10, making four rows in all; an empty label adds none.
  for (const Case& c : {Case{0, {}}, Case{60, {60}}, Case{61, {60, 1}}, Case{130, {60, 60, 10}}}) {
    std::string label;
    // The alphabet's 26 letters do not divide 60, so the pieces start with a, i and q, and a
    // repeated or swapped piece shows up.
    for (std::size_t i = 0; i < c.bytes; ++i) label += static_cast<char>('a' + i % 26);
    gate->m_strLabel2 = label;
    const auto texts = T::BlockTexts(*gate);
    EXPECT_EQ(T::RowsOf(texts), 1 + static_cast<int>(c.pieces.size())) << c.bytes;
    std::size_t at = 0;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      EXPECT_EQ(At(texts, 1 + static_cast<int>(k), 24), label.substr(at, c.pieces[k])) << c.bytes;
      at += c.pieces[k];
    }
  }
  // GB2312 labels are printed converted.
  gate->m_strLabel2 = "\xB1\xC3";
  EXPECT_EQ(At(T::BlockTexts(*gate), 1, 24), "泵");
}

}  // namespace
}  // namespace qm::tests
