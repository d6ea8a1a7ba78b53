#ifndef QM_CORE_DEVICE_STOPPEDFORWRITE_H
#define QM_CORE_DEVICE_STOPPEDFORWRITE_H

#include <functional>
#include <utility>

namespace qm {

/**
 * @brief The run state a Write found in the relay, given back when the
 *        command ends before it changed anything there.
 *
 * A Write stops a running relay before its last checks and questions. When
 * one of them ends the command (a question declined, a password dialog
 * cancelled, a value that does not fit), the relay still holds the program
 * it ran, and it runs it again. From the first frame that changes the relay
 * (its edit mode, its settings, "CL") it stays stopped: a half-written
 * program must not run, and a written one runs only when the user says so.
 * Both program kinds' Write commands keep one on their stack.
 */
class StoppedForWrite final {
public:
  /// `restart` sends the relay its RUN again (it checks the link itself).
  explicit StoppedForWrite(std::function<void()> restart) : m_restart(std::move(restart)) {}
  StoppedForWrite(const StoppedForWrite&) = delete;
  StoppedForWrite& operator=(const StoppedForWrite&) = delete;
  ~StoppedForWrite() {
    if (m_bStopped && !m_bChanging && m_restart) m_restart();
  }

  /// The command stopped the running relay.
  void Stopped() noexcept { m_bStopped = true; }
  /// The command is about to change the relay: it stays stopped from here.
  void Changing() noexcept { m_bChanging = true; }

private:
  std::function<void()> m_restart;
  bool m_bStopped = false;
  bool m_bChanging = false;
};

}  // namespace qm

#endif
