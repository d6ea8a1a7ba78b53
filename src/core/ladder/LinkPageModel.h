#ifndef QM_CORE_LADDER_LINKPAGEMODEL_H
#define QM_CORE_LADDER_LINKPAGEMODEL_H

#include "InstructionPageModel.h"

#include <string>
#include <vector>

namespace qm {

/**
 * @brief The I/O link page (L1..L8): direction (low nibble of byte 2, 1 send,
 *        2 receive) and count of link bits (high nibble), the local operands
 *        (letter I, X, Q, Y, M or N in byte 3, first number in byte 4) and the
 *        group of link bits W01..W64 (its first bit as BCD in byte 5).
 *
 * The lists offer only ranges that fit the letter's highest number. A sending
 * element uses the group of the station number modulo 8, which showing it
 * writes into byte 5. A stored letter, first number, count or group the lists
 * do not hold shows as no selection and keeps its bytes.
 */
class LinkPageModel final : public InstructionPageModel {
public:
  static constexpr int kGroups = 8;

  using InstructionPageModel::InstructionPageModel;

  void ShowElement(int index) override;
  int NumberGroupTextId() const noexcept override;

  int Direction() const noexcept { return RecordByte(2) & 0x0F; }
  bool Sending() const noexcept { return Direction() == 1; }
  int Count() const noexcept { return RecordByte(2) >> 4; }
  /// The direction list's entry; -1 for another nibble.
  int DirectionSelection() const noexcept;
  /// "Send" or "Receive"; 0 for another direction.
  int DirectionTextId() const noexcept;
  void ChooseDirection(int entry);

  // The local range list (from-list when sending, to-list when receiving)
  std::vector<std::string> RangeEntries() const;
  int RangeSelection() const noexcept;
  /// A letter chosen: the range starts again at its first operand.
  void ChooseRange(int entry);

  // The link bit groups
  /// Sending: the station's group alone; receiving: all eight.
  std::vector<std::string> GroupEntries() const;
  int GroupSelection() const noexcept;
  void ChooseGroup(int entry);

  std::vector<std::string> CountEntries() const;
  int CountSelection() const noexcept;
  void ChooseCount(int entry);

  std::vector<std::string> FirstEntries() const;
  int FirstSelection() const noexcept;
  void ChooseFirst(int entry);

private:
  /// Highest local number of the stored letter (1 for a letter the lists lack).
  int MaxNumber() const noexcept;
  int StationGroup() const noexcept;
  int CountLimit() const noexcept;
};

}  // namespace qm

#endif
