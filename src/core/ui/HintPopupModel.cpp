/*
 * Tells the page through a callback that the popup changed, and fills the list with two-digit hex
 * register numbers.
 */
#include "HintPopupModel.h"

#include "OperandComboRules.h"

#include <core/model/MessageText.h>

#include <algorithm>

namespace qm {

HintPopupModel::~HintPopupModel() = default;

int HintPopupModel::NotificationMessage(int slot) noexcept {
  // Slot 1 gives 1061 and slot 7 gives 1067; 0 tells Notify to send nothing.
  return slot >= OperandComboRules::kMinSlot && slot <= OperandComboRules::kMaxSlot ? kFirstMessage + slot - 1 : 0;
}

void HintPopupModel::Notify() const {
  const int message = NotificationMessage(m_nOwnerSlot);
  if (message != 0 && m_notify) m_notify(message);
}

void HintPopupModel::FillEntries(int first, int last) {
  m_entries.clear();
  for (int n = first; n <= last; ++n) m_entries.push_back(FormatMessageText("%.2X", {static_cast<long long>(n)}));
}

}  // namespace qm
