#ifndef QM_GUI_LADDER_CLADQPAGE_H
#define QM_GUI_LADDER_CLADQPAGE_H

#include "CLadInstructionPage.h"

namespace qm::gui {

/// The page of an output coil Q: number Q01..Q08, output type and symbol. It
/// gives its number list the focus whenever it shows an element.
class CLadQPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadQPage(InstructionPageModel& model, QWidget* parent = nullptr) : CLadInstructionPage(model, parent) {
    m_bNumberKeepsFocus = true;
  }

protected:
  QString RangeText() const override { return QStringLiteral("(1~8)"); }
};

}  // namespace qm::gui

#endif
