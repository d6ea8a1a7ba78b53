#ifndef QM_CORE_UI_DATAREGISTERROLE_H
#define QM_CORE_UI_DATAREGISTERROLE_H

#include <string>

namespace qm {

/// The role the relay gives data register `number` (DR C9..F0: pulse output,
/// AT Fahrenheit, sunrise and sunset, AQ modes and values, ...), as the ladder
/// DR page and the FBD DR dialog show it; empty for an ordinary register.
std::string DataRegisterRole(int number);

}  // namespace qm

#endif
