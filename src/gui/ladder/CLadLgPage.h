#ifndef QM_GUI_LADDER_CLADLGPAGE_H
#define QM_GUI_LADDER_CLADLGPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The log page (LG): the operand page of its table entry.
class CLadLgPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadLgPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
