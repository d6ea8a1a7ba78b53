#ifndef QM_GUI_UI_CCURRENCYEDIT_H
#define QM_GUI_UI_CCURRENCYEDIT_H

#include "CNumberEdit.h"

namespace qm::gui {

/// A money field: the locale's currency symbol as prefix, its grouping, decimal
/// places and monetary separators ("$", groups of 3 and 2 places by default).
class CCurrencyEdit : public CNumberEdit {
  Q_OBJECT

public:
  explicit CCurrencyEdit(QWidget* parent = nullptr,
                         const qm::EditLocale& locale = systemEditLocale());
};

}  // namespace qm::gui

#endif
