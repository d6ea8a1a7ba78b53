#ifndef QM_CORE_FBD_MUDIALOGMODEL_H
#define QM_CORE_FBD_MUDIALOGMODEL_H

#include "BlockDialogModel.h"

#include <core/device/ModbusAddressMap.h>
#include <core/ui/NumberListTyping.h>

#include <string>
#include <vector>

namespace qm {

/**
 * @brief The MU block's dialog: its number, the request's function mode,
 *        slave ID, communication address (a constant, or the value of a data
 *        register) and first data register, the port, and two lines saying
 *        what the registers hold.
 *
 * The number field takes one or two hex digits up to the model's count of MU
 * blocks (never beyond the in-use table); OK refuses a number another MU block
 * holds. While the simulator runs or the program is monitored only the port
 * and the symbol stay open. Without bit 0x20 of the device model code the
 * model has no RS485 port for MU requests: TCP/IP is chosen.
 */
class MuDialogModel final : public BlockDialogModel {
public:
  enum Field { kNumber, kMode, kFunction, kSlave, kAddressFrom, kAddress, kAddressDr, kDataDr, kPort, kAddressLine,
               kDataLine, kFieldCount };
  static constexpr int kCaption = 64940;
  static constexpr int kRegisters = 240;
  static constexpr int kHighestNumber = 0xFA;
  static constexpr int kModelHasRs485 = 0x20;

  int Caption() const override { return kCaption; }
  void Load(const CItemBase& block, const CFBDProgram& program) override;
  bool Accept(int field, const std::string& text) const override;
  bool Changed(int field) override;
  std::optional<BlockDialogRefusal> Check() const override;
  BlockChange Store(const CItemBase& block) const override;

  /// The address the Modbus data dialog chose.
  void TakeModbusAddress(int address);
  /// A key in a focused DR list (data or address list); applies the entry it chose.
  NumberListTyping::Outcome TypeRegisterKey(bool dataList, int key, bool listDropped);
  /// The number the field stands for ("0" and "00" count as 01).
  int Number() const;
  bool AddressFromDr() const noexcept { return m_addressDr != 0; }
  /// The program as the Modbus data dialog needs to know it.
  const ModbusProgramKind& ModbusProgram() const noexcept { return m_modbusProgram; }

  // Data under the dialog's names
  int m_slaveId = 1;
  int m_mode = 1;
  int m_addressDr = 0;
  int m_address = 0;
  int m_dataDr = 1;
  int m_port = 0;
  int m_rs485Allowed = 1;
  int m_initialNumber = 0;

private:
  /// Shows the members again: texts, choices, switches and the two lines.
  void RefreshTexts();
  BlockDialogField& At(int field) { return Fields()[static_cast<std::size_t>(field)]; }
  const BlockDialogField& At(int field) const { return Fields()[static_cast<std::size_t>(field)]; }

  int m_highest = kHighestNumber;
  std::vector<bool> m_used;  ///< per number - 1: held by another MU block
  bool m_blankLines = false;
  ModbusProgramKind m_modbusProgram;
  NumberListTyping m_typing;
};

}  // namespace qm

#endif
