/*
 * Turns the packed bytes of a link element into list entries and selections, and writes a chosen
 * entry back into them. The lists depend on one another: the letter sets the highest number, the
 * count shortens the list of first numbers, and the first number shortens the list of counts.
 * While the element sends, its group comes from the station number and ChooseGroup does nothing.
 * Selections are worked out from the bytes on each call, so a list has to be read again after a
 * choice in another one.
 */
#include "LinkPageModel.h"

#include "LadderText.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/model/ViewDigits.h>

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view kLinkLetters = "IXQYMN";
constexpr int kMostBits = 8;
constexpr int kLinkModeByte = 2;
constexpr int kLetterByte = 3;
constexpr int kFirstByte = 4;
constexpr int kGroupByte = 5;


/// "W%.2d-%.2d" of a group's first bit and its last used one.
std::string GroupText(int group, int count) {
  // Group 2 with 5 bits gives 8 * 2 + 1 = 17 and 8 * 2 + 5 = 21, so "W17-21".
  return "W" + DecText(kMostBits * group + 1, 2) + "-" + DecText(kMostBits * group + count, 2);
}

// Operand numbers are shown in hex, unlike the decimal link bits: number 16 of M reads "M10".
std::string Operand(char letter, int number) { return std::string(1, letter) + HexText(static_cast<std::uint32_t>(number & 0xFF), 2); }

}  // namespace

void LinkPageModel::ShowElement(int index) {
  InstructionPageModel::ShowElement(index);
  // A sending element always writes into its station's group.
  if (m_nIndex >= 0 && Sending()) EntryByte(m_nIndex, kGroupByte) = DecimalToBcd(kMostBits * StationGroup() + 1);
}

int LinkPageModel::NumberGroupTextId() const noexcept { return m_strEdition == "DAV" ? 0 : 61648; }

// The second modulo keeps the group within 0..7 for a negative station number too: -3 % 8 is -3,
// and adding 8 gives 5.
int LinkPageModel::StationGroup() const noexcept { return ((m_program.m_nStationNo % kGroups) + kGroups) % kGroups; }

int LinkPageModel::MaxNumber() const noexcept {
  const char letter = static_cast<char>(RecordByte(kLetterByte));
  return kLinkLetters.find(letter) == std::string_view::npos ? 1
                                                         : InputNumberHighest(letter, m_program.IsStandardCapacity());
}

int LinkPageModel::DirectionSelection() const noexcept {
  const int direction = Direction();
  return direction == 1 || direction == 2 ? direction - 1 : -1;
}

int LinkPageModel::DirectionTextId() const noexcept {
  switch (Direction()) {
    case 1: return 61521;
    case 2: return 61522;
    default: return 0;
  }
}

void LinkPageModel::ChooseDirection(int entry) {
  if (entry < 0 || entry > 1) return;
  std::uint8_t& byte = EntryByte(m_nIndex, kLinkModeByte);
  // The count in the high nibble stays: entry 1 turns 0x51 into 0x52.
  byte = static_cast<std::uint8_t>((byte & 0xF0) | (entry + 1));
  // This has to follow the write above, because Sending() reads the new direction. Switching to
  // send replaces the group a receiving element had; switching back leaves the station's group in
  // place.
  if (Sending()) EntryByte(m_nIndex, kGroupByte) = DecimalToBcd(kMostBits * StationGroup() + 1);
}

std::vector<std::string> LinkPageModel::RangeEntries() const {
  std::vector<std::string> entries;
  const int count = Count();
  const int first = RecordByte(kFirstByte);
  const int shown = RangeSelection();
  for (std::size_t i = 0; i < kLinkLetters.size(); ++i) {
    // Only the stored letter shows its real first number; the others start at 1, where ChooseRange
    // would put them. With X from 3 and a count of 4, the list holds "X03-06" beside "I01-04".
    const bool stored = static_cast<int>(i) == shown;
    entries.push_back(Operand(kLinkLetters[i], stored ? first : 1) + "-" +
                      HexText(static_cast<std::uint32_t>(((stored ? first : 1) + count - 1) & 0xFF), 2));
  }
  return entries;
}

int LinkPageModel::RangeSelection() const noexcept {
  const std::size_t at = kLinkLetters.find(static_cast<char>(RecordByte(kLetterByte)));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void LinkPageModel::ChooseRange(int entry) {
  // Choosing the letter already stored must change nothing, or its first number would fall back to
  // 1.
  if (entry < 0 || entry >= static_cast<int>(kLinkLetters.size()) || entry == RangeSelection()) return;
  EntryByte(m_nIndex, kLetterByte) = static_cast<std::uint8_t>(kLinkLetters[static_cast<std::size_t>(entry)]);
  EntryByte(m_nIndex, kFirstByte) = 1;
}

std::vector<std::string> LinkPageModel::GroupEntries() const {
  if (Sending()) return {GroupText(StationGroup(), Count())};
  std::vector<std::string> entries;
  for (int group = 0; group < kGroups; ++group) entries.push_back(GroupText(group, Count()));
  return entries;
}

int LinkPageModel::GroupSelection() const noexcept {
  if (Sending()) return 0;
  // BCD 0x17 is bit 17, and (17 - 1) / 8 names group 2. Bit 18 leaves a remainder of 1 and shows
  // no selection.
  const int first = BcdToDecimal(RecordByte(kGroupByte));
  // Only a group's first bit names a group.
  if (first < 1 || (first - 1) % kMostBits != 0 || (first - 1) / kMostBits >= kGroups) return -1;
  return (first - 1) / kMostBits;
}

void LinkPageModel::ChooseGroup(int entry) {
  if (Sending() || entry < 0 || entry >= kGroups) return;
  EntryByte(m_nIndex, kGroupByte) = DecimalToBcd(kMostBits * entry + 1);
}

int LinkPageModel::CountLimit() const noexcept {
  // Keeps first + count - 1 within the highest number: with a highest of 12 and a first number of
  // 10, three bits are left. A first number past the highest gives 0 or less, which empties the
  // count list.
  return std::min(kMostBits, MaxNumber() + 1 - static_cast<int>(RecordByte(kFirstByte)));
}

std::vector<std::string> LinkPageModel::CountEntries() const {
  std::vector<std::string> entries;
  for (int count = 1; count <= CountLimit(); ++count) entries.push_back(DecText(count));
  return entries;
}

int LinkPageModel::CountSelection() const noexcept {
  const int count = Count();
  return count >= 1 && count <= CountLimit() ? count - 1 : -1;
}

void LinkPageModel::ChooseCount(int entry) {
  if (entry < 0 || entry >= CountLimit()) return;
  std::uint8_t& byte = EntryByte(m_nIndex, kLinkModeByte);
  // The count goes into the high nibble and the direction stays: entry 4 turns 0x11 into 0x51.
  byte = static_cast<std::uint8_t>(((entry + 1) << 4) | (byte & 0x0F));
}

std::vector<std::string> LinkPageModel::FirstEntries() const {
  std::vector<std::string> entries;
  const char letter = static_cast<char>(RecordByte(kLetterByte));
  for (int number = 1; number <= MaxNumber() + 1 - Count(); ++number) entries.push_back(Operand(letter, number));
  return entries;
}

int LinkPageModel::FirstSelection() const noexcept {
  const int first = RecordByte(kFirstByte);
  return first >= 1 && first <= MaxNumber() + 1 - Count() ? first - 1 : -1;
}

void LinkPageModel::ChooseFirst(int entry) {
  // Entry 0 is number 1, so the last entry FirstEntries offers has the index MaxNumber() -
  // Count().
  if (entry < 0 || entry > MaxNumber() - Count()) return;
  EntryByte(m_nIndex, kFirstByte) = static_cast<std::uint8_t>(entry + 1);
}

}  // namespace qm
