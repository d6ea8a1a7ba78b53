#ifndef QM_GUI_LADDER_CLADASPAGE_H
#define QM_GUI_LADDER_CLADASPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The add/subtract page (AS): the operand page of its table entry.
class CLadAsPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadAsPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
