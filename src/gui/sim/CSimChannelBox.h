#ifndef QM_GUI_SIM_CSIMCHANNELBOX_H
#define QM_GUI_SIM_CSIMCHANNELBOX_H

#include <QGroupBox>

class QLineEdit;
class QSlider;
class QSpinBox;

namespace qm::gui {

/**
 * @brief One channel of an analog or temperature tool: a value field, a spin
 *        button and a slider over one position range. It only reports what
 *        the user did; the tool's model decides the value and Show puts it back.
 */
class CSimChannelBox final : public QGroupBox {
  Q_OBJECT
public:
  /// The values a field may hold, as the refusal of an emptied one names them.
  struct Range {
    QString low;
    QString high;
  };
  /// 0.00 to 9.99 V, the voltage channels' field.
  static Range VoltsRange();

  /// The box takes `field` as its value field (a plain line edit without one).
  CSimChannelBox(const QString& title, const QString& unit, int maxPosition, const Range& range,
                 QWidget* parent = nullptr, QLineEdit* field = nullptr);

  /// Shows a value without reporting it as the user's; a text being typed
  /// stays unless it is to be replaced (the model refused it).
  void Show(const QString& text, int position, bool replaceTyped = false);
  void SetInputsEnabled(bool enabled);
  QLineEdit* Field() const noexcept { return m_edtValue; }
  QSlider* Slider() const noexcept { return m_sldValue; }
  QSpinBox* Spin() const noexcept { return m_spnValue; }

signals:
  /// The user typed a text that holds a number.
  void textTyped(const QString& text);
  /// The user left the field emptied: the owner names the range and shows
  /// the kept value again.
  void refused(const QString& message);
  /// The slider's thumb or the spin button moved to a position.
  void positionChosen(int position);
  /// A page step of the slider: +1 towards its end, -1 towards its start.
  void pageStepped(int direction);

private:
  QLineEdit* m_edtValue;
  QSpinBox* m_spnValue;
  QSlider* m_sldValue;
  bool m_typing = false;  ///< the field holds what the user is typing
  int m_position = 0;     ///< the position of the value shown
};

}  // namespace qm::gui

#endif
