#ifndef QM_GUI_LADDER_CLADMXPAGE_H
#define QM_GUI_LADDER_CLADMXPAGE_H

#include "CLadOperandPage.h"

namespace qm::gui {

/// The multiplexer page (MX): the operand page of its table entry.
class CLadMxPage final : public CLadOperandPage {
  Q_OBJECT

public:
  explicit CLadMxPage(OperandRowsPage& model, QWidget* parent = nullptr) : CLadOperandPage(model, parent) {}
};

}  // namespace qm::gui

#endif
