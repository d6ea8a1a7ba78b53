#ifndef QM_GUI_FBD_CANALOGVALUEDLG_H
#define QM_GUI_FBD_CANALOGVALUEDLG_H

#include <core/fbd/FbdAnalogValueModel.h>

#include <QWidget>

class QLineEdit;
class QSlider;
class QSpinBox;

namespace qm {
class CFBDProgram;
}

namespace qm::gui {

/**
 * @brief The small window in which the user sets the simulated value of a
 *        high-speed input block (0 to 1000): an edit, a spin and a slider
 *        that show one position and write every change into the block and
 *        the program at once.
 *
 * The frame keeps one; it opens on each click of such a block during
 * simulation and is closed by the next click, by stopping the simulator and
 * by entering the device panel.
 */
class CAnalogValueDlg final : public QWidget {
  Q_OBJECT

public:
  explicit CAnalogValueDlg(QWidget* parent = nullptr);
  ~CAnalogValueDlg() override;

  /// Shows the window at the global point for block `index` of the program;
  /// false (and hidden) for a block that is no high-speed input.
  bool OpenOn(CFBDProgram& program, int index, const QPoint& at);
  /// Hides the window and lets the block go.
  void CloseWindow();
  /// Shows the block's value again when the window is open.
  void Reload();

  FbdAnalogValueModel& Model() noexcept { return m_model; }
  QLineEdit* Edit() const noexcept { return m_pEdit; }
  QSpinBox* Spin() const noexcept { return m_pSpin; }
  QSlider* Slider() const noexcept { return m_pSlider; }

signals:
  /// The block's value changed.
  void valueWritten();

private:
  /// Slider, spin and edit show the model's position; the edit text is selected.
  void ShowValue();
  /// A value written into the block is the program's: the window says so.
  void TellIfWritten(int before);
  void OnSliderAction(int action);
  void OnEdited(const QString& text);

  FbdAnalogValueModel m_model;
  QLineEdit* m_pEdit;
  QSpinBox* m_pSpin;
  QSlider* m_pSlider;
};

}  // namespace qm::gui

#endif
