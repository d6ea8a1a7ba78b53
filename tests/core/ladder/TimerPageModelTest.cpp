/*
 * Checks the timer page, from its modes and presets to references, the reset input and the live
 * value. The table holds ten bytes per timer, indexed from 0 while timer numbers count from 1.
 * ShowElement selects the timer that the following choices act on. A mode choice answers an empty
 * optional when it is carried out, or else a refusal that leaves the table alone. Mode 7 joins two
 * neighbouring timers, so one choice can write two records.
 */
#include <core/ladder/TimerPageModel.h>

#include "PageModelFixture.h"

#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class TimerPageFixture : public PageModelFixture<TimerPageModel> {
protected:
  TimerPageFixture() : PageModelFixture(ElemType::T) {}
  std::uint8_t Rec(int index, int i) const { return page->m_Table[static_cast<std::size_t>(10 * index + i)]; }
  // Byte 2 carries the mode in its high nibble: 0x81 is mode 8.
  int ModeOf(int index) const { return Rec(index, 2) >> 4; }
  void Pair(int index) {
    page->ShowElement(index);
    ASSERT_FALSE(page->ChooseMode(TimerPageModel::kPairMode));
  }
};

struct PairCase {
  const char* name;
  std::vector<int> paired;  ///< timers (indexes) that start a pair beforehand
  int shown;
  int mode;                 ///< chosen in the mode list; -1: the "-[" radio
  bool refused;
  std::vector<int> modes;   ///< modes of T01..T06 and T1F afterwards
};

class TimerPairTest : public TimerPageFixture, public ::testing::TestWithParam<PairCase> {};

TEST_P(TimerPairTest, PairsAreMadeAndUndoneWhole) {
  const PairCase& c = GetParam();
  for (const int index : c.paired) Pair(index);
  page->ShowElement(c.shown);
  const std::vector<std::uint8_t> before = page->m_Table;
  // Leaving a pair through the mode list gives the chosen mode to the shown timer and mode 1 to
  // the other: mode 3 on T04 turns 7, 7 into 1, 3. The normal coil sets both halves to mode 1.
  const auto refusal = c.mode < 0 ? page->ChooseOutputType(0) : page->ChooseMode(c.mode);
  EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
  if (c.refused) {
    EXPECT_FALSE(refusal->text.empty());
    EXPECT_EQ(page->m_Table, before) << c.name;
  }
  std::vector<int> modes;
  // Index 30 is T1F, the last timer; it has no successor to pair with, so mode 7 is refused there.
  for (const int index : {0, 1, 2, 3, 4, 5, 30}) modes.push_back(ModeOf(index));
  EXPECT_EQ(modes, c.modes) << c.name;
  // Every timer in mode 7 belongs to a whole pair.
  for (int index = 0; index < 31; ++index) {
    if (ModeOf(index) != 7) continue;
    // Both halves hold the number of the second timer in byte 6. For T03 and T04 that is 4: index
    // 2 finds 2 + 2 and is the first, while index 3 finds 4 instead of 5, so the first is 3 - 1 =
    // 2.
    const int first = Rec(index, 6) == index + 2 ? index : index - 1;
    EXPECT_EQ(ModeOf(first), 7) << c.name;
    EXPECT_EQ(ModeOf(first + 1), 7) << c.name;
    EXPECT_EQ(Rec(index, 5), 'T') << c.name;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ModeSeven, TimerPairTest, ::testing::Values(
    PairCase{"pair T03", {}, 2, 7, false, {1, 1, 7, 7, 1, 1, 1}},
    PairCase{"the last timer", {}, 30, 7, true, {1, 1, 1, 1, 1, 1, 1}},
    PairCase{"leave from the first", {2}, 2, 2, false, {1, 1, 2, 1, 1, 1, 1}},
    PairCase{"leave from the second", {2}, 3, 3, false, {1, 1, 1, 3, 1, 1, 1}},
    PairCase{"next one paired", {2}, 1, 7, true, {1, 1, 7, 7, 1, 1, 1}},
    PairCase{"normal coil in a pair", {2}, 3, -1, false, {1, 1, 1, 1, 1, 1, 1}},
    PairCase{"normal coil alone", {}, 4, -1, false, {1, 1, 1, 1, 1, 1, 1}},
    PairCase{"pair again", {2}, 3, 7, false, {1, 1, 7, 7, 1, 1, 1}}
));
// clang-format on

class TimerPageModelTest : public TimerPageFixture, public ::testing::Test {};

TEST_F(TimerPageModelTest, APairNamesItsSecondTimerAndLeavesNoResetInputBehind) {
  Pair(2);
  for (const int index : {2, 3}) {
    EXPECT_EQ(Rec(index, 5), 'T');
    EXPECT_EQ(Rec(index, 6), 4);
  }
  EXPECT_EQ(page->m_nOutputType, 3);
  // Partner is an index, so T04 is 3 here while byte 6 holds its number, 4.
  EXPECT_EQ(page->Partner(), 3);
  EXPECT_EQ(page->RowCount(), 2);
  // Mode 2 takes its reset input from bytes 5 and 6, where a leftover 'T' and 4 would read as T04;
  // both records therefore go back to 'L' and 'o'.
  ASSERT_FALSE(page->ChooseMode(2));
  for (const int index : {2, 3}) {
    EXPECT_EQ(Rec(index, 5), 'L');
    EXPECT_EQ(Rec(index, 6), 'o');
  }
  EXPECT_EQ(page->m_nOutputType, 0);
  EXPECT_EQ(page->RowCount(), 1);
}

TEST_F(TimerPageModelTest, TheNormalCoilLeavesAnUnpairedNeighbourAlone) {
  page->ShowElement(5);
  ASSERT_FALSE(page->ChooseMode(3));
  page->ShowElement(4);
  ASSERT_FALSE(page->ChooseMode(2));
  EXPECT_FALSE(page->ChooseOutputType(0));
  EXPECT_EQ(ModeOf(4), 2);
  EXPECT_EQ(ModeOf(5), 3);
}

struct PresetCase {
  int timeBase;
  // The time base fixes the decimals: two for base 1, one for base 2, none for base 3. So 12.5
  // with base 2 becomes 0125, stored as 0x01 0x25, and 1.5 with base 1 becomes 0150. 1234.5 would
  // need a fifth digit and is refused.
  const char* typed;
  bool accepted;
  std::uint8_t b3, b4;
};

class TimerPresetTest : public TimerPageFixture, public ::testing::TestWithParam<PresetCase> {};

TEST_P(TimerPresetTest, AConstantIsStoredAsFourBcdDigits) {
  const PresetCase& c = GetParam();
  page->ShowElement(0);
  page->ChooseTimeBase(0, c.timeBase - 1);
  // A recognisable old preset, set after the time base is chosen: a refused text must leave 43 21
  // in place.
  page->m_Table[3] = 0x43;
  page->m_Table[4] = 0x21;
  EXPECT_EQ(page->EditValue(0, "prev", c.typed).accepted, c.accepted) << c.typed;
  EXPECT_EQ(Rec(0, 3), c.b3) << c.typed;
  EXPECT_EQ(Rec(0, 4), c.b4) << c.typed;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TimeBases, TimerPresetTest, ::testing::Values(
    PresetCase{2, "12.5",   true,  0x01, 0x25},
    PresetCase{2, "12",     true,  0x01, 0x20},
    PresetCase{1, "99.99",  true,  0x99, 0x99},
    PresetCase{1, "1.5",    true,  0x01, 0x50},
    PresetCase{3, "1234",   true,  0x12, 0x34},
    PresetCase{4, "",       true,  0x00, 0x00},
    PresetCase{2, "1234.5", false, 0x43, 0x21},
    PresetCase{3, "12.3",   false, 0x43, 0x21},
    PresetCase{1, "1a",     false, 0x43, 0x21}
));
// clang-format on

TEST_F(TimerPageModelTest, ReferencesTakeTheirTypeAndNumber) {
  page->ShowElement(0);
  EXPECT_EQ(page->Row(0).valueText, "00.00");
  EXPECT_EQ(page->Row(0).item, 0);
  page->ChooseItem(0, 3);  // T
  EXPECT_EQ(Rec(0, 3), 0xB1);
  EXPECT_EQ(page->EditSource(0, "01", "1F", 2).accepted, true);
  // A T reference keeps its number in byte 3 along with the type, so this byte changes with the
  // number; for DR below the number is in byte 7.
  EXPECT_EQ(Rec(0, 3), 0xEF);
  EXPECT_FALSE(page->EditSource(0, "1F", "20", 2).accepted);
  EXPECT_EQ(Rec(0, 3), 0xEF);
  page->ChooseItem(0, 7);  // DR
  EXPECT_EQ(Rec(0, 3), 0xA0);
  EXPECT_EQ(Rec(0, 4), 3);
  EXPECT_EQ(Rec(0, 7), 1);
  const HexNumberField::Edit f5 = page->EditSource(0, "01", "F5", 2);
  // A register number that is too large is pulled down to F0, whereas the timer number 20 was
  // refused above.
  EXPECT_EQ(f5.text, "F0");
  EXPECT_EQ(Rec(0, 7), 0xF0);
  EXPECT_FALSE(page->EditSource(0, "F0", "00", 2).accepted);
  EXPECT_EQ(page->EditSource(0, "F0", "0", 1).text, "0");  // the start of a number stays as typed
  EXPECT_EQ(Rec(0, 7), 0xF0);                               // and stands for none until one is typed
  EXPECT_EQ(page->HeldNumberRefusal().value_or(EditRefusal{}).text, "Out of range: enter a number from 01 to F0.");
  page->ChooseHint(0, {false, true, 2, 1, 2});  // AQ03
  EXPECT_EQ(page->Row(0).item, 6);
  EXPECT_EQ(page->Row(0).sourceText, "03");
  page->ChooseItem(0, 0);
  EXPECT_EQ(Rec(0, 3), 0);
  EXPECT_EQ(Rec(0, 4), 0);
  EXPECT_TRUE(page->Row(0).constant);
}

TEST_F(TimerPageModelTest, TheResetInputNumberFollowsItsLetter) {
  page->ShowElement(0);
  ASSERT_FALSE(page->ChooseMode(2));
  ASSERT_TRUE(p->IsStandardCapacity());
  // The + 1 steps over one entry ahead of the letters: M is at position 5 of the string and so is
  // entry 6.
  const int m = static_cast<int>(std::string_view("IXZQYMNJKTCRGF").find('M')) + 1;
  page->ChooseInputLetter(TimerPageModel::Input::Reset, m);
  EXPECT_EQ(Rec(0, 5), 'M');
  EXPECT_EQ(Rec(0, 6), 1);
  EXPECT_TRUE(page->EditInputNumber(TimerPageModel::Input::Reset, "01", "3F", 2).accepted);
  EXPECT_FALSE(page->EditInputNumber(TimerPageModel::Input::Reset, "3F", "40", 2).accepted);
  EXPECT_EQ(Rec(0, 6), 0x3F);
  // Mode 1 has no reset input: its letter cannot be set.
  ASSERT_FALSE(page->ChooseMode(1));
  page->ChooseInputLetter(TimerPageModel::Input::Reset, 0);
  EXPECT_EQ(Rec(0, 5), 'M');
  EXPECT_FALSE(page->UsesInput(TimerPageModel::Input::Reset));
}

TEST_F(TimerPageModelTest, TheLiveValueTakesThePointOfItsTimeBase) {
  p->m_runState.aTimers[0][0] = 1234;
  page->ShowElement(0);
  EXPECT_EQ(page->LiveValueText(0), "");  // only while it runs
  p->m_bSimulating = 1;
  // The raw value stays 1234 throughout and just the point moves: two decimals, then one, then
  // none.
  EXPECT_EQ(page->LiveValueText(0), "12.34");
  page->ChooseTimeBase(0, 1);
  EXPECT_EQ(page->LiveValueText(0), "123.4");
  page->ChooseTimeBase(0, 3);
  EXPECT_EQ(page->LiveValueText(0), "1234");
}

TEST_F(TimerPageModelTest, ThePreviousGenerationHasNoStopwatch) {
  p->m_nGeneration = 1;
  // Mode 8 is written straight into the byte because this generation's list does not offer it;
  // ModeSelection then answers -1.
  page->m_Table[2] = 0x81;
  page->ShowElement(0);
  EXPECT_EQ(page->ModeEntries(), 8);
  EXPECT_EQ(page->ModeSelection(), -1);
  EXPECT_EQ(page->ItemCount(), 13);
}

}  // namespace
}  // namespace qm::tests
