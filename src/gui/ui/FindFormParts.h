#ifndef QM_GUI_UI_FINDFORMPARTS_H
#define QM_GUI_UI_FINDFORMPARTS_H

#include <QString>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace qm::gui {

/**
 * @brief The controls both find windows share: two search kinds, each a radio
 *        button with its edit (only the chosen kind's edit is enabled), and the
 *        Up and Down direction buttons, checked on the first kind and Down.
 */
struct FindFormParts {
  /// Makes the two groups in the parent, with the kinds' captions.
  FindFormParts(QWidget* parent, const QString& firstKind, const QString& secondKind);

  /// The "Direction" group with its Up and Down buttons side by side (a grid
  /// layout, row 0), named rbtnUp and rbtnDown.
  static QGroupBox* DirectionGroup(QWidget* parent, QRadioButton*& up, QRadioButton*& down);
  /// Enables the chosen kind's edit (true: the second) and gives it the focus.
  static void ChooseKind(QLineEdit* first, QLineEdit* second, bool secondChosen);

  QGroupBox* content;
  QGroupBox* direction;
  QRadioButton* rbtnFirst;
  QRadioButton* rbtnSecond;
  QLineEdit* edtFirst;
  QLineEdit* edtSecond;
  QRadioButton* rbtnUp;
  QRadioButton* rbtnDown;
};

}  // namespace qm::gui

#endif
