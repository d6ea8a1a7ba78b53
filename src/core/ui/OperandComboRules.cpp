/*
 * Fixed lookups from a kind's letters to its hint and from a combo's slot to a message number.
 * Kinds match exactly, in upper case.
 */
#include "OperandComboRules.h"

namespace qm {

namespace {
constexpr int kSelectionBase = 49;
}  // namespace

OperandHint OperandComboRules::HintFor(std::string_view kind) noexcept {
  if (kind == "A") return OperandHint::kRange;
  if (kind == "AT" || kind == "AQ") return OperandHint::kUnit;
  return OperandHint::kNone;
}

// Covers the same kinds that HintFor answers with kUnit; the two must change together.
UnitHintTexts OperandComboRules::UnitTexts(std::string_view kind) {
  if (kind == "AT") return {1, {"C(-1000~6000)", "F(-1480~11120)", "--AT01"}};
  if (kind == "AQ") return {2, {"10 bit", "12 bit(0~4095)", "--AQ01"}};
  return {};
}

int OperandComboRules::SelectionMessage(int slot) noexcept {
  // Slot 1 gives 1024 + 49 + 1 = 1074, slot 7 gives 1080.
  return slot >= kMinSlot && slot <= kMaxSlot ? kUserMessage + kSelectionBase + slot : 0;
}

}  // namespace qm
