#ifndef QM_CORE_FBD_FBDMONITORCYCLE_H
#define QM_CORE_FBD_FBDMONITORCYCLE_H

#include "FbdLiveValues.h"

#include <core/device/FbdMonitorFrame.h>
#include <core/device/PublishedSnapshot.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CFBDProgram;
class ImageLink;

/**
 * @brief One online-monitor cycle of an FBD frame, run by the monitor worker:
 *        the status query, the block output bitmap, the operand families'
 *        states, the PWM stages and the current values of the function
 *        blocks and value tables.
 *
 * PrepareCycle (user interface thread) takes from the program what the
 * queries need: station, generation, the model's counts and the blocks whose
 * values are read. The cycle then only exchanges frames and fills its own
 * working values, which it publishes whole as a snapshot (Latest()); it never
 * touches the program. A relay found in STOP sets RelayStopped(), which the
 * frame's keep-alive tick turns into the end of monitoring.
 */
class FbdMonitorCycle final : public FbdMonitorFrame {
public:
  explicit FbdMonitorCycle(ImageLink& link);
  FbdMonitorCycle(const FbdMonitorCycle&) = delete;
  FbdMonitorCycle& operator=(const FbdMonitorCycle&) = delete;

  /// Takes the queries of the next cycle from the program (user interface thread).
  void PrepareCycle(const CFBDProgram& program);

  // The cycle (monitor worker)
  /// One cycle; 0 when it ended early (an exchange failed, the relay stopped).
  int PollMonitor() override;
  /// Analog inputs, timer, counter and filter values, the value tables and the
  /// register-like blocks' results.
  void PollBlockCurrentValues();
  /// The status query before the parameters; the wired parameters themselves
  /// are resolved where the snapshot is applied.
  void PollBlockParameters();

  // Results
  /// The values of the newest published cycle; none before the first.
  std::shared_ptr<const FbdLiveValues> Latest() const { return m_published.Latest(); }
  bool RelayStopped() const noexcept { return m_bStopped.load(); }
  void ClearStopped() noexcept { m_bStopped = false; }

  // Decoders (also for tests and fuzzing)
  /// The value as upper-case hex digits, '0'-padded to width, its last width
  /// digits when longer; no terminator.
  static void FormatHexField(int value, char* out, int width);
  /// The "CRBFF" reply's 65 characters at 7..71 into the flags of places
  /// 1..260; a character that is no upper-case hex digit uses up no place.
  static void DecodeBlockOutputs(std::span<const std::uint8_t> reply, std::bitset<FbdLiveValues::kPlaces + 1>& out);
  /// A "BRP" reply: 22 bytes (period, width) or 23 (width of five digits).
  static FbdLiveValues::Pwm DecodePwm(std::span<const std::uint8_t> reply);
  /// A signed decimal of up to count characters at pos, stopping at the first
  /// other character; 0 without digits.
  static int NumberAt(std::span<const std::uint8_t> reply, std::size_t pos, std::size_t count);

  /// What a cycle reads of one block.
  struct BlockQuery {
    std::string name;
    int type = 0;
    int mode = 0;
    int number = 0;
    int number2 = 0;
  };

private:
  struct Plan {
    int station = 1;
    bool qm3 = true;
    bool links = false, lg = false, mv = false, shift = false, jk = false, pwm = false;
    bool readNq = true;
    bool at = false, aq = false, nq = false, pidLow = false, pidHigh = false, arLow = false, arHigh = false;
    std::vector<BlockQuery> blocks;
  };

  /// Sends letters and data at the plan's station; the transaction's result.
  int Exchange(std::string_view text, int index);
  bool ReadFamily(FbdLiveValues::Family family, char letter, int index);
  bool ReadTable(std::string_view text, int index, int first, int count, std::span<int> values);
  int PassOne(const BlockQuery& q);

  ImageLink& m_link;
  std::mutex m_planMutex;
  Plan m_next;
  Plan m_plan;  ///< the worker's copy for one cycle
  FbdLiveValues m_work;
  std::array<std::uint8_t, 200> m_reply{};
  PublishedSnapshot<FbdLiveValues> m_published;
  std::atomic<bool> m_bStopped{false};
};

}  // namespace qm

#endif
