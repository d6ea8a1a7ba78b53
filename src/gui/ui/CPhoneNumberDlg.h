#ifndef QM_GUI_UI_CPHONENUMBERDLG_H
#define QM_GUI_UI_CPHONENUMBERDLG_H

#include <QDialog>

class QLineEdit;

namespace qm::gui {

/// The phone number of an HMI/Text page: digits only, at most 15; a 16th
/// keystroke leaves the number as it was. m_phoneNumber in and out.
class CPhoneNumberDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 273;
  static constexpr int kMostDigits = 15;
  explicit CPhoneNumberDlg(QWidget* parent = nullptr);

  /// Shows the number (held to its rules).
  void SetNumber(const QString& number);
  QLineEdit* Edit() const noexcept { return m_edit; }
  QString m_phoneNumber;

public slots:
  void accept() override;

private:
  void OnChange(const QString& text);

  QLineEdit* m_edit;
};

}  // namespace qm::gui

#endif
