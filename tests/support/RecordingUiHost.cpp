/*
 * Registers itself as the device UI host while it lives, and logs questions, messages and notices
 * under m_mutex. Messages and notices also go into m_shown, which keeps their common order, while
 * the counters are atomics outside the lock.
 */
#include "RecordingUiHost.h"

#include <algorithm>

namespace qm::tests {

RecordingUiHost::RecordingUiHost() : m_uiThread(std::this_thread::get_id()) {
  SetDeviceUiHost(this);
}

RecordingUiHost::~RecordingUiHost() { SetDeviceUiHost(nullptr); }

void RecordingUiHost::NoteThread() {
  if (std::this_thread::get_id() != m_uiThread) ++m_nOffThread;
}

bool RecordingUiHost::AskYesNo(const std::string& text) {
  NoteThread();
  if (m_nOpenMessages > 0) ++m_nOverMessage;
  {
    std::lock_guard lock(m_mutex);
    m_questions.push_back(text);
  }
  // The lock is released by now, so the watch can call Questions() without deadlocking.
  if (m_questionWatch) m_questionWatch();
  return m_bAnswer;
}

void RecordingUiHost::ShowMessage(const std::string& text) {
  NoteThread();
  {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(text);
    m_shown.push_back(text);
  }
  if (!m_dwell) return;
  // The count stays raised while the dwell runs, so AskYesNo() called meanwhile adds to
  // m_nOverMessage.
  ++m_nOpenMessages;
  m_dwell();
  --m_nOpenMessages;
}

void RecordingUiHost::ShowNotice(const std::string& text) {
  NoteThread();
  std::lock_guard lock(m_mutex);
  m_notices.push_back(text);
  m_shown.push_back(text);
}

void RecordingUiHost::PostLinkLost() {
  // The thread is not checked here, since a lost link may be posted from another thread.
  ++m_nLinkLost;
  if (m_onLinkLost) m_onLinkLost();
}

std::vector<std::string> RecordingUiHost::Questions() const {
  std::lock_guard lock(m_mutex);
  return m_questions;
}

std::vector<std::string> RecordingUiHost::Notices() const {
  std::lock_guard lock(m_mutex);
  return m_notices;
}

std::vector<std::string> RecordingUiHost::Shown() const {
  std::lock_guard lock(m_mutex);
  return m_shown;
}

bool RecordingUiHost::Said(const std::string& start) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_shown.begin(), m_shown.end(), [&](const std::string& m) { return m.starts_with(start); });
}

std::vector<std::string> RecordingUiHost::Messages() const {
  std::lock_guard lock(m_mutex);
  return m_messages;
}

}  // namespace qm::tests
