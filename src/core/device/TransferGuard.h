#ifndef QM_CORE_DEVICE_TRANSFERGUARD_H
#define QM_CORE_DEVICE_TRANSFERGUARD_H

#include <core/model/CProgramBase.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

/// What a window that would talk to the relay says while a Read or a Write
/// of the program holds the line.
inline std::string TransferRunningText() { return LoadString(65134); }

/// A Write that stopped before its download, because the relay gave no good
/// reply at `step`; `cleared` once the relay's program was cleared.
inline std::string WriteStoppedText(const std::string& step, bool cleared) {
  return FormatMessageText(LoadString(65122),
                           {step.empty() ? LoadString(65135) : step, LoadString(cleared ? 65129 : 65136)});
}

/// The step a request frame stands for: its command letters.
inline std::string StepOfFrame(const std::uint8_t* frame, std::size_t size) {
  std::string letters;
  for (std::size_t i = 5; i < size && i < 8; ++i) {
    const char c = static_cast<char>(frame[i]);
    if (c < 'A' || c > 'Z') break;
    letters += c;
  }
  return FormatMessageText(LoadString(65324), {letters});
}

/// A read or a write of the program runs.
inline bool IsTransferring(const CProgramBase& program) noexcept {
  return program.m_bReadBusy.load() != 0 || program.m_bWriteBusy.load() != 0;
}

/// True when a transfer of the program holds the line, so that nothing else
/// may reach the relay.
inline bool RelayHeldByTransfer(const CProgramBase* program) noexcept {
  return program != nullptr && program->m_bLinked != 0 && IsTransferring(*program);
}

}  // namespace qm

#endif
