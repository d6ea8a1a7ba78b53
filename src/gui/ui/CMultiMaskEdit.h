#ifndef QM_GUI_UI_CMULTIMASKEDIT_H
#define QM_GUI_UI_CMULTIMASKEDIT_H

#include "CMaskedEdit.h"
#include "QtEditLocale.h"

#include <core/ui/MultiMaskEditModel.h>

namespace qm::gui {

/// A field whose mask chooses its rules: free text, digit mask, number or date.
/// It makes no date check when it loses the focus.
class CMultiMaskEdit : public CMaskedEdit {
  Q_OBJECT

public:
  explicit CMultiMaskEdit(QWidget* parent = nullptr,
                          const qm::EditLocale& locale = systemEditLocale(),
                          qm::CDateTimeBehaviour::TodayFunction today = {});

  void SetMask(const QString& mask);
  QString GetMask() const { return fromCore(mEdit.GetMask()); }
  qm::MultiMaskEditModel& multiMask() noexcept { return mEdit; }

private:
  qm::MultiMaskEditModel mEdit;
};

}  // namespace qm::gui

#endif
