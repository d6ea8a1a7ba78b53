/*
 * A thread-local flag marks workers; each scope restores the value it found, so nesting works.
 */
#include "WorkerScope.h"

namespace qm {

namespace {
thread_local bool t_bWorker = false;
}  // namespace

WorkerScope::WorkerScope() noexcept : m_bPrevious(t_bWorker) { t_bWorker = true; }

WorkerScope::~WorkerScope() { t_bWorker = m_bPrevious; }

bool WorkerScope::IsActive() noexcept { return t_bWorker; }

}  // namespace qm
