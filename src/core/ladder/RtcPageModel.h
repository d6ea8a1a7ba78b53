#ifndef QM_CORE_LADDER_RTCPAGEMODEL_H
#define QM_CORE_LADDER_RTCPAGEMODEL_H

#include "InstructionPageModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct LocalDateTime;
struct ModuleClock;

/**
 * @brief The page of the real-time clocks R01..R1F over their 10-byte records:
 *        the mode in the high nibble of byte 2 and bytes 3 to 8, whose meaning
 *        depends on the mode (weekdays and times, a date window, one weekday
 *        and time, or a place for sunrise and sunset).
 *
 * Fields are stored as BCD at every change; their ranges are tested only at
 * OK, upper and lower bounds alike, and a failure names the field to show.
 * An emptied field is no 00: it keeps the record's byte and OK refuses it.
 */
class RtcPageModel final : public InstructionPageModel {
public:
  static constexpr int kDateMode = 3;
  static constexpr int kCompensationMode = 4;
  static constexpr int kSunMode = 5;

  /// The value fields, each editing one record byte; the date mode keeps its
  /// months in the hour fields and its days in the minute fields.
  enum class Field { YearOn, YearOff, HourOn, MinuteOn, HourOff, MinuteOff, Second, Longitude, Latitude, Offset, None };
  /// The three radio pairs of the sunrise/sunset mode.
  enum class Choice { EastWest, SouthNorth, OffsetDirection };

  RtcPageModel(const InstructionPageInfo& info, const CLADProgram& program);

  /// A new element or mode shows no emptied field.
  void ShowElement(int index) override;

  // Shown state
  int Mode() const noexcept { return ShownMode(); }
  int ModeEntries() const noexcept;
  int ModeSelection() const noexcept { return Mode() < ModeEntries() ? Mode() : -1; }
  static int ModeTextId(int mode) noexcept;
  /// Row label and unit hint; 0 where the mode hides them.
  static int RowLabelId(int mode) noexcept;
  static int UnitHintId(int mode) noexcept;
  /// Entry of a weekday list (Sunday first) for the On (0) or Off (1) list.
  int WeekdaySelection(int list) const noexcept;
  /// Whether a field or a weekday list is shown in the mode.
  bool Shows(Field field) const noexcept;
  bool ShowsWeekday(int list) const noexcept;
  /// The digits a field shows ("%.2d", the longitude "%.3d"); empty while emptied.
  std::string FieldText(Field field) const;
  int ChoiceValue(Choice choice) const noexcept;
  /// The current value: the date in the date mode, else the time (with
  /// seconds in the compensation mode); none in the sunrise/sunset mode. The
  /// relay's clock stands for the date while the program is monitored or
  /// simulated and for the time while it is linked; the PC's clock otherwise,
  /// its date day first in the UJD edition.
  std::string CurrentValueText(const ModuleClock& relay, const LocalDateTime& pc) const;
  int NumberGroupTextId() const noexcept override;

  // Choices
  /// A new mode; bytes 3 to 8 are rewritten to fit it.
  void ChooseMode(int mode);
  /// A weekday chosen (Sunday first) in the On (0) or Off (1) list; the lists
  /// of the coil mode only show.
  void ChooseWeekday(int list, int entry);
  /// A field's text changed; only digits are taken, the text padded on the
  /// left. A refused text, or a field the mode does not edit, leaves the
  /// record as it was.
  bool EditField(Field field, std::string_view text);
  /// The field lost the focus: a day of the date mode left at 00, or emptied,
  /// becomes 01.
  void LeaveField(Field field);
  void SetChoice(Choice choice, int value);

  // OK
  std::optional<EditRefusal> ValidateElement() const override;
  /// The field the last refused OK named.
  Field FailedField() const noexcept { return m_failed; }

private:
  std::uint8_t& Byte(int i) { return EntryByte(m_nIndex, i); }
  /// The record byte a weekday list shows and sets in the shown mode.
  int WeekdayByte(int list) const noexcept;
  /// The record byte of a field in the shown mode.
  static int FieldByte(Field field) noexcept;
  int FieldValue(Field field) const noexcept;
  bool Emptied(Field field) const noexcept { return (m_emptied & Bit(field)) != 0; }
  static unsigned Bit(Field field) noexcept { return 1U << static_cast<unsigned>(field); }
  /// OK's refusal of the first emptied field the mode shows.
  std::optional<EditRefusal> EmptiedRefusal() const;

  mutable Field m_failed = Field::None;
  unsigned m_emptied = 0;  ///< bits of the emptied fields
};

}  // namespace qm

#endif
