/*
 * Opens a relay by trying the program's password, then the one typed earlier, then a prompted one.
 * A failed send ends the run at once.
 */
#include "RelayPasswordGate.h"

#include <optional>

namespace qm {

bool RelayPasswordGate::Open(CProgramBase& program, bool writeMode, TypedPassword use, const Sender& send,
                             const Prompt& ask, const Refusal& wrong) {
  bool refused = false;
  if (!send(program.m_nPassword, refused)) return false;
  if (!refused) return true;
  // The password the user typed before opens the relay again without asking.
  if (const int earlier = m_nTyped; earlier >= 0 && earlier != program.m_nPassword) {
    // Skipped when equal to the program's password, which was just refused.
    if (!send(earlier, refused)) return false;
    if (!refused) {
      Opened(program, use, earlier);
      return true;
    }
  }
  const std::optional<PasswordEntry> entry = ask();
  if (!entry) return false;
  // Clear-all in write mode passes without a password, so none is remembered.
  if (writeMode && entry->clearAll) return true;
  if (!send(entry->password, refused)) return false;
  if (refused) {
    wrong();
    return false;
  }
  Opened(program, use, entry->password);
  return true;
}

// Called only with a password the relay has accepted.
void RelayPasswordGate::Opened(CProgramBase& program, TypedPassword use, int password) {
  m_nTyped = password;
  if (use == TypedPassword::kProgramsOwn) program.m_nPassword = password;
}

}  // namespace qm
