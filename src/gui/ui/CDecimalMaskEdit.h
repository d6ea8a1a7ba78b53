#ifndef QM_GUI_UI_CDECIMALMASKEDIT_H
#define QM_GUI_UI_CDECIMALMASKEDIT_H

#include "CMaskedEdit.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/DecimalMaskBehaviour.h>

namespace qm::gui {

/// A digit-mask field for decimal numbers: a point typed early pads the integer
/// part with zeros, and digits never step over the point by themselves.
class CDecimalMaskEdit : public CMaskedEdit {
  Q_OBJECT

public:
  explicit CDecimalMaskEdit(const QString& mask = {}, QWidget* parent = nullptr);

  void SetMask(const QString& mask);
  QString GetMask() const { return fromCore(mEdit.behaviour().GetMask()); }

private:
  qm::BehaviourEdit<qm::DecimalMaskBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
