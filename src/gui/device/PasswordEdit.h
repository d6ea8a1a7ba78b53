#ifndef QM_GUI_DEVICE_PASSWORDEDIT_H
#define QM_GUI_DEVICE_PASSWORDEDIT_H

#include <QLineEdit>

namespace qm::gui {

/**
 * @brief The edit of a relay password: up to four hex digits of either case;
 *        a change that brings in anything else is undone.
 */
class PasswordEdit final : public QLineEdit {
  Q_OBJECT

public:
  explicit PasswordEdit(QWidget* parent = nullptr);

private:
  QString m_strPrevious;
};

}  // namespace qm::gui

#endif
