#ifndef QM_GUI_LADDER_CLADLINKPAGE_H
#define QM_GUI_LADDER_CLADLINKPAGE_H

#include "CLadInstructionPage.h"

class QComboBox;
class QLabel;

namespace qm {
class LinkPageModel;
}

namespace qm::gui {

/**
 * @brief The I/O link page (L1..L8): direction, count of link bits, first
 *        local operand, and the from and to lists, which hold the local
 *        ranges and the link bit groups by the direction (sending: the
 *        station's group alone, disabled).
 */
class CLadLinkPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadLinkPage(LinkPageModel& model, QWidget* parent = nullptr);
  ~CLadLinkPage() override;

  void Refresh() override;

  QComboBox* m_cbxDirection;
  QLabel* m_lblDirection;
  QComboBox* m_cbxFirst;
  QComboBox* m_cbxCount;
  QComboBox* m_cbxFrom;
  QComboBox* m_cbxTo;

protected:
  QString RangeText() const override { return QStringLiteral("(01~08)"); }
  void SetEditable(bool editable) override;

private:
  /// Runs a choice of the model, shows the page again and keeps the focus.
  void Connect(QComboBox* list, void (CLadLinkPage::*choose)(int));
  void OnFrom(int entry);
  void OnTo(int entry);
  void OnDirection(int entry);
  void OnCount(int entry);
  void OnFirst(int entry);

  LinkPageModel& m_link;
};

}  // namespace qm::gui

#endif
