/*
 * Edits a date in a fixed layout: day and month at places 0 and 3 in either order, the year at 6.
 * No date is stored beside the owner's text; the readers parse it anew and give 0 for a field they
 * can't read. The valid values are settled year first, then month, then day, because each one's
 * limits depend on those before it. A typed digit is tested against the limits of its place,
 * written, and followed by corrections to the fields it affects.
 */
#include "CDateTimeBehaviour.h"

#include "CSelectionKeeper.h"
#include "EntryMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <ctime>
#include <utility>

namespace qm {

namespace {

int clampTo(int v, int lo, int hi) noexcept {
  return std::max(lo, std::min(v, hi));
}

/// The number at the start of a text as atoi reads it (blanks, sign, digits),
/// limited to the int range.
int leadingNumber(std::string_view s) noexcept {
  // Parsing stops at the first character that is no digit, so callers may pass the rest of the
  // text: "12/2024" gives 12.
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && isDigitChar(s[i]); ++i) {
    // The cap is applied at each digit in a wider type, so a long run of digits can't overflow.
    v = std::min<long long>(v * 10 + (s[i] - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -v : v);
}

std::string decimal(int v) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

/// v written with at least width characters, padded with pad on the left.
std::string padded(int v, std::size_t width, char pad) {
  std::string s = decimal(v);
  if (s.size() < width) s.insert(0, width - s.size(), pad);
  return s;
}

/// The first (which = 0) or second (which = 1) digit of v written with two digits.
char twoDigit(int v, int which) noexcept {
  return static_cast<char>('0' + (which == 0 ? (v / 10) % 10 : v % 10));
}

// A bound with fewer digits than k + 1 has no character there, and the fallback stands in for it.
char charAt(const std::string& s, int k, char fallback) noexcept {
  return k < static_cast<int>(s.size()) ? s[k] : fallback;
}

CivilDate systemToday() {
  const std::time_t now = std::time(nullptr);
  // The tm structure counts years from 1900 and months from 0.
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

CDateTimeBehaviour::CDateTimeBehaviour(MaskedEditModel& owner, const EditLocale& locale,
                                       TodayFunction today)
    : CEditBehaviour(owner),
      mSeparator(EditLocale::firstOr(locale.dateSeparator, '/')),
      mToday(today ? std::move(today) : TodayFunction(systemToday)) {
  // The first D or M in the locale's format decides the order: "dd/MM/yyyy" sets the flag,
  // "M/d/yyyy" does not. Other letters are passed over, so "yyyy-MM-dd" gives month first.
  for (char c : locale.shortDateFormat) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == 'D') mFlags |= kDayFirst;
    if (u == 'D' || u == 'M') break;
  }
}

bool CDateTimeBehaviour::IsLeapYear(int year) noexcept {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CDateTimeBehaviour::DaysInMonth(int month, int year) noexcept {
  switch (month) {
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// --- Reading the text ------------------------------------------------------------

int CDateTimeBehaviour::readField(int pos) const {
  const std::string& text = mOwner.GetText();
  // A field counts only once both its characters are there, so a lone "1" reads as 0, the mark for
  // "not entered" that the correcting methods leave alone.
  if (static_cast<int>(text.size()) < pos + 2) return 0;
  return leadingNumber(std::string_view(text).substr(pos));
}

int CDateTimeBehaviour::readYear() const {
  const std::string& text = mOwner.GetText();
  // The year is what follows the last separator. While just one separator stands, that is the
  // second field: "12/05" gives 5, which yearInRange turns down under the default range.
  const auto last = text.rfind(mSeparator);
  if (last == std::string::npos || last == 0) return 0;
  return leadingNumber(std::string_view(text).substr(last + 1));
}

bool CDateTimeBehaviour::yearInRange(int year) const noexcept {
  return year >= mEarliest.year && year <= mLatest.year;
}

bool CDateTimeBehaviour::inRange(int year, int month, int day) const noexcept {
  // The month is tested before DaysInMonth is called, since that function answers 31 for a month
  // outside 1 to 12.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(month, year)) {
    return false;
  }
  const CivilDate date{year, month, day};
  // The defaulted comparison goes by year, month and day in the order CivilDate declares them;
  // reordering the members would break the range test.
  return date >= mEarliest && date <= mLatest;
}

// An unread year is 0 and so becomes the earliest year. Callers that must tell a real year from a
// clamped one also ask yearInRange(readYear()).
int CDateTimeBehaviour::validYear() const {
  return clampTo(readYear(), mEarliest.year, mLatest.year);
}

// The earliest month binds in the earliest year alone. With a range from 2024-03-15, January 2024
// is raised to March, while January 2025 stands.
int CDateTimeBehaviour::lowestMonth() const {
  return validYear() == mEarliest.year ? mEarliest.month : 1;
}

int CDateTimeBehaviour::highestMonth() const {
  return validYear() == mLatest.year ? mLatest.month : 12;
}

int CDateTimeBehaviour::validMonth() const {
  return clampTo(readMonth(), lowestMonth(), highestMonth());
}

int CDateTimeBehaviour::lowestDay() const {
  return validYear() == mEarliest.year && validMonth() == mEarliest.month ? mEarliest.day : 1;
}

// Takes year and month as arguments so that MakeValidText can ask about values that are not in the
// text.
int CDateTimeBehaviour::highestDayFor(int year, int month) const noexcept {
  return year == mLatest.year && month == mLatest.month ? mLatest.day
                                                        : DaysInMonth(month, year);
}

int CDateTimeBehaviour::highestDay() const {
  return highestDayFor(validYear(), validMonth());
}

// The limits come from the clamped year and month, not the raw ones: 31 with month 04 gives 30.
int CDateTimeBehaviour::validDay() const {
  return clampTo(readDay(), lowestDay(), highestDay());
}

char CDateTimeBehaviour::fieldFirstChar(int pos) const {
  const std::string& text = mOwner.GetText();
  // A null character tells the limit methods that the first digit is not there yet.
  return pos < static_cast<int>(text.size()) ? text[pos] : '\0';
}

// --- Digit limits ----------------------------------------------------------------

CDateTimeBehaviour::Limits CDateTimeBehaviour::monthFirstLimits() const {
  const int y = validYear();
  return {y == mEarliest.year ? twoDigit(mEarliest.month, 0) : '0',
          y == mLatest.year ? twoDigit(mLatest.month, 0) : '1'};
}

CDateTimeBehaviour::Limits CDateTimeBehaviour::monthSecondLimits() const {
  const int y = validYear();
  const char f = fieldFirstChar(monthPos());
  // validYear may land on a bound because the year is missing or outside the range. The bound's
  // month then must not restrict the digit, hence the test of the year as read.
  const bool yearReadInRange = yearInRange(readYear());
  Limits limits{};
  if (f == '\0') {
    limits.lowest = '1';
  } else if (y == mEarliest.year && yearReadInRange) {
    // The bound's second digit matters only behind its own first digit: with an earliest month of
    // 05, "0" needs at least 5, but "1" may be followed by 0.
    limits.lowest = f == twoDigit(mEarliest.month, 0) ? twoDigit(mEarliest.month, 1) : '0';
  } else {
    limits.lowest = f == '1' ? '0' : '1';
  }
  if (y == mLatest.year && yearReadInRange) {
    limits.highest = f == twoDigit(mLatest.month, 0) ? twoDigit(mLatest.month, 1) : '9';
  } else {
    // Months end at 12, so a leading 1 allows up to 2 and a leading 0 up to 9.
    limits.highest = f == '1' ? '2' : '9';
  }
  return limits;
}

CDateTimeBehaviour::Limits CDateTimeBehaviour::dayFirstLimits() const {
  const int y = validYear();
  const int m = validMonth();
  const bool earliestMonth = y == mEarliest.year && m == mEarliest.month;
  const bool latestMonth = y == mLatest.year && m == mLatest.month;
  // Away from the bounds the highest first digit comes from the month's length: 2 for February, 3
  // for the others.
  return {earliestMonth ? twoDigit(mEarliest.day, 0) : '0',
          latestMonth ? twoDigit(mLatest.day, 0) : twoDigit(DaysInMonth(m, y), 0)};
}

CDateTimeBehaviour::Limits CDateTimeBehaviour::daySecondLimits() const {
  const int y = validYear();
  const int m = validMonth();
  const char f = fieldFirstChar(dayPos());
  Limits limits{};
  if (f == '\0') {
    limits.lowest = '1';
  } else if (y == mEarliest.year && m == mEarliest.month && f == twoDigit(mEarliest.day, 0)) {
    limits.lowest = twoDigit(mEarliest.day, 1);
  } else {
    // After a leading 0 the lowest is 1, because there is no day 00.
    limits.lowest = f == '0' ? '1' : '0';
  }
  if (y == mLatest.year && m == mLatest.month && f == twoDigit(mLatest.day, 0)) {
    limits.highest = twoDigit(mLatest.day, 1);
  } else if (f == '0' || f == '1' || (f == '2' && m != 2)) {
    limits.highest = '9';
  } else if (m == 2 && !yearInRange(readYear())) {
    // Without a usable year, February 29 must remain typeable; AdjustDay lowers it once a year
    // without that day is complete.
    limits.highest = '9';
  } else {
    // What remains is the end of the month: after 3 it gives 0 or 1, and for February after 2 it
    // gives 8 or 9.
    limits.highest = twoDigit(DaysInMonth(m, y), 1);
  }
  return limits;
}

CDateTimeBehaviour::Limits CDateTimeBehaviour::yearLimits(int k, int year) const {
  const std::string y = decimal(year);
  const std::string lo = decimal(mEarliest.year);
  const std::string hi = decimal(mLatest.year);
  // A bound limits digit k only while the digits before it equal the bound's own. With 1900 to
  // 9999, a year starting with 1 needs 9 next, while one starting with 2 takes 0 to 9.
  const auto samePrefix = [k, &y](const std::string& bound) {
    return k == 0 || y.substr(0, k) == bound.substr(0, k);
  };
  return {samePrefix(lo) ? charAt(lo, k, '0') : '0', samePrefix(hi) ? charAt(hi, k, '9') : '9'};
}

// --- Operations ------------------------------------------------------------------

std::string CDateTimeBehaviour::formatDate(int year, int month, int day) const {
  const int first = IsDayFirst() ? day : month;
  const int second = IsDayFirst() ? month : day;
  // Padding keeps the layout at ten characters: 5 March 2024 is "05/03/2024" day first and
  // "03/05/2024" month first.
  return padded(first, 2, '0') + mSeparator + padded(second, 2, '0') + mSeparator +
         padded(year, 4, ' ');
}

void CDateTimeBehaviour::SetDate(int year, int month, int day) {
  mOwner.setWindowText(formatDate(year, month, day));
}

void CDateTimeBehaviour::SetToday() {
  SetDate(mToday());
}

CivilDate CDateTimeBehaviour::GetDate() const {
  // The fields are given as read, with 0 for a missing one, so a caller that needs a real date
  // must also ask IsDateValid.
  return {readYear(), readMonth(), readDay()};
}

bool CDateTimeBehaviour::IsDateValid() const {
  return inRange(readYear(), readMonth(), readDay());
}

std::string CDateTimeBehaviour::RangeMessage() const {
  const auto format = [](const CivilDate& d) {
    // The message gives month, day and year with "/", whatever order and separator the field uses.
    return padded(d.month, 2, '0') + "/" + padded(d.day, 2, '0') + "/" + decimal(d.year);
  };
  return EntryMessages::DateRange(format(mEarliest), format(mLatest));
}

void CDateTimeBehaviour::SetRange(const CivilDate& earliest, const CivilDate& latest) {
  mEarliest = earliest;
  mLatest = latest;
  // Both bounds are stored before the text is checked, so it is not measured against one old and
  // one new bound.
  mOwner.Revalidate();
}

void CDateTimeBehaviour::SetSeparator(char separator) {
  changeSetting(mSeparator, separator);
}

void CDateTimeBehaviour::ChangeFlags(unsigned add, unsigned remove) {
  // The removal is done first, so a bit named in both arguments ends up set.
  changeSetting(mFlags, add | (mFlags & ~remove));
}

void CDateTimeBehaviour::replaceField(int pos, int width, bool present,
                                      const std::string& text) {
  // If the field isn't there yet, nothing is selected here and the text goes in at the owner's
  // current selection.
  if (present) mOwner.setSel(pos, pos + width);
  mOwner.replaceSel(text);
}

void CDateTimeBehaviour::SetYear(int year) {
  CSelectionKeeper keeper(mOwner);
  replaceField(6, 4, mOwner.length() > 6, padded(year, 4, ' '));
  // A new year can put the month or day out of range, so the correction runs down through both.
  AdjustMonth();
}

void CDateTimeBehaviour::SetMonth(int month) {
  CSelectionKeeper keeper(mOwner);
  const int pos = monthPos();
  // Two digits and their separator are written together, so the width is 3 although only the two
  // digits have to be present.
  replaceField(pos, 3, mOwner.length() >= pos + 2, padded(month, 2, '0') + mSeparator);
  AdjustDay();
}

void CDateTimeBehaviour::SetDay(int day) {
  CSelectionKeeper keeper(mOwner);
  const int pos = dayPos();
  replaceField(pos, 3, mOwner.length() >= pos + 2, padded(day, 2, '0') + mSeparator);
}

bool CDateTimeBehaviour::AdjustDay() {
  const int d = readDay();
  // A day not yet entered stays that way. Returning false means the text was not touched, which
  // typeSecondDigit relies on to decide about selecting the day.
  if (d == 0 || inRange(validYear(), validMonth(), d)) return false;
  // January 31, 2023 moved to February becomes the 28th. A day below the earliest one also goes to
  // the highest.
  SetDay(highestDay());
  return true;
}

bool CDateTimeBehaviour::AdjustMonth() {
  const int m = readMonth();
  // Both ways out reach the day: this one directly, the other through SetMonth.
  if (m == 0 || inRange(validYear(), m, 1)) return AdjustDay();
  SetMonth(lowestMonth());
  return true;
}

std::string CDateTimeBehaviour::MakeValidText() {
  // An empty field counts as valid and stays empty.
  if (mOwner.GetText().empty() || IsDateValid()) return mOwner.GetText();
  // Today is written into the owner because the readers below take their values from its text; a
  // today outside the range is then clamped like other input.
  if (readYear() == 0 && readMonth() == 0 && readDay() == 0) SetToday();
  const int y = validYear();
  int m = validMonth();
  int d = validDay();
  if (!inRange(y, m, d)) m = lowestMonth();
  // The day is worked out from y and m, since highestDay would go by the month still in the text.
  // "02/30/2023" comes out as "02/28/2023".
  if (!inRange(y, m, d)) d = highestDayFor(y, m);
  return formatDate(y, m, d);
}

// --- Typing ----------------------------------------------------------------------

void CDateTimeBehaviour::overwrite(char ch) {
  const int s = mOwner.selStart();
  // Inside the text one character is exchanged for one, so the places after it do not move; at the
  // end the character is appended.
  if (s < mOwner.length()) {
    mOwner.setSel(s, s + 1);
    mOwner.replaceSel(std::string_view(&ch, 1));
  } else {
    DefaultChar(ch);
  }
}

void CDateTimeBehaviour::HandleChar(char ch) {
  const int s = mOwner.selStart();
  if (!isPrintableChar(ch)) {
    // Backspace inside the text only moves the caret: the layout stays whole.
    if (ch == kBackspace && s != mOwner.length()) {
      mOwner.keyDown(EditKey::Left);
    } else if (mOwner.AcceptsChar(ch)) {
      DefaultChar(ch);
    }
    return;
  }
  // The caret's place alone decides what a character means. At place 10 the layout is full and the
  // character is dropped.
  switch (s) {
    case 0:
    case 3:
      typeFirstDigit(ch, s);
      break;
    case 1:
    case 4:
      typeSecondDigit(ch, s);
      break;
    case 2:
    case 5:
      typeSeparator(ch, s);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      typeYearDigit(ch, s);
      break;
    default:
      break;
  }
}

void CDateTimeBehaviour::typeFirstDigit(char ch, int s) {
  const bool isMonth = s == monthPos();
  const Limits limits = isMonth ? monthFirstLimits() : dayFirstLimits();
  if (!limits.contains(ch) || !mOwner.AcceptsChar(ch)) return;
  const int n = mOwner.length();
  overwrite(ch);
  // An appended digit has no second digit behind it to check yet.
  if (s >= n) return;
  if (s + 1 < n) {
    const bool outOfRange = isMonth
        ? readMonth() < lowestMonth() || readMonth() > highestMonth()
        : readDay() < lowestDay() || readDay() > highestDay();
    // The new first digit can clash with the old second one. Typing 1 over the 0 of month "09"
    // would give 19, so the second digit becomes the lowest that fits, giving "10".
    if (outOfRange) {
      const char lowest = isMonth ? monthSecondLimits().lowest : daySecondLimits().lowest;
      mOwner.setSel(s + 1, s + 2);
      mOwner.replaceSel(std::string_view(&lowest, 1));
      // The filled-in digit is selected again, so the next one typed replaces it.
      mOwner.setSel(s + 1, s + 2);
    }
  }
  // The new month may be shorter than the old one.
  if (isMonth) AdjustDay();
}

void CDateTimeBehaviour::typeSecondDigit(char ch, int s) {
  const bool isMonth = s == monthPos() + 1;
  const Limits limits = isMonth ? monthSecondLimits() : daySecondLimits();
  if (!limits.contains(ch) || !mOwner.AcceptsChar(ch)) return;
  const int n = mOwner.length();
  overwrite(ch);
  // Changing "10/31/2023" to month 11 lowers the day to 30. The corrected day is selected so that
  // typing can go on over it.
  if (isMonth && s < n && mOwner.length() >= dayPos() + 2 && AdjustDay()) {
    mOwner.setSel(dayPos(), dayPos() + 2);
  }
}

void CDateTimeBehaviour::typeSeparator(char ch, int s) {
  bool accepted = ch == mSeparator;
  if (!accepted && isDigitChar(ch)) {
    Limits next{};
    if (s == 5) {
      next = yearLimits(0, readYear());
    } else {
      // The field after the first separator is the month or the day, depending on the order.
      next = monthPos() == 3 ? monthFirstLimits() : dayFirstLimits();
    }
    // A digit typed at a separator's place is taken only if it could start the next field.
    accepted = next.contains(ch);
  }
  if (!accepted || !mOwner.AcceptsChar(ch)) return;
  mOwner.setSel(s, s + 1);
  mOwner.replaceSel(std::string_view(&mSeparator, 1));
  // The digit is sent again now that the separator is in place: "12" and then 3 gives "12/3".
  if (isDigitChar(ch)) mOwner.synthesizeKey(ch);
}

void CDateTimeBehaviour::typeYearDigit(char ch, int s) {
  const int k = s - 6;
  if (!yearLimits(k, readYear()).contains(ch) || !mOwner.AcceptsChar(ch)) return;
  // The digit that followed and the old length are needed after the overwrite, so the text is
  // copied first.
  const std::string before = mOwner.GetText();
  const int n = static_cast<int>(before.size());
  overwrite(ch);
  if (s < n && s + 1 < n && !yearLimits(k + 1, readYear()).contains(before[s + 1])) {
    // The rest of the year no longer fits: it becomes the lowest that does.
    const int year = yearInRange(readYear()) ? readYear() : validYear();
    std::string lowest;
    // With the range 1900 to 9999, typing 1 over the first digit of 2024 leaves 1024, where 0
    // can't follow 1. The year falls back to 1900, so "900" is filled in and left selected.
    for (int j = k + 1; j <= 3; ++j) lowest += yearLimits(j, year).lowest;
    mOwner.setSel(s + 1, 10);
    mOwner.replaceSel(lowest);
    mOwner.setSel(s + 1, 10);
  }
  // Day and month wait until the year is in range, so a half-typed year doesn't change them.
  if (yearInRange(readYear())) {
    AdjustDay();
    AdjustMonth();
  }
}

void CDateTimeBehaviour::stepValue(int caret, int delta) {
  const auto step = [delta](int value, int lowest, int highest, auto&& set) {
    // Stepping stops at the limits instead of wrapping round. An unread field is 0, below its
    // lowest value, so Up leaves it alone too.
    if (delta > 0 ? value >= lowest && value < highest : value > lowest) set(value + delta);
  };
  // The place just behind a field's last digit still belongs to that field, so a caret at the very
  // end steps the year.
  if (caret >= 6 && caret <= 10) {
    step(readYear(), mEarliest.year, mLatest.year, [this](int v) { SetYear(v); });
  } else if (caret >= monthPos() && caret <= monthPos() + 2) {
    step(readMonth(), lowestMonth(), highestMonth(), [this](int v) { SetMonth(v); });
  } else if (caret >= dayPos() && caret <= dayPos() + 2) {
    step(readDay(), lowestDay(), highestDay(), [this](int v) { SetDay(v); });
  }
}

void CDateTimeBehaviour::HandleKeyDown(EditKey key) {
  switch (key) {
    case EditKey::Up:
      stepValue(mOwner.selStart(), 1);
      break;
    case EditKey::Down:
      stepValue(mOwner.selStart(), -1);
      break;
    case EditKey::Delete:
      // Removing characters further in would pull the later fields off their fixed places.
      DeleteAtEndOnly();
      break;
    default:
      mOwner.defaultKeyDown(key);
      break;
  }
}

void CDateTimeBehaviour::HandlePaste(std::string_view clipboard) {
  // The paste is tried on the live text, so text and selection are kept first to be put back if
  // the result is no valid date.
  const std::string before = mOwner.GetText();
  const int start = mOwner.selStart();
  const int end = mOwner.selEnd();
  mOwner.defaultPaste(clipboard);
  if (IsDateValid()) return;
  mOwner.beep();
  // The field is left exactly as it was, even when it held a partial date.
  mOwner.setTextUnchecked(before);
  mOwner.setSel(start, end);
}

}  // namespace qm
