#ifndef QM_GUI_LADDER_CLADHMIPAGE_H
#define QM_GUI_LADDER_CLADHMIPAGE_H

#include "CLadInstructionPage.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace qm {
class HmiPageModel;
struct HmiEditorRequest;
}  // namespace qm

namespace qm::gui {

class CLadModePicture;

/**
 * @brief The HMI/Text coil page (H01..H1F): the display mode of the page, the
 *        dotted picture of the comparator page and the button that opens the
 *        HMI/Text editor on the shown page. While the program runs, the number
 *        and the mode are locked; the symbol and Edit stay available.
 */
class CLadHmiPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadHmiPage(HmiPageModel& model, QWidget* parent = nullptr);
  ~CLadHmiPage() override;

  void Refresh() override;

  QComboBox* m_cbxMode;
  QLabel* m_lblModeText;
  QPushButton* m_btnEdit;
  CLadModePicture* m_picture;
  /// Opens the HMI/Text editor (the host's); the page shows its table again after it.
  std::function<void(const HmiEditorRequest&)> m_editText;
  /// Whether the editor may open now (none: it may); Edit is greyed otherwise.
  std::function<bool()> m_canEditText;

protected:
  QString RangeText() const override { return DashedRangeText(); }
  void SetEditable(bool editable) override;

private:
  void OnEditText();

  HmiPageModel& m_hmi;
};

}  // namespace qm::gui

#endif
