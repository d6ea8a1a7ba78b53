#ifndef QM_CORE_DEVICE_FBDMONITORFRAME_H
#define QM_CORE_DEVICE_FBDMONITORFRAME_H

namespace qm {

/// The part of the FBD frame that the monitor worker runs.
class FbdMonitorFrame {
public:
  virtual ~FbdMonitorFrame() = default;
  /// One poll of block states and values on the worker thread; 0 on failure.
  virtual int PollMonitor() = 0;
};

}  // namespace qm

#endif
