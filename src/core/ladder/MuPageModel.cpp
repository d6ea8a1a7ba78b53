/*
 * Presents the record bytes of a Modbus element as lists, text fields and hints, and writes
 * accepted input back into them. Byte 2 packs the function and the port; bytes 3 to 5 hold either
 * an address or the choice of a register that supplies it, so AddressText and EditAddress ask
 * AddressInRegister first. Field text that cannot be stored yet is held under the field's first
 * record byte, apart from the record. In read-only mode the address comes from the live run state
 * and edits are turned down.
 */
#include "MuPageModel.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"

#include <core/device/ModbusAddressMap.h>
#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ViewDigits.h>

#include <array>

namespace qm {

namespace {

constexpr int kModelHasRs485 = 0x20;
constexpr int kHighestAddress = 0xFFFF;
constexpr int kHighestSlave = 0x7F;
/// The held-text key of the address, its first record byte.
constexpr int kAddressByte = 3;
/// The slave ID's record bytes: hundreds, then the rest in BCD.
constexpr int kSlaveHighByte = 9;
constexpr int kLiveSlave = static_cast<int>(LadRunState::kModbusSlaveSlot);
constexpr int kLiveAddress = kLiveSlave + 1;
constexpr std::string_view kBlankHintEdition = "BRAVEN";



/// Up to four hex digits (either case); none for anything else.
std::optional<int> ReadHex(std::string_view text) {
  constexpr std::size_t kMostDigits = 8;
  // Eight hex digits stay below 2^32, so the sum cannot overflow a long long. Empty text would
  // read as 0, which is why the callers test for it themselves.
  if (text.size() > kMostDigits) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  // Anything above FFFF comes back as 0x10000, so a caller can tell a number that is too large
  // from text that is not hex.
  return value > kHighestAddress ? std::optional<int>(kHighestAddress + 1) : std::optional<int>(static_cast<int>(value));
}

}  // namespace

MuPageModel::MuPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : InstructionPageModel(info, program) {}

int MuPageModel::FunctionSelection() const noexcept {
  const int function = RecordByte(2) >> 4;
  return function >= 1 && function <= kFunctions ? function - 1 : -1;
}

void MuPageModel::ChooseFunction(int entry) {
  if (entry < 0 || entry >= kFunctions) return;
  std::uint8_t& byte = EntryByte(m_nIndex, 2);
  // Entry 2 is stored as function 3 and the port nibble stays: 0x11 becomes 0x31.
  byte = static_cast<std::uint8_t>(((entry + 1) << 4) | (byte & 0x0F));
}

int MuPageModel::FunctionTextId() const noexcept {
  // Without a valid function the selection is -1, so the map is asked for function 0.
  return ModbusAddressMap::FunctionTextId(FunctionSelection() + 1);
}

bool MuPageModel::Rs485Allowed() const noexcept { return (m_program.m_nModelCode & kModelHasRs485) != 0; }

bool MuPageModel::TcpIpAllowed() const noexcept { return m_program.IsQM3Family(); }

int MuPageModel::Port() const noexcept {
  // The stored nibble decides only on a model with both ports. A model with one of them shows that
  // one (0 for RS485, 1 for TCP/IP), whatever the record says.
  if (!TcpIpAllowed()) return 0;
  if (!Rs485Allowed()) return 1;
  return (RecordByte(2) & 0x0F) == 1 ? 1 : 0;
}

void MuPageModel::ChoosePort(int port) {
  if (port < 0 || port > 1 || (port == 0 && !Rs485Allowed()) || (port == 1 && !TcpIpAllowed())) return;
  std::uint8_t& byte = EntryByte(m_nIndex, 2);
  byte = static_cast<std::uint8_t>((byte & 0xF0) | port);
}

int MuPageModel::StoredAddress() const noexcept {
  // Each byte holds two decimal digits: 0x06, 0x55, 0x35 is 60000 + 5500 + 35 = 65535.
  return BcdToDecimal(RecordByte(3)) * 10000 + BcdToDecimal(RecordByte(4)) * 100 + BcdToDecimal(RecordByte(5));
}

int MuPageModel::DialogAddress() const noexcept {
  // Taking only the low nibble drops the 0x80 that marks a register: 0x80, 0x01, 0x00 gives 100
  // here, but 800100 in StoredAddress.
  return (RecordByte(3) & 0x0F) * 10000 + BcdToDecimal(RecordByte(4)) * 100 + BcdToDecimal(RecordByte(5));
}

void MuPageModel::WriteAddress(int address) {
  // The first byte needs no BCD conversion, as an address up to 65535 leaves at most 6 here.
  // Address 40001 is stored as 4, 0x00, 0x01.
  EntryByte(m_nIndex, 3) = static_cast<std::uint8_t>(address / 10000);
  EntryByte(m_nIndex, 4) = DecimalToBcd(address % 10000 / 100);
  EntryByte(m_nIndex, 5) = DecimalToBcd(address % 100);
}

int MuPageModel::LiveSlot(int slot) const noexcept { return LiveValue(m_program.m_runState.aMU, m_nIndex, slot); }

std::string MuPageModel::AddressText() const {
  // The live address comes before the register test, so it also shows for an element that takes
  // its address from a register.
  if (IsReadOnly()) return HexText(static_cast<std::uint32_t>(LiveSlot(kLiveAddress)), 4);
  if (AddressInRegister()) return {};
  if (const std::string* held = HeldText(kAddressByte)) return *held;
  return HexText(static_cast<std::uint32_t>(StoredAddress()), 4);
}

bool MuPageModel::HeldFieldShown(int field) const noexcept {
  return field != kAddressByte || !AddressInRegister();
}

HexNumberField::Edit MuPageModel::EditAddress(std::string_view previous, std::string_view text) {
  if (AddressInRegister() || IsReadOnly()) return {false, std::string(previous), static_cast<int>(previous.size()), 0};
  if (text.empty()) {
    // An emptied field is held with its range message, and the record bytes are not written, so
    // the last address stays in them.
    HoldText(kAddressByte, {},
             HexNumberField::RangeMessage(HexText(0, 4), HexText(static_cast<std::uint32_t>(kHighestAddress), 4)));
    return {true, {}, 0, 0};
  }
  // Either way the field shows a number again: the typed one or the stored one.
  ReleaseHeld(kAddressByte);
  const std::optional<int> value = ReadHex(text);
  if (!value || *value > kHighestAddress) {
    // Both "12G4" and "10000" end here. The held text is already released, so AddressText gives
    // the address from the record.
    const std::string stored = AddressText();
    return {false, stored, static_cast<int>(stored.size()), 0};
  }
  WriteAddress(*value);
  return {true, std::string(text), static_cast<int>(text.size()), *value};
}

void MuPageModel::ChooseAddressInRegister(bool inRegister) {
  // Setting the mode it already has must do nothing, or the address or register chosen before
  // would be reset.
  if (inRegister == AddressInRegister()) return;
  ReleaseHeld(kAddressByte);
  // Register mode starts at register 1, number mode at address 1.
  EntryByte(m_nIndex, 3) = inRegister ? 0x80 : 0x00;
  EntryByte(m_nIndex, 4) = inRegister ? 0x01 : 0x00;
  EntryByte(m_nIndex, 5) = inRegister ? 0x00 : 0x01;
}

int MuPageModel::AddressRegisterSelection() const noexcept {
  // In register mode byte 4 is a plain number, not BCD as in an address.
  const int number = RecordByte(4);
  return AddressInRegister() && number >= 1 && number <= kAddressRegisters ? number - 1 : -1;
}

void MuPageModel::ChooseAddressRegister(int entry) {
  if (!AddressInRegister() || entry < 0 || entry >= kAddressRegisters) return;
  EntryByte(m_nIndex, 4) = static_cast<std::uint8_t>(entry + 1);
}

void MuPageModel::TakeDialogAddress(int address) {
  // The range is checked before the held text is released, so a refused address leaves the field
  // as it was.
  if (address < 0 || address > kHighestAddress) return;
  ReleaseHeld(kAddressByte);
  WriteAddress(address);
}

int MuPageModel::DataRegisterSelection() const noexcept {
  const int number = RecordByte(7);
  return number >= 1 && number <= kDataRegisters ? number - 1 : -1;
}

void MuPageModel::ChooseDataRegister(int entry) {
  if (entry < 0 || entry >= kDataRegisters) return;
  EntryByte(m_nIndex, 7) = static_cast<std::uint8_t>(entry + 1);
}

int MuPageModel::DataLabelId() const noexcept {
  const int function = FunctionSelection() + 1;
  // Any other function, and an unknown one (0), takes the second label.
  return function == 1 || function == 4 || function == 6 ? 61757 : 61762;
}

int MuPageModel::SlaveId() const noexcept {
  return RecordByte(kSlaveHighByte) * 100 + BcdToDecimal(RecordByte(kSlaveHighByte + 1));
}

std::string MuPageModel::SlaveText() const {
  if (const std::string* held = HeldText(kSlaveHighByte)) return *held;
  // The live slave ID shows four digits, as the live address does.
  if (IsReadOnly()) return HexText(static_cast<std::uint32_t>(LiveSlot(kLiveSlave)), 4);
  return HexText(static_cast<std::uint32_t>(SlaveId()), 2);
}

HexNumberField::Edit MuPageModel::EditSlaveId(std::string_view previous, std::string_view text) {
  if (IsReadOnly()) return {false, std::string(previous), static_cast<int>(previous.size()), 0};
  const std::optional<int> value = ReadHex(text);
  const int size = static_cast<int>(text.size());
  if (!text.empty() && value && *value <= kHighestSlave) {
    // The ID is stored in decimal though typed in hex: "7F" is 127, stored as 1 and 0x27.
    EntryByte(m_nIndex, kSlaveHighByte) = static_cast<std::uint8_t>(*value / 100);
    EntryByte(m_nIndex, kSlaveHighByte + 1) = DecimalToBcd(*value % 100);
    return Held(kSlaveHighByte, {true, std::string(text), size, *value}, kHighestSlave, 0);
  }
  // Empty or past 7F: kept as typed and refused at OK with the range.
  if (text.empty() || HexNumberField::IsHexShape(text)) {
    return Held(kSlaveHighByte, {false, std::string(text), size, 0, true}, kHighestSlave, 0);
  }
  // Text that is not hex is replaced by what the field showed: the held text if there is one,
  // otherwise the stored ID.
  const std::string stored = SlaveText();
  return {false, stored, static_cast<int>(stored.size()), 0};
}

std::string MuPageModel::AddressHint() const {
  if (m_strEdition == kBlankHintEdition) return " ";
  return ModbusAddressMap::AddressLine(FunctionSelection() + 1, AddressInRegister(), RecordByte(4));
}

std::string MuPageModel::DataHint() const {
  if (m_strEdition == kBlankHintEdition) return " ";
  return ModbusAddressMap::DataLine(FunctionSelection() + 1, AddressInRegister(), RecordByte(7));
}

NumberListTyping::Outcome MuPageModel::TypeRegisterKey(RegisterList list, int key, bool listDropped) {
  const bool data = list == RegisterList::Data;
  // The address list takes keys only while the address comes from a register; otherwise byte 4
  // holds address digits, which a typed number would overwrite.
  if (IsReadOnly() || (!data && !AddressInRegister())) return {};
  const int count = data ? kDataRegisters : kAddressRegisters;
  // Each list has its own typing state, so digits typed in one do not carry over into the other.
  const NumberListTyping::Outcome outcome =
      (data ? m_dataTyping : m_addressTyping).OnKey(key, listDropped, count, count);
  // A key the typing does not use leaves the record alone. For a consumed one, the Choose methods
  // below still refuse an entry outside the list, and the byte keeps its number.
  if (!outcome.consumed) return outcome;
  if (data) {
    ChooseDataRegister(outcome.entry);
  } else {
    ChooseAddressRegister(outcome.entry);
  }
  return outcome;
}

}  // namespace qm
