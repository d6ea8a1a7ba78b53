#ifndef QM_CORE_FBD_FBDRELAYSTATUS_H
#define QM_CORE_FBD_FBDRELAYSTATUS_H

#include <optional>

namespace qm {

class CFBDProgram;
class FbdFrameControllerHost;
class LadderFrameLink;

/**
 * @brief What Read and Monitor learn of a linked relay before they take it
 *        over: its FBD mode, LCD language and marker setting (SR), its run
 *        and password state (MR), and on later relays the language pair (SRU).
 *        Garbled digits count as unknown (-1), never as a value.
 */
struct FbdRelayStatus {
  static constexpr int kMsgNotFbdMode = 61603;

  int language = -1;
  int markerKeep = -1;
  int modelCode = 0;  ///< the relay's device model code (MR)
  bool running = false;
  bool password = false;

  /// SR then MR; nothing when an exchange failed or the relay is not in FBD
  /// mode (which the host is told).
  static std::optional<FbdRelayStatus> Query(LadderFrameLink& link, CFBDProgram& program,
                                             FbdFrameControllerHost& host);
  /// True when the relay has a language pair; it is queried then.
  static bool HasLanguagePair(const CFBDProgram& program) noexcept;
  /// The language pair into `language`; false when the exchange failed.
  static bool QueryLanguagePair(LadderFrameLink& link, CFBDProgram& program, int& language);
};

}  // namespace qm

#endif
