#ifndef QM_CORE_UI_CDATETIMEBEHAVIOUR_H
#define QM_CORE_UI_CDATETIMEBEHAVIOUR_H

#include "CEditBehaviour.h"
#include "EditLocale.h"

#include <compare>
#include <functional>
#include <string>

namespace qm {

/// A calendar date (times are always 00:00:00 in the date fields).
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

/**
 * @brief A calendar date typed into a fixed ten-character layout: two-digit
 * fields, the separator, a two-digit field, the separator and the year, day or
 * month first. Every digit is tested against the calendar and the allowed range.
 */
class CDateTimeBehaviour : public CEditBehaviour {
public:
  // Flag bits (the field checks nothing when it loses the focus)
  static constexpr unsigned kDayFirst = 0x1000;

  using TodayFunction = std::function<CivilDate()>;

  /// today gives the current local date (by default from the system clock).
  CDateTimeBehaviour(MaskedEditModel& owner, const EditLocale& locale,
                     TodayFunction today = {});

  void SetDate(int year, int month, int day);
  void SetDate(const CivilDate& date) { SetDate(date.year, date.month, date.day); }
  void SetToday();
  CivilDate GetDate() const;
  bool IsDateValid() const;
  /// The text of the range message ("Please specify a date between ...").
  std::string RangeMessage() const;
  void SetRange(const CivilDate& earliest, const CivilDate& latest);
  CivilDate earliest() const noexcept { return mEarliest; }
  CivilDate latest() const noexcept { return mLatest; }
  void SetSeparator(char separator);
  char GetSeparator() const noexcept { return mSeparator; }
  bool IsDayFirst() const noexcept { return (mFlags & kDayFirst) != 0; }
  void ChangeFlags(unsigned add, unsigned remove);
  unsigned GetFlags() const noexcept { return mFlags; }
  void SetYear(int year);
  void SetMonth(int month);
  void SetDay(int day);
  bool AdjustMonth();
  bool AdjustDay();

  std::string MakeValidText() override;
  void HandleChar(char ch) override;
  void HandleKeyDown(EditKey key) override;
  void HandlePaste(std::string_view clipboard) override;

  static bool IsLeapYear(int year) noexcept;
  static int DaysInMonth(int month, int year) noexcept;

private:
  struct Limits {
    char lowest;
    char highest;
    bool contains(char c) const noexcept { return c >= lowest && c <= highest; }
  };

  int monthPos() const noexcept { return IsDayFirst() ? 3 : 0; }
  int dayPos() const noexcept { return IsDayFirst() ? 0 : 3; }
  int readField(int pos) const;
  int readYear() const;
  int readMonth() const { return readField(monthPos()); }
  int readDay() const { return readField(dayPos()); }
  bool yearInRange(int year) const noexcept;
  bool inRange(int year, int month, int day) const noexcept;
  int validYear() const;
  int lowestMonth() const;
  int highestMonth() const;
  int validMonth() const;
  int lowestDay() const;
  int highestDayFor(int year, int month) const noexcept;
  int highestDay() const;
  int validDay() const;
  char fieldFirstChar(int pos) const;
  Limits monthFirstLimits() const;
  Limits monthSecondLimits() const;
  Limits dayFirstLimits() const;
  Limits daySecondLimits() const;
  Limits yearLimits(int k, int year) const;
  std::string formatDate(int year, int month, int day) const;
  void replaceField(int pos, int width, bool present, const std::string& text);
  void overwrite(char ch);
  void typeFirstDigit(char ch, int s);
  void typeSecondDigit(char ch, int s);
  void typeSeparator(char ch, int s);
  void typeYearDigit(char ch, int s);
  void stepValue(int caret, int delta);

  CivilDate mEarliest{1900, 1, 1};
  CivilDate mLatest{9999, 12, 31};
  char mSeparator;
  unsigned mFlags = 0;
  TodayFunction mToday;
};

}  // namespace qm

#endif
