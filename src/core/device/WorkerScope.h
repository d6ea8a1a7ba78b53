#ifndef QM_CORE_DEVICE_WORKERSCOPE_H
#define QM_CORE_DEVICE_WORKERSCOPE_H

namespace qm {

/**
 * @brief Marks the current thread as a device worker for the lifetime of the
 *        object.
 *
 * Code that could show a window (a message, a question, the progress window)
 * asks IsActive() first: a worker never touches a window, it only posts.
 * Scopes nest; the mark is per thread.
 */
class WorkerScope final {
public:
  WorkerScope() noexcept;
  WorkerScope(const WorkerScope&) = delete;
  WorkerScope& operator=(const WorkerScope&) = delete;
  ~WorkerScope();

  /// True on a thread that runs inside a WorkerScope.
  static bool IsActive() noexcept;

private:
  bool m_bPrevious;
};

}  // namespace qm

#endif
