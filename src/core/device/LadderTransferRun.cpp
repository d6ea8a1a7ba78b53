#include "LadderTransferRun.h"

namespace qm {

LadderTransferRun::LadderTransferRun(const CDeviceProtocol& protocol, CProgramBase& program)
    : m_protocol(protocol), m_link(m_protocol, program) {}

LadderTransferRun::~LadderTransferRun() {
  m_cancel = true;  // the job ends before its next frame
  m_worker.Wait();
}

bool LadderTransferRun::Start(Job job) {
  return m_worker.Start([this, job = std::move(job)] {
    job(m_link, *this, m_cancel);
    m_done = true;
  });
}

bool LadderTransferRun::Drain(TransferProgress& window) {
  // Read the end first: marks queued before it are then all in the queue.
  const bool done = m_done.load();
  std::vector<ProgressMark> marks;
  {
    const std::lock_guard lock(m_marksMutex);
    marks.swap(m_marks);
  }
  for (const ProgressMark& mark : marks) window.OnFrame(mark);
  if (done) m_worker.Wait();
  return done;
}

void LadderTransferRun::OnFrame(const ProgressMark& mark) {
  const std::lock_guard lock(m_marksMutex);
  m_marks.push_back(mark);
}

}  // namespace qm
