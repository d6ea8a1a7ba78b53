#ifndef QM_CORE_LADDER_MUPAGEMODEL_H
#define QM_CORE_LADDER_MUPAGEMODEL_H

#include <core/ui/HexNumberField.h>
#include "InstructionPageModel.h"
#include <core/ui/NumberListTyping.h>

#include <string>
#include <string_view>

namespace qm {

/**
 * @brief The Modbus page (MU): the function and port nibbles of byte 2, the
 *        communication address (a constant typed in hexadecimal and stored as
 *        five decimal digits, or a data register), the data register, the
 *        slave ID (hundreds byte and two BCD digits) and the hints that say
 *        which registers hold what.
 *
 * A record reaches byte 0 of the next one (the slave ID's BCD byte). Where
 * the model (no RS485 without bit 5 of its code) or the generation (the
 * previous one has no TCP/IP) forces a port, showing the element writes that
 * port into the working record, so what OK stores is what the page shows.
 */
class MuPageModel final : public InstructionPageModel {
public:
  static constexpr int kFunctions = 6;
  static constexpr int kDataRegisters = 0xF0;
  static constexpr int kAddressRegisters = 0xEF;
  enum class RegisterList { Address, Data };

  MuPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  // Function
  /// The function list's entry; -1 for a nibble it lacks.
  int FunctionSelection() const noexcept;
  void ChooseFunction(int entry);
  /// String number of the function's text; 0 for none.
  int FunctionTextId() const noexcept;

  // Port: 0 RS485, 1 TCP/IP
  /// The port shown: the stored one where the model and the generation allow
  /// it. Showing never writes the record; only choosing a port does.
  int Port() const noexcept;
  bool Rs485Allowed() const noexcept;
  bool TcpIpAllowed() const noexcept;
  void ChoosePort(int port);

  // Address
  bool AddressInRegister() const noexcept { return (RecordByte(3) >> 4) != 0; }
  /// The constant as four hex digits ("%.4X"); empty for a register. While
  /// running, the live address.
  std::string AddressText() const;
  /// An emptied address is no 0: it stays empty, writes nothing and OK
  /// refuses it with the range.
  HexNumberField::Edit EditAddress(std::string_view previous, std::string_view text);
  /// The constant 1, or DR01; the kind shown changes nothing.
  void ChooseAddressInRegister(bool inRegister);
  int AddressRegisterSelection() const noexcept;
  void ChooseAddressRegister(int entry);
  /// What the communication-data dialog starts from: the function (1..6)
  /// and the constant address.
  int DialogFunction() const noexcept { return FunctionSelection() + 1; }
  int DialogAddress() const noexcept;
  /// The address the dialog chose, stored as a constant; one outside
  /// 0..FFFF changes nothing.
  void TakeDialogAddress(int address);

  // Data register
  int DataRegisterSelection() const noexcept;
  void ChooseDataRegister(int entry);
  /// "Saved in:" for the reading functions, else "Communication data:".
  int DataLabelId() const noexcept;

  // Slave ID
  int SlaveId() const noexcept;
  /// Two hex digits; while running the live ID, whole.
  std::string SlaveText() const;
  HexNumberField::Edit EditSlaveId(std::string_view previous, std::string_view text);

  // Hints (a single blank in the BRAVEN edition)
  std::string AddressHint() const;
  std::string DataHint() const;

  /// Two-key typing into a register list; applies the entry it chose.
  NumberListTyping::Outcome TypeRegisterKey(RegisterList list, int key, bool listDropped);

protected:
  /// The address field shows for a constant address only.
  bool HeldFieldShown(int field) const noexcept override;

private:
  int StoredAddress() const noexcept;
  void WriteAddress(int address);
  int LiveSlot(int slot) const noexcept;

  NumberListTyping m_addressTyping;
  NumberListTyping m_dataTyping;
};

}  // namespace qm

#endif
