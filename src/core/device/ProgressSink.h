#ifndef QM_CORE_DEVICE_PROGRESSSINK_H
#define QM_CORE_DEVICE_PROGRESSSINK_H

#include <string>

namespace qm {

/**
 * @brief The progress window of a program as the transfer engines drive it: a
 *        step text above a bar that runs from 0 to a frame count.
 *
 * Only the user interface thread calls it.
 */
class ProgressSink {
public:
  virtual ~ProgressSink() = default;

  /// Shows the window with a step text and a bar range of 0..count at 0.
  virtual void BeginStep(const std::string& text, int count) = 0;
  /// Moves the bar after a frame.
  virtual void SetPosition(int position) = 0;
  /// Hides the window (also after an error reply in the middle of a step).
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
};

}  // namespace qm

#endif
