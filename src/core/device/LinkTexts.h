#ifndef QM_CORE_DEVICE_LINKTEXTS_H
#define QM_CORE_DEVICE_LINKTEXTS_H

namespace qm::linktext {

/// "Offline!": an "MR" that failed after a good clock read.
constexpr int kOffline = 65147;
/// The one box of a lost link: it tells the loss and offers the re-link.
constexpr int kRelinkQuestion = 65148;

}  // namespace qm::linktext

#endif
