#ifndef QM_GUI_UI_LIVENUMBERGUARD_H
#define QM_GUI_UI_LIVENUMBERGUARD_H

#include <QObject>
#include <QString>

class QLineEdit;

namespace qm::gui {

/**
 * @brief The rule of a number field that acts while it is typed (the
 *        simulation tools have no OK): a text without a digit (emptied, a
 *        lone point or sign) is no number, so it drives nothing and the last
 *        good value stands; when the user leaves such a field (Tab, a click,
 *        a shortcut) or presses Enter on it, refused() asks the owner to name
 *        the range and show the kept value again. Focus and keys are watched,
 *        not editingFinished, which a masked field does not send while its
 *        mask is unfilled.
 */
class LiveNumberGuard final : public QObject {
  Q_OBJECT

public:
  LiveNumberGuard(QLineEdit& edit, const QString& low, const QString& high);

  /// "Out of range: enter a number from low to high."
  const QString& RangeMessage() const noexcept { return m_message; }
  /// Whether a text holds a number at all.
  static bool HasNumber(const QString& text);

signals:
  /// The user typed a text that holds a number.
  void typed(const QString& text);
  /// The user left the field (or pressed Enter) while it held no number.
  void refused(const QString& message);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit& m_edit;
  QString m_message;
};

}  // namespace qm::gui

#endif
