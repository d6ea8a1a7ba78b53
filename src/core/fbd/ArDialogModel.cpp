/*
 * Edits a ramp block whose stored words mean different things in its two modes. The mode list has
 * to be added first, since loading the rows ends by reading it to pick labels, rules and visible
 * fields from one table. When the user changes the mode, the rows take that mode's defaults and
 * the table is applied again. Storing copies the fields into the clone, compares them with what
 * was there, and for a new mode also leaves a pin script to run on the program.
 */
#include "ArDialogModel.h"

#include <core/model/CAR.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>


namespace qm {

namespace {

using Op = PinStep::Op;

constexpr int kArModeLabel = 64734;
constexpr int kLevel = 62436;
constexpr int kMaxL = 62437;
constexpr int kStSp = 62438;
constexpr int kRateLabel = 62439;
constexpr int kGain = 62440;
constexpr int kOffsetLabel = 62441;
constexpr int kTa = 62443;
// The input shared by the gain (mode 1) and Ta (mode 2), which have no row in the table below.
constexpr int kGainPin = 9;

/// A row by mode: its label (string id and suffix), its rule and its default.
struct RowSpec {
  // The input that can replace this row's constant; a link on it locks the field. In the arrays
  // below, index 0 is mode 1 and index 1 is mode 2.
  int pin;
  int label[2];
  const char* suffix[2];
  IntegerField rule[2];
  const char* initial[2];
};

// clang-format off
constexpr std::array<RowSpec, ArDialogModel::kRows> kRowSpecs{{
  {4,  {kLevel, kLevel},     {"1:", "0:"}, {{6, true, -10000, 20000}, {6, true, 0, 32767}},  {"0", "0"}},
  {5,  {kLevel, kLevel},     {"2:", "1:"}, {{6, true, -10000, 20000}, {6, true, 0, 32767}},  {"0", "0"}},
  {6,  {kMaxL, kLevel},      {":", "2:"},  {{6, true, -10000, 20000}, {6, true, 0, 32767}},  {"0", "0"}},
  {7,  {kStSp, kLevel},      {":", "3:"},  {{5, false, 0, 20000},     {5, false, 0, 32767}}, {"0", "0"}},
  {8,  {kRateLabel, kMaxL},  {":", ":"},   {{5, false, 1, 10000},     {5, false, 0, 32767}}, {"1", "1000"}},
  {10, {kOffsetLabel, 0},    {":", ""},    {{6, true, -10000, 10000}, {6, true, -10000, 10000}}, {"0", "0"}},
}};
// clang-format on

constexpr PinStep kToMode2[] = {{Op::Unlink, 10, 0}, {Op::Drop, 10, 0}, {Op::Relay, 1, 0}, {Op::Relay, 2, 0},
                                {Op::Relay, 3, 0},   {Op::Relay, 4, 0}, {Op::Relay, 5, 0}, {Op::Relay, 6, 0},
                                {Op::Relay, 7, 0},   {Op::Relay, 8, 0}, {Op::Relay, 9, 0}};
// Pin 10 is added first because the last step relays it.
constexpr PinStep kToMode1[] = {{Op::Add, 10, 0},  {Op::Relay, 1, 0}, {Op::Relay, 2, 0}, {Op::Relay, 3, 0},
                                {Op::Relay, 4, 0}, {Op::Relay, 5, 0}, {Op::Relay, 6, 0}, {Op::Relay, 7, 0},
                                {Op::Relay, 8, 0}, {Op::Relay, 9, 0}, {Op::Relay, 10, 0}};

}  // namespace

// The digit pattern alone would let 99.99 through, so the value is capped as well: 10 passes and
// 10.01 does not.
bool ArDialogModel::AcceptGain(const std::string& text) noexcept {
  return DigitText::IsDecimal(text, 2, 2) && DigitText::Value(text) <= 10.0f;
}

bool ArDialogModel::AcceptTa(const std::string& text) noexcept {
  if (!DigitText::IsDecimal(text, 4, 1)) return false;
  const float value = DigitText::Value(text);
  // 0.0 typed out is no time; a bare 0 is taken as 0.1 at OK.
  const auto point = text.find('.');
  // True when exactly one character follows the point: "0.0" is refused here, while "0" and "0."
  // get past this line on the way to "0.5".
  if (point != std::string::npos && point + 2 == text.size() && value < 0.05f) return false;
  // The bound lies halfway between 3276.7 and 3276.8, so the inexact float of 3276.7 still passes
  // and 3276.8 does not.
  return value < 3276.75f;
}

std::string ArDialogModel::TaText(float ta) {
  std::string text = DigitText::Fixed1(ta);
  // 10 becomes "10.0" and gets two zeros in front; "3276.7" is already six long and is left alone.
  if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
  return text;
}

// The spans point to constant arrays of static lifetime, so a caller may keep one.
std::span<const PinStep> ArDialogModel::PinChanges(int from, int to) noexcept {
  if (from == to) return {};
  return to == 2 ? std::span<const PinStep>(kToMode2) : kToMode1;
}

// Anything but the second item counts as mode 1, a value that matches no item included.
int ArDialogModel::Mode() const noexcept { return At(m_nMode).Selected() == 1 ? 2 : 1; }

void ArDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& /*program*/) {
  BlockDialogField mode;
  mode.kind = BlockDialogField::Kind::Choice;
  mode.label = kArModeLabel;
  mode.items = {"1", "2"};
  mode.uiText = true;
  mode.value = static_cast<const CAR&>(block).m_nMode == 2 ? "2" : "1";
  mode.followsEditable = false;
  m_nMode = AddField(std::move(mode));
}

void ArDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& ramp = static_cast<const CAR&>(block);
  // The order has to match Row and kRowSpecs, because the loop pairs them by index.
  const int words[kRows] = {ramp.m_nLevel1, ramp.m_nLevel2, ramp.m_nMaxL, ramp.m_nStSp, ramp.m_nRate, ramp.m_nOffset};
  for (int row = 0; row < kRows; ++row) {
    const RowSpec& spec = kRowSpecs[static_cast<std::size_t>(row)];
    // Both fields are added just before the offset, so the field order follows the pins 8, 9, 10.
    if (row == Offset) {
      // Gain and Ta share input 9 and the place beside its label; one shows.
      const bool linked = IsLinked(kGainPin);
      m_nGain = AddField({BlockDialogField::Kind::Text, 0, DigitText::Fixed2(ramp.m_fGain), {}, 4, true,
                          !linked, false, true, {}, "#.##", false, {}});
      // One float of the block holds the gain in mode 1 and Ta in mode 2, so outside mode 2 this
      // field starts from its default.
      m_nTa = AddField({BlockDialogField::Kind::Text, 0, ramp.m_nMode == 2 ? TaText(ramp.m_fGain) : "0000.1", {}, 6,
                        false, !linked, false, true, {}, "####.#", false, {}});
    }
    // The mode 1 rule is provisional; FollowMode below sets the rule of the mode shown.
    const int field = AddRuled(0, std::to_string(words[row]), spec.rule[0]);
    At(field).enabled = !IsLinked(spec.pin);
    m_rows[static_cast<std::size_t>(row)] = field;
  }
  // 0.0 typed out is refused while typing and a bare 0 taken as 0.1: an emptied Ta names these bounds.
  SetRange(m_nTa, "0000.1", "3276.7");
  // StoreExtras compares with these texts to tell a typed value from one merely rounded for
  // display.
  m_strLoadedGain = At(m_nGain).value;
  m_strLoadedTa = At(m_nTa).value;
  FollowMode();
}

bool ArDialogModel::AcceptExtra(int field, const std::string& text) const {
  if (field == m_nGain) return AcceptGain(text);
  if (field == m_nTa) return AcceptTa(text);
  return NumberedBlockDialogModel::AcceptExtra(field, text);
}

bool ArDialogModel::ExtraChanged(int field) {
  if (field != m_nMode) return false;
  // A new mode starts from its defaults, the rows of linked inputs too.
  const int column = Mode() - 1;
  // Going to mode 2 turns the row of pin 8 from a rate into MaxL, so its value becomes "1000".
  for (int row = 0; row < kRows; ++row) {
    At(m_rows[static_cast<std::size_t>(row)]).value = kRowSpecs[static_cast<std::size_t>(row)].initial[column];
  }
  At(m_nGain).value = "0.00";
  At(m_nTa).value = column == 0 ? "0000.1" : "0010.0";
  FollowMode();
  return true;
}

// Changes no values, so it can run after a load as well as after a change of mode.
void ArDialogModel::FollowMode() {
  const int column = Mode() - 1;
  for (int row = 0; row < kRows; ++row) {
    const RowSpec& spec = kRowSpecs[static_cast<std::size_t>(row)];
    const int field = m_rows[static_cast<std::size_t>(row)];
    const int label = spec.label[column];
    At(field).labelText = label != 0 ? LoadString(label) + spec.suffix[column] : std::string();
    SetRule(field, spec.rule[column]);
  }
  // CheckNumbers passes over hidden fields, so an emptied gain cannot refuse OK in mode 2.
  At(m_rows[Offset]).visible = column == 0;
  At(m_nGain).visible = column == 0;
  At(m_nTa).visible = column == 1;
  At(m_nGain).labelText = LoadString(kGain) + ":";
  At(m_nTa).labelText = LoadString(kTa) + ":";
}

void ArDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  auto& ramp = static_cast<CAR&>(*change.block);
  const auto& old = static_cast<const CAR&>(before);
  // Pointers in the order of Row, so one loop compares and writes. All six words are written in
  // both modes, the hidden offset of mode 2 included.
  int* words[kRows] = {&ramp.m_nLevel1, &ramp.m_nLevel2, &ramp.m_nMaxL, &ramp.m_nStSp, &ramp.m_nRate, &ramp.m_nOffset};
  const int mode = Mode();
  for (int row = 0; row < kRows; ++row) {
    const int value = static_cast<int>(IntegerField::Value(At(m_rows[static_cast<std::size_t>(row)]).value));
    if (*words[row] != value) change.changed = true;
    *words[row] = value;
  }
  // A gain or Ta shown as loaded keeps the block's exact value.
  if (mode == 1 && (At(m_nGain).value != m_strLoadedGain || old.m_nMode != 1)) {
    // After a change of mode the text is stored even if it looks unchanged, because the float did
    // not hold a gain before. Otherwise a gain of 2.504 shown as "2.50" stays 2.504.
    ramp.m_fGain = DigitText::Value(At(m_nGain).value);
    change.changed = true;
  }
  if (mode == 2 && (At(m_nTa).value != m_strLoadedTa || old.m_nMode != 2)) {
    const float ta = DigitText::Value(At(m_nTa).value);
    ramp.m_fGain = ta == 0.0f ? 0.1f : ta;
    change.changed = true;
  }
  if (mode == old.m_nMode) return;
  ramp.m_nMode = mode;
  ramp.m_nPinCount = mode == 2 ? 11 : 12;
  change.changed = true;
  // The name is copied and the steps point to constant arrays, so the function needs neither the
  // dialog nor the old block when it runs.
  change.tables = [name = before.m_strName, steps = PinChanges(old.m_nMode, mode)](CFBDProgram& program) {
    PinScript::Run(program, name, steps);
  };
}

}  // namespace qm
