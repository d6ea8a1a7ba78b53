#ifndef QM_TESTS_SUPPORT_RECORDINGUIHOST_H
#define QM_TESTS_SUPPORT_RECORDINGUIHOST_H

#include <core/device/DeviceUiHost.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::tests {

/**
 * @brief A device UI host that records what the device link asked of the user
 *        interface, installed for its lifetime.
 *
 * It also records whether a window call came from a thread other than the one
 * that created it (the tests' user interface thread): that must never happen.
 */
class RecordingUiHost final : public DeviceUiHost {
public:
  RecordingUiHost();
  RecordingUiHost(const RecordingUiHost&) = delete;
  RecordingUiHost& operator=(const RecordingUiHost&) = delete;
  ~RecordingUiHost() override;

  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void PostLinkLost() override;

  void SetAnswer(bool yes) { m_bAnswer = yes; }
  /// What a posted lost link reaches, as the application's host reaches the
  /// main window; called on the thread that lost the link, so it must post.
  void SetLinkLostHandler(std::function<void()> handler) { m_onLinkLost = std::move(handler); }
  /// Keeps each message open while `dwell` runs (a widget test spins the
  /// event loop there, as a message box does); questions asked meanwhile are
  /// counted as asked over a message.
  void SetMessageDwell(std::function<void()> dwell) { m_dwell = std::move(dwell); }
  /// Runs while each question is open, as the user sees the windows behind it.
  void SetQuestionWatch(std::function<void()> watch) { m_questionWatch = std::move(watch); }
  int QuestionsOverMessages() const noexcept { return m_nOverMessage; }
  int LinkLostCount() const noexcept { return m_nLinkLost; }
  int WindowCallsOffUiThread() const noexcept { return m_nOffThread; }
  std::vector<std::string> Questions() const;
  std::vector<std::string> Messages() const;
  std::vector<std::string> Notices() const;
  /// Messages and notices in the order shown.
  std::vector<std::string> Shown() const;
  /// Whether a message or notice shown starts with the text.
  bool Said(const std::string& start) const;

private:
  void NoteThread();

  const std::thread::id m_uiThread;
  std::atomic<bool> m_bAnswer{false};
  std::function<void()> m_dwell;
  std::function<void()> m_questionWatch;
  std::function<void()> m_onLinkLost;
  std::atomic<int> m_nOpenMessages{0};
  std::atomic<int> m_nOverMessage{0};
  std::atomic<int> m_nLinkLost{0};
  std::atomic<int> m_nOffThread{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_questions;
  std::vector<std::string> m_messages;
  std::vector<std::string> m_notices;
  std::vector<std::string> m_shown;
};

}  // namespace qm::tests

#endif
