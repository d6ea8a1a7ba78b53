#ifndef QM_CORE_LADDER_LADDERMONITORCYCLE_H
#define QM_CORE_LADDER_LADDERMONITORCYCLE_H

#include <core/device/CDeviceProtocol.h>
#include <core/device/LadderMonitorFrame.h>
#include <core/model/ElementStates.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace qm {

class CLADProgram;
class LadLiveValues;

/**
 * @brief One monitor cycle of a ladder frame: the relay's RUN state and the
 *        state words of every operand family, decoded into the operand states
 *        the live values publish.
 *
 * The cycle runs on the monitor worker. It has its own protocol object (the
 * user interface may force an operand meanwhile through the frame's) and its
 * own copy of the states; it hands the states to the live values, which
 * publish them with the block values as one snapshot. It never writes the
 * program: what the user interface must learn (the relay stopped) is an
 * atomic flag it polls.
 */
class LadderMonitorCycle final : public LadderMonitorFrame {
public:
  /// The state families, one reply buffer each.
  enum Family : int { kI, kX, kY, kQ, kZ, kM, kN, kJ, kK, kH, kT, kC, kG, kF, kR, kS, kP, kL, kFamilies };
  static constexpr std::size_t kBufferSize = 200;
  using Buffer = std::array<char, kBufferSize>;

  /// Takes the station, model code and generation of the program as they are
  /// now (user interface thread); the live values may be none.
  LadderMonitorCycle(CLADProgram& program, LadLiveValues* live);
  LadderMonitorCycle(const LadderMonitorCycle&) = delete;
  LadderMonitorCycle& operator=(const LadderMonitorCycle&) = delete;

  /// 0 when an exchange failed or the relay is in STOP, else 1.
  int MonitorCycle() override;

  /// The last "MR" found the relay in STOP.
  bool RelayStopped() const noexcept { return m_bStopped.load(); }
  /// The relay's RUN state of the last "MR".
  bool RelayRunning() const noexcept { return m_bRunning.load(); }
  /// A family's last reply, '0' characters before the first (worker thread or
  /// after the worker ended).
  const Buffer& Reply(Family family) const noexcept { return m_buffers[static_cast<std::size_t>(family)]; }
  /// The states of the last cycle (worker thread or after the worker ended).
  const ElementStates& States() const noexcept { return m_states; }

private:
  /// Reads a family's states ("CR" + letter + "FF") into its buffer.
  bool ReadFamily(Family family, int index);
  int Exchange(std::span<const std::uint8_t> frame, int index);
  void DecodeStates(bool wide);

  CLADProgram& m_program;
  LadLiveValues* m_pLive;
  CDeviceProtocol m_protocol;
  int m_nStation;
  int m_nModelCode;
  bool m_bQm3;
  bool m_bStandard;
  std::array<Buffer, kFamilies> m_buffers;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
  ElementStates m_states{};
  std::atomic<bool> m_bStopped{false};
  std::atomic<bool> m_bRunning{false};
};

}  // namespace qm

#endif
