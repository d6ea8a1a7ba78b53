#ifndef QM_CORE_DEVICE_COMMANDTABLE_H
#define QM_CORE_DEVICE_COMMANDTABLE_H

#include <array>

namespace qm {

/// Number of command indexes: every device command is identified by 0..330.
inline constexpr int kCommandCount = 331;

/// Exact byte count of the request frame of each command index; 0 for an index
/// no command uses.
extern const std::array<int, kCommandCount> g_nRequestLength;

/// Exact byte count of the reply frame of each command index; 0 for an index no
/// command uses.
extern const std::array<int, kCommandCount> g_nReplyLength;

/// Request length of a command index; 0 for an unused index or one outside 0..330.
int requestLength(int index) noexcept;

/// Reply length of a command index; 0 for an unused index or one outside 0..330.
int replyLength(int index) noexcept;

}  // namespace qm

#endif
