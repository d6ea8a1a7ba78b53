#ifndef QM_GUI_UI_CDATETIMEEDIT_H
#define QM_GUI_UI_CDATETIMEEDIT_H

#include "CMaskedEdit.h"
#include "QtEditLocale.h"

#include <core/ui/BehaviourEdit.h>
#include <core/ui/CDateTimeBehaviour.h>

#include <QDate>

namespace qm::gui {

/// A date field of ten characters, day or month first as the locale orders them;
/// every digit is checked against the calendar and the allowed range.
class CDateTimeEdit : public CMaskedEdit {
  Q_OBJECT

public:
  explicit CDateTimeEdit(QWidget* parent = nullptr,
                         const qm::EditLocale& locale = systemEditLocale(),
                         qm::CDateTimeBehaviour::TodayFunction today = {});

  void SetDate(int year, int month, int day);
  void SetDate(const QDate& date) { SetDate(date.year(), date.month(), date.day()); }
  void SetToday();
  QDate GetDate();
  bool IsDateValid();
  /// True when the field is disabled or holds a valid date; otherwise, when
  /// showMessage, the range message is shown and the field takes the focus.
  bool CheckDate(bool showMessage);
  void ShowRangeMessage();
  void SetRange(const QDate& earliest, const QDate& latest);
  QDate earliest() const;
  QDate latest() const;
  void SetSeparator(char separator);
  char GetSeparator() const { return mEdit.behaviour().GetSeparator(); }
  void SetDayFirst(bool dayFirst);
  bool IsDayFirst() const { return mEdit.behaviour().IsDayFirst(); }
  void ChangeFlags(unsigned add, unsigned remove);
  unsigned GetFlags() const { return mEdit.behaviour().GetFlags(); }

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  qm::BehaviourEdit<qm::CDateTimeBehaviour> mEdit;
};

}  // namespace qm::gui

#endif
