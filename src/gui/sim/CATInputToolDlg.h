#ifndef QM_GUI_SIM_CATINPUTTOOLDLG_H
#define QM_GUI_SIM_CATINPUTTOOLDLG_H

#include "CSimToolWindow.h"

#include <array>

namespace qm::gui {

class CSimChannelBox;

/// The temperature tool: AT1..AT4 in degrees Celsius.
class CATInputToolDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  explicit CATInputToolDlg(LadSimTools& tools, QWidget* parent = nullptr);

  void Refresh() override;
  CSimChannelBox* Channel(int ch) const { return m_channels.at(static_cast<std::size_t>(ch)); }

private:
  /// A channel's field, spin and slider show the value the model keeps.
  void ShowChannel(int ch, bool replaceTyped = false);

  std::array<CSimChannelBox*, 4> m_channels{};
};

}  // namespace qm::gui

#endif
