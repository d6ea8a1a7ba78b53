/*
 * Turns a chain of choices into a Modbus address. The kind decides the list of types, and the type
 * decides the parameters and the range of numbers; a change higher up sets what hangs below it
 * back to the first entry and to number 1. Recompute derives the address from the current choices.
 * While the number field holds no number, the address stays as it was until a number is typed or a
 * type is selected.
 */
#include "ModbusDataModel.h"

#include <core/model/Digits.h>
#include <core/ui/OperandLetters.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

// Type returns a reference, so the case of no valid index needs a string that outlives the call.
const std::string kNoType;

/// The three decimal digits of B's numbers: 0 and 00 stand as typed, one or
/// two digits are padded, a fourth replaces the one after the caret.
HexNumberField::Edit BlockNumber(std::string_view previous, std::string_view text, int caret, int highest) {
  const auto refuse = [&] {
    // The previous text comes back with the caret one step left, where it stood before the typed
    // character.
    return HexNumberField::Edit{false, std::string(previous), std::clamp(caret - 1, 0, static_cast<int>(previous.size())), 0};
  };
  std::string field(text);
  if (field.empty() || field == "0" || field == "00") return {true, field, static_cast<int>(field.size()), 1};
  if (field.size() > 3) {
    // Typing 5 in front of 012 gives 5012 with the caret at 1; the 0 there is erased and 512
    // remains. With the caret at the end nothing is erased, and the next line keeps the last
    // three: 0125 becomes 125.
    if (caret >= 0 && caret < static_cast<int>(field.size())) field.erase(static_cast<std::size_t>(caret), 1);
    field = field.substr(field.size() - 3);
  }
  if (field == "000") return refuse();
  if (!std::all_of(field.begin(), field.end(), [](char c) { return DecimalDigitValue(c) >= 0; })) return refuse();
  // One to three digits are left here, so stoi can neither fail nor overflow.
  const int value = std::stoi(field);
  if (value < 1 || value > highest) return refuse();
  const bool grew = field.size() < 3;
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.3d", value);
  // A padded number gets the caret at its end. In a full field the caret goes back to 0 once it
  // reaches the end, so the next digit replaces the first.
  return {true, shown, grew ? 3 : (caret >= 3 ? 0 : caret), value};
}

}  // namespace

ModbusDataModel::ModbusDataModel(int mode, int address, const ModbusProgramKind& program)
    : m_mode(mode), m_address(address), m_program(program) {
  m_types = ModbusAddressMap::Types(m_mode, m_valueKind, m_program);
  if (const auto decoded = ModbusAddressMap::DecodeAddress(address, m_mode, m_valueKind, m_program)) {
    const auto it = std::find(m_types.begin(), m_types.end(), decoded->type);
    // An address that does not decode, or whose type is not listed, leaves the index at 0.
    if (it != m_types.end()) m_typeIndex = static_cast<int>(it - m_types.begin());
  }
  // The dialog starts at number 01 of the type, whatever the address held.
  SelectType(m_typeIndex);
}

const std::string& ModbusDataModel::Type() const {
  return m_typeIndex >= 0 && m_typeIndex < static_cast<int>(m_types.size()) ? m_types[static_cast<std::size_t>(m_typeIndex)]
                                                                            : kNoType;
}

std::string ModbusDataModel::AddressText() const {
  char text[8];
  std::snprintf(text, sizeof text, "%.4X", static_cast<unsigned>(m_address & 0xFFFF));
  return text;
}

std::string ModbusDataModel::FirstNumberText() const { return Type() == "B" ? "001" : "01"; }

void ModbusDataModel::Recompute(int number) {
  m_address = ModbusAddressMap::ComputeAddress(Type(), number, m_paramIndex, m_mode, m_valueKind);
}

void ModbusDataModel::SelectKind(int kind) {
  if (!KindsEnabled() || kind < 0 || kind > ModbusAddressMap::kBitStates) return;
  m_valueKind = kind;
  m_types = ModbusAddressMap::Types(m_mode, m_valueKind, m_program);
  SelectType(0);
}

void ModbusDataModel::SelectType(int index) {
  if (m_types.empty()) return;
  m_typeIndex = std::clamp(index, 0, static_cast<int>(m_types.size()) - 1);
  m_params = ModbusAddressMap::Parameters(Type(), m_mode, m_valueKind);
  // Must come before Recompute, which reads it: an index kept from the former type could lie
  // outside the new parameter list.
  m_paramIndex = 0;
  m_numberText = FirstNumberText();
  m_bNumberHeld = false;
  Recompute(1);
}

void ModbusDataModel::SelectParameter(int index) {
  if (index < 0 || index >= static_cast<int>(m_params.size())) return;
  m_paramIndex = index;
  if (m_bNumberHeld) return;  // the address follows once a number stands
  const ModbusAddressMap::Range range = ModbusAddressMap::NumberRange(Type(), m_mode, m_valueKind, m_program);
  // Only the text of the number is stored, so its value is read from it again, as decimal or hex
  // by the range of the type.
  Recompute(range.decimal ? BlockNumber("", m_numberText, 0, range.highest).number
                          : HexNumberField::Number(m_numberText, {range.highest}));
}

HexNumberField::Edit ModbusDataModel::ValidateNumber(std::string_view previous, std::string_view text, int caret,
                                                     ModbusAddressMap::Range range) {
  if (range.decimal) return BlockNumber(previous, text, caret, range.highest);
  return HexNumberField::Type(previous, text, caret, {range.highest}, HexNumberField::Shown::TwoDigits);
}

HexNumberField::Edit ModbusDataModel::EditNumber(std::string_view text, int caret) {
  const ModbusAddressMap::Range range = ModbusAddressMap::NumberRange(Type(), m_mode, m_valueKind, m_program);
  HexNumberField::Edit edit = ValidateNumber(m_numberText, text, caret, range);
  // A refused edit changes neither the stored text nor the address, and the returned edit carries
  // the text to put back.
  if (!edit.accepted) return edit;
  m_numberText = edit.text;
  // "", "0" (and B's "00") pass while typing but name no element.
  m_bNumberHeld = edit.text.find_first_not_of('0') == std::string::npos;
  if (!m_bNumberHeld) Recompute(edit.number);
  return edit;
}

std::optional<std::string> ModbusDataModel::NumberRefusal() const {
  if (!m_bNumberHeld) return std::nullopt;
  const ModbusAddressMap::Range range = ModbusAddressMap::NumberRange(Type(), m_mode, m_valueKind, m_program);
  std::string highest;
  if (range.decimal) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.3d", range.highest);
    highest = shown;
  } else {
    // A range without a positive highest number is shown with the limit of two hex digits, 0xFF.
    highest = HexNumberText(range.highest > 0 ? range.highest : 0xFF);
  }
  return HexNumberField::RangeMessage(FirstNumberText(), highest);
}

}  // namespace qm
