/*
 * Edits an analog compare block: its mode, its two presets and its reference. LoadLeading adds the
 * mode choice and LoadExtras the value fields, after which FollowMode shows and enables them for
 * the chosen mode. StoreExtras compares the fields with the texts kept at loading and writes back
 * only what differs. A new mode may also need another pin layout, so PinChanges picks a script
 * that runs later on the program.
 */
#include "AnalogCompareDialogModel.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/ui/DigitText.h>

#include <algorithm>

namespace qm {

namespace {

using Op = PinStep::Op;

constexpr int kModeLabel = 64734;
constexpr int kCurrentAxLabel = 64885;
constexpr int kCurrentAyLabel = 64886;
constexpr int kPresetAxLabel = 64887;
constexpr int kPresetAyLabel = 64888;
constexpr int kReferenceLabel = 64889;
constexpr int kCoilMode = 5;

// The reference moves from pin 3 to pin 4 and Ay comes in as pin 3; the
// links that stay are routed to their pins' new places.
constexpr PinStep kToTwoValues[] = {{Op::Renumber, 3, 4}, {Op::Add, 3, 0}, {Op::Relay, 2, 0},
                                    {Op::Relay, 1, 0},    {Op::Relay, 4, 0}};
// The order matters: Ay's pin 3 is unlinked and dropped first, so that its number is free when the
// reference moves from 4 to 3.
constexpr PinStep kToOneValue[] = {{Op::Unlink, 3, 0}, {Op::Drop, 3, 0}, {Op::Renumber, 4, 3},
                                   {Op::Relay, 2, 0},  {Op::Relay, 1, 0}, {Op::Relay, 3, 0}};
// Coil mode keeps the five-pin layout and only cuts the links of Ax, Ay and the reference; pin 1
// is left alone.
constexpr PinStep kToCoil[] = {{Op::Unlink, 2, 0}, {Op::Unlink, 3, 0}, {Op::Unlink, 4, 0}};
// The block is first brought to the two-value layout, so the reference is already on pin 4 when
// the three links are cut.
constexpr PinStep kToCoilFromOneValue[] = {{Op::Renumber, 3, 4}, {Op::Add, 3, 0},    {Op::Relay, 1, 0},
                                           {Op::Unlink, 2, 0},   {Op::Unlink, 3, 0}, {Op::Unlink, 4, 0}};

}  // namespace

std::string AnalogCompareDialogModel::FloatText(float value) {
  // The nudge keeps 12.345 (stored as 12.3449...) at 12.35.
  std::string text = DigitText::Fixed2(value + 0.0001f);
  const auto point = text.find('.');
  // A single digit before the point gets a leading zero, so "1.50" becomes "01.50" and fills the
  // five places of the mask "##.##".
  if (point == 0 || point == 1) text.insert(0, "0");
  return text;
}

float AnalogCompareDialogModel::FloatValue(const std::string& text) noexcept { return DigitText::Value(text); }

// Item 0 stands for mode 5, which shifts the modes below it up by one: items 1 to 5 are modes 0 to
// 4, and from 6 on both numbers agree. ItemOfMode is the inverse, and the two must change
// together.
int AnalogCompareDialogModel::ModeOfItem(int item) noexcept {
  if (item == 0) return kCoilMode;
  return item >= 6 ? item : item - 1;
}

int AnalogCompareDialogModel::ItemOfMode(int mode) noexcept {
  if (mode == kCoilMode) return 0;
  return mode >= 6 ? mode : mode + 1;
}

// Coil mode counts as a two-value mode because it has the same five pins.
bool AnalogCompareDialogModel::IsTwoValueMode(int mode) noexcept {
  return mode == 0 || mode == 1 || mode == 2 || mode == kCoilMode;
}

// The result is empty when the layout stays, as from mode 0 to 2 or from coil mode to 0; mode 0 to
// 3 gives kToOneValue. The spans point at constants, so they stay valid in a step that runs later.
std::span<const PinStep> AnalogCompareDialogModel::PinChanges(int from, int to) noexcept {
  const bool wasTwo = IsTwoValueMode(from);
  if (to == kCoilMode) return wasTwo ? std::span<const PinStep>(kToCoil) : kToCoilFromOneValue;
  if (wasTwo == IsTwoValueMode(to)) return {};
  return wasTwo ? std::span<const PinStep>(kToOneValue) : kToTwoValues;
}

// With nothing selected, item 0 is assumed, which is coil mode.
int AnalogCompareDialogModel::Mode() const noexcept { return ModeOfItem(std::max(0, At(m_nMode).Selected())); }

void AnalogCompareDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& program) {
  const auto& compare = static_cast<const CAnalogCompare&>(block);
  BlockDialogField mode;
  mode.kind = BlockDialogField::Kind::Choice;
  mode.label = kModeLabel;
  mode.uiText = true;
  // Item 8, and with it mode 8, is offered only when both conditions hold; otherwise the list ends
  // at 7.
  const bool eight = program.IsQM3Family() && LoadString(kEditionWord) == "YRE";
  for (int item = 0; item <= (eight ? 8 : 7); ++item) mode.items.push_back(std::to_string(item));
  const int item = ItemOfMode(compare.m_nMode);
  mode.value = item >= 0 && item < static_cast<int>(mode.items.size()) ? mode.items[static_cast<std::size_t>(item)]
                                                                       : mode.items.front();
  m_nMode = AddField(std::move(mode));
  m_nModeText = AddNote(0, {});
}

void AnalogCompareDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& compare = static_cast<const CAnalogCompare&>(block);
  // The pins the inputs are on in the block's own mode.
  const bool two = IsTwoValueMode(compare.m_nMode);
  // Pin 3 is Ay in a two-value mode but the reference in a one-value mode, so the links are read
  // by the block's stored mode. The flags then belong to the values, not the pins, and stay right
  // when the user picks another mode.
  m_bLinkedAx = IsLinked(2);
  m_bLinkedAy = two && IsLinked(3);
  m_bLinkedRef = IsLinked(two ? 4 : 3);
  AddNote(kCurrentAxLabel, FloatText(compare.m_fCurAx));
  m_nCurrentAy = AddNote(kCurrentAyLabel, FloatText(compare.m_fCurAy));
  // A linked input shows and writes back a constant of 0, which is what the
  // relay holds for it; the block's own constant counts as loaded, so OK
  // stores the 0 where it differs.
  const auto masked = [this](int label, float value, bool linked, std::string& loaded) {
    BlockDialogField edit;
    edit.label = label;
    edit.maxLength = 5;
    edit.mask = "##.##";
    loaded = FloatText(value);
    edit.value = linked ? FloatText(0.0f) : loaded;
    return AddField(std::move(edit));
  };
  m_nPresetAx = masked(kPresetAxLabel, compare.m_fPresetAx, m_bLinkedAx, m_strLoadedAx);
  m_nPresetAy = masked(kPresetAyLabel, compare.m_fPresetAy, m_bLinkedAy, m_strLoadedAy);
  m_nReference = masked(kReferenceLabel, compare.m_fRefValue, m_bLinkedRef, m_strLoadedRef);
  // Must come last, since it reaches into the fields added above and in LoadLeading.
  FollowMode();
}

bool AnalogCompareDialogModel::AcceptExtra(int field, const std::string& text) const {
  if (field != m_nPresetAx && field != m_nPresetAy && field != m_nReference) {
    return NumberedBlockDialogModel::AcceptExtra(field, text);
  }
  // 0.00 to 99.99, as the mask "##.##" holds them.
  return DigitText::IsDecimal(text, 2, 2);
}

bool AnalogCompareDialogModel::ExtraChanged(int field) {
  if (field != m_nMode) return false;
  FollowMode();
  return true;
}

// Ay's fields are hidden in one-value modes. Coil mode leaves them visible but disables all three
// constants, and a linked input stays disabled in every mode.
void AnalogCompareDialogModel::FollowMode() {
  const int mode = Mode();
  const int name = CAnalogCompare::ModeNameIdOf(mode);
  At(m_nModeText).value = name != 0 ? LoadString(name) : "";
  const bool two = IsTwoValueMode(mode);
  const bool coil = mode == kCoilMode;
  At(m_nCurrentAy).visible = two;
  At(m_nPresetAy).visible = two;
  At(m_nPresetAx).enabled = !coil && !m_bLinkedAx;
  At(m_nPresetAy).enabled = !coil && !m_bLinkedAy;
  At(m_nReference).enabled = !coil && !m_bLinkedRef;
}

void AnalogCompareDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  if (!m_bEditable) return;
  auto& compare = static_cast<CAnalogCompare&>(*change.block);
  // A constant is written only when typed, or zeroed for a linked input.
  const auto store = [&](int field, const std::string& loaded, float& value) {
    // Texts are compared, not numbers: a stored 12.3449 shows as 12.35, and an untouched field
    // must not overwrite it with the rounded value.
    if (At(field).value == loaded) return;
    value = FloatValue(At(field).value);
    change.changed = true;
  };
  store(m_nPresetAx, m_strLoadedAx, compare.m_fPresetAx);
  store(m_nPresetAy, m_strLoadedAy, compare.m_fPresetAy);
  store(m_nReference, m_strLoadedRef, compare.m_fRefValue);
  const int from = static_cast<const CAnalogCompare&>(before).m_nMode;
  const int to = Mode();
  if (to >= 0 && to != from) {
    compare.m_nMode = to;
    // The pin count set here has to match the layout that the script below gives the program.
    compare.m_nPinCount = IsTwoValueMode(to) ? 5 : 4;
    change.changed = true;
    const std::span<const PinStep> steps = PinChanges(from, to);
    if (!steps.empty()) {
      // The name and the span are captured by value, because the step runs after this method and
      // must not refer to the block passed in.
      change.tables = [name = before.m_strName, steps](CFBDProgram& program) { PinScript::Run(program, name, steps); };
    }
  }
  // This stands outside the mode check, so it also runs for a block that was in coil mode already.
  if (to == kCoilMode) DropCoilLinks(change, kToCoil);
}

}  // namespace qm
