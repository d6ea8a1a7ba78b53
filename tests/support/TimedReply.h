#ifndef QM_TESTS_SUPPORT_TIMEDREPLY_H
#define QM_TESTS_SUPPORT_TIMEDREPLY_H

#include <chrono>
#include <string>
#include <vector>

namespace qm::tests {

/// Bytes a fixture sends back, delay after the request that caused them came:
/// several replies split an answer or stagger the answers of several relays.
struct TimedReply {
  std::string bytes;
  std::chrono::milliseconds delay{0};
};

using TimedReplies = std::vector<TimedReply>;

}  // namespace qm::tests

#endif
