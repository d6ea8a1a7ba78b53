#ifndef QM_CORE_DEVICE_LADDERLIVEVALUEPOLLER_H
#define QM_CORE_DEVICE_LADDERLIVEVALUEPOLLER_H

namespace qm {

/**
 * @brief The ladder program's live-value passes as the monitor worker runs
 *        them.
 *
 * PrepareCycle runs on the thread that starts the worker (the user interface
 * thread) and takes what the passes need from the windows; the passes and
 * PublishCycle run on the worker. PublishCycle makes the values of the cycle
 * visible to the user interface as one consistent snapshot.
 */
class LadderLiveValuePoller {
public:
  virtual ~LadderLiveValuePoller() = default;

  virtual void PrepareCycle() {}
  /// Parameter values of the blocks on the visible rows.
  virtual void PollBlockValues() = 0;
  /// Analog, DR and temperature values and the current block values; 1 when
  /// every exchange succeeded, 0 at the first failure.
  virtual int ReadMonitorExtras() = 0;
  virtual void PublishCycle() {}
};

}  // namespace qm

#endif
