/*
 * Checks which blocks of an FBD program get a row in the block list, in what order, what each row
 * says, and what the parameter pane prints for it. Each test adds blocks to the fixture's program,
 * sets their fields, and then either takes the bare name order from Order() or has Filled() build
 * the order and fill rows and entries from it. The counts in the shared model decide which operand
 * numbers are listed, so a test that needs another kind sets its count before listing.
 */
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CLink.h>
#include <core/model/CModelType.h>
#include <core/model/CMU.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/tools/BlockListModel.h>
#include <core/tools/BlockListPane.h>
#include <core/tools/BlockListTexts.h>

#include <support/FbdTestDiagram.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <vector>

namespace qm::tests {
namespace {

// EntryOf() reads the list member, so it may be called after Filled() has made one. Order() works
// on a list of its own and needs no such preparation.
class BlockListModelTest : public ::testing::Test {
protected:
  // Block names carry hexadecimal numbers while these counts are decimal: 12 inputs admit I0C and
  // drop I0D, and 63 J operands reach J3F. The PWM, link and shift counts are not set here; tests
  // with P, L or S blocks set them to 1.
  BlockListModelTest() {
    model.m_nInputs = 12;
    model.m_nAnalogInputs = 2;
    model.m_nOutputs = 4;
    model.m_nMarkers = 16;
    model.m_nJ = 63;
    model.m_nK = 63;
    model.m_nNi = 31;
    model.m_nNq = 15;
    model.m_nLg = 15;
    model.m_nMv = 31;
  }
  template <class T = CItemBase>
  T& Add(int type, const std::string& name) {
    // The cast to a reference throws std::bad_cast if the type number does not create a T, so a
    // wrong pair of number and class fails at once. The reference is to the program's own block,
    // so fields set later are seen by the next list built.
    return dynamic_cast<T&>(AddFbdBlock(program, type, name, {100, 100}));
  }
  /// The names of the block order, for the selection given or every block.
  std::vector<std::string> Order(const std::deque<int>* selection = nullptr) {
    // A local list, so the order is seen without FillBlockList() having run and the list member
    // stays as it was.
    BlockListModel list(program, model, selection);
    list.BuildBlockOrder();
    std::vector<std::string> names;
    for (int index : list.BlockOrder()) names.push_back(program.m_Blocks.At(index)->m_strName);
    return names;
  }
  /// The list filled over every block.
  BlockListModel& Filled() {
    // The former list is destroyed here, so a reference kept from an earlier Filled() call must
    // not be used after this one. The order has to be built before the rows, which are filled from
    // it.
    list = std::make_unique<BlockListModel>(program, model, nullptr);
    list->BuildBlockOrder();
    list->FillBlockList();
    return *list;
  }
  // Looks the block up through the entry's index into the program, not through the row text. A
  // missing row throws, which fails the test, since there is no entry to return a reference to.
  const BlockListEntry& EntryOf(const std::string& name) {
    for (const BlockListEntry& entry : list->Entries()) {
      if (program.m_Blocks.At(entry.blockIndex)->m_strName == name) return entry;
    }
    throw std::logic_error("no row for " + name);
  }
  static std::vector<std::string> Lines(const std::string& text) {
    // Every line, an empty last one as well.
    std::vector<std::string> lines(1);
    // Each newline opens the next line at once, so "Label:\n" yields "Label:" and "". A pane that
    // ends in an empty label line therefore shows a last empty string.
    for (char c : text) {
      if (c == '\n') {
        lines.emplace_back();
      } else {
        lines.back() += c;
      }
    }
    return lines;
  }

  CFBDProgram program;
  CModelType model;
  // Null until Filled() runs. Declared last, it is destroyed before the program and the model it
  // was built on.
  std::unique_ptr<BlockListModel> list;
};

// --- the block order ---------------------------------------------------------------

TEST_F(BlockListModelTest, testTheSelectionIsOrderedByKindAndNumber) {
  Add(24, "B003");
  Add(2, "I01");
  Add(5, "Q02");
  Add(2, "I02");
  // The selection holds block indices, not names: I02 has index 3 and is left out, and index 7 is
  // past the four blocks and is skipped. The result follows kind and number, not the order of the
  // indices.
  const std::deque<int> selection{0, 1, 2, 7};  // 7: no such block any more
  EXPECT_EQ(Order(&selection), (std::vector<std::string>{"I01", "Q02", "B003"}));
  // An empty selection is not the same as a null one: it lists nothing, where null lists every
  // block.
  const std::deque<int> splitOnly{};
  EXPECT_TRUE(Order(&splitOnly).empty());
}

TEST_F(BlockListModelTest, testOperandKindsFollowTheirPassesAndModelCounts) {
  // The names go in out of order, so the sorted result cannot come from the order of adding. Names
  // with H become type 4, the others type 2.
  for (const char* name : {"HS-I0C", "I0D", "HS-I01", "I0C", "I01"}) Add(name[0] == 'H' ? 4 : 2, name);
  Add(62, "NI01");
  Add(60, "J3F");
  Add(33, "V02");
  Add(33, "V03");  // above the analog input count
  Add(3, "Ai01");
  Add(5, "Q05");   // above the output count
  // B500 is dropped and B499 kept, so the B numbers listed end at 499 whatever the model counts
  // say.
  Add(24, "B500");
  Add(24, "B499");
  Add(64, "LG0F");
  Add(65, "MV01");
  EXPECT_EQ(Order(), (std::vector<std::string>{"I01", "I0C", "J3F", "Ai01", "V02", "NI01", "HS-I01", "HS-I0C", "LG0F",
                                               "MV01", "B499"}));
  // The previous generation has none of the network and function kinds.
  model.m_nJ = model.m_nK = model.m_nNi = model.m_nNq = model.m_nLg = model.m_nMv = 0;
  // With those counts at zero J3F, NI01, LG0F and MV01 drop out, while the other rows keep their
  // places.
  EXPECT_EQ(Order(), (std::vector<std::string>{"I01", "I0C", "Ai01", "V02", "HS-I01", "HS-I0C", "B499"}));
  // The number is written as two upper-case hexadecimal digits after the kind's prefix: 31 gives
  // 1F, 10 gives 0A and 16 gives 10.
  EXPECT_EQ(BlockListModel::OperandBlockName(62, 31), "NI1F");
  EXPECT_EQ(BlockListModel::OperandBlockName(3, 10), "Ai0A");
  EXPECT_EQ(BlockListModel::OperandBlockName(4, 16), "HS-I10");
}

TEST_F(BlockListModelTest, testConstantsSortByTheirLastTwoDigitsAndSplitPointsHideNothing) {
  Add(14, "High002");
  Add(14, "High010");
  Add(14, "High001");
  Add(14, "High100");
  Add(15, "Low003");
  Add(15, "Low001");
  // The split point gets index 6 and the input index 7. A lookup that took the first block of that
  // name would return type 36, so the check below on type 2 shows that split points are passed
  // over.
  Add(36, "I01");  // a split point named like the input after it
  Add(2, "I01");
  EXPECT_EQ(Order(), (std::vector<std::string>{"I01", "High100", "High001", "High002", "High010", "Low001", "Low003"}));
  EXPECT_EQ(program.m_Blocks.At(BlockListModel(program, model, nullptr).FindBlockIndexByName("I01"))->m_nType, 2);
}

TEST_F(BlockListModelTest, testEveryHighBlockIsListedOnceHoweverMany) {
  char name[16];
  for (int n = 150; n >= 1; --n) {
    std::snprintf(name, sizeof name, "High%03d", n);
    Add(14, name);
  }
  const std::vector<std::string> order = Order();
  ASSERT_EQ(order.size(), 150u);
  EXPECT_EQ(order.front(), "High100");  // sort number 0
  // The set drops repeats, so 150 distinct names in 150 rows mean that no block is listed twice
  // and none is missing.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 150u);
  // Equal sort numbers keep the scan order: High101 was added before High001.
  EXPECT_EQ(order[1], "High101");
  EXPECT_EQ(order[2], "High001");
}

// --- rows and their texts -------------------------------------------------------------

TEST_F(BlockListModelTest, testModesPickRowTextsAndPictures) {
  // Stored modes count from 0 and the list shows most of them one higher: the 2 here becomes mode
  // text "3". Timer mode 7, counter mode 8 and clock mode 4 are the coil modes.
  Add<CTimer>(20, "B001").m_nMode = 2;
  Add<CTimer>(20, "B002").m_nMode = 7;
  Add<CCounter>(21, "B003").m_nMode = 7;
  Add<CCounter>(21, "B004").m_nMode = 8;
  Add<CAnalogCompare>(23, "B005").m_nMode = 2;
  Add<CAnalogCompare>(23, "B006").m_nMode = 3;
  Add<CRTC>(22, "B007").m_nMode = 4;
  Add<CTimer>(20, "B008").m_nMode = 8;  // the stopwatch
  Add(59, "B009");                       // a filter: no row
  Add(60, "J01");
  Add(62, "NI01");
  Add(66, "B010");
  Add<CCounter>(21, "B011").m_nMode = 9;  // A/B phase counting
  Add<CRTC>(22, "B012").m_nMode = 5;      // sunrise and sunset
  Add<CTimer>(20, "B013").m_nMode = 9;    // no such mode: no row
  Add<CAnalogCompare>(23, "B014").m_nMode = 8;  // an edition's own mode, without a name
  const BlockListModel& filled = Filled();
  struct Expected {
    const char* text;
    int picture;
  };
  // Sixteen blocks give fourteen rows, as B009 and B013 have none. J01 and NI01 come first
  // although they were added after B001 to B009.
  const Expected expected[] = {{"J01", 48},
                               {"NI01", 43},
                               {"B001 Off-delay timer mode 1", 1},
                               {"B002 Coil mode", 0},
                               {"B003 1 kHz input compare counter", 3},
                               {"B004 Coil mode", 2},
                               {"B005 Ax>=Ay", 6},
                               {"B006 Ref.>=Ax", 5},
                               {"B007 Coil mode", 4},
                               {"B008 Stopwatch", 1},
                               {"B010", 47},
                               {"B011 A/B phase counting", 2},
                               {"B012 Sunrise/sunset mode", 4},
                               {"B014", 5}};
  // The sizes are asserted before the loop because it reads rows and expected values with one
  // index; a short list would be read past its end.
  ASSERT_EQ(filled.Rows().size(), std::size(expected));
  ASSERT_EQ(filled.Entries().size(), filled.Rows().size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(filled.Rows()[i].text, expected[i].text);
    EXPECT_EQ(filled.Rows()[i].picture, expected[i].picture) << expected[i].text;
  }
  EXPECT_EQ(EntryOf("J01").kindText, "JInput");
  EXPECT_EQ(EntryOf("B001").modeText, "3");
  EXPECT_EQ(EntryOf("B001").modeNumber, 3);
  // A coil mode shows "0" as its text, but its number is still the stored mode plus one: 7 gives 8
  // here, 8 gives 9 for B004 and 4 gives 5 for B007.
  EXPECT_EQ(EntryOf("B002").modeText, "0");
  EXPECT_EQ(EntryOf("B002").modeNumber, 8);
  EXPECT_EQ(EntryOf("B004").modeText, "0");
  EXPECT_EQ(EntryOf("B004").modeNumber, 9);
  EXPECT_EQ(EntryOf("B007").modeText, "0");
  EXPECT_EQ(EntryOf("B007").modeNumber, 5);
  EXPECT_EQ(EntryOf("B006").modeText, "4");
  // The modes the dialogs added show their own numbers and panes.
  EXPECT_EQ(EntryOf("B008").modeText, "8");
  EXPECT_EQ(EntryOf("B011").modeText, "9");
  EXPECT_EQ(EntryOf("B012").modeText, "5");
  EXPECT_EQ(EntryOf("B014").modeText, "8");
  // Finds the row by the start of its text, so the checks do not depend on row numbers. Without a
  // match it returns no lines, and the at() call below then throws instead of reading past the
  // end.
  const auto pane = [&](const char* name) {
    for (std::size_t row = 0; row < filled.Rows().size(); ++row) {
      if (filled.Rows()[row].text.starts_with(name)) return Lines(filled.FillParameterList(static_cast<int>(row)));
    }
    return std::vector<std::string>{};
  };
  EXPECT_EQ(pane("B012"), (std::vector<std::string>{"RTC", "mode:  5", "Label:", ""}));  // no set times
  EXPECT_EQ(pane("B008").at(1), "mode:  8");
}

// Time base 0 keeps two decimals, base 1 one, and bases 2 and 3 none, where the fraction is cut
// and not rounded: 59.9 becomes 59. The hundredths must not be cut from the raw float, because
// 99.99f is stored slightly below 99.99 and would come out as 99.98.
TEST_F(BlockListModelTest, testTimerPresetsKeepTheirDecimalsPerTimeBase) {
  // clang-format off
  const struct { float preset; int base; const char* text; } cases[] = {
      {5.5f, 0, "5.50"}, {12.34f, 0, "12.34"}, {99.99f, 0, "99.99"}, {0.0f, 0, "0.00"},
      {7.5f, 1, "7.5"},  {45.6f, 1, "45.6"},   {123.4f, 1, "123.4"},
      {3.0f, 2, "3"},    {59.9f, 3, "59"}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(BlockListTexts::PresetText(c.preset, c.base), c.text) << c.preset;
  // Intervals, gains and references keep their hundredths the same way.
  for (const float v : {16.05f, 99.99f, 0.29f, 9.99f}) {
    char want[16];
    // "%.2f" rounds to the nearest hundredth, so values whose float lies just below the decimal,
    // such as 0.29f, still expect their full digits.
    std::snprintf(want, sizeof want, "%.2f", static_cast<double>(v));
    EXPECT_EQ(BlockListTexts::Hundredths(v), want);
  }
  auto& timer = Add<CTimer>(20, "B001");
  timer.m_nMode = 6;
  timer.m_nTimeBase = 2;
  timer.m_nTimeBase2 = 3;
  timer.m_fPreset = 3.0f;
  timer.m_fPreset2 = 12.34f;
  Filled();
  EXPECT_EQ(EntryOf("B001").timeBase1Text, "1Second");
  EXPECT_EQ(EntryOf("B001").timeBase2Text, "1Minute");
  EXPECT_EQ(EntryOf("B001").value1Text, "3");
  // Both time bases are without decimals, so the second preset of 12.34 is shown as 12.
  EXPECT_EQ(EntryOf("B001").value2Text, "12");
}

TEST_F(BlockListModelTest, testClockPwmLinkShiftAndMuTexts) {
  auto& rtc = Add<CRTC>(22, "B001");
  rtc.m_nOnWeekday = 1;
  rtc.m_nOffWeekday = 5;
  rtc.m_nOnHour = 8;
  rtc.m_nOnMinute = 5;
  auto& pwm = Add<CPWM>(11, "P01");
  pwm.m_anPeriod = {10, 100, 10000, 5, 12, 3, 4, 7};
  // The type decides how the period at the same index is written: 0 is a plain number padded to
  // five characters, 6 turns 5 into "B005 ", 2 turns 12 into "V012  " and 4 turns 4 into "AT04 ".
  pwm.m_anPeriodType = {0, 0, 0, 6, 2, 3, 4, 5};
  model.m_nPwm = 1;
  auto& link = Add<CLink>(13, "L01");
  link.m_nCoilKind = 1;
  link.m_nStartCoil = 9;
  model.m_nL = 1;
  Add<CShift>(12, "S01").m_nCoilKind = 2;
  model.m_nShift = 1;
  Add<CMU>(57, "B002").m_nModeLen = 35;
  Filled();
  EXPECT_EQ(EntryOf("B001").weekdaysText, "MO-FR");
  // Hours and minutes are written without leading zeros, so 8 and 5 give "8:5" and not "08:05".
  EXPECT_EQ(EntryOf("B001").onTimeText, "8:5");
  const auto& periods = EntryOf("P01").pwmPeriodText;
  EXPECT_EQ(periods[0], "10   ");
  EXPECT_EQ(periods[1], "100  ");
  EXPECT_EQ(periods[2], "10000");
  EXPECT_EQ(periods[3], "B005 ");
  EXPECT_EQ(periods[4], "V012  ");
  EXPECT_EQ(periods[6], "AT04 ");
  EXPECT_EQ(EntryOf("L01").linkStartCoilText, "X9");
  EXPECT_EQ(EntryOf("L01").modeText, "send");
  EXPECT_EQ(EntryOf("S01").shiftKindText, "M");
  EXPECT_EQ(EntryOf("B002").modeText, "3");
  EXPECT_EQ(EntryOf("B002").muSlaveIdText, "1");
}

// --- the pane ------------------------------------------------------------------------

TEST_F(BlockListModelTest, testPanesOfTimerCounterInputAndAPlainRowAfterATimer) {
  auto& timer = Add<CTimer>(20, "B001");
  timer.m_fPreset = 5.5f;
  timer.m_strLabel2 = "delay";
  auto& counter = Add<CCounter>(21, "B002");
  counter.m_nMode = 7;
  counter.m_fFixedTime = 2.5f;
  counter.m_nUpper = 300;
  counter.m_nLower = 100;
  Add(2, "I01").m_strLabel2 = "start";
  Add(64, "LG01");
  Add(66, "B003");
  const BlockListModel& filled = Filled();
  // Rows: I01, LG01, B001, B002, B003.
  EXPECT_EQ(Lines(filled.FillParameterList(0)), (std::vector<std::string>{"Input", "Label:", "  start"}));
  // How the label is indented depends on the kind: a timer puts one blank before it, an input two,
  // and the counter below with no label ends in an entirely empty line.
  EXPECT_EQ(Lines(filled.FillParameterList(2)),
            (std::vector<std::string>{"Timer", "mode:  1", "Time base: 0.01Second", "Preset Value: 5.50", "Label:",
                                      " delay"}));
  EXPECT_EQ(Lines(filled.FillParameterList(3)),
            (std::vector<std::string>{"Counter", "mode:  8", "Fixed Time: 2.50", "Upper Value: 300",
                                      "Lower Value: 100", "Label:", ""}));
  // Each row starts afresh: no timer text reaches the LG row.
  EXPECT_EQ(Lines(filled.FillParameterList(1)), (std::vector<std::string>{"LG", "Label:", "  "}));
  // at() throws if the pane has fewer than six lines, so a short pane fails the test instead of
  // being read past its end.
  EXPECT_EQ(Lines(filled.FillParameterList(4)).at(5), "Pre Value5:  0");
  EXPECT_EQ(filled.FillParameterList(5), "");  // no such row
}

TEST_F(BlockListModelTest, testThePwmTableLinesUpUnderItsHeaders) {
  auto& pwm = Add<CPWM>(11, "P01");
  pwm.m_nMode = 1;
  pwm.m_anPeriod = {10, 100, 1000, 10000, 1, 2, 3, 4};
  pwm.m_anWidth = {5, 50, 500, 5000, 0, 1, 2, 3};
  pwm.m_anWidthType[1] = 6;
  model.m_nPwm = 1;
  const std::vector<std::string> lines = Lines(Filled().FillParameterList(0));
  // Thirteen lines are the title, the mode, the header, eight table rows, "Label:" and the label
  // itself.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], "mode:  1");
  // The three selector columns take 13 characters and the period column seven, so the width column
  // starts at 20. The rows below must use the same positions to stand under their headers.
  EXPECT_EQ(lines[2].find("T(ms)"), 13u);
  EXPECT_EQ(lines[2].find("t(ms)"), 20u);
  EXPECT_EQ(lines[3], " 0   0   0   10     5    ");
  EXPECT_EQ(lines[4].substr(13), "100    B050 ");
  EXPECT_EQ(lines[6], " 0   1   1   10000  5000 ");
  EXPECT_EQ(lines[10].substr(0, 12), " 1   1   1  ");
  // The block is changed in the program, so the list is filled again to show it. In mode 2 the
  // pane prints the first period and width alone, without the selector columns.
  pwm.m_nMode = 2;
  const std::vector<std::string> short_ = Lines(Filled().FillParameterList(0));
  EXPECT_EQ(short_, (std::vector<std::string>{"PWM", "mode:  2", "PN     PF", "10     5    ", "Label:", "  "}));
}

}  // namespace
}  // namespace qm::tests
