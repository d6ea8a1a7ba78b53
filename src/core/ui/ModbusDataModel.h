#ifndef QM_CORE_UI_MODBUSDATAMODEL_H
#define QM_CORE_UI_MODBUSDATAMODEL_H

#include <core/device/ModbusAddressMap.h>
#include <core/ui/HexNumberField.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief The Modbus data dialog without its window: the communication address
 *        of a remote relay's value, chosen by value kind, operand type, number
 *        and parameter, for the MU requests of both program kinds.
 *
 * Opening decodes the caller's address (bit states and coils only) to pick
 * the type, then starts at number 01 of it; every choice computes the address
 * again. OK hands back the last address; Cancel leaves the caller's.
 */
class ModbusDataModel final {
public:
  /// mode: the request's function mode 1..6; address: the caller's address.
  ModbusDataModel(int mode, int address, const ModbusProgramKind& program);

  // What the form shows
  int FunctionTextId() const noexcept { return ModbusAddressMap::FunctionTextId(m_mode); }
  bool KindsEnabled() const noexcept { return !ModbusAddressMap::IsCoilMode(m_mode); }
  bool ParametersEnabled() const noexcept { return KindsEnabled() && m_valueKind != ModbusAddressMap::kBitStates; }
  const std::vector<std::string>& Types() const noexcept { return m_types; }
  const std::vector<std::string>& Parameters() const noexcept { return m_params; }
  int TypeIndex() const noexcept { return m_typeIndex; }
  const std::string& Type() const;
  std::string AddressText() const;

  // Choices
  void SelectKind(int kind);
  void SelectType(int index);
  void SelectParameter(int index);
  /// The number field changed to `text`, the caret after the typed character;
  /// a refused text gives the previous one back. An emptied number or a lone
  /// 0 stays as typed and leaves the address alone; OK refuses it
  /// (NumberRefusal).
  HexNumberField::Edit EditNumber(std::string_view text, int caret);
  /// OK's refusal of a number field that holds no number of the type, naming
  /// the type's range; none when it holds one.
  std::optional<std::string> NumberRefusal() const;
  /// The rules of the number field for a type (two hex digits, B three decimal ones).
  static HexNumberField::Edit ValidateNumber(std::string_view previous, std::string_view text, int caret,
                                             ModbusAddressMap::Range range);

  // Data
  int m_mode = 1;
  int m_address = 0;
  int m_valueKind = ModbusAddressMap::kParameterValues;
  int m_paramIndex = 0;
  std::string m_numberText;

private:
  void Recompute(int number);
  /// "01", or "001" for B.
  std::string FirstNumberText() const;

  ModbusProgramKind m_program;
  std::vector<std::string> m_types;
  std::vector<std::string> m_params;
  int m_typeIndex = 0;
  bool m_bNumberHeld = false;  ///< m_numberText stands for no number
};

}  // namespace qm

#endif
