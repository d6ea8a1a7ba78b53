#ifndef QM_GUI_LADDER_CLADERRORCOILBOX_H
#define QM_GUI_LADDER_CLADERRORCOILBOX_H

#include <core/ui/HexNumberField.h>

#include <QGroupBox>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;

namespace qm::gui {

/**
 * @brief The error coil of a function-block page: its kind (NOP, M, N) and its
 *        number, over any page model with ErrorKind, ErrorNumberText,
 *        ChooseErrorKind and EditErrorNumber (the PID and operand pages).
 */
class CLadErrorCoilBox final : public QGroupBox {
public:
  /// What the box asks of its page's model.
  struct Model {
    std::function<int()> kind;
    std::function<std::string()> numberText;
    std::function<void(int)> chooseKind;
    std::function<HexNumberField::Edit(std::string_view, std::string_view, int)> editNumber;
  };

  /// A box over a page model; `changed` runs after the kind was chosen.
  template <class PageModel>
  static CLadErrorCoilBox* Make(PageModel& page, std::function<void()> changed, QWidget* parent) {
    return new CLadErrorCoilBox(
        Model{[&page] { return page.ErrorKind(); }, [&page] { return page.ErrorNumberText(); },
              [&page](int kind) { page.ChooseErrorKind(kind); },
              [&page](std::string_view previous, std::string_view text, int caret) {
                return page.EditErrorNumber(previous, text, caret);
              }},
        std::move(changed), parent);
  }

  /// Shows the model's kind and number.
  void Refresh();
  void SetEditable(bool editable);

  QComboBox* m_cbxErrorKind;
  QLineEdit* m_edtErrorNumber;

private:
  CLadErrorCoilBox(Model model, std::function<void()> changed, QWidget* parent);
  void OnNumberEdited(const QString& text);

  Model m_model;
  std::function<void()> m_changed;
  QString m_strShown;
};

}  // namespace qm::gui

#endif
