#ifndef QM_GUI_UI_IPADDRESSEDIT_H
#define QM_GUI_UI_IPADDRESSEDIT_H

#include <QLineEdit>

#include <array>
#include <cstdint>

namespace qm::gui {

/**
 * @brief An IPv4 address control: four dotted groups of 0..255 (a group above
 *        255 cannot be entered); a missing or empty group reads as 0.
 */
class IpAddressEdit final : public QLineEdit {
  Q_OBJECT

public:
  explicit IpAddressEdit(QWidget* parent = nullptr);

  std::array<std::uint8_t, 4> Address() const;
  void SetAddress(const std::array<std::uint8_t, 4>& address);
  /// The address as dotted text of its four groups ("0.0.0.0" when empty).
  QString AddressText() const;
  /// Whether the text is a whole address: four groups of 0..255. Typing
  /// takes up to three digits a group, so OK can refuse what is out of range.
  bool IsComplete() const;  ///< empty counts as 0.0.0.0
  /// "Out of range: an address is four numbers from 0 to 255."
  static constexpr int kOutOfRangeText = 64996;
};

}  // namespace qm::gui

#endif
