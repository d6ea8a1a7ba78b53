#ifndef QM_CORE_HMI_HMIVALUESOURCE_H
#define QM_CORE_HMI_HMIVALUESOURCE_H

#include <core/device/CDeviceProtocol.h>

namespace qm {

class CAnalogCompare;
class CAQ;
class CAT;
class CCounter;
class CDR;
class CFBDProgram;
class CItemBase;
class CTimer;

/**
 * @brief Where an HMI/Text page takes the current values of the blocks it
 *        shows: output states, current times and counts, analog values and
 *        the relay clock.
 *
 * Set values (presets, modes, numbers) the renderer reads from the blocks
 * themselves; only what runs changes here. Every value is read on the
 * user-interface thread.
 */
class HmiValueSource {
public:
  virtual ~HmiValueSource() = default;

  virtual bool OutputOn(const CItemBase& block) const = 0;
  /// The current value of the timer's first (or second) time, in its unit.
  virtual float TimerValue(const CTimer& timer, bool second) const = 0;
  virtual int CounterValue(const CCounter& counter) const = 0;
  /// The value that reaches the comparator's wired Ax (or Ay).
  virtual float ComparatorInput(const CAnalogCompare& comparator, bool ay) const = 0;
  /// Tenths of a degree.
  virtual int TemperatureValue(const CAT& input) const = 0;
  /// Hundredths of a volt.
  virtual int AnalogOutputValue(const CAQ& output) const = 0;
  virtual int RegisterValue(const CDR& reg) const = 0;
  /// Volts at analog input 1..8; 0 for another channel.
  virtual float AnalogInput(int channel) const = 0;
  /// The relay clock as last read.
  virtual ModuleClock RelayClock() const = 0;
};

/**
 * @brief The values as the program's blocks hold them: the FBD simulator
 *        writes them there on every scan, and the FBD monitor applies its
 *        newest snapshot there on the window's thread, so both fill this one
 *        source. The relay clock is the program-wide one the clock reads fill.
 */
class HmiBlockValues final : public HmiValueSource {
public:
  explicit HmiBlockValues(const CFBDProgram& program) noexcept : m_program(program) {}

  bool OutputOn(const CItemBase& block) const override;
  float TimerValue(const CTimer& timer, bool second) const override;
  int CounterValue(const CCounter& counter) const override;
  float ComparatorInput(const CAnalogCompare& comparator, bool ay) const override;
  int TemperatureValue(const CAT& input) const override;
  int AnalogOutputValue(const CAQ& output) const override;
  int RegisterValue(const CDR& reg) const override;
  float AnalogInput(int channel) const override;
  ModuleClock RelayClock() const override;

private:
  const CFBDProgram& m_program;
};

}  // namespace qm

#endif
