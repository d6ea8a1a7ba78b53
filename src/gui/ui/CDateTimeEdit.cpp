/*
 * Date field whose calendar rules, range and flags live in the core behaviour. Setters and date
 * queries reach it through route, while the range is read directly. Message boxes and focus
 * changes are done here, after the routed call has returned its verdict.
 */
#include "CDateTimeEdit.h"

#include <QFocusEvent>
#include <QMessageBox>
#include <QTimer>

namespace qm::gui {

namespace {
qm::CivilDate civil(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}
QDate qdate(const qm::CivilDate& d) {
  // QDate turns parts that form no real day into an invalid date: 2023, 2, 30 gives one whose
  // isValid() is false.
  return QDate(d.year, d.month, d.day);
}
}  // namespace

CDateTimeEdit::CDateTimeEdit(QWidget* parent, const qm::EditLocale& locale,
                             qm::CDateTimeBehaviour::TodayFunction today)
    : CMaskedEdit(mEdit, parent), mEdit(qm::EditRouting{}, locale, std::move(today)) {}

void CDateTimeEdit::SetDate(int year, int month, int day) {
  route([&] { mEdit.behaviour().SetDate(year, month, day); });
}

void CDateTimeEdit::SetToday() {
  route([&] { mEdit.behaviour().SetToday(); });
}

QDate CDateTimeEdit::GetDate() {
  qm::CivilDate date;
  route([&] { date = mEdit.behaviour().GetDate(); });
  return qdate(date);
}

bool CDateTimeEdit::IsDateValid() {
  bool valid = false;
  route([&] { valid = mEdit.behaviour().IsDateValid(); });
  return valid;
}

bool CDateTimeEdit::CheckDate(bool showMessage) {
  // A disabled field passes without its content being looked at.
  if (!isEnabled()) return true;
  const bool valid = IsDateValid();
  if (!valid && showMessage) {
    // The warning is modal and returns only when closed, so the focus is set after it.
    ShowRangeMessage();
    setFocus();
  }
  return valid;
}

void CDateTimeEdit::ShowRangeMessage() {
  QMessageBox::warning(this, QString(),
                       QString::fromStdString(mEdit.behaviour().RangeMessage()));
}

void CDateTimeEdit::SetRange(const QDate& earliest, const QDate& latest) {
  route([&] { mEdit.behaviour().SetRange(civil(earliest), civil(latest)); });
}

QDate CDateTimeEdit::earliest() const {
  return qdate(mEdit.behaviour().earliest());
}

QDate CDateTimeEdit::latest() const {
  return qdate(mEdit.behaviour().latest());
}

void CDateTimeEdit::SetSeparator(char separator) {
  route([&] { mEdit.behaviour().SetSeparator(separator); });
}

void CDateTimeEdit::SetDayFirst(bool dayFirst) {
  route([&] { mEdit.behaviour().SetDayFirst(dayFirst); });
}

void CDateTimeEdit::ChangeFlags(unsigned add, unsigned remove) {
  route([&] { mEdit.behaviour().ChangeFlags(add, remove); });
}

void CDateTimeEdit::focusOutEvent(QFocusEvent* event) {
  CMaskedEdit::focusOutEvent(event);
  // The behaviour only decides; its answer is copied out so that the message box opens outside
  // route.
  qm::DateFocusLoss loss;
  route([&] { loss = mEdit.behaviour().OnKillFocus(); });
  if (loss.showRangeMessage) ShowRangeMessage();
  // The focus comes back once the focus change that is under way has ended.
  if (loss.refocus) QTimer::singleShot(0, this, [this] { setFocus(); });
}

}  // namespace qm::gui
