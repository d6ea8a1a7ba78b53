#ifndef QM_GUI_UI_HINTPOPUPFORM_H
#define QM_GUI_UI_HINTPOPUPFORM_H

#include <QString>

#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QRadioButton;

namespace qm {
class HintPopupModel;
}

namespace qm::gui {

/**
 * @brief The form both analog hint popups share: a captionless popup that
 *        shows without activation, a row of radios, the data-register list
 *        with its label, the channel label and OK; the model's notifications
 *        reach the dialog's notified() signal queued, as a posted message would.
 */
struct HintPopupForm {
  HintPopupForm(QDialog& dialog, HintPopupModel& model, int radioCount, const QString& registerLabel);

  /// Shows the model's state: the radio of its choice, the list and the label.
  static void Show(const HintPopupModel& model, const std::vector<QRadioButton*>& radios, QComboBox& registers,
                   QLabel& channel);

  std::vector<QRadioButton*> radios;
  QComboBox* registers;
  QLabel* channel;
};

}  // namespace qm::gui

#endif
