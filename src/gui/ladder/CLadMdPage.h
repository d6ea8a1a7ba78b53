#ifndef QM_GUI_LADDER_CLADMDPAGE_H
#define QM_GUI_LADDER_CLADMDPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The multiply/divide page (MD): the operand page of its table entry.
class CLadMdPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadMdPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
