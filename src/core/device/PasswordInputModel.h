#ifndef QM_CORE_DEVICE_PASSWORDINPUTMODEL_H
#define QM_CORE_DEVICE_PASSWORDINPUTMODEL_H

#include <string_view>

namespace qm {

class CProgramBase;

/**
 * @brief The password input dialog's logic: sets the program's password
 *        (FFFF meaning none) and sends it.
 */
class PasswordInputModel final {
public:
  explicit PasswordInputModel(CProgramBase& program) : m_program(program) {}
  /// True when the relay took it (the document is then modified).
  bool Submit(std::string_view text);

private:
  CProgramBase& m_program;
};

}  // namespace qm

#endif
