#ifndef QM_CORE_FBD_RTCDIALOGMODEL_H
#define QM_CORE_FBD_RTCDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"

#include <array>
#include <optional>
#include <string>

namespace qm {

class Clock;
struct LocalDateTime;

/**
 * @brief The RTC dialog: the mode list (items "0".."4", "5" on the QM3
 *        family) over its mode table (description, row and preset labels,
 *        the fields shown, the current time's format), the number, the
 *        weekday, time and date fields of modes 0 to 4 and the location of
 *        mode 5.
 *
 * OK checks the mode's own fields (dates with 61533, times with 62132, the
 * location with 62469) before the number; it then writes the words of the
 * chosen mode, the shared words taking the new mode's meaning. The pins never
 * change. While the block may not change, the location and its options stay
 * open.
 */
class RtcDialogModel final : public NumberedBlockDialogModel {
public:
  /// The fields of modes 0..4 and 5, in the order they are added.
  enum Field {
    OnWeekday, OffWeekday, OnHour, OnMinute, OffHour, OffMinute,
    OnYear, OnMonth, OnDay, OffYear, OffMonth, OffDay,
    Current, EastWest, Longitude, SouthNorth, Latitude, OffsetSign, OffsetMinutes, kFields
  };

  // Static methods
  static int ModeOfItem(int item) noexcept;
  static int ItemOfMode(int mode) noexcept;
  /// Whether a field shows in a mode.
  static bool Shows(Field field, int mode) noexcept;
  /// The date check of mode 2: months 1..12, days 1..the month's length
  /// (February 29 in years divisible by 4).
  static bool DateValid(int year, int month, int day) noexcept;
  /// The time or date text the mode shows, from the clock; empty for mode 5.
  static std::string CurrentText(int mode, const LocalDateTime& now, bool dayFirst);
  /// The clock the current time is read from; null for the PC's.
  static void UseClock(const Clock* clock) noexcept;
  static constexpr int kEditionWord = 61504;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int DescriptionField() const noexcept { return m_nDescription; }
  int FieldOf(Field field) const noexcept { return m_fields[static_cast<std::size_t>(field)]; }
  int Mode() const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ExtraChanged(int field) override;
  std::optional<BlockDialogRefusal> CheckExtras() const override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  void FollowMode();
  int IntAt(Field field) const noexcept;
  int ChoiceAt(Field field) const noexcept;

  int m_nMode = -1;
  int m_nDescription = -1;
  int m_nRowLabel = -1;
  int m_nPresetLabel = -1;
  std::array<int, kFields> m_fields{};
  bool m_bDayFirst = false;
};

}  // namespace qm

#endif
