#ifndef QM_GUI_UI_CINTEGEREDIT_H
#define QM_GUI_UI_CINTEGEREDIT_H

#include "CNumberEdit.h"

namespace qm::gui {

/// A whole-number field (dialogs pass 9 digits and usually a "#####" mask); its
/// keys go straight to the control.
class CIntegerEdit : public CNumberEdit {
  Q_OBJECT

public:
  explicit CIntegerEdit(int wholeDigits = 9, QWidget* parent = nullptr,
                        const qm::EditLocale& locale = systemEditLocale());

  /// The text's leading number as atol reads it.
  long GetValue() const;
};

}  // namespace qm::gui

#endif
