#ifndef QM_GUI_UI_CLANGUAGESETDLG_H
#define QM_GUI_UI_CLANGUAGESETDLG_H

#include <core/ui/LanguageSetModel.h>

#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace qm::gui {

/**
 * @brief The "Language Set" dialog: the relay's LCD menu language of a
 *        program. OK stores it in the program and sends it to a linked relay;
 *        a failed frame is named in a message and the dialog stays open (the
 *        program already holds the new language).
 */
class CLanguageSetDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CLanguageSetDlg(qm::CProgramBase& program, QWidget* parent = nullptr);
  ~CLanguageSetDlg() override;

  LanguageSetModel m_model;
  QButtonGroup* m_grpLanguage;
  QComboBox* m_cbxOther;

  void accept() override;
};

}  // namespace qm::gui

#endif
