#ifndef QM_GUI_LADDER_CLADKPAGE_H
#define QM_GUI_LADDER_CLADKPAGE_H

#include "CLadInstructionPage.h"

namespace qm::gui {

/// The page of a K coil: number K01..K3F, output type and symbol. Like the Q
/// page it gives its number list the focus whenever it shows an element.
class CLadKPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadKPage(InstructionPageModel& model, QWidget* parent = nullptr) : CLadInstructionPage(model, parent) {
    m_bNumberKeepsFocus = true;
  }

protected:
  QString RangeText() const override { return QStringLiteral("(01~3F)"); }
};

}  // namespace qm::gui

#endif
