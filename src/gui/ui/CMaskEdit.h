#ifndef QM_GUI_UI_CMASKEDIT_H
#define QM_GUI_UI_CMASKEDIT_H

#include "CMaskedEdit.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/CMaskBehaviour.h>

namespace qm::gui {

/// A digit-mask field ("##.##", "####"): "#" takes a digit, other characters are
/// literals. Dialogs usually build it with an empty mask and set it when they open.
class CMaskEdit : public CMaskedEdit {
  Q_OBJECT

public:
  explicit CMaskEdit(const QString& mask = {}, QWidget* parent = nullptr);

  void SetMask(const QString& mask);
  QString GetMask() const { return fromCore(mEdit.behaviour().GetMask()); }
  QString GetDigitText();

private:
  qm::BehaviourEdit<qm::CMaskBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
