#ifndef QM_CORE_MODEL_SMTPSERVERSETTINGS_H
#define QM_CORE_MODEL_SMTPSERVERSETTINGS_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

/// The relay's mail server settings as the network settings dialog edits them.
struct SmtpServerSettings {
  int m_nMode = 0;
  std::string m_strServerName;
  std::array<std::uint8_t, 4> m_abServerIp{};
  int m_nCount = 0;
  int m_nValue = 0;
  std::vector<std::string> m_list;

  bool operator==(const SmtpServerSettings&) const = default;
};

}  // namespace qm

#endif
