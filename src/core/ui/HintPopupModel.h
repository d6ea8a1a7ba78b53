#ifndef QM_CORE_UI_HINTPOPUPMODEL_H
#define QM_CORE_UI_HINTPOPUPMODEL_H

#include <functional>
#include <string>
#include <vector>

namespace qm {

/// The operand an analog hint's choice refers to: a family ("A", "AT", "AQ",
/// "DR") and a number; an empty family while nothing is chosen.
struct HintOperand {
  std::string family;
  int number = 0;
  bool operator==(const HintOperand&) const = default;
};

/**
 * @brief What both analog hint popups share: the owning list's slot, the
 *        notification to the page, the data-register list and its label.
 *
 * Every change of choice or list selection notifies the page with message
 * 1061 + slot - 1 (WM_USER + 37 to WM_USER + 43); a slot outside 1..7 sends
 * nothing. The page reads m_bShown, m_nChoice and m_nIndex when it arrives.
 */
class HintPopupModel {
public:
  static constexpr int kFirstMessage = 1061;

  virtual ~HintPopupModel();

  /// The message of a slot; 0 for a slot outside 1..7.
  static int NotificationMessage(int slot) noexcept;
  /// The list hides the popup (the operand no longer stands for it).
  void Hide() noexcept { m_bShown = 0; }

  int m_nChoice = 0;
  int m_nOwnerSlot = 0;
  int m_bShown = 0;
  int m_nIndex = 0;
  std::vector<std::string> m_entries;  ///< data-register numbers, two hex digits
  bool m_bListEnabled = false;
  std::string m_strLabel;  ///< label 1297
  /// Receives the notification messages (posted by the window).
  std::function<void(int message)> m_notify;

protected:
  void Notify() const;
  /// Entries of the register numbers first..last.
  void FillEntries(int first, int last);
};

}  // namespace qm

#endif
