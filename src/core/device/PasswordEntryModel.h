#ifndef QM_CORE_DEVICE_PASSWORDENTRYMODEL_H
#define QM_CORE_DEVICE_PASSWORDENTRYMODEL_H

#include <string_view>

namespace qm {

class CProgramBase;

/**
 * @brief The password entry dialog's logic: unlock the relay with a password,
 *        or go on with "clear everything".
 */
class PasswordEntryModel final {
public:
  explicit PasswordEntryModel(CProgramBase& program) : m_program(program) {}

  /// OK with the typed text: false when the exchange failed (the dialog stays
  /// open), true when the dialog closes with the outputs set.
  bool Submit(std::string_view text);

  int m_bClearAll = 0;
  int m_bShowClearAll = 1;
  int m_bPasswordOnly = 0;
  int m_bAccepted = 0;
  int m_bMayProceed = 0;
  int m_nAccepted = 0;

private:
  CProgramBase& m_program;
};

}  // namespace qm

#endif
