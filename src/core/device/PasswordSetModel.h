#ifndef QM_CORE_DEVICE_PASSWORDSETMODEL_H
#define QM_CORE_DEVICE_PASSWORDSETMODEL_H

#include <string_view>

namespace qm {

class CProgramBase;

/**
 * @brief The password change dialog's logic: the old password when the relay
 *        has one, then the new one, stored in the program.
 */
class PasswordSetModel final {
public:
  enum class Outcome { kStay, kClose, kWrongPassword };

  explicit PasswordSetModel(CProgramBase& program) : m_program(program) {}

  /// Asks the relay ("MR") whether it has a password (reply byte 12 '1');
  /// the old-password edit is enabled exactly then, or when the query failed.
  void ReadPasswordState();
  bool IsOldPasswordEnabled() const noexcept { return m_bHasPassword != 0 || !m_bQueried; }
  Outcome Submit(std::string_view newText, std::string_view oldText);

  int m_bHasPassword = 0;

private:
  CProgramBase& m_program;
  bool m_bQueried = false;
};

}  // namespace qm

#endif
