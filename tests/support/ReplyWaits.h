#ifndef QM_TESTS_SUPPORT_REPLYWAITS_H
#define QM_TESTS_SUPPORT_REPLYWAITS_H

#include <core/platform/CSerial.h>

namespace qm::tests {

/// The reply wait of a port whose relay is to answer. A parallel run under the
/// sanitizers on two cores can hold the simulated relay's thread far longer
/// than a real relay takes; a case pays this wait only when an answer it
/// expects never comes, and then it fails anyway.
inline constexpr unsigned kAnsweredReplyTimeoutMs = 3000;

/// The reply wait for a silence a case asks for (a dropped frame, a relay gone,
/// another station): short, so that the case stays quick.
inline constexpr unsigned kSilentReplyTimeoutMs = 150;

/// Shortens a port's reply wait for a silence the case asks for, and gives the
/// previous wait back when it goes, so the answered frames after it keep theirs.
class SilentReplyWait final {
 public:
  explicit SilentReplyWait(CSerial& port, unsigned ms = kSilentReplyTimeoutMs)
      : m_port(port), m_previous(port.replyTimeout()) {
    port.setReplyTimeout(ms);
  }
  SilentReplyWait(const SilentReplyWait&) = delete;
  SilentReplyWait& operator=(const SilentReplyWait&) = delete;
  ~SilentReplyWait() { m_port.setReplyTimeout(m_previous); }

 private:
  CSerial& m_port;
  unsigned m_previous;
};

}  // namespace qm::tests

#endif
