#ifndef QM_CORE_DEVICE_LADDERMONITORFRAME_H
#define QM_CORE_DEVICE_LADDERMONITORFRAME_H

namespace qm {

/// The part of the ladder frame that the monitor worker runs: the status query,
/// the state bitmaps and the block reads of one cycle.
class LadderMonitorFrame {
public:
  virtual ~LadderMonitorFrame() = default;
  /// One cycle of state reads on the worker thread; 0 when an exchange failed.
  virtual int MonitorCycle() = 0;
};

}  // namespace qm

#endif
