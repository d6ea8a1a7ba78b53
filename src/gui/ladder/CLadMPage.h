#ifndef QM_GUI_LADDER_CLADMPAGE_H
#define QM_GUI_LADDER_CLADMPAGE_H

#include "CLadInstructionPage.h"

class QLabel;

namespace qm::gui {

/// The page of an M marker coil: number M01..M3F (M7F on a model of extended
/// capacity), output type, symbol, and the line that says what the relay
/// uses the markers M31..M3F for.
class CLadMPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadMPage(InstructionPageModel& model, QWidget* parent = nullptr);
  void Refresh() override;

  QLabel* m_lblNote;

protected:
  QString RangeText() const override { return DashedRangeText(); }
};

}  // namespace qm::gui

#endif
