#ifndef QM_GUI_DEVICE_CIODISPLAYSETDLG_H
#define QM_GUI_DEVICE_CIODISPLAYSETDLG_H

#include <core/ui/IoDisplayModel.h>

#include <QDialog>

#include <array>

class QCheckBox;

namespace qm::gui {

/**
 * @brief The I/O Display Set dialog: thirteen boxes, one per status page of
 *        the simulated panel. The opener sets m_nIoHideMask before the run
 *        and reads it after OK; Cancel leaves it as it came.
 */
class CIoDisplaySetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CIoDisplaySetDlg(int ioHideMask, QWidget* parent = nullptr);

  void accept() override;

  int m_nIoHideMask;
  std::array<QCheckBox*, IoDisplayModel::kBoxes> m_boxes{};
};

}  // namespace qm::gui

#endif
