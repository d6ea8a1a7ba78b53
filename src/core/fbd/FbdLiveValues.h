#ifndef QM_CORE_FBD_FBDLIVEVALUES_H
#define QM_CORE_FBD_FBDLIVEVALUES_H

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>

namespace qm {

/**
 * @brief What one FBD monitor cycle read from a running relay: the block
 *        output bitmap, the state replies of the operand families, the PWM
 *        stages and the current values of the blocks and value tables.
 *
 * The monitor worker fills one and publishes it whole; the frame applies the
 * newest to the diagram on the user interface thread, and the device panel
 * and the HMI pages read it through FbdMonitorCycle::Latest(). A value that a
 * cycle could not read keeps its valid flag clear (the previous cycle's value
 * stays where it was applied).
 */
struct FbdLiveValues {
  /// The operand families, one state reply each.
  enum Family : int { kI, kQ, kM, kN, kH, kX, kZ, kY, kL, kLG, kMV, kS, kJ, kK, kP, kFamilies };
  static constexpr int kPlaces = 260;
  static constexpr std::size_t kSlotSize = 200;

  /// Values of one function block, by its name.
  struct Block {
    bool valid = false;
    double current = 0;   ///< timer (first), counter count, filter output, AS/MD/MX/CV result, DR value
    double current2 = 0;  ///< a two-timer's second timer
    double gate = 0;      ///< a gate-time counter's gate time
  };
  /// One PWM channel's stage and timing.
  struct Pwm {
    bool valid = false;
    int stage = 0;
    int period = 0;
    int width = 0;
  };
  /// A table of values by number from 1, with the numbers the cycle read.
  template <std::size_t N>
  struct Table {
    std::array<int, N + 1> values{};
    bool valid = false;
  };

  // Accessors (documented: what the HMI renderer and the panel read)
  /// The relay's state of operand n (from 1) of a family: 0 off, 1 on; 0 for
  /// a number the family's reply does not carry.
  int FamilyState(Family family, int n) const noexcept;
  /// The output of the function block at a place (1..260).
  bool BlockOutput(int place) const noexcept { return place >= 1 && place <= kPlaces && outputs.test(static_cast<std::size_t>(place)); }
  /// A block's values by name; none when the cycle did not read them.
  const Block* BlockValues(const std::string& name) const;
  /// Analog input n (1..8) in volts.
  float AnalogInput(int n) const noexcept { return n >= 1 && n <= 8 ? analogIn[static_cast<std::size_t>(n - 1)] : 0.0f; }

  // Data
  std::uint64_t cycle = 0;  ///< counts the published cycles from 1
  bool complete = false;    ///< every exchange of the cycle succeeded
  bool outputsValid = false;
  bool parametersDue = false;  ///< the wired parameters are to be resolved
  std::bitset<kPlaces + 1> outputs;
  std::array<std::array<char, kSlotSize>, kFamilies> families{};
  std::array<int, kFamilies> familyLength{};  ///< reply length of each family's last read, 0 before
  std::array<Pwm, 2> pwm{};
  std::array<float, 8> analogIn{};
  bool analogValid = false;
  std::map<std::string, Block> blocks;
  Table<4> at;
  Table<4> aq;
  Table<15> nq;
  Table<30> pid;
  Table<30> ar;
};

}  // namespace qm

#endif
