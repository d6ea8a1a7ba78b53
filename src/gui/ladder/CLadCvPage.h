#ifndef QM_GUI_LADDER_CLADCVPAGE_H
#define QM_GUI_LADDER_CLADCVPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The conversion page (CV): the operand page of its table entry.
class CLadCvPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadCvPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
