#ifndef QM_CORE_FBD_FBDRELAYSTATUS_H
#define QM_CORE_FBD_FBDRELAYSTATUS_H

#include <core/device/DeviceReplies.h>

#include <optional>

namespace qm {

class CFBDProgram;
class FbdFrameControllerHost;
class LadderFrameLink;

/**
 * @brief What Read and Monitor learn of a linked relay before they take it
 *        over: its FBD mode, LCD language and marker setting (SR), its run
 *        and password state (MR), and on later relays its LCD settings (SRU).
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
  /// True when the relay has LCD settings; they are queried then.
  static bool HasLcdSettings(const CFBDProgram& program) noexcept;
  /// The relay's LCD settings; nothing when the exchange failed.
  static std::optional<LcdSettings> QueryLcdSettings(LadderFrameLink& link, CFBDProgram& program);
};

}  // namespace qm

#endif
