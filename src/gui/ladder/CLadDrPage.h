#ifndef QM_GUI_LADDER_CLADDRPAGE_H
#define QM_GUI_LADDER_CLADDRPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The data register page (DR): the operand page of its table entry.
class CLadDrPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadDrPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
