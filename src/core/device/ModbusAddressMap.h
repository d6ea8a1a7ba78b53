#ifndef QM_CORE_DEVICE_MODBUSADDRESSMAP_H
#define QM_CORE_DEVICE_MODBUSADDRESSMAP_H

#include <optional>
#include <string>
#include <vector>

namespace qm {

/// What the address map needs to know of the program that asks.
struct ModbusProgramKind {
  bool fbd = false;               ///< an FBD program (else ladder)
  bool qm3 = true;                ///< the QM3 family (F, J and K exist)
  bool standardCapacity = true;   ///< device model code below 128 (M, N up to 63)
};

/**
 * @brief The relay's Modbus map as the MU requests of both program kinds use
 *        it: the function of each request mode, the operand types and
 *        parameters a remote value may be, the register and coil address of
 *        each (ComputeAddress) and the way back (DecodeAddress), the number
 *        range of each type, and the two lines that describe a request.
 *
 * Numbers count from 1: a number 0 counts as 01, so that no address falls
 * below its type's area. R, G, T and C reach 31 coils and 32 bit states in the
 * relay's map: higher numbers would land in the next type's area and are
 * refused by NumberRange.
 */
class ModbusAddressMap final {
public:
  /// The value kinds of the register modes.
  enum Kind { kParameterValues = 0, kCurrentValues = 1, kBitStates = 2 };
  static constexpr int kModes = 6;
  static constexpr int kHighestAddress = 0xFFFF;

  struct Range {
    int highest = 0;       ///< 0: no range test
    bool decimal = false;  ///< three decimal digits (B)
  };

  ModbusAddressMap() = delete;

  /// Modes 4 and 5 address coils; the others registers.
  static bool IsCoilMode(int mode) noexcept { return mode == 4 || mode == 5; }
  /// String id of the function text of a mode 1..6; 0 for any other.
  static int FunctionTextId(int mode) noexcept;
  /// The operand types a mode and kind offer, in list order.
  static std::vector<std::string> Types(int mode, int kind, const ModbusProgramKind& program);
  /// The parameters of a type (which word of its record); empty for bit states and coils.
  static std::vector<std::string> Parameters(const std::string& type, int mode, int kind);
  /// The address of number n (0 counts as 1), parameter p; 0 for a type no table names.
  static int ComputeAddress(const std::string& type, int n, int p, int mode, int kind);
  /// The type and (first) number of a bit-state register or a coil, among the
  /// types the mode and kind offer; none outside every area.
  struct Decoded {
    std::string type;
    int number = 0;
  };
  static std::optional<Decoded> DecodeAddress(int address, int mode, int kind, const ModbusProgramKind& program);
  /// The numbers a type takes in a mode and kind.
  static Range NumberRange(const std::string& type, int mode, int kind, const ModbusProgramKind& program);

  // The lines that describe a request (from the address, for the data)
  /// mode 1..6; fromDr: the address is in DR`addressDr`.
  static std::string AddressLine(int mode, bool fromDr, int addressDr);
  static std::string DataLine(int mode, bool fromDr, int dataDr);
};

}  // namespace qm

#endif
