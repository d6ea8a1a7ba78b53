// The counter dialog: the mode list within the 1 kHz budget, the three input
// layouts and the values of the comparing mode.
#include "CounterDialogModel.h"

#include "FbdUploadDecoder.h"

#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

using Op = PinStep::Op;
using L = CounterDialogModel::Layout;

constexpr int kCounterModeLabel = 64734;
constexpr int kCounterPresetLabel = 64735;
// Labels of the three settings that FollowMode shows in the comparing mode and hides in the
// others.
constexpr int kIntervalLabel = 64974;
constexpr int kOnLabel = 64975;
constexpr int kOffLabel = 64976;
// ModeItems compares the program's 1 kHz units with this number.
constexpr int kHighSpeedBudget = 2;
constexpr IntegerField kSetting{6, false, 0, 999999};

// Builds a step for the input side. The last member stays false here, while the coil steps set it
// to true by hand to reach an output.
constexpr PinStep In(Op op, int pin, int to = 0) { return {op, pin, to, false}; }

// The value input that carries the preset (ordinary 4, comparing 3, A/B
// phase 3) keeps its link in every change.
constexpr PinStep kOrdinaryComparing[] = {In(Op::Unlink, 3), In(Op::Drop, 3),  In(Op::Renumber, 4, 3),
                                          In(Op::Add, 4),    In(Op::Add, 5),   In(Op::Relay, 3),
                                          In(Op::Relay, 1),  In(Op::Relay, 2)};
// Input 2 has to be dropped before 3 moves down to its number, and 3 has to move before 4 can take
// its place. In any other order two inputs would share a number.
constexpr PinStep kOrdinaryAB[] = {In(Op::Unlink, 3),     In(Op::Unlink, 2),     In(Op::Drop, 2), In(Op::Relay, 1),
                                   In(Op::Renumber, 3, 2), In(Op::Renumber, 4, 3), In(Op::Relay, 3)};
// Inputs 4 and 5, which carry On and Off, go first. The preset's input then moves from 3 to 4, and
// a new input 3 fills the gap it leaves.
constexpr PinStep kComparingOrdinary[] = {In(Op::Unlink, 4), In(Op::Drop, 4),   In(Op::Unlink, 5),
                                          In(Op::Drop, 5),   In(Op::Renumber, 3, 4), In(Op::Add, 3),
                                          In(Op::Relay, 4),  In(Op::Relay, 1),  In(Op::Relay, 2)};
// The preset sits at input 3 in both layouts, so nothing is renumbered and just the On and Off
// inputs go.
constexpr PinStep kComparingAB[] = {In(Op::Unlink, 4), In(Op::Drop, 4),  In(Op::Unlink, 5), In(Op::Drop, 5),
                                    In(Op::Relay, 3),  In(Op::Relay, 1), In(Op::Relay, 2)};
constexpr PinStep kABComparing[] = {In(Op::Add, 4), In(Op::Add, 5), In(Op::Relay, 3), In(Op::Relay, 1),
                                    In(Op::Relay, 2)};
// Input 3 moves to 4 with its link before the new input 3 is added, otherwise the number would be
// taken twice.
constexpr PinStep kABOrdinary[] = {In(Op::Renumber, 3, 4), In(Op::Add, 3), In(Op::Relay, 1), In(Op::Relay, 2),
                                   In(Op::Relay, 4)};
// Coil mode counts nothing: it takes no preset and drives no output 1.
constexpr PinStep kCoilLinks[] = {In(Op::Unlink, 4), {Op::Unlink, 1, 0, true}};

// Equal layouts return early, so each case has two targets left and its second branch stands for
// the one not tested.
std::span<const PinStep> LayoutSteps(L from, L to) noexcept {
  if (from == to) return {};
  switch (from) {
    case L::Ordinary: return to == L::Comparing ? std::span<const PinStep>(kOrdinaryComparing) : kOrdinaryAB;
    case L::Comparing: return to == L::Ordinary ? std::span<const PinStep>(kComparingOrdinary) : kComparingAB;
    case L::ABPhase: return to == L::Comparing ? std::span<const PinStep>(kABComparing) : kABOrdinary;
  }
  return {};
}

bool IsOneKilohertz(int mode) noexcept { return mode == 6 || mode == 7; }
bool IsRetentive(int mode) noexcept { return mode == 2 || mode == 3 || mode == 5; }

// Pads with leading zeros, so 42 becomes 000042. With `cut`, a longer number keeps its first six
// characters.
std::string SixDigits(int value, bool cut) {
  std::string text = std::to_string(value);
  if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
  if (cut && text.size() > 6) text.resize(6);
  return text;
}

// Adds a leading zero when one digit stands before the point, so that 1.50 becomes 01.50 and fills
// the mask ##.##.
std::string IntervalText(float seconds) {
  std::string text = DigitText::Fixed2(seconds);
  if (text.find('.') == 1) text.insert(0, "0");
  return text;
}

}  // namespace

// Item 0 is coil mode (8), item 9 is mode 9, and the others lie one above their mode: item 7 is
// mode 6 and item 8 is mode 7. ItemOfMode is the inverse, and the two have to change together.
int CounterDialogModel::ModeOfItem(int item) noexcept {
  if (item == 0) return kCoilMode;
  return item == 9 ? 9 : item - 1;
}

int CounterDialogModel::ItemOfMode(int mode) noexcept {
  if (mode == kCoilMode) return 0;
  return mode == 9 ? 9 : mode + 1;
}

// Mode 6 counts at 1 kHz too but has the ordinary layout. Coil mode also falls under ordinary,
// which is why its preset input is number 4.
CounterDialogModel::Layout CounterDialogModel::LayoutOf(int mode) noexcept {
  if (mode == kComparingMode) return Layout::Comparing;
  return mode == CFBDProgram::kABPhaseCounterMode ? Layout::ABPhase : Layout::Ordinary;
}

int CounterDialogModel::TextOf(int mode) noexcept { return CCounter::ModeNameIdOf(mode); }

std::vector<std::string> CounterDialogModel::ModeItems(int mode, int units, bool qm3, int modelCode) {
  std::vector<std::string> items;
  for (int item = 0; item <= 6; ++item) items.push_back(std::to_string(item));
  bool fast = false;
  bool ab = false;
  if ((modelCode & kNoHighSpeedBit) == 0) {
    if (IsOneKilohertz(mode) || mode == CFBDProgram::kABPhaseCounterMode) {
      // The block's own units count as its own: it may move between them.
      fast = true;
      // `units` includes the block's own. A counter in mode 6 or 7 is offered "9" while the total
      // is below 2, that is, while no other block holds a unit.
      ab = qm3 && (mode == CFBDProgram::kABPhaseCounterMode || units < kHighSpeedBudget);
    } else {
      // A counter without units of its own needs one free unit for "7" and "8" and both for "9".
      // With one unit in use, 1 < 2 offers the first two, and 1 < 1 withholds "9".
      fast = units < kHighSpeedBudget;
      ab = qm3 && units < 1;
    }
  }
  if (fast) items.insert(items.end(), {"7", "8"});
  if (ab) items.push_back("9");
  // The block's own mode stays offered, so that OK never changes it unasked.
  const std::string own = std::to_string(ItemOfMode(mode));
  // A block in mode 6 on a model without 1 kHz inputs gets its "7" here, for instance. A mode
  // outside 0 to 9 is not added.
  if (std::find(items.begin(), items.end(), own) == items.end() && mode >= 0 && mode <= 9) items.push_back(own);
  return items;
}

std::vector<PinStep> CounterDialogModel::PinChanges(int from, int to) {
  std::vector<PinStep> steps;
  // Modes that share a layout can still need a step: from 0 to 6 yields FreeFirst alone, while 6
  // to 7 yields the layout steps alone, as both count at 1 kHz.
  if (from == to) return steps;
  // A count moved to or from a 1 kHz input leaves input 1 free for its new source.
  if (IsOneKilohertz(from) != IsOneKilohertz(to)) steps.push_back(In(Op::FreeFirst, 1));
  const auto layout = LayoutSteps(LayoutOf(from), LayoutOf(to));
  steps.insert(steps.end(), layout.begin(), layout.end());
  return steps;
}

int CounterDialogModel::KeptCurrent(int current, int preset, int from, int to, bool retentive) noexcept {
  // Staying in mode 2 caps too: a lowered preset holds the count below it.
  if (!retentive || !IsRetentive(from)) return current;
  // With a count of 500 and a preset lowered to 300, the count becomes 300. The modes in the next
  // line start again from 0, and the remaining ones keep the count.
  if (to == 2) return std::min(current, preset);
  if (to == 0 || to == 1 || to == 4 || to == 6 || to == 7) return 0;
  return current;
}

// Reads the mode from the text of the chosen item, not from its position, because the list has
// gaps when fast modes are left out. Gives -1 when nothing is selected.
int CounterDialogModel::Mode() const noexcept {
  const auto& mode = At(m_nMode);
  const int item = std::atoi(mode.value.c_str());
  return mode.Selected() >= 0 ? ModeOfItem(item) : -1;
}

void CounterDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& program) {
  const auto& counter = static_cast<const CCounter&>(block);
  // The block's own mode is always among the items.
  m_nMode = AddChoice(kCounterModeLabel,
                      ModeItems(counter.m_nMode, program.m_nHighSpeedCounters, program.IsQM3Family(),
                                program.m_nModelCode),
                      std::to_string(ItemOfMode(counter.m_nMode)));
  // Stays empty until FollowMode fills it at the end of LoadExtras.
  m_nModeText = AddNote(0, {});
  // Kept from loading because StoreExtras is not given the program.
  m_bRetentive = program.m_nCKeep == 1;
}

void CounterDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& counter = static_cast<const CCounter&>(block);
  // Records links by role, not by pin number: preset or interval first, then On, then Off. The
  // roles stay valid when the user picks a mode with another layout.
  switch (LayoutOf(counter.m_nMode)) {
    case Layout::Ordinary: m_abLinked = {IsLinked(4), false, false}; break;
    case Layout::Comparing: m_abLinked = {IsLinked(3), IsLinked(4), IsLinked(5)}; break;
    case Layout::ABPhase: m_abLinked = {IsLinked(3), false, false}; break;
  }
  m_nPreset = AddRuled(kCounterPresetLabel, SixDigits(counter.m_nPreset, counter.m_nMode != 6), kSetting);
  BlockDialogField interval;
  interval.label = kIntervalLabel;
  interval.maxLength = 5;
  interval.mask = "##.##";
  interval.value = IntervalText(counter.m_fFixedTime);
  m_nInterval = AddField(std::move(interval));
  m_nOn = AddRuled(kOnLabel, std::to_string(counter.m_nUpper), kSetting);
  m_nOff = AddRuled(kOffLabel, std::to_string(counter.m_nLower), kSetting);
  // Has to come last, since FollowMode reaches every field by the index set above.
  FollowMode();
}

bool CounterDialogModel::AcceptExtra(int field, const std::string& text) const {
  if (field == m_nInterval) return DigitText::IsDecimal(text, 2, 2);
  return NumberedBlockDialogModel::AcceptExtra(field, text);
}

bool CounterDialogModel::ExtraChanged(int field) {
  if (field != m_nMode) return false;
  FollowMode();
  return true;
}

// Derives the mode text and the visible and enabled states from the selected mode alone, so it can
// run again after each change of the list.
void CounterDialogModel::FollowMode() {
  const int mode = Mode();
  At(m_nModeText).value = TextOf(mode) != 0 ? LoadString(TextOf(mode)) : "";
  const bool comparing = mode == kComparingMode;
  const bool coil = mode == kCoilMode;
  for (const int field : {m_nInterval, m_nOn, m_nOff}) At(field).visible = comparing;
  // A value whose input is linked cannot be typed.
  At(m_nInterval).enabled = comparing && !m_abLinked[0];
  At(m_nOn).enabled = comparing && !m_abLinked[1];
  At(m_nOff).enabled = comparing && !m_abLinked[2];
  // The preset input's link follows it into the interval's input and back.
  At(m_nPreset).enabled = !comparing && !coil && !m_abLinked[0];
}

void CounterDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  if (!m_bEditable) return;
  const auto& old = static_cast<const CCounter&>(before);
  auto& counter = static_cast<CCounter&>(*change.block);
  // Raises `changed` just for a real difference, so that OK on untouched fields commits nothing
  // and adds no undo entry.
  const auto differs = [&change](auto& word, auto value) {
    if (word == value) return;
    word = value;
    change.changed = true;
  };
  differs(counter.m_nPreset, static_cast<int>(IntegerField::Value(At(m_nPreset).value)));
  // Compares the texts, not the numbers: a stored 1.234 shows as 01.23, and reading that back
  // would count as a change.
  if (At(m_nInterval).value != IntervalText(old.m_fFixedTime)) {
    differs(counter.m_fFixedTime, DigitText::Value(At(m_nInterval).value));
  }
  differs(counter.m_nUpper, static_cast<int>(IntegerField::Value(At(m_nOn).value)));
  differs(counter.m_nLower, static_cast<int>(IntegerField::Value(At(m_nOff).value)));
  const int from = old.m_nMode;
  const int to = Mode();
  // Without a selected mode the values above are still stored, but the mode, current value and
  // pins stay as they were.
  if (to < 0) return;
  // Uses the preset stored above, so a preset lowered in the same dialog already caps the count.
  differs(counter.m_nCurValue, KeptCurrent(old.m_nCurValue, counter.m_nPreset, from, to, m_bRetentive));
  differs(counter.m_nMode, to);
  // Follows the writing of the mode, because the count is worked out from the changed counter.
  differs(counter.m_nPinCount, FbdUploadDecoder::PinCountOf(counter));
  if (from != to) {
    // Store also runs for the checks at OK, so the pin work is deferred to Commit. By then the old
    // block has been replaced, hence the name and steps are captured by value.
    change.tables = [name = before.m_strName, steps = PinChanges(from, to)](CFBDProgram& program) {
      PinScript::Run(program, name, steps);
      program.ClampCurrentToPreset(name);
      // The high-speed use follows the blocks.
      program.RebuildNumberPools();
    };
  }
  // Tests the target mode alone, so this also runs for a counter that was in coil mode already.
  if (to == kCoilMode) DropCoilLinks(change, kCoilLinks);
}

}  // namespace qm
