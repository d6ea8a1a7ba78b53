#ifndef QM_GUI_LADDER_CLADNPAGE_H
#define QM_GUI_LADDER_CLADNPAGE_H

#include "CLadInstructionPage.h"

namespace qm::gui {

/// The page of an N marker coil: number N01..N3F (N7F on a model of extended
/// capacity), output type and symbol.
class CLadNPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadNPage(InstructionPageModel& model, QWidget* parent = nullptr) : CLadInstructionPage(model, parent) {}

protected:
  QString RangeText() const override { return DashedRangeText(); }
};

}  // namespace qm::gui

#endif
