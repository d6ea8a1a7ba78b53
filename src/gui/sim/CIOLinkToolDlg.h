#ifndef QM_GUI_SIM_CIOLINKTOOLDLG_H
#define QM_GUI_SIM_CIOLINKTOOLDLG_H

#include "CSimToolWindow.h"

#include <array>

class QPushButton;

namespace qm::gui {

/// The I/O link status tool: the 64 link bits, lowest bit of each row at the right.
class CIOLinkToolDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  explicit CIOLinkToolDlg(LadSimTools& tools, QWidget* parent = nullptr);

  void Refresh() override;
  /// The button of bit k (0 = W01).
  QPushButton* BitButton(int k) const { return m_buttons.at(static_cast<std::size_t>(k)); }

protected:
  void OnShowTool() override;

private:
  std::array<QPushButton*, 64> m_buttons{};
};

}  // namespace qm::gui

#endif
