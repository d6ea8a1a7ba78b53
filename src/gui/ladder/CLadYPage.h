#ifndef QM_GUI_LADDER_CLADYPAGE_H
#define QM_GUI_LADDER_CLADYPAGE_H

#include "CLadInstructionPage.h"

namespace qm::gui {

/// The page of an expansion output coil Y: number Y01..Y0C, output type and
/// symbol; showing an element leaves the focus where it is.
class CLadYPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadYPage(InstructionPageModel& model, QWidget* parent = nullptr);

protected:
  QString RangeText() const override { return QStringLiteral("(01~0C)"); }
  QString NumberGroupCaption() const override;
};

}  // namespace qm::gui

#endif
