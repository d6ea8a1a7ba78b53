/*
 * Edits a Modbus request through plain members that the field list mirrors. Load fills the members
 * from the block, clamped to their ranges, builds the fields and lets RefreshTexts show them.
 * Changed reads an edited field back into its member and, for the choices and radios, refreshes
 * the texts again. The block number is the exception: it lives in its field's text and is decoded
 * by Number(). Check judges the texts, then Store writes the members and that number into the
 * block of the change.
 */
#include "MuDialogModel.h"

#include <core/device/ModbusAddressMap.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMU.h>
#include <core/model/CSymbolTable.h>
#include <core/model/Digits.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/ui/HexNumberField.h>
#include <core/ui/OperandLetters.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

constexpr int kNumberLabel = 64941;
constexpr int kMuModeLabel = 61598;
constexpr int kSlaveLabel = 64942;
constexpr int kAddressLabel = 64943;
constexpr int kDataLabel = 64944;
constexpr int kPortLabel = 64945;
constexpr int kHighestSlave = 0x7F;
constexpr int kNumberTaken = 62380;
constexpr int kSlaveRange = 64845;    // "(0~7F)"
constexpr int kAddressRange = 64846;  // "(0~FFFF)"

std::string Hex(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  return text;
}

/// The value of up to `digits` hex digits; -1 for anything else.
int HexValue(const std::string& text, std::size_t digits) {
  // Empty text passes and yields 0, so callers that must refuse an empty field test for it
  // themselves. "7F" gives 7 * 16 + 15 = 127.
  if (text.size() > digits) return -1;
  int value = 0;
  for (const char c : text) {
    const int d = HexDigitValue(c);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

// Leaves followsEditable at its default; Load switches it off for the port and the symbol.
BlockDialogField MakeField(BlockDialogField::Kind kind, int label, std::vector<std::string> items = {}) {
  BlockDialogField f;
  f.kind = kind;
  f.label = label;
  f.items = std::move(items);
  f.uiText = true;
  return f;
}

}  // namespace

void MuDialogModel::Load(const CItemBase& block, const CFBDProgram& program) {
  const auto* mu = dynamic_cast<const CMU*>(&block);
  // A block of another type gets the values of a fresh CMU, so the rest of Load has one source to
  // read from.
  const std::unique_ptr<CMU> defaults = mu != nullptr ? nullptr : std::make_unique<CMU>();
  const CMU& b = mu != nullptr ? *mu : *defaults;
  m_rs485Allowed = (program.m_nModelCode & kModelHasRs485) != 0 ? 1 : 0;
  m_slaveId = std::clamp(b.m_nSlaveId, 0, kHighestSlave);
  // One word holds both settings: the remainder by 16 is the mode, the quotient the port. 19 is
  // mode 3 over TCP/IP. Store packs them the same way.
  m_mode = std::clamp(b.m_nModeLen % 16, 1, ModbusAddressMap::kModes);
  m_port = b.m_nModeLen / 16 != 0 ? 1 : 0;
  // 0 means the address is a constant; 1 to kRegisters names the register that supplies it.
  // AddressFromDr() rests on this.
  m_addressDr = std::clamp(b.m_nAddrDr, 0, kRegisters);
  m_address = std::clamp(b.m_nAddress, 0, ModbusAddressMap::kHighestAddress);
  m_dataDr = std::clamp(b.m_nDataDr, 1, kRegisters);
  m_initialNumber = b.m_nNumber;
  m_modbusProgram = {true, program.IsQM3Family(), program.IsStandardCapacity()};
  m_blankLines = g_strEdition == "ZPR" || g_strEdition == "BRAVEN";
  // The number field reaches as far as the model's MU blocks, never past the in-use table.
  const CSymbolTable* table = program.m_pSymbolTable.get();
  const int count = table != nullptr ? table->Count(CSymbolTable::kMu) : 0;
  m_highest = std::min(count, kHighestNumber);
  m_used.assign(static_cast<std::size_t>(std::max(count, 0)), false);
  for (int n = 1; n <= count; ++n) m_used[static_cast<std::size_t>(n - 1)] = table->IsUsed(CSymbolTable::kMu, n);

  std::vector<std::string> modes, registers;
  for (int m = 1; m <= ModbusAddressMap::kModes; ++m) modes.push_back(std::to_string(m));
  for (int r = 1; r <= kRegisters; ++r) registers.push_back(Hex("%.2X", r));
  // The fields must be added in the order of the Field enum, because At() takes the enum value as
  // the index. The symbol comes last, after the fixed fields.
  AddField(MakeField(BlockDialogField::Kind::Text, kNumberLabel));
  // Set here and not in RefreshTexts, so that a refresh caused by another field leaves a number
  // being typed alone.
  At(kNumber).value = Hex("%.2X", m_initialNumber);
  At(kNumber).maxLength = 2;
  AddField(MakeField(BlockDialogField::Kind::Choice, kMuModeLabel, modes));
  AddField(MakeField(BlockDialogField::Kind::ReadOnly, 0));
  AddField(MakeField(BlockDialogField::Kind::Text, kSlaveLabel));
  At(kSlave).maxLength = 2;
  At(kSlave).unit = LoadString(kSlaveRange);
  AddField(MakeField(BlockDialogField::Kind::Radio, kAddressLabel, {"", "DR"}));
  AddField(MakeField(BlockDialogField::Kind::Text, 0));
  At(kAddress).maxLength = 4;
  At(kAddress).unit = LoadString(kAddressRange);
  AddField(MakeField(BlockDialogField::Kind::Choice, 0, registers));
  AddField(MakeField(BlockDialogField::Kind::Choice, kDataLabel, registers));
  AddField(MakeField(BlockDialogField::Kind::Radio, kPortLabel, {"RS485", "TCP/IP"}));
  At(kPort).followsEditable = false;
  AddField(MakeField(BlockDialogField::Kind::ReadOnly, 0));
  AddField(MakeField(BlockDialogField::Kind::ReadOnly, 0));
  // Locked while running, the port and the symbol still take edits.
  At(AddSymbolField(block)).followsEditable = false;
  // Must come before RefreshTexts, or the dialog would open showing a port the model does not
  // have.
  if (m_rs485Allowed == 0) m_port = 1;
  RefreshTexts();
}

void MuDialogModel::RefreshTexts() {
  const bool fromDr = AddressFromDr();
  At(kMode).value = std::to_string(m_mode);
  At(kFunction).value = LoadString(ModbusAddressMap::FunctionTextId(m_mode));
  At(kSlave).value = Hex("%.2X", m_slaveId);
  At(kAddressFrom).value = fromDr ? "DR" : "";
  // The source not in use shows a placeholder and is disabled. m_address keeps its value
  // meanwhile, so going back to the constant brings the old address back.
  At(kAddress).value = fromDr ? "0001" : Hex("%.4X", m_address);
  At(kAddress).enabled = !fromDr;
  At(kAddressDr).value = Hex("%.2X", fromDr ? m_addressDr : 1);
  At(kAddressDr).enabled = fromDr;
  At(kDataDr).value = Hex("%.2X", m_dataDr);
  At(kPort).value = m_port != 0 ? "TCP/IP" : "RS485";
  At(kAddressLine).value = m_blankLines ? " " : ModbusAddressMap::AddressLine(m_mode, fromDr, m_addressDr);
  At(kDataLine).value = m_blankLines ? " " : ModbusAddressMap::DataLine(m_mode, fromDr, m_dataDr);
}

bool MuDialogModel::Accept(int field, const std::string& text) const {
  switch (field) {
    // Up to two hex digits (either case; the number is shown upper-cased),
    // kept as typed: OK refuses a number outside the range, naming it.
    case kNumber:
    case kSlave: return text.empty() || HexNumberField::IsHexShape(text);
    // Empty text counts as 0 here and is accepted, so the field can be cleared while typing; Check
    // refuses it on OK.
    case kAddress: return HexValue(text, 4) >= 0;
    default: return BlockDialogModel::Accept(field, text);
  }
}

// Returns true when it has rewritten field texts, false when the typed text stands as it is.
bool MuDialogModel::Changed(int field) {
  const BlockDialogField& f = At(field);
  switch (field) {
    case kNumber: {
      std::string upper = f.value;
      std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'f' ? c - 32 : c; });
      // Text that is upper-cased already needs no rewrite.
      if (upper == f.value) return false;
      At(kNumber).value = upper;
      return true;
    }
    case kMode: m_mode = f.Selected() + 1; break;
    // Returns before RefreshTexts, which would pad a half-typed "1" to "01" under the user's
    // hands. The address below does the same.
    case kSlave: m_slaveId = std::max(HexValue(f.value, 2), 0); return false;
    case kAddress: m_address = std::max(HexValue(f.value, 4), 0); return false;
    // Switching to DR starts at register 1; switching back stores 0, which drops the register
    // chosen before.
    case kAddressFrom: m_addressDr = f.value == "DR" ? 1 : 0; break;
    case kAddressDr: m_addressDr = f.Selected() + 1; break;
    case kDataDr: m_dataDr = f.Selected() + 1; break;
    // Without RS485 either choice ends as TCP/IP, and the refresh puts the radio back.
    case kPort: m_port = f.Selected() == 1 || m_rs485Allowed == 0 ? 1 : 0; break;
    default: return false;
  }
  RefreshTexts();
  return true;
}

int MuDialogModel::Number() const {
  const std::string& text = At(kNumber).value;
  const int value = HexValue(text, 2);
  // Empty text also ends as 1, but Check refuses it before the number is used there.
  return value <= 0 ? 1 : value;
}

// Tests run in the order number range, slave, address, double use, and the first failure is
// reported with the field it belongs to.
std::optional<BlockDialogRefusal> MuDialogModel::Check() const {
  if (!m_bEditable) return std::nullopt;
  const auto outside = [](int field, int lowest, int highest) {
    return BlockDialogRefusal{HexNumberField::kOutOfRange, {HexNumberText(lowest), HexNumberText(highest)}, field};
  };
  // A number past the model's MU blocks stays the block's own when it has it already.
  const std::string& number = At(kNumber).value;
  // With m_highest 20, "15" is 21 and is refused, unless the block was loaded with number 21.
  if (number.empty() || (HexValue(number, 2) > m_highest && HexValue(number, 2) != m_initialNumber)) {
    // The upper limit is raised to 1 so that a model with no MU blocks does not yield the range 01
    // to 00.
    return outside(kNumber, 1, std::max(m_highest, 1));
  }
  const std::string& slave = At(kSlave).value;
  if (slave.empty() || HexValue(slave, 2) > kHighestSlave) return outside(kSlave, 0, kHighestSlave);
  // An emptied address is no address 0.
  if (UserEdits(kAddress) && At(kAddress).value.empty()) {
    return BlockDialogRefusal{HexNumberField::kOutOfRange, {std::string("0000"), std::string("FFFF")}, kAddress};
  }
  const int n = Number();
  // The block's own number passes whatever m_used says of it. The bound matters when m_highest is
  // 0: "00" still becomes 1, which would index past the end of m_used.
  if (n == m_initialNumber || n > m_highest || !m_used[static_cast<std::size_t>(n - 1)]) return std::nullopt;
  // "MU " before the double-use text, as the relay's own messages name the kind.
  BlockDialogRefusal refusal{kNumberTaken, {static_cast<long long>(n)}, kNumber};
  refusal.prefix = "MU ";
  return refusal;
}

BlockChange MuDialogModel::Store(const CItemBase& block) const {
  BlockChange change = BlockDialogModel::Store(block);
  auto* mu = dynamic_cast<CMU*>(change.block.get());
  if (mu == nullptr) return change;
  const auto* before = dynamic_cast<const CMU*>(&block);
  if (before == nullptr) return change;
  // Apart from the number, the values come from the members, so each edit must have gone through
  // Changed first.
  mu->m_nNumber = Number();
  mu->m_nSlaveId = m_slaveId;
  mu->m_nModeLen = m_port * 16 + m_mode;
  mu->m_nAddrDr = m_addressDr;
  mu->m_nAddress = m_address;
  mu->m_nDataDr = m_dataDr;
  // Compares with the block as it was. A stored value that Load had to clamp therefore counts as a
  // change even without an edit: register 250 comes back as 240.
  change.changed = change.changed || mu->m_nNumber != before->m_nNumber || mu->m_nSlaveId != before->m_nSlaveId ||
                   mu->m_nModeLen != before->m_nModeLen || mu->m_nAddrDr != before->m_nAddrDr ||
                   mu->m_nAddress != before->m_nAddress || mu->m_nDataDr != before->m_nDataDr;
  return change;
}

void MuDialogModel::TakeModbusAddress(int address) {
  // An address out of range is dropped and the present one stays.
  if (address < 0 || address > ModbusAddressMap::kHighestAddress) return;
  m_address = address;
  RefreshTexts();
}

NumberListTyping::Outcome MuDialogModel::TypeRegisterKey(bool dataList, int key, bool listDropped) {
  // The address list takes keys in DR mode alone; otherwise the assignment below would turn a
  // constant address into a register.
  if (!m_bEditable || (!dataList && !AddressFromDr())) return {};
  const NumberListTyping::Outcome outcome = m_typing.OnKey(key, listDropped, kRegisters, kRegisters);
  if (!outcome.consumed) return outcome;
  (dataList ? m_dataDr : m_addressDr) = outcome.entry + 1;
  RefreshTexts();
  return outcome;
}

}  // namespace qm
