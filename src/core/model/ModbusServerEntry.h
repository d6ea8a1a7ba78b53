#ifndef QM_CORE_MODEL_MODBUSSERVERENTRY_H
#define QM_CORE_MODEL_MODBUSSERVERENTRY_H

#include <array>
#include <cstdint>
#include <string>

namespace qm {

/// One Modbus TCP server record of the relay's network settings.
struct ModbusServerEntry {
  int m_nValue = 0;
  std::string m_strIp = "0.0.0.0";
  std::array<std::uint8_t, 4> m_abIp{};

  bool operator==(const ModbusServerEntry&) const = default;
};

}  // namespace qm

#endif
