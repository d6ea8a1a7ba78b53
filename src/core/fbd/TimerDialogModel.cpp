// The timer dialog: modes and their pin families, time bases and presets,
// the timer pair of mode 6.
#include "TimerDialogModel.h"

#include "FbdUploadDecoder.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

using Op = PinStep::Op;
using TimerFType = TimerDialogModel::Family;

constexpr int kTimerModeLabel = 64734;
constexpr int kSecond = 61573;
constexpr int kMinute = 61574;
// In this and the following label pairs, index 0 belongs to the first timer and index 1 to the
// second one, which shows only in mode 6.
constexpr std::array<int, 2> kTimeBaseLabels{64963, 64964};
constexpr std::array<int, 2> kCurrentLabels{64965, 64966};
constexpr std::array<int, 2> kPresetLabels{64967, 64968};
constexpr std::array<int, 2> kUnitLabels{64969, 64970};

// clang-format off
constexpr std::array<TimerDialogModel::ModeRow, 9> kTimerModes{{
  {0, 7, 62324, TimerFType::Alpha}, {1, 0, 61535, TimerFType::Alpha}, {2, 1, 61536, TimerFType::Beta},
  {3, 2, 61537, TimerFType::Beta},  {4, 3, 61538, TimerFType::Beta},  {5, 4, 61539, TimerFType::Alpha},
  {6, 5, 61540, TimerFType::Beta},  {7, 6, 61541, TimerFType::Gamma}, {8, 8, 62450, TimerFType::Delta},
}};
// clang-format on

/// Integer digits and decimals of each time base's preset.
constexpr std::array<std::pair<int, int>, 4> kDigits{{{2, 2}, {3, 1}, {4, 0}, {4, 0}}};

// The last member tells the sides apart: false for an input step, true for an output step. The
// target number matters to Renumber only.
constexpr PinStep In(Op op, int pin, int to = 0) { return {op, pin, to, false}; }
constexpr PinStep Out(Op op, int pin) { return {op, pin, 0, true}; }

// The preset input keeps its link in every change: input 2 in alpha, 3 in
// beta, 4 in delta, 2 (first) and 3 (second) in gamma.
constexpr PinStep kAlphaBeta[] = {In(Op::Renumber, 2, 3), In(Op::Add, 2), In(Op::Relay, 3), In(Op::Relay, 1)};
// Input 2 is not renumbered: it stays as the first preset, and input 3 is added for the second.
constexpr PinStep kAlphaGamma[] = {In(Op::Add, 3),   Out(Op::Add, 2),   In(Op::Relay, 2),
                                   In(Op::Relay, 1), Out(Op::Relay, 1), Out(Op::Relay, 0)};
// The renumbering has to come first: input 2 moves to 4 with its link, which frees number 2 for
// the new input.
constexpr PinStep kAlphaDelta[] = {In(Op::Renumber, 2, 4), In(Op::Add, 2),    In(Op::Add, 3),    In(Op::Relay, 4),
                                   In(Op::Relay, 1),       Out(Op::Relay, 1), Out(Op::Relay, 0)};
// Input 2 is unlinked and dropped before 3 takes its number; in the other order two inputs would
// be numbered 2.
constexpr PinStep kBetaAlpha[] = {In(Op::Unlink, 2), In(Op::Drop, 2), In(Op::Renumber, 3, 2), In(Op::Relay, 2),
                                  In(Op::Relay, 1)};
// Input 2 stays but loses its link, as it now means the first preset. Input 3 keeps both its
// number and its link as the second.
constexpr PinStep kBetaGamma[] = {In(Op::Unlink, 2), Out(Op::Add, 2), Out(Op::Relay, 1), Out(Op::Relay, 0)};
// Only input 3 moves, to 4, and a new input 3 fills the gap; input 2 keeps its link.
constexpr PinStep kBetaDelta[] = {In(Op::Renumber, 3, 4), In(Op::Add, 3),    In(Op::Relay, 4),  In(Op::Relay, 1),
                                  In(Op::Relay, 2),       Out(Op::Relay, 1), Out(Op::Relay, 0)};
// The first preset survives as input 2. The second preset's input and output 2 are unlinked before
// they are dropped.
constexpr PinStep kGammaAlpha[] = {In(Op::Unlink, 3),  In(Op::Drop, 3),  In(Op::Relay, 2),  In(Op::Relay, 1),
                                   Out(Op::Unlink, 2), Out(Op::Drop, 2), Out(Op::Relay, 1), Out(Op::Relay, 0)};
// The second preset survives as input 3, so it is input 2 that gives up its link here.
constexpr PinStep kGammaBeta[] = {In(Op::Unlink, 2), Out(Op::Unlink, 2), Out(Op::Drop, 2), Out(Op::Relay, 1),
                                  Out(Op::Relay, 0)};
// Input 3 goes first and 2 moves to 4; only then are numbers 2 and 3 free for the new inputs.
constexpr PinStep kGammaDelta[] = {In(Op::Unlink, 3), In(Op::Drop, 3),   In(Op::Renumber, 2, 4), In(Op::Add, 2),
                                   In(Op::Add, 3),    In(Op::Relay, 4),  In(Op::Relay, 1),       Out(Op::Unlink, 2),
                                   Out(Op::Drop, 2),  Out(Op::Relay, 1), Out(Op::Relay, 0)};
// Both middle inputs go before the preset moves from 4 down to 2.
constexpr PinStep kDeltaAlpha[] = {In(Op::Unlink, 2),     In(Op::Drop, 2),  In(Op::Unlink, 3), In(Op::Drop, 3),
                                   In(Op::Renumber, 4, 2), In(Op::Relay, 1), In(Op::Relay, 2)};
// Input 2 is kept with its link; only 3 is dropped to make room for the preset from 4.
constexpr PinStep kDeltaBeta[] = {In(Op::Unlink, 3), In(Op::Drop, 3),  In(Op::Renumber, 4, 3),
                                  In(Op::Relay, 1),  In(Op::Relay, 2), In(Op::Relay, 3)};
// Input 2 is unlinked but not dropped, since it becomes the first preset's input. The old preset
// moves from 4 to 3 and becomes the second.
constexpr PinStep kDeltaGamma[] = {In(Op::Unlink, 2), In(Op::Unlink, 3), In(Op::Drop, 3),  In(Op::Renumber, 4, 3),
                                   In(Op::Relay, 1),  In(Op::Relay, 3),  Out(Op::Add, 2), Out(Op::Relay, 1),
                                   Out(Op::Relay, 0)};
// Coil mode takes no preset and drives no output 1.
constexpr PinStep kCoilLinks[] = {In(Op::Unlink, 2), Out(Op::Unlink, 1)};

// Expects two different families: with equal ones the last alternative of the branch would be
// returned. PinChanges tests for this before calling. The casts in the middle give the conditional
// a common type, as the arrays differ in length.
std::span<const PinStep> FamilySteps(TimerFType from, TimerFType to) noexcept {
  switch (from) {
    case TimerFType::Alpha: return to == TimerFType::Beta ? kAlphaBeta : to == TimerFType::Gamma ? std::span<const PinStep>(kAlphaGamma) : kAlphaDelta;
    case TimerFType::Beta: return to == TimerFType::Alpha ? kBetaAlpha : to == TimerFType::Gamma ? std::span<const PinStep>(kBetaGamma) : kBetaDelta;
    case TimerFType::Gamma: return to == TimerFType::Alpha ? kGammaAlpha : to == TimerFType::Beta ? std::span<const PinStep>(kGammaBeta) : kGammaDelta;
    case TimerFType::Delta: return to == TimerFType::Alpha ? kDeltaAlpha : to == TimerFType::Beta ? std::span<const PinStep>(kDeltaBeta) : kDeltaGamma;
  }
  return {};
}

/// Which preset fields show a linked input after a change from `from` to
/// `to`: the links follow the pin steps above.
std::array<bool, 2> LinkedPresets(int from, int to, const std::array<bool, 2>& loaded) noexcept {
  const TimerFType source = TimerDialogModel::FamilyOf(from);
  const TimerFType target = TimerDialogModel::FamilyOf(to);
  // Must agree with the step tables: where a table keeps or moves a preset's link, the flag moves
  // with it. From mode 1 to mode 6, input 3 stays linked as the second preset, so {true, false}
  // turns into {false, true}.
  if (source == TimerFType::Gamma) {
    if (target == TimerFType::Gamma) return loaded;
    // To beta the second preset input stays; elsewhere the first one.
    return {target == TimerFType::Beta ? loaded[1] : loaded[0], false};
  }
  if (target != TimerFType::Gamma) return {loaded[0], false};
  // Into mode 6 an alpha preset stays the first input, a beta or delta one
  // becomes the second.
  return source == TimerFType::Alpha ? std::array<bool, 2>{loaded[0], false} : std::array<bool, 2>{false, loaded[0]};
}

}  // namespace

std::span<const TimerDialogModel::ModeRow> TimerDialogModel::ModeTable() noexcept { return kTimerModes; }

// Searches the table, as items and modes do not run in parallel: item 0 is mode 7 and item 1 is
// mode 0. An item without a row gives -1.
int TimerDialogModel::ModeOfItem(int item) noexcept {
  for (const ModeRow& row : kTimerModes) {
    if (row.item == item) return row.mode;
  }
  return -1;
}

int TimerDialogModel::ItemOfMode(int mode) noexcept {
  for (const ModeRow& row : kTimerModes) {
    if (row.mode == mode) return row.item;
  }
  return -1;
}

TimerDialogModel::Family TimerDialogModel::FamilyOf(int mode) noexcept {
  for (const ModeRow& row : kTimerModes) {
    if (row.mode == mode) return row.family;
  }
  // A mode without a row is handled as Alpha, so callers always get a family that has step tables.
  return Family::Alpha;
}

std::vector<PinStep> TimerDialogModel::PinChanges(int from, int to) {
  std::vector<PinStep> steps;
  if (from == to) return steps;
  // Modes of one family have the same pins, so going from mode 1 to mode 2 needs no steps and
  // returns an empty list.
  if (FamilyOf(from) != FamilyOf(to)) {
    const auto family = FamilySteps(FamilyOf(from), FamilyOf(to));
    steps.assign(family.begin(), family.end());
  }
  return steps;
}

std::string TimerDialogModel::FormatPreset(float value, int whole, int fraction) {
  const std::string text = DigitText::Fixed2(value);
  const auto point = text.find('.');
  // Without a point the position is npos, and substr then takes the whole text as the integer
  // part.
  std::string integer = text.substr(0, point);
  std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
  // Pads on the left but does not shorten, so an integer part that is too long stays visible in
  // full.
  if (static_cast<int>(integer.size()) < whole) integer.insert(0, static_cast<std::size_t>(whole) - integer.size(), '0');
  if (fraction <= 0) return integer;
  // Cuts or fills with zeros and does not round: decimals "25" at one place become "2".
  decimals.resize(static_cast<std::size_t>(fraction), '0');
  return integer + "." + decimals;
}

std::string TimerDialogModel::PresetText(float value, int timeBase) {
  // The clamp keeps a time base outside 0 to 3 from indexing past the table.
  const auto [whole, fraction] = kDigits[static_cast<std::size_t>(std::clamp(timeBase, 0, 3))];
  return FormatPreset(value, whole, fraction);
}

// Keeps the digits and moves the decimal point, so the time itself changes with the base: 12.34 at
// base 0 becomes 123.4 at base 1 and 1234 at base 2 or 3.
std::string TimerDialogModel::ConvertPresetText(float value, int from, int to) {
  // Minutes count like seconds: 1 s and 1 min share the digits.
  int power = to - from;
  // Base 3 has the digits of base 2, so a step between 0 and 3 counts as two places: 12.34 times
  // 100 gives 1234.
  if (power == 3) power = 2;
  if (power == -3) power = -2;
  if (from == 1 && to == 3) power = 1;
  if (from == 3 && to == 1) power = -1;
  // Between bases 2 and 3 the digits stay as they are; only the unit differs.
  if ((from == 3 && to == 2) || (from == 2 && to == 3)) power = 0;
  const float scaled = value * static_cast<float>(std::pow(10.0f, static_cast<float>(power)));
  return PresetText(scaled, to);
}

// Follows the digit table: base 0 gives "##.##", base 1 "###.#" and bases 2 and 3 "####".
std::string TimerDialogModel::MaskOf(int timeBase) {
  const auto [whole, fraction] = kDigits[static_cast<std::size_t>(std::clamp(timeBase, 0, 3))];
  std::string mask(static_cast<std::size_t>(whole), '#');
  if (fraction > 0) mask += "." + std::string(static_cast<std::size_t>(fraction), '#');
  return mask;
}

// Finds the second timer's number for a pair whose first is n, or 0 when there is none. A number
// past the end of the used list counts as free.
int TimerDialogModel::SecondNumber(int n, int count, const std::vector<bool>& used) noexcept {
  const auto isFree = [&](int number) {
    return number >= 1 && number <= count && number != n &&
           (static_cast<std::size_t>(number - 1) >= used.size() || !used[static_cast<std::size_t>(number - 1)]);
  };
  // The neighbour is preferred while it lies below the last number. Otherwise the search starts at
  // 1: of 16 numbers with n = 15, number 16 is taken only if 1 to 14 are all used.
  if (n + 1 < count && isFree(n + 1)) return n + 1;
  for (int number = 1; number <= count; ++number) {
    if (isFree(number)) return number;
  }
  return 0;
}

// A negative selection counts as item 0, which is mode 7.
int TimerDialogModel::Mode() const noexcept { return ModeOfItem(std::max(0, At(m_nMode).Selected())); }

int TimerDialogModel::TimeBase(int which) const noexcept {
  return std::max(0, At(m_anTimeBase[static_cast<std::size_t>(which)]).Selected());
}

void TimerDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& program) {
  const auto& timer = static_cast<const CTimer&>(block);
  std::vector<std::string> items;
  for (int item = 0; item < (program.IsQM3Family() ? 9 : 8); ++item) items.push_back(std::to_string(item));
  const int item = ItemOfMode(timer.m_nMode);
  // Covers a mode with no row and also mode 8 outside the QM3 family, where the list stops at "7".
  // Both show item "1", which is mode 0.
  const bool offered = item >= 0 && item < static_cast<int>(items.size());
  // Copied out before the list is moved in the next statement.
  std::string value = items[offered ? static_cast<std::size_t>(item) : 1];
  m_nMode = AddChoice(kTimerModeLabel, std::move(items), std::move(value));
  m_nModeText = AddNote(0, {});
}

void TimerDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& timer = static_cast<const CTimer&>(block);
  // The mode and links the block came with are kept, because FollowMode works out the links from
  // them and not from the mode chosen last.
  m_nStartMode = timer.m_nMode;
  m_nStartSecond = CFBDProgram::SecondPoolNumberOf(block);
  const Family family = FamilyOf(timer.m_nMode);
  // The preset input's number depends on the family: 3 in beta, 4 in delta and 2 in the others.
  const int preset = family == Family::Beta ? 3 : family == Family::Delta ? 4 : 2;
  m_abLinked = {IsLinked(preset), family == Family::Gamma && IsLinked(3)};
  // The pools as OK will find them once this block's own numbers are given back.
  m_abUsed.assign(static_cast<std::size_t>(std::max(0, Limit())), false);
  // Without pools the used list stays all false, so every number up to the limit looks free.
  if (const CSymbolTable* pools = Pools()) {
    for (int n = 1; n <= Limit(); ++n) {
      // The block's own numbers count as free. A pair on 3 and 4 may therefore move to first
      // number 4 and take 3 as its second.
      m_abUsed[static_cast<std::size_t>(n - 1)] = pools->IsUsed(PoolFamily(), n) && n != OwnNumber() && n != m_nStartSecond;
    }
    m_nFree = pools->FreeCount(PoolFamily());
  }
  // The order is that of the time base index, which also selects the row of the digit table.
  static const std::vector<std::string> kBases{"0.01Sec", "0.1Sec", "1Sec", "1Min"};
  const std::array<int, 2> bases{std::clamp(timer.m_nTimeBase, 0, 3), std::clamp(timer.m_nTimeBase2, 0, 3)};
  const std::array<float, 2> presets{timer.m_fPreset, timer.m_fPreset2};
  const std::array<float, 2> currents{timer.m_fCurValue, timer.m_fCurValue2};
  for (std::size_t i = 0; i < 2; ++i) {
    m_anTimeBase[i] = AddChoice(kTimeBaseLabels[i], kBases, kBases[static_cast<std::size_t>(bases[i])]);
    // Remembers the base the texts are written in; the list alone shows just the new choice after
    // a change.
    m_anShownBase[i] = bases[i];
  }
  for (std::size_t i = 0; i < 2; ++i) m_anCurrent[i] = AddNote(kCurrentLabels[i], PresetText(currents[i], bases[i]));
  for (std::size_t i = 0; i < 2; ++i) {
    BlockDialogField edit;
    edit.label = kPresetLabels[i];
    // Room for the longest mask, "##.##".
    edit.maxLength = 5;
    edit.mask = MaskOf(bases[i]);
    edit.value = PresetText(presets[i], bases[i]);
    m_anPreset[i] = AddField(std::move(edit));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    m_anUnit[i] = AddNote(kUnitLabels[i], LoadString(bases[i] == 3 ? kMinute : kSecond));
  }
  // Runs once all handles are set, as it changes both timers' fields.
  FollowMode();
}

bool TimerDialogModel::AcceptExtra(int field, const std::string& text) const {
  for (std::size_t i = 0; i < 2; ++i) {
    if (field != m_anPreset[i]) continue;
    // Typing is checked against the base the text is shown in, so at base 1 three integer digits
    // and one decimal are the limit.
    const auto [whole, fraction] = kDigits[static_cast<std::size_t>(m_anShownBase[i])];
    return fraction > 0 ? DigitText::IsDecimal(text, whole, fraction) : DigitText::IsDigits(text, whole);
  }
  return NumberedBlockDialogModel::AcceptExtra(field, text);
}

bool TimerDialogModel::ExtraChanged(int field) {
  if (field == m_nMode) {
    FollowMode();
    return true;
  }
  // Each time base list converts its own timer's texts and leaves the other timer alone.
  for (int i = 0; i < 2; ++i) {
    if (field == m_anTimeBase[static_cast<std::size_t>(i)]) {
      FollowTimeBase(i);
      return true;
    }
  }
  return false;
}

void TimerDialogModel::FollowTimeBase(int which) {
  const auto i = static_cast<std::size_t>(which);
  const int to = TimeBase(which);
  const int from = m_anShownBase[i];
  // Choosing the same base again must not rewrite the text, which would reformat what the user
  // typed.
  if (to == from) return;
  BlockDialogField& preset = At(m_anPreset[i]);
  // The value goes through its text, so an edit not yet stored is carried over to the new base.
  preset.value = ConvertPresetText(DigitText::Value(preset.value), from, to);
  preset.mask = MaskOf(to);
  // The current value is shown in the chosen base's digits, as the preset.
  BlockDialogField& current = At(m_anCurrent[i]);
  current.value = ConvertPresetText(DigitText::Value(current.value), from, to);
  At(m_anUnit[i]).value = LoadString(to == 3 ? kMinute : kSecond);
  // Set after both conversions, so that the next change starts from the digits now shown.
  m_anShownBase[i] = to;
}

void TimerDialogModel::FollowMode() {
  const int mode = Mode();
  const int item = ItemOfMode(mode);
  // Indexes the table by item, which works only while its rows stand in item order from 0.
  At(m_nModeText).value = item >= 0 ? LoadString(kTimerModes[static_cast<std::size_t>(item)].text) : "";
  const bool pair = mode == kPairMode;
  for (const int field : {m_anTimeBase[1], m_anCurrent[1], m_anPreset[1], m_anUnit[1]}) At(field).visible = pair;
  // Worked out from the loaded state each time, since the pins change only after OK. Trying
  // several modes and returning to the first one restores its links.
  const std::array<bool, 2> linked = LinkedPresets(m_nStartMode, mode, m_abLinked);
  const bool coil = mode == kCoilMode;
  At(m_anTimeBase[0]).enabled = !coil;
  // A preset fed by a linked input cannot be typed, and coil mode takes no preset at all.
  At(m_anPreset[0]).enabled = !coil && !linked[0];
  At(m_anPreset[1]).enabled = !linked[1];
}

std::optional<BlockDialogRefusal> TimerDialogModel::CheckExtras() const {
  // A cleared preset is refused by the rule of every masked field.
  if (!m_bEditable || Mode() != kPairMode) return std::nullopt;
  const int n = ChosenNumber();
  // An unchanged pair keeps the second number it already has, so no free one is needed.
  if (m_nStartMode == kPairMode && n == OwnNumber()) return std::nullopt;
  // The pair needs a free timer besides its first number.
  const bool none = m_nStartMode != kPairMode && m_nFree < 1;
  if (none || SecondNumber(n, Limit(), m_abUsed) == 0) {
    return BlockDialogRefusal{kTooManyTimers, {}, NumberField(), {}};
  }
  return std::nullopt;
}

void TimerDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  if (!m_bEditable) return;
  const auto& old = static_cast<const CTimer&>(before);
  auto& timer = static_cast<CTimer&>(*change.block);
  // Writes a word and sets the flag only when the value differs; the flag is not cleared, so
  // earlier changes stay recorded.
  const auto differs = [&change](auto& word, auto value) {
    if (word == value) return;
    word = value;
    change.changed = true;
  };
  differs(timer.m_nTimeBase, TimeBase(0));
  differs(timer.m_nTimeBase2, TimeBase(1));
  // A preset is written when its text differs from the block's own.
  if (At(m_anPreset[0]).value != PresetText(old.m_fPreset, old.m_nTimeBase)) {
    // Reading back untouched text could lose digits: 5.25 at base 1 shows as "005.2" and would be
    // stored as 5.2.
    differs(timer.m_fPreset, DigitText::Value(At(m_anPreset[0]).value));
  }
  // Compared in the old base's format. From base 2 to 3 the text stays equal, so only the time
  // base word changes.
  if (At(m_anPreset[1]).value != PresetText(old.m_fPreset2, old.m_nTimeBase2)) {
    differs(timer.m_fPreset2, DigitText::Value(At(m_anPreset[1]).value));
  }
  const int from = old.m_nMode;
  const int to = Mode();
  const int n = ChosenNumber();
  // A second number is chosen when the block enters mode 6 or its first number changes; otherwise
  // the stored one stays. CheckExtras has already refused the case with none left, and a result of
  // 0 leaves the word alone.
  if (to == kPairMode && (from != kPairMode || n != OwnNumber())) {
    if (const int second = SecondNumber(n, Limit(), m_abUsed); second > 0) differs(timer.m_nTimerNo2, second);
  } else if (to != kPairMode && from == kPairMode) {
    // Outside mode 6 there is no second timer, and -1 marks that.
    differs(timer.m_nTimerNo2, -1);
  }
  differs(timer.m_nMode, to);
  // Follows the mode, because the count is taken from the timer as it now stands.
  differs(timer.m_nPinCount, FbdUploadDecoder::PinCountOf(timer));
  if (change.changed) {
    // The pools follow the blocks whole: first and second numbers, free count.
    change.tables = [name = before.m_strName, steps = PinChanges(from, to)](CFBDProgram& program) {
      // The step list and the block's name are held by the callback itself, so it needs neither
      // the dialog nor the old block when it runs later.
      PinScript::Run(program, name, steps);
      // Also needed when the step list is empty, as a new timer number alone alters the pools.
      program.RebuildNumberPools();
    };
  }
  // Depends on the chosen mode alone and not on the changed flag, so the links are dropped even if
  // no word differs.
  if (to == kCoilMode) DropCoilLinks(change, kCoilLinks);
}

}  // namespace qm
