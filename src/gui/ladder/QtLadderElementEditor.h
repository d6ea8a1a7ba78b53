#ifndef QM_GUI_LADDER_QTLADDERELEMENTEDITOR_H
#define QM_GUI_LADDER_QTLADDERELEMENTEDITOR_H

#include <core/ladder/LadderElementEditor.h>

class QWidget;

namespace qm::gui {

/**
 * @brief The element editors of the ladder view: the contact editor and the
 *        coil and function editor, run modally over the view's window. The
 *        comment, network output and print title dialogs are not here yet and
 *        answer Cancel.
 */
class QtLadderElementEditor final : public LadderElementEditor {
public:
  explicit QtLadderElementEditor(QWidget* parent = nullptr) noexcept : m_pParent(parent) {}

  bool EditContact(CLADProgram& program, ContactEditRequest& request) override;
  bool EditCoil(CLADProgram& program, CoilEditRequest& request) override;

private:
  QWidget* m_pParent;
};

}  // namespace qm::gui

#endif
