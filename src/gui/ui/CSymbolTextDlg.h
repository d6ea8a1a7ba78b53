#ifndef QM_GUI_UI_CSYMBOLTEXTDLG_H
#define QM_GUI_UI_CSYMBOLTEXTDLG_H

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace qm::gui {

/**
 * @brief The entry of one operand symbol: a captionless dialog with one edit
 *        that takes at most 12 bytes as the program stores them (a Chinese
 *        character counts two). The caller sets m_strText, runs it and takes
 *        m_strText after Accepted; Cancel leaves it as it was.
 *
 * The focus starts on OK, as the tab order has it.
 */
class CSymbolTextDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CSymbolTextDlg(QWidget* parent = nullptr);
  ~CSymbolTextDlg() override;

  /// Runs the dialog on a symbol; true with the edited text on OK.
  static bool Edit(QString& symbol, QWidget* parent = nullptr);

  QString m_strText;
  QPushButton* m_btnOk;
  QPushButton* m_btnCancel;
  QLineEdit* m_edtText;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnTextEdited(const QString& text);
  void OnOk();
};

}  // namespace qm::gui

#endif
