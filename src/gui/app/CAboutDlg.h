#ifndef QM_GUI_APP_CABOUTDLG_H
#define QM_GUI_APP_CABOUTDLG_H

#include <QDialog>

class QLabel;

namespace qm::gui {

/**
 * @brief The About box: the program's icon, its name and version, and OK.
 */
class CAboutDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  /// "QM Studio Version 0.1": the line the box shows.
  static QString ProductLine();
};

}  // namespace qm::gui

#endif
