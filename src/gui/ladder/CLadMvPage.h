#ifndef QM_GUI_LADDER_CLADMVPAGE_H
#define QM_GUI_LADDER_CLADMVPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The move page (MV): the operand page of its table entry.
class CLadMvPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadMvPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
